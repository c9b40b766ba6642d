// The layout check on the game's own screens: the menu and the level scene at three window sizes,
// each in its first state and then with each thing that can appear shown in turn (every inactive
// panel, card and button), and the driving HUD with all its conditional parts shown at once.

#include "app/window/layout_check.h"
#include "app/window/layout_faults.h"
#include "app/window/text.h"
#include "menu/main_menu.h"
#include "platform/engine.h"
#include "platform/memory_backend.h"
#include "platform/mobile_controls.h"
#include "platform/ui.h"
#include "platform/ui_focus.h"
#include "platform/vehicle_controller.h"
#include "scenes/menu_scene.h"
#include "scenes/mode_one_scene.h"
#include "scenes/mode_two_scene.h"
#include "scenes/scene_registry.h"
#include "state/saved_keys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>

namespace cb::app {
namespace {

const glm::vec2 kSizes[] = {{1280.0f, 720.0f}, {1280.0f, 800.0f}, {1920.0f, 1080.0f}, {1024.0f, 768.0f}};

const Font* test_font() { return layout_font(); }

bool same_place(const GameObject& a, const GameObject& b) {
  const UiRect* x = a.get<UiRect>();
  const UiRect* y = b.get<UiRect>();
  return x && y && x->anchor_min == y->anchor_min && x->anchor_max == y->anchor_max && x->offset_min == y->offset_min &&
         x->offset_max == y->offset_max;
}

class ScreenLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.set_store(std::make_unique<KeyValueStore>(std::make_unique<MemoryBackend>()));
    scenes::register_scenes(engine, std::filesystem::path(CITYBUS_SOURCE_DIR) / "data");
  }
  void TearDown() override { VehicleController::mobile_control_type = 0; }

  std::vector<const Scene*> scenes() { return {engine.active_scene(), &engine.persistent_scene()}; }

  // The faults of the screen as it stands, at every size, each line saying where.
  std::string faults(const std::string& state) {
    std::ostringstream out;
    for (const glm::vec2 size : kSizes) {
      const UiLayout layout = layout_ui(scenes(), size);
      for (const std::string& f : layout_faults(layout, scenes(), size, test_font()))
        out << state << " at " << size.x << "x" << size.y << ": " << f << "\n";
      for (const std::string& f : focus_faults(layout, is_driving_scene(engine.active_scene())))
        out << state << " at " << size.x << "x" << size.y << ": " << f << "\n";
    }
    return out.str();
  }

  // Shows each inactive thing under an active parent in turn, over the screen as it stands. The
  // two driving-control schemes take turns rather than show together: each has its own run.
  // Where the screens of a canvas replace each other (the menu's), only what appears within a
  // screen is shown this way; the screens themselves are reached with their buttons.
  std::string faults_of_each_appearing(const std::string& state, bool screens_replace = false) {
    std::vector<GameObject*> hidden;
    engine.active_scene()->for_each([&](GameObject& o) {
      const GameObject* parent = o.parent();
      if (o.active_self() || !o.get<UiRect>() || !parent || !parent->active_in_hierarchy()) return;
      if (parent->get<MobileControls>() || (screens_replace && !parent->parent())) return;
      hidden.push_back(&o);
    });
    std::string all = faults(state);
    for (GameObject* o : hidden) {
      // Things placed exactly alike take turns in one slot (a bus's name, SELECT or BUY).
      std::vector<GameObject*> replaced;
      for (const auto& sibling : o->parent()->children())
        if (sibling.get() != o && sibling->active_self() && same_place(*sibling, *o)) replaced.push_back(sibling.get());
      for (GameObject* r : replaced) r->set_active(false);
      o->set_active(true);
      all += faults(state + " + " + o->name());
      o->set_active(false);
      for (GameObject* r : replaced) r->set_active(true);
    }
    return all;
  }

  // Presses `name` as a player would and checks the screen it leads to.
  std::string after_pressing(const std::string& name) {
    GameObject* o = engine.active_scene()->find(name);
    Button* b = o ? o->get<Button>() : nullptr;
    if (!b || !b->click()) return "cannot press " + name + "\n";
    engine.run_for(0.3, 60);
    return faults_of_each_appearing("menu after " + name, true);
  }

  Engine engine;
};

TEST_F(ScreenLayout, TheMenuScreens) {
  engine.load_scene(scenes::kMenuSceneIndex);
  engine.run_for(0.5, 60);
  EXPECT_EQ(faults_of_each_appearing("menu on a first start", true), "");
  for (const char* name : {"CloseProfile", "Topbtn1", "SelectCar", "ModeOne", "BackFromLevel", "BackFromModes", "Topbtn2",
                           "CloseSettings", "Profile", "CloseProfile", "Exit"})
    EXPECT_EQ(after_pressing(name), "");
}

