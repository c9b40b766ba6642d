#pragma once
// Tells the driver what to do next: the objective line at the top of the HUD ("Start the engine",
// "Drive to the bus stop", "Open the doors", "Passengers boarding 1/2", "Drive to the finish:
// 1.2 km", "Pay the toll", "Road blocked ahead"), and one notice under it: "Water ahead!" while
// the bus heads for water, what comes up on the road ("Toll plaza in 300 m", "Sharp bend left")
// and "Boarding done". One notice shows at a time, the newest first; the scene's own notices in
// the same slot (a road block, road works) take it while they show. It reads the running mode's own controllers through what
// the scene wires (engine flag, level number, stop handshake), so both modes read their own
// state. It only watches the level; it changes nothing in it.

#include "passengers/stop_controller.h"
#include "platform/component.h"
#include "scenes/route_notices.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace cb {
class BoxCollider;
class GameObject;
class Icon;
class Text;
}  // namespace cb

namespace cb::scenes {

class Guidance : public Behaviour {
 public:
  /// How far ahead of the bus, in metres, water is announced at the least.
  static constexpr float kWaterLookAhead = 40.0f;
  /// Seconds of driving at the bus's speed that water is announced ahead, to leave time to brake.
  static constexpr float kWaterSeconds = 4.0f;
  /// Seconds a message stays up.
  static constexpr double kMessageTime = 2.5;
  /// Seconds the detour's direction shows once its arrow stands.
  static constexpr double kDetourTime = 6.0;

  std::vector<GameObject*> buses;  ///< index = bus number
  std::vector<GameObject*> park;   ///< per level: the bay marker, gone once the bus has arrived
  GameObject* toll_panel = nullptr;
  // --- the mode's own state ---
  const bool* engine_on = nullptr;   ///< the mode's engine flag
  const int* level = nullptr;        ///< the mode's level number, 1-based (indexes `park`)
  StopHandshake stop;                ///< the mode's stop handshake and running stop controller
  std::vector<GameObject*> notices;  ///< road-block notices: while one shows, the road is blocked
  std::vector<GameObject*> works;    ///< the scene's other notices in the slot (road works)
  std::vector<RoutePlan> plans;      ///< per level: the route and what is announced on it
  GameObject* detour_arrow = nullptr;  ///< the road block's arrow: its coming up is announced
  Text* objective = nullptr;  ///< its parent is the card shown while there is an objective
  Text* notice = nullptr;     ///< likewise: the notice slot under the objective line
  Icon* notice_icon = nullptr;

  /// Where the level stands, as the objective line reads it.
  struct Facts {
    bool engine_on = false;
    bool toll_held = false;
    bool door_button = false;  ///< the door button is offered
    bool boarding = false;     ///< the stop camera shows people getting on or off
    bool at_finish = false;    ///< the bus has reached the finish
    bool bay_ahead = false;    ///< the stop's bay marker is still there
    bool road_blocked = false;  ///< a road-block notice is up
    bool sequence = false;      ///< a camera sequence holds the bus (controls hidden, not at a stop)
    int seated = 0, boarding_target = 0;
    float finish_metres = -1.0f;  ///< along the route to the finish; below 0 when not known
  };
  static std::string objective_for(const Facts& f);
  /// The same line written into `out`, whose storage a line shown every frame reuses.
  static void objective_into(const Facts& f, std::string& out);
  /// Whether any point of the bus's path from `from` along `heading` (unit, on the ground) within
  /// `ahead` metres lies over `water`'s footprint.
  static bool heads_into(const BoxCollider& water, glm::vec3 from, glm::vec3 heading, float ahead);

  /// How far ahead water is announced at `kmh`.
  static float water_look_ahead(float kmh);

  void on_start() override;
  void on_update() override;

 private:
  // The notices that want the slot, each since when it has wanted it (below 0: not now).
  enum Candidate { kWater, kAhead, kBoarded, kDetour, kCandidates };
  void show(Text* text, const std::string& line);
  void want(Candidate c, bool now, double t);
  const RoutePlan* plan() const;
  std::vector<BoxCollider*> water_;
  std::string line_, ahead_, notice_line_;
  IconKind ahead_icon_ = IconKind::Toll;
  double since_[kCandidates] = {-1.0, -1.0, -1.0, -1.0};
  bool detour_was_up_ = false;
  double detour_until_ = -1.0;
  bool was_boarding_ = false;
  bool finished_ = false;
  double message_until_ = -1.0;
};

}  // namespace cb::scenes
