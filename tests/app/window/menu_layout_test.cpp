// The menu's screens laid out at the three window sizes players use: every visible widget stays
// in the widget area (clear of the banner strip and the window's edges), and no two visible
// widgets overlap unless one sits on the other (a label on its button, a mark on its card).

#include "app/scene_lookup.h"
#include "app/window/binding_editor.h"
#include "app/window/layout_check.h"
#include "app/window/layout_faults.h"
#include "app/window/ui_layout.h"
#include "menu/main_menu.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "platform/ui_looks.h"
#include "scenes/menu_scene.h"
#include "state/saved_keys.h"
#include "support/named_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cb::app {
namespace {

struct MenuScreen {
  const char* name;
  std::vector<std::string> clicks;  ///< from the main panel
};
CITYBUS_ROWS_PRINT_AS_NAME(MenuScreen)

class MenuLayout : public ::testing::TestWithParam<MenuScreen> {
 protected:
  void SetUp() override {
    const MainMenu::WebLinks links{"https://store.test/a", "https://store.test/b", "https://citybus.test/p"};
    engine.register_scene(scenes::kMenuSceneIndex, std::string(scenes::kMenuSceneName),
                          [links](Scene& s) { scenes::build_menu_scene(s, links); });
    engine.store().SetInt(keys::GetInfo, 1);  // past the first run's profile panel
    engine.store().SetInt(keys::EditProfile, 1);  // and past the company's first visit
    engine.store().SetInt(keys::levels, 4);   // some routes done, some open, some locked
    // As a window would: the display's modes and the bindings the controls page lists.
    engine.display().offered = {{1920, 1080}, {1280, 720}};
    engine.set_bindings(&bindings);
    engine.load_scene(scenes::kMenuSceneIndex);
    engine.frame(1.0 / 60);
    for (const std::string& c : GetParam().clicks) ASSERT_TRUE(press_button(engine, c)) << c;
    engine.frame(1.0 / 60);
  }
  BindingEditor bindings{default_bindings(), {}, {}};
  Engine engine;
};

TEST_P(MenuLayout, NothingOverlapsOrLeavesTheScreenAtAnySize) {
  for (const glm::vec2 screen : {glm::vec2{1280, 720}, glm::vec2{1920, 1080}, glm::vec2{1024, 768}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y)));
    for (const std::string& fault : layout_faults(engine, screen)) ADD_FAILURE() << fault;
    const UiLayout layout = layout_ui({engine.active_scene(), &engine.persistent_scene()}, screen);
    for (const std::string& fault : focus_faults(layout, false)) ADD_FAILURE() << fault;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuLayout,
                         ::testing::Values(MenuScreen{"main", {}}, MenuScreen{"profile", {"Profile"}},
                                           MenuScreen{"buses", {"Topbtn1"}},
                                           MenuScreen{"modes", {"Topbtn1", "SelectCar"}},
                                           MenuScreen{"levels", {"Topbtn1", "SelectCar", "ModeOne"}},
                                           MenuScreen{"levels_two", {"Topbtn1", "SelectCar", "ModeTwo"}},
                                           MenuScreen{"settings", {"Topbtn2"}},
                                           MenuScreen{"settings_display", {"Topbtn2", "SettingsTab1"}},
                                           MenuScreen{"settings_graphics", {"Topbtn2", "SettingsTab2", "Preset1"}},
                                           MenuScreen{"settings_controls", {"Topbtn2", "SettingsTab3"}},
                                           MenuScreen{"settings_controls_waiting",
                                                      {"Topbtn2", "SettingsTab3", "Bind5Slot0"}},
                                           MenuScreen{"quit", {"Exit"}}),
                         cb::test::RowName{});

TEST(MenuCards, EveryLevelCardShowsItsNumberNameAndLengthWithTheLockClearOfTheNumber) {
  Engine engine;
  const MainMenu::WebLinks links{"https://store.test/a", "https://store.test/b", "https://citybus.test/p"};
  engine.register_scene(1, "MainMenu", [links](Scene& s) { scenes::build_menu_scene(s, links); });
  engine.store().SetInt(keys::GetInfo, 1);
  engine.store().SetInt(keys::EditProfile, 1);  // and past the company's first visit
  engine.store().SetInt(keys::levels, 3);
  engine.load_scene(1);
  engine.frame(1.0 / 60);
  for (const char* c : {"Topbtn1", "SelectCar", "ModeOne"}) ASSERT_TRUE(press_button(engine, c));
  engine.frame(1.0 / 60);
  const UiLayout layout = layout_ui({engine.active_scene()}, {1280, 720});
  for (int level = 1; level <= 10; ++level) {
    SCOPED_TRACE(level);
    const std::string card = "Level/Level" + std::to_string(level);
    auto one = [&](const std::string& child) { return find_objects(engine, card + "/" + child).at(0); };
    EXPECT_NE(find_objects(engine, card).at(0)->get<Picture>(), nullptr);
    EXPECT_EQ(one("Number")->get<Text>()->text, std::to_string(level));
    EXPECT_FALSE(one("RouteName")->get<Text>()->text.empty());
    EXPECT_FALSE(one("RouteLength")->get<Text>()->text.empty());
    // Levels 1 and 2 were driven (ticked), 3 is open, 4 is the next to open, the rest locked.
    EXPECT_EQ(one("Done")->active_in_hierarchy(), level <= 2);
    EXPECT_EQ(one("Next")->active_in_hierarchy(), level == 4);
    EXPECT_EQ(one("Lock")->active_in_hierarchy(), level > 4);
    const ScreenBox* number = box_of(layout, one("Number"));
    ASSERT_NE(number, nullptr);
    for (const char* mark : {"Lock", "Next", "Done"})
      if (const ScreenBox* at = box_of(layout, one(mark))) {
        EXPECT_FALSE(overlap(*at, *number)) << mark;
      }
  }
}

}  // namespace
}  // namespace cb::app