// The garage's tabs replace one another (and an item's USE and TRY take turns in one slot), so
// each tab is checked as it shows, with what it shows when opened and after a purchase.
TEST_F(ScreenLayout, TheGarageTabs) {
  engine.store().SetInt(keys::GetInfo, 1);
  engine.store().SetInt(keys::EditProfile, 1);
  engine.store().SetInt(keys::coins, 100000);
  engine.load_scene(scenes::kMenuSceneIndex);
  engine.run_for(0.5, 60);
  auto press = [&](const char* name) {
    GameObject* o = engine.active_scene()->find(name);
    Button* b = o ? o->get<Button>() : nullptr;
    ASSERT_TRUE(b && b->click()) << name;
    engine.run_for(0.3, 60);
  };
  press("OpenGarage");
  for (const char* tab : {"SKINS", "SEATS", "TYRES", "RIMS", "LOGOS", "DECALS", "PAINT", "UPGRADES", "DRIVERS"}) {
    press((std::string("GarageTab_") + tab).c_str());
    EXPECT_EQ(faults(std::string("garage ") + tab), "");
  }
  press("GarageTab_TYRES");
  press("TryTyre2");
  EXPECT_EQ(faults("garage trying a tyre"), "");
  press("BuyTyre2");
  press("UseTyre2");
  EXPECT_EQ(faults("garage with a tyre bought"), "");
  engine.store().SetInt(keys::coins, 0);
  press("TryTyre3");
  press("BuyTyre3");
  EXPECT_EQ(faults("garage short of coins"), "");
}

// Names come back from the store as whatever bytes it holds (a hand-edited save, another
// program's writes): broken UTF-8 shows as '?', non-Latin letters as themselves, and the screens
// that show the names still lay out.
TEST_F(ScreenLayout, NamesOfAnyBytesFromTheStoreShowSafely) {
  KeyValueStore& store = engine.store();
  store.SetInt(keys::GetInfo, 1);
  store.SetInt(keys::EditProfile, 1);
  store.SetInt(keys::User_Profile, 1);
  store.SetString(keys::CompanyName, "Bus\xff\xfe\xc3");
  store.SetString(keys::OwnerName, "\xe7\x8e\x8b\xe5\xb0\x8f\xe6\x98\x8e\xed\xa0\x80");
  store.SetString(keys::UserName, "\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd\xc0\xaf");
  store.SetString(keys::CountryName, std::string("\x00\x01\x80", 3));
  engine.load_scene(scenes::kMenuSceneIndex);
  engine.run_for(0.5, 60);
  bool shown = false;
  engine.active_scene()->for_each([&](GameObject& o) {
    if (const Text* t = o.get<Text>(); t && t->text.find("Bus") == 0 && t->text.size() > 3) {
      shown = true;
      EXPECT_EQ(decode_utf8(t->text), (std::vector<std::uint32_t>{'B', 'u', 's', '?', '?', '?'}));
    }
  });
  EXPECT_TRUE(shown) << "the company name is on the menu";
  EXPECT_EQ(faults("menu with broken names"), "");
  EXPECT_EQ(after_pressing("Profile"), "");
}

class DrivingScreen : public ScreenLayout, public ::testing::WithParamInterface<int> {};

TEST_P(DrivingScreen, TheHudAndItsPanels) {
  VehicleController::mobile_control_type = GetParam();
  MainMenu::LevelNumber = 1;
  engine.load_scene(scenes::kModeOneScene);
  engine.run_for(0.5, 60);
  const std::string scheme = GetParam() == 2 ? "wheel" : "arrows";
  EXPECT_EQ(faults_of_each_appearing("driving with " + scheme), "");

  // Everything the HUD can show at once: the guidance cards, the door and fuel buttons, the
  // speed panel, the mirror and the debug overlay.
  Scene& scene = *engine.active_scene();
  for (const char* name : {"Objective Card", "Notice Card", "DoorOpenBtn", "FuelPanelActive",
                           "SPEED_BOOST", "DebugInfo", "TimerOffRoad", "MirrorFrame"}) {
    GameObject* o = scene.find(name);
    ASSERT_NE(o, nullptr) << name;
    o->set_active(true);
  }
  scene.find("Bay Hint")->get_in_children<Text>()->object().parent()->set_active(true);
  scene.find("Objective")->get<Text>()->text = "Passengers boarding 1/2";
  scene.find("Notice")->get<Text>()->text = "Fuel stop in 1000 m";
  EXPECT_EQ(faults("the whole HUD with " + scheme), "");
}

INSTANTIATE_TEST_SUITE_P(Schemes, DrivingScreen, ::testing::Values(0, 2));

