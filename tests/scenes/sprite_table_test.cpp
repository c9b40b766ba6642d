// Every sprite the scenes show, or can swap in from a picture list, is declared in the sprite
// table, so the front end draws each from its declared art and never from how its id is spelt.

#include "scenes/sprite_table.h"

#include "garage/garage_controller.h"
#include "garage/gameplay_bus_design.h"
#include "menu/main_menu.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "profile/profile.h"
#include "profile/user_profile.h"
#include "scenes/menu_scene.h"
#include "scenes/mode_one_scene.h"
#include "scenes/mode_two_scene.h"
#include "scenes/scene_registry.h"
#include "state/saved_keys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace cb::scenes {
namespace {

class SpriteTableTest : public ::testing::Test {
 protected:
  // The menu's statics outlive each test's engine. They are reset before and after, so a level
  // number chosen in one test doesn't reach the next.
  void SetUp() override {
    MainMenu::reset_statics();
    register_scenes(engine, std::filesystem::path(CITYBUS_SOURCE_DIR) / "data");
  }
  void TearDown() override { MainMenu::reset_statics(); }

  void want(const std::string& id, const std::string& where) {
    // An empty id means that no picture is set and is passed over. Others are gathered instead of
    // failing at once, so one run lists every undeclared sprite.
    if (!id.empty() && !engine.render().sprites.find(id)) missing.insert(id + " (" + where + ")");
  }
  void want_all(const std::vector<std::string>& ids, const std::string& where) {
    for (const auto& id : ids) want(id, where);
  }
  // Every picture in the active scene, shown or hidden, and every list it can show from.
  void walk(const std::string& scene) {
    // Looks at two things: the sprite that an object shows now, and the lists from which a
    // component may pick another later. The lists matter because a sprite that isn't on show yet
    // would otherwise go unnoticed until it is picked.
    engine.active_scene()->for_each([&](GameObject& o) {
      if (const auto* image = o.get<Image>()) want(image->sprite, scene + " " + o.name());
      if (const auto* picture = o.get<SpriteRenderer>()) want(picture->sprite, scene + " " + o.name());
      if (const auto* design = o.get<GameplayBusDesign>()) {
        for (const auto* list : {&design->logos, &design->tyres, &design->rims, &design->CompanyPicture})
          want_all(*list, scene + " bus design");
      }
      if (const auto* menu = o.get<MainMenu>()) {
        want_all(menu->Pictures, "menu pictures");
        want_all(menu->CountryPictures, "menu flags");
      }
      if (const auto* profile = o.get<Profile>()) {
        want_all(profile->CompanyPicture, "profile logos");
        want_all(profile->AvatarPicture, "profile avatars");
      }
      if (const auto* garage = o.get<GarageController>()) {
        for (const auto* list : {&garage->tyres, &garage->rims, &garage->logos}) want_all(*list, "garage");
      }
    });
  }
  std::string report() const {
    std::string list;
    for (const auto& m : missing) list += "\n  " + m;
    return list;
  }

  Engine engine;
  // A set, so the same id met again at the same place is reported once, and the report comes out
  // sorted.
  std::set<std::string> missing;
};

TEST_F(SpriteTableTest, EverySpriteOfTheMenuAndBothModesIsDeclared) {
  engine.store().SetInt(keys::GetInfo, 1);
  engine.load_scene(kMenuSceneIndex);
  engine.frame(1.0 / 60.0);
  walk("menu");
  // The level is chosen before its scene loads, and the walk follows a frame, so it sees the
  // objects after their first update.
  MainMenu::LevelNumber = 1;
  engine.load_scene(kModeOneScene);
  engine.frame(1.0 / 60.0);
  walk("mode one");
  MainMenu::LevelNumberM2 = 2;
  engine.load_scene(kModeTwoScene);
  engine.frame(1.0 / 60.0);
  walk("mode two");
  EXPECT_TRUE(missing.empty()) << "undeclared sprites:" << report();
}

TEST_F(SpriteTableTest, TheLevelBusShowsTheProfilesCompanyLogos) {
  // The bus picks its logo by the profile's saved index, so it must pick from the profile's list.
  engine.store().SetInt(keys::GetInfo, 1);
  engine.load_scene(kMenuSceneIndex);
  engine.frame(1.0 / 60.0);
  std::vector<std::string> profile_logos;
  // Copied out of the menu scene, because the loop below replaces that scene.
  engine.active_scene()->for_each([&](GameObject& o) {
    if (const auto* profile = o.get<Profile>()) profile_logos = profile->CompanyPicture;
  });
  // Stops here if no profile was found, as the logo is looked up in this list by index.
  ASSERT_FALSE(profile_logos.empty());
  engine.store().SetString(keys::CompanyName, "Harbour Lines");
  engine.store().SetInt(keys::CompanyLogo, 3);
  for (const int scene : {kModeOneScene, kModeTwoScene}) {
    // One assignment sets both modes' level numbers, so the loop body serves either scene.
    MainMenu::LevelNumber = MainMenu::LevelNumberM2 = 1;
    engine.load_scene(scene);
    engine.frame(1.0 / 60.0);
    int buses = 0;
    engine.active_scene()->for_each([&](GameObject& o) {
      const auto* design = o.get<GameplayBusDesign>();
      // Buses that are inactive, themselves or through a parent, are passed over; only the one on
      // show is checked.
      if (!design || !o.active_in_hierarchy()) return;
      ++buses;
      EXPECT_EQ(design->CompanyPicture, profile_logos) << "scene " << scene;
      ASSERT_NE(design->BusLogo, nullptr);
      // The saved index counts from 0, so 3 means the fourth logo in the profile's list.
      EXPECT_EQ(design->BusLogo->sprite, profile_logos[3]) << "scene " << scene;
      ASSERT_NE(design->BusText, nullptr);
      EXPECT_EQ(design->BusText->text, "Harbour Lines") << "scene " << scene;
    });
    // Without this count the test would pass when no bus was found, since the checks above run
    // only inside the walk.
    EXPECT_EQ(buses, 1) << "scene " << scene;
  }
}

}  // namespace
}  // namespace cb::scenes
