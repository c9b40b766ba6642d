/*
 * Builds toll plazas along a route, the toll screens, and the controller on a bus that points at
 * those screens. Each plaza nests barrier in stop in lane, so a child's position has to undo its
 * parent's shift. The screens must exist before the controller is added, since it takes their
 * pointers.
 */
#include "scenes/toll_plaza_prefab.h"

#include "level/level_controller.h"
#include "level/tool_plaza_controller.h"
#include "platform/animator.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "scenes/level_layout.h"
#include "scenes/palette.h"
#include "scenes/plaza_kit.h"
#include "scenes/reserved_place.h"
#include "scenes/road_plan.h"
#include "scenes/panel_kit.h"
#include "scenes/ui_kit.h"
#include "scenes/ui_prefabs.h"
#include "state/money_facts.h"

#include <string>

namespace cb::scenes {

namespace {

constexpr float kVolumeWidth = 2.0f * kTollReach;  // centred on the lane: every way past the booth
constexpr float kVolumeHeight = 5.0f;
constexpr float kStopDepth = 1.0f;
constexpr glm::vec2 kButton{260.0f, 60.0f};

// Raises the box by half its height so it stands on the object's origin, reaching from 0 to 5 m
// up. The collider is left on, so a caller that wants it off switches it off itself.
BoxCollider& trigger(GameObject& o, const char* tag, float length) {
  o.set_tag(tag);
  auto& box = o.add<BoxCollider>();
  box.trigger = true;
  box.size = {kVolumeWidth, kVolumeHeight, length};
  box.center = {0.0f, kVolumeHeight / 2.0f, 0.0f};
  return box;
}

}  // namespace

TollPlazaParts build_toll_plaza(GameObject& parent, const RouteSpot& spot, Palette& palette) {
  TollPlazaParts parts;
  GameObject& root = parent.add_child("Toll Plaza");
  root.set_position(spot.position);
  root.set_rotation(heading_rotation(heading_of(spot.direction)));
  parts.root = &root;

  const float length = kTollLaneBefore + kTollLaneAfter;
  // The box is centred on its object, so the object sits in the middle of the 35 m span: (15 - 20)
  // / 2 = -2.5, which covers -20 to 15 around the barrier.
  const float lane_z = (kTollLaneAfter - kTollLaneBefore) / 2.0f;
  GameObject& lane = root.add_child("TollLane");
  lane.set_local_position({0.0f, 0.0f, lane_z});
  trigger(lane, "TrafficTollLane", length);
  parts.lane = &lane;

  GameObject& stop = lane.add_child("ToolStop");
  // Subtracting lane_z moves the stop line from the plaza's frame into the lane's: -1.5 + 2.5 =
  // 1.0. The 1 m deep volume then spans -2 to -1 in the plaza's frame.
  stop.set_local_position({0.0f, 0.0f, kTollStopLine - lane_z});
  // The collider is switched off rather than the object, since an inactive stop would hide the
  // barrier under it.
  trigger(stop, "ToolStop", kStopDepth).set_enabled(false);
  parts.stop = &stop;

  // Only drawn: the bus is held by the stop volume, so the barrier needs no collider.
  GameObject& barrier = stop.add_child("Barrier");
  // Cancels the stop's offset so the barrier lands on the plaza's origin: -2.5 + 1.0 + 1.5 = 0.
  barrier.set_local_position({0.0f, 0.0f, -kTollStopLine});
  parts.barrier = &barrier.add<Animator>();
  parts.barrier->set_enabled(false);
  add_barrier_arm(barrier, *parts.barrier, palette);

  add_toll_booth(root, palette);
  return parts;
}

void add_toll_plazas(GameObject& level_root, const LevelLayout& level, Palette& palette) {
  for (std::size_t i = 0; i < level.toll_plazas.size(); ++i)
    build_toll_plaza(reserved_place(level_root, "TollPlaza", i), route_at(level.route, level.toll_plazas[i]), palette);
}

TollScreens build_toll_screens(GameObject& canvas, LevelController& game) {
  // The button callbacks run after this function returns, so they copy this pointer; the
  // controller must live as long as the buttons can be pressed.
  LevelController* g = &game;
  TollScreens screens;

  GameObject& panel = dialog_card(canvas, "Toolpanel", {560.0f, 400.0f}, "Toll Plaza");
  fact_row(panel, 0, "Toll", "Price", std::to_string(money::kTollPrice) + " coins");
  // The bus stands at the barrier until the toll is paid: its speed says so.
  auto& speed = panel.add<SpeedReadout>();
  speed.game = g;
  speed.text = &fact_row(panel, 1, "Speed", "Speed", "0 km/h");
  panel.add<CoinsReadout>().text = &fact_row(panel, 2, "Balance", "TollBalance", "");
  accent_button(ui_button(panel, "Plazacoins", "Pay " + std::to_string(money::kTollPrice) + " coins", button_row(1, 0.0f, kButton), "Plazacoins",
                          [g] { g->Plazacoins(); }));
  outline_button(ui_button(panel, "ShowRewarded", "Watch a video", button_row(0, 0.0f, kButton), "ShowRewarded",
                           [g] { g->ShowRewarded(); }));
  screens.panel = &panel;

  GameObject& nocoins = not_enough_coins_message(canvas, "TollNoCoins", "TollNoCoinsOk", "TollNoCoins.SetActive(false)");
  screens.nocoins = &nocoins;
  return screens;
}

ToolPlazaController& add_toll_controller(GameObject& bus, const TollScreens& screens, GameObject* fuel_button) {
  auto& toll = bus.add<ToolPlazaController>();
  toll.Toolpanel = screens.panel;
  toll.nocoins = screens.nocoins;
  toll.FuelBtn = fuel_button;
  return toll;
}

}  // namespace cb::scenes
