#pragma once
// A toll plaza across the bus's lane, the toll screens and the toll controller on a bus.
//
// The plaza in its own frame: z the way the bus drives, x to the right, origin on the lane centre
// at the barrier. The lane volume ("TrafficTollLane") runs from kTollLaneBefore metres before the
// barrier to kTollLaneAfter after it; its first child is the booth's stop volume ("ToolStop"),
// off as authored, just before the barrier; the stop's first child is the barrier with its
// animator, disabled until the toll is paid. The plaza needs straight road over the lane's length.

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
  GameObject* panel = nullptr;    ///< "Toolpanel": pay, video and close buttons; inactive
  GameObject* nocoins = nullptr;  ///< "TollNoCoins", with its OK button; inactive
};

/// The toll panel and its not-enough-coins panel on `canvas`. Buttons are named after the
/// operation they call: "Plazacoins", "ShowRewarded"; "ToolpanelClose" and "TollNoCoinsOk" hide
/// their panels (closing the toll panel does not release the bus).
TollScreens build_toll_screens(GameObject& canvas, LevelController& game);

/// Puts the toll controller on `bus` with the toll screens and the HUD's fuel button.
ToolPlazaController& add_toll_controller(GameObject& bus, const TollScreens& screens, GameObject* fuel_button);

}  // namespace cb::scenes
