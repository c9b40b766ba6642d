#pragma once
// The minimap: RouteDisplay is a route the front end draws on the minimap while the component is
// enabled (and its object active), MapMarker a place it marks; Minimap follows one bus of its
// target list, picked by the game.

#include "platform/component.h"
#include "platform/object.h"
#include "platform/process_state.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

namespace cb {

class RouteDisplay : public Component {
 public:
  std::vector<glm::vec3> points;               ///< world positions of the route, in order
  glm::vec4 color{0.15f, 0.55f, 1.0f, 1.0f};   ///< line colour on the minimap
  float width = 4.0f;                          ///< line width in minimap pixels
  /// Whether the minimap draws this route now.
  bool shown() const { return enabled() && object().active_in_hierarchy(); }
};

/// A place the minimap marks while the component is enabled and its object active (the stop,
/// the finish); off the minimap's edge it is pinned to the edge, pointing the way.
class MapMarker : public Component {
 public:
  glm::vec4 color{1.0f};
  /// Drawn as an arrow along the object's heading (the bus's marker) instead of a ringed dot.
  bool pointer = false;
  /// Whether the minimap draws this marker now.
  bool shown() const { return enabled() && object().active_in_hierarchy(); }
};

class Minimap : public Behaviour {
 public:
  /// Which entry of `targets` a minimap takes when it starts; the game sets it (the selected bus).
  static inline int selected_target = 0;

  std::vector<GameObject*> targets;  ///< candidates, one per bus
  float height = 120.0f;             ///< m above the target of the minimap's own object (its camera)

  /// The followed object: targets[selected_target] at start, nullptr when out of range.
  GameObject* target() const { return target_; }

  void on_start() override {
    const bool in_range = selected_target >= 0 && static_cast<std::size_t>(selected_target) < targets.size();
    target_ = in_range ? targets[static_cast<std::size_t>(selected_target)] : nullptr;
  }
  /// Keeps the minimap's object (its camera) above the target.
  void on_update() override {
    if (target_) object().set_position(target_->position() + glm::vec3(0.0f, height, 0.0f));
  }

 private:
  GameObject* target_ = nullptr;
};
CITYBUS_PROCESS_RESET(Minimap, [] { Minimap::selected_target = 0; });

}  // namespace cb
