#pragma once
// Switches the off-road countdown on while the player's bus is off the road and off again when it
// is back. "Off the road" means every wheel outside the road surface and its verge; the countdown
// (TimerOffRoad) holds its value while switched off and resumes when the bus leaves the road again,
// so a level allows its few seconds off the road in all, not each time.
//
// The road of a level is a set of straight strips, each from one ground point to another with its
// extent to the left and the right of that line. The wheels are the bottom corners of the bus's
// solid box collider.

#include "platform/component.h"

#include <glm/glm.hpp>

#include <vector>

namespace cb {

class GameObject;

class OffRoadWatch : public Behaviour {
 public:
  /// One straight strip of road: the line from `from` to `to` on the ground, and how far the
  /// surface with its verge reaches to the left and to the right of it (metres, both positive).
  struct Strip {
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    float left = 0.0f;
    float right = 0.0f;
    float beyond_ends = 0.0f;  ///< metres the strip runs on past each end (closes bends)
  };

  std::vector<std::vector<Strip>> roads;  ///< per level, index = level number - 1
  std::vector<GameObject*> Bus;           ///< the four buses, index = bus number
  GameObject* timer = nullptr;            ///< the countdown's object (carries TimerOffRoad)
  /// While any of these shows (pause, end screens, toll and fuel panels), the countdown holds.
  std::vector<GameObject*> holdWhile;

  void on_update() override;

  /// Whether `point` lies on one of `strips`.
  static bool on_road(const std::vector<Strip>& strips, const glm::vec3& point);
  /// Whether at least one wheel of `bus` stands on one of `strips`.
  static bool bus_on_road(const std::vector<Strip>& strips, const GameObject& bus);
};

}  // namespace cb
