#pragma once
// The garage as the menu builds it, alone in a scene: a canvas with a main panel (its entry
// button) and the whole garage screen and room, opened on the bus chosen before the start.

#include "support/engine_fixture.h"

#include "garage/bus_materials.h"
#include "garage/vehicle_selection.h"
#include "garage/vehicle_selection1.h"
#include "menu/main_menu.h"
#include "platform/animator.h"
#include "platform/audio.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "scenes/garage_screen.h"
#include "scenes/ui_kit.h"
#include "scenes/ui_prefabs.h"
#include "state/saved_keys.h"

#include <string>

namespace cb::test {

class GarageTest : public EngineTest {
 protected:
  scenes::GarageScreen screen;


  /// Builds the scene, opens the garage on bus `car` with `coins` in the store.
  void open_garage(int car = 0, int coins = 0) {
    MainMenu::carNumber = car;
    engine.store().SetInt(keys::coins, coins);
    load([this](Scene& s) {
      GameObject& canvas = scenes::ui_canvas(s, "MenuCanvas");
      GameObject& main = scenes::ui_panel(canvas, "Main", scenes::fill(), glm::vec4(0.0f));
      screen = scenes::build_garage(s, canvas, main, {&main});
    });
    press("OpenGarage");
  }
  /// Presses a button by name and lets a frame run, as a player would.
  void press(std::string_view name) {
    GameObject& o = find(name);
    ASSERT_NE(o.get<Button>(), nullptr) << name;
    EXPECT_TRUE(o.get<Button>()->click()) << name << " could not be pressed";
    engine.frame(1.0 / 60);
  }
  bool active(std::string_view name) { return find(name).active_in_hierarchy(); }
  bool own_active(std::string_view name) { return find(name).active_self(); }
  std::string text(std::string_view name) { return find(name).get<Text>()->text; }
  int key(std::string_view k) { return engine.store().GetInt(k); }
  void set_key(std::string_view k, int v) { engine.store().SetInt(k, v); }
  VehicleSelection& garage() { return *screen.garage; }
  VehicleSelection1& paint_shop() { return *screen.paint_shop; }
  Material& body(int bus) { return *bus_materials(bus).body; }
  Material& garage_body(int bus) { return *bus_materials(bus).body_garage; }
  Material& seat(int bus) { return *bus_materials(bus).seat; }
  Material& garage_seat(int bus) { return *bus_materials(bus).seat_garage; }
  Animator& camera() { return *screen.stage.animator; }
  SoundSource& shop_sound() { return *screen.panel->get<SoundSource>(); }
  SoundSource& click_sound() { return *find("ButtonSound").get<SoundSource>(); }
};

}  // namespace cb::test
