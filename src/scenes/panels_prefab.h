#pragma once
// The level's screens over the HUD, all inactive as authored: pause (with its animator), level
// complete (Complete fills its coin and distance labels), level failed (Fail), the loading-advert
// panel, the off-road countdown with its own failure panel, and the "Pick up the passengers
// first" notice of a finish reached too early. Buttons are named after the operation they call; a
// name repeats only on different panels. The pause and completion panels lead to the level list.

namespace cb {
class GameObject;
class LevelController;
}  // namespace cb

namespace cb::scenes {

struct PanelParts {
  GameObject* pause = nullptr;
  GameObject* complete = nullptr;
  GameObject* fail = nullptr;
  GameObject* loading = nullptr;
  GameObject* off_road = nullptr;         ///< carries TimerOffRoad
  GameObject* off_road_failed = nullptr;  ///< the countdown's failure panel
  GameObject* pickup_first = nullptr;     ///< "PickupFirst": the finish before boarding
};

PanelParts build_panels(GameObject& canvas, LevelController& game);

}  // namespace cb::scenes
