/*
 * Tests the profile screen, where a player names a company and its owner and picks a logo and an
 * avatar. The fixture builds a small menu scene with the widgets that Profile points to; tests
 * call its handlers directly, then compare widgets, panels and the saved keys. Loading the scene
 * again while the engine keeps its store stands for a restart. What a load shows depends on the
 * flags and values already in the store, so tests fill it before calling start().
 */
#include "profile/profile.h"

#include "support/engine_fixture.h"

#include "platform/audio.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "state/saved_keys.h"

#include <string>
#include "support/named_rows.h"

namespace cb::test {
namespace {

class CompanyProfileTest : public EngineTest {
 protected:
  void SetUp() override {
    // The builder runs again for each load of scene 0, so widgets return to their authored state
    // and anything that persists must have come from the store.
    engine.register_scene(0, "Menu", [](Scene& s) {
      auto& root = s.create("Profile");
      auto& p = root.add<Profile>();
      p.ButtonSound = &root.add<SoundSource>();
      p.OwnerNametext = &s.create("OwnerInput").add<InputField>();
      p.ComapnyNametext = &s.create("CompanyInput").add<InputField>();
      p.CompanyNameholder = &s.create("CompanyHolder").add<Text>();
      p.AvatarNameholder = &s.create("OwnerHolder").add<Text>();
      p.MenuCompanynameholder = &s.create("MenuCompany").add<Text>();
      p.MenuOwnernameholder = &s.create("MenuOwner").add<Text>();
      p.ComapnyPanelCompanyNameholder = &s.create("PanelCompany").add<Text>();
      p.ComapnyPanelOwnerNameholder = &s.create("PanelOwner").add<Text>();
      // The second argument creates the object inactive. The edit, company and picture panels
      // start hidden, while the main panel, badge and top bar start visible.
      p.editpanel = &s.create("editpanel", false);
      p.mainpnl = &s.create("mainpnl");
      p.CompanyPanel = &s.create("CompanyPanel", false);
      p.CompanyLogoPanel = &s.create("CompanyLogoPanel", false);
      p.AvatarLogoPanel = &s.create("AvatarLogoPanel", false);
      p.MenuProfile = &s.create("Badge");
      p.Top = &s.create("Top");
      // Each picture starts with a marker sprite, so a test can tell whether Profile replaced it
      // or left it alone.
      for (const char* n : {"MenuCompanyLogo", "PanelCompanyLogo", "EditCompanyLogo", "EditAvatar", "PanelAvatar",
                            "MenuAvatar"})
        s.create(n).add<Image>().sprite = "authored";
      p.MenuCompanyLogo = s.find("MenuCompanyLogo")->get<Image>();
      p.CompanyPanelCompanyLogo = s.find("PanelCompanyLogo")->get<Image>();
      p.EditCompanyLogo = s.find("EditCompanyLogo")->get<Image>();
      p.EditAvatarLogo = s.find("EditAvatar")->get<Image>();
      p.CompanyPanelAvatarLogo = s.find("PanelAvatar")->get<Image>();
      p.MenuChrLogo = s.find("MenuAvatar")->get<Image>();
      // Names count from 1 but the lists are indexed from 0: index 3 shows logo_4 and index 5
      // shows avatar_6.
      for (int i = 1; i <= 8; ++i) {
        p.CompanyPicture.push_back("logo_" + std::to_string(i));
        p.AvatarPicture.push_back("avatar_" + std::to_string(i));
      }
    });
  }
  // Loads the scene and runs one frame before handing out the component. The reference belongs to
  // the scene just loaded, so fetch a new one after each restart.
  Profile& start() {
    engine.load_scene(0);
    engine.frame(1.0 / 60);
    return *find("Profile").get<Profile>();
  }
  KeyValueStore& store() { return engine.store(); }
  std::string text(const char* name) { return find(name).get<Text>()->text; }
  std::string sprite(const char* name) { return find(name).get<Image>()->sprite; }
  bool active(const char* name) { return find(name).active_self(); }
  // Stands for a returning player. EditProfile is the flag that the first visit writes, so with it
  // set the edit panel stays closed on loading. Call this before start(), since the names are
  // shown from the store.
  void saved_before(const char* company, const char* owner) {
    store().SetInt(keys::EditProfile, 1);
    store().SetInt(keys::Setit, 1);
    store().SetString(keys::CompanyName, company);
    store().SetString(keys::OwnerName, owner);
  }
};

TEST_F(CompanyProfileTest, TheFirstVisitOpensTheEditPanelOnceWhetherOrNotThePlayerSaves) {
  start();
  EXPECT_TRUE(active("editpanel"));
  for (const char* hidden : {"mainpnl", "Badge", "Top"}) EXPECT_FALSE(active(hidden)) << hidden;
  // Opening the panel is enough to set the flag; save() has not been called.
  EXPECT_EQ(store().GetInt(keys::EditProfile), 1);
  EXPECT_EQ(sprite("MenuCompanyLogo"), "authored");  // never saved: the logos stay as authored
  // A second load over the same store, with nothing saved in between, must go straight to the main
  // panel.
  start();
  EXPECT_FALSE(active("editpanel"));
  for (const char* shown : {"mainpnl", "Badge", "Top"}) EXPECT_TRUE(active(shown)) << shown;
}

// Each row: what the player does with the two inputs before saving, and what is stored.
struct NamesRow {
  const char* name;
  // When false, the matching typed text is ignored and the test leaves that input alone.
  bool edit_company;
  const char* company_typed;
  bool edit_owner;
  const char* owner_typed;
  const char* company_stored;
  const char* owner_stored;
};

CITYBUS_ROWS_PRINT_AS_NAME(NamesRow)

class CompanyProfileNames : public CompanyProfileTest, public ::testing::WithParamInterface<NamesRow> {};

TEST_P(CompanyProfileNames, SavesTheTypedNamesAndKeepsAnUntouchedOne) {
  const NamesRow& row = GetParam();
  saved_before("Blue Line", "Mira");
  Profile& p = start();
  EXPECT_EQ(text("CompanyHolder"), "Blue Line");
  if (row.edit_company) {
    // The handler is called before the text changes, as when a player starts editing. It is what
    // separates an input cleared on purpose, which stores an empty name, from one never touched,
    // which keeps the old name.
    p.whenComapnyNameEdit();
    p.ComapnyNametext->text = row.company_typed;
  }
  if (row.edit_owner) {
    p.whenOwnerNameEdit();
    p.OwnerNametext->text = row.owner_typed;
  }
  p.save();
  EXPECT_EQ(store().GetString(keys::CompanyName), row.company_stored);
  EXPECT_EQ(store().GetString(keys::OwnerName), row.owner_stored);
  // The menu and panel labels must follow the save at once, without reloading the scene.
  EXPECT_EQ(text("MenuCompany"), row.company_stored);
  EXPECT_EQ(text("PanelOwner"), row.owner_stored);
}

// The rows separate untouched from cleared for each name on its own, and the last one checks that
// names beyond ASCII are stored byte for byte.
INSTANTIATE_TEST_SUITE_P(
    Rows, CompanyProfileNames,
    ::testing::Values(NamesRow{"untouched_keeps_both", false, "", false, "", "Blue Line", "Mira"},
                      NamesRow{"cleared_company_stores_empty", true, "", false, "", "", "Mira"},
                      NamesRow{"cleared_owner_stores_empty", false, "", true, "", "Blue Line", ""},
                      NamesRow{"typed_names_as_typed", true, "Ônibus Ñandú 東京", true, "Lê", "Ônibus Ñandú 東京", "Lê"}),
    [](const auto& row_info) { return std::string(row_info.param.name); });

TEST_F(CompanyProfileTest, LogoThreeAndAvatarFiveShowEverywhereAfterARestart) {
  saved_before("Blue Line", "Mira");
  Profile& p = start();
  p.EditCompanyLogoPanel();
  EXPECT_TRUE(active("CompanyLogoPanel"));
  p.SelectCompanyLogo(3);
  // Choosing a picture leads back to the edit panel and updates its preview, before anything has
  // been saved.
  EXPECT_TRUE(active("editpanel"));
  EXPECT_EQ(sprite("EditCompanyLogo"), "logo_4");
  p.EditAvatarLogoPanel();
  p.SelectAvatarLogo(5);
  p.save();
  // The zero-based index is stored, not the sprite name, so the order of the picture lists gives
  // saved values their meaning.
  EXPECT_EQ(store().GetInt(keys::CompanyLogo), 3);
  EXPECT_EQ(store().GetInt(keys::AvatarLogo), 5);
  EXPECT_FALSE(active("editpanel"));
  EXPECT_TRUE(active("mainpnl"));
  // The rebuilt scene has only marker sprites, so the pictures below must come from the two stored
  // indices.
  start();
  for (const char* logo : {"MenuCompanyLogo", "PanelCompanyLogo", "EditCompanyLogo"}) EXPECT_EQ(sprite(logo), "logo_4");
  for (const char* avatar : {"MenuAvatar", "EditAvatar", "PanelAvatar"}) EXPECT_EQ(sprite(avatar), "avatar_6");
}

TEST_F(CompanyProfileTest, OutOfRangeIndicesShowTheFirstPictureWithOneLogLineEachAndAreNotSavedBack) {
  saved_before("Blue Line", "Mira");
  store().SetInt(keys::CompanyLogo, 99);
  store().SetInt(keys::AvatarLogo, -1);
  // Created before start(), because the indices are checked and reported while the scene loads.
  LogCapture captured;
  Profile& p = start();
  EXPECT_EQ(sprite("MenuCompanyLogo"), "logo_1");
  EXPECT_EQ(sprite("MenuAvatar"), "avatar_1");
  EXPECT_EQ(captured.lines().size(), 2u);
  EXPECT_TRUE(captured.contains("CompanyLogo 99 is not one of the 8 pictures; the first is shown"));
  // Saving without a new choice writes the index of the picture actually shown, so 99 and -1 both
  // become 0.
  p.save();
  EXPECT_EQ(store().GetInt(keys::CompanyLogo), 0);
  EXPECT_EQ(store().GetInt(keys::AvatarLogo), 0);
}

}  // namespace
}  // namespace cb::test
