#pragma once
// A toll plaza across the bus's lane, the toll screens and the toll controller on a bus.
//
// The plaza in its own frame: z the way the bus drives, x to the right, origin on the lane centre
// at the barrier. The lane volume ("TrafficTollLane") runs from kTollLaneBefore metres before the
// barrier to kTollLaneAfter after it; its first child is the booth's stop volume ("ToolStop"),
// off as authored, just before the barrier; the stop's first child is the barrier with its
// animator, disabled until the toll is paid. The plaza needs straight road over the lane's length.
// Both volumes reach kTollReach to either side of the lane, over the other lane, the pavements and
// far out over the verge: a bus that tries to go round the booth is held all the same, and going
// round further out would take longer off the road than the off-road countdown allows.

#include "scenes/route_geometry.h"

namespace cb {
class Animator;
class GameObject;
class LevelController;
class ToolPlazaController;
}  // namespace cb

namespace cb::scenes {

class Palette;
struct LevelLayout;

inline constexpr float kTollLaneBefore = 20.0f;  ///< metres of lane volume before the barrier
inline constexpr float kTollLaneAfter = 15.0f;   ///< and after it, room for the longest bus
inline constexpr float kTollStopLine = -1.5f;    ///< the stop volume's centre, where the nose is held
inline constexpr float kTollReach = 100.0f;      ///< metres the volumes reach to each side of the lane

struct TollPlazaParts {
  GameObject* root = nullptr;
  GameObject* lane = nullptr;  ///< tagged "TrafficTollLane"
  GameObject* stop = nullptr;  ///< tagged "ToolStop", its collider off
  Animator* barrier = nullptr;
};

/// A toll plaza under `parent` with its barrier at `spot`, a place on the bus's lane centre.
TollPlazaParts build_toll_plaza(GameObject& parent, const RouteSpot& spot, Palette& palette);

/// A plaza at each of the level's toll places, under the level's "TollPlaza" place objects in
/// their order (under `level_root` itself where a place object is missing).
void add_toll_plazas(GameObject& level_root, const LevelLayout& level, Palette& palette);

struct TollScreens {
  GameObject* panel = nullptr;    ///< "Toolpanel": pay and video buttons; inactive
  GameObject* nocoins = nullptr;  ///< "TollNoCoins", with its OK button; inactive
};

/// The toll panel and its not-enough-coins panel on `canvas`. Buttons are named after the
/// operation they call: "Plazacoins", "ShowRewarded"; "TollNoCoinsOk" hides its panel. The toll
/// panel has no close button: it shows only while the toll is due, and closing it would leave the
/// bus held with no way to pay.
TollScreens build_toll_screens(GameObject& canvas, LevelController& game);

/// Puts the toll controller on `bus` with the toll screens and the HUD's fuel button.
ToolPlazaController& add_toll_controller(GameObject& bus, const TollScreens& screens, GameObject* fuel_button);

}  // namespace cb::scenes