// Mode two's own notices share the HUD's notice slot: each, at its worst moment (with the
// objective line and the bay hint up), fits there and touches nothing; so do a scripted view's
// caption and Skip.
TEST_F(ScreenLayout, ModeTwosNoticesAndScriptedViews) {
  MainMenu::LevelNumberM2 = 1;
  engine.load_scene(scenes::kModeTwoScene);
  engine.run_for(0.5, 60);
  EXPECT_EQ(faults_of_each_appearing("mode two"), "");
  Scene& scene = *engine.active_scene();
  scene.find("Objective Card")->set_active(true);
  scene.find("Objective")->get<Text>()->text = "Road blocked ahead";
  scene.find("Bay Hint")->get_in_children<Text>()->object().parent()->set_active(true);
  for (const char* name : {"Opps", "RoadBlockNotice", "FarmRoadNotice"}) {
    GameObject* o = scene.find(name);
    ASSERT_NE(o, nullptr) << name;
    o->set_active(true);
    EXPECT_EQ(faults(std::string("mode two with ") + name), "");
    o->set_active(false);
  }
  for (const char* name : {"Caption Card", "SkipSequence"}) scene.find(name)->set_active(true);
  scene.find("Caption Line")->get<Text>()->text = "The road is closed: see the way round it";
  EXPECT_EQ(faults("mode two's road-block view"), "");
}

// The check itself: what counts as a fault and what does not.
TEST(LayoutFaults, OverlapsLeavingAndTheAllowedCases) {
  Engine engine;
  engine.register_scene(0, "Ui", [](Scene& s) {
    GameObject& canvas = s.create("Canvas");
    canvas.add<UiRect>();
    auto widget = [&](GameObject& parent, const char* name, glm::vec2 min, glm::vec2 max) -> GameObject& {
      GameObject& o = parent.add_child(name);
      auto& r = o.add<UiRect>();
      r.anchor_min = r.anchor_max = {0.0f, 0.0f};
      r.offset_min = min;
      r.offset_max = max;
      r.color = {0.2f, 0.2f, 0.2f, 1.0f};
      return o;
    };
    GameObject& card = widget(canvas, "Card", {100, 100}, {400, 300});
    widget(card, "Inside", {10, 10}, {50, 50});                // within its card: fine
    widget(canvas, "Touching", {400, 100}, {500, 200});        // shares an edge: fine
    widget(canvas, "Over", {350, 250}, {450, 350});            // over the card: a fault
    widget(canvas, "Out", {1250, 10}, {1300, 40});             // past the right edge: a fault
    GameObject& button = widget(canvas, "Button", {600, 100}, {700, 200});
    button.add<Button>();
    widget(button, "Icon", {0, 0}, {60, 60});
    widget(button, "Label", {40, 0}, {100, 60});               // parts of one button: fine
    widget(canvas, "Shade", {550, 50}, {750, 250}).get<UiRect>()->backdrop = true;  // a backdrop: fine
    canvas.add_child("Holder").add<UiRect>();                  // draws nothing: never a fault
  });
  engine.load_scene(0);
  engine.frame(1.0 / 60);
  const std::vector<const Scene*> scenes{engine.active_scene()};
  const std::vector<std::string> f = layout_faults(layout_ui(scenes, {1280, 720}), scenes, {1280, 720});
  ASSERT_EQ(f.size(), 2u) << ::testing::PrintToString(f);
  EXPECT_NE(f[0].find("Canvas/Out"), std::string::npos) << f[0];
  EXPECT_NE(f[0].find("leaves the screen"), std::string::npos) << f[0];
  EXPECT_NE(f[1].find("Canvas/Card [100,360..400,560] overlaps Canvas/Over"), std::string::npos) << f[1];
}

TEST(LayoutFaults, AFullScreenPanelHidesWhatIsUnderIt) {
  Engine engine;
  engine.register_scene(0, "Ui", [](Scene& s) {
    GameObject& canvas = s.create("Canvas");
    canvas.add<UiRect>();
    for (const char* name : {"A", "B"}) {
      auto& r = canvas.add_child(name).add<UiRect>();
      r.anchor_min = r.anchor_max = {0.5f, 0.5f};
      r.offset_min = {-50, -50};
      r.offset_max = {50, 50};
      r.color = {1, 1, 1, 1};
    }
    canvas.add_child("Dim").add<UiRect>().color = {0, 0, 0, 0.7f};
  });
  engine.load_scene(0);
  engine.frame(1.0 / 60);
  const std::vector<const Scene*> scenes{engine.active_scene()};
  EXPECT_TRUE(layout_faults(layout_ui(scenes, {1280, 720}), scenes, {1280, 720}).empty());
  engine.active_scene()->find("Dim")->set_active(false);
  EXPECT_EQ(layout_faults(layout_ui(scenes, {1280, 720}), scenes, {1280, 720}).size(), 1u);
}

}  // namespace
}  // namespace cb::app
