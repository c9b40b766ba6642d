#pragma once
// The widgets' motion: a card or a backdrop fades and slides in over a moment when it appears,
// with everything on it; a pressed button sinks and springs back when let go; a counting number
// (CountUp) counts up to its value when it appears or changes. Timed on the
// engine's real clock (which a paused game keeps), so pauses still animate and frame-limited runs
// draw the same moment every time.

#include "app/window/ui_layout.h"

#include <glm/glm.hpp>

#include <string>
#include <unordered_map>

namespace cb::app {

class UiMotion {
 public:
  static constexpr double kAppear = 0.18;   ///< seconds a card takes to fade and slide in
  static constexpr double kSpring = 0.12;   ///< seconds a released button takes to come back up
  static constexpr float kSlide = 24.0f;    ///< reference pixels a card slides up by
  static constexpr float kSink = 3.0f;      ///< reference pixels a pressed button sinks by

  struct Effect {
    glm::vec2 shift{0.0f};
    float alpha = 1.0f;
  };

  /// Notes what appeared, went or is held since the last frame.
  void update(const UiLayout& layout, const GameObject* pressed, double now);
  /// How `object` (and so all it carries) is moved and faded this frame.
  Effect effect(const GameObject* object) const;
  /// `text` as `object` draws it this frame: a counting number part of the way to its value.
  std::string shown_text(const GameObject* object, const std::string& text) const;

 private:
  struct Count {
    long long from = 0, to = 0;
    double start = 0.0, seconds = 0.0;
    long long at(double now) const;
  };
  std::unordered_map<const GameObject*, double> appeared_;
  std::unordered_map<const GameObject*, Count> counts_;
  const GameObject* pressed_ = nullptr;
  const GameObject* released_ = nullptr;
  double released_at_ = -1.0;
  double now_ = 0.0;
  float scale_ = 1.0f;
};

}  // namespace cb::app
