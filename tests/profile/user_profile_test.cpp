/*
 * Works the profile panel as a player would and checks the saved keys, the labels and the payment.
 * The first save needs a name, a country, a picture and a flag; it closes the panel a second later
 * and pays 100 dollars once, while later saves close at once. The User_Profile key tells the two
 * cases apart, so a test that wants the later behaviour sets it to 1 before start(). Typing and
 * choosing come after start(), because they act on the loaded panel.
 */
#include "profile/user_profile.h"

#include "support/engine_fixture.h"

#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "state/saved_keys.h"

#include <string>
#include "support/named_rows.h"

namespace cb::test {
namespace {

// Starts with the info panel open, the main panel and save button hidden, and only the first of
// six hands showing. The picture lists are short, three drivers and two flags, so a saved index is
// easily out of range.
class UserProfileTest : public EngineTest {
 protected:
  void SetUp() override {
    engine.register_scene(0, "Menu", [](Scene& s) {
      auto& p = s.create("Profile").add<User_Profile>();
      p.Manupanel = &s.create("Main", false);
      p.InfoPanel = &s.create("InfoPanel");
      p.MenuName = &s.create("MenuName").add<Text>();
      p.MenuCountryName = &s.create("MenuCountryName").add<Text>();
      p.P_NameText = &s.create("NameInput").add<InputField>();
      p.P_CountryNameText = &s.create("CountryInput").add<InputField>();
      p.getname = &s.create("getname").add<Text>();
      p.P_CountryName_getname = &s.create("countryname").add<Text>();
      p.MenuProfile = &s.create("MenuProfile").add<Image>();
      p.InfoProfile = &s.create("InfoProfile").add<Image>();
      p.InfoCountryProfile = &s.create("InfoFlag").add<Image>();
      p.MenuCountryProfile = &s.create("MenuFlag").add<Image>();
      p.save_buttn = &s.create("save", false);
      p.Pictures = {"driver_1", "driver_2", "driver_3"};
      p.CountryPictures = {"flag_1", "flag_2"};
      for (int i = 0; i < 6; ++i) p.hand.push_back(&s.create("hand" + std::to_string(i), i == 0));
    });
  }
  // The returned reference belongs to this load. After another start() a test has to look the
  // panel up again.
  User_Profile& start() {
    engine.load_scene(0);
    engine.frame(1.0 / 60);
    return profile();
  }
  User_Profile& profile() { return *find("Profile").get<User_Profile>(); }
  KeyValueStore& store() { return engine.store(); }
  // Fills the input fields directly; nothing is stored until Save() is called.
  void type(const char* name, const char* country) {
    profile().P_NameText->text = name;
    profile().P_CountryNameText->text = country;
  }
  // Needs both panels in the right state, so it turns false as soon as either one changes.
  bool open() { return find("InfoPanel").active_self() && !find("Main").active_self(); }
};

TEST_F(UserProfileTest, AFirstCompleteSaveClosesASecondLaterPaysOnceAndShowsTheBadge) {
  User_Profile& p = start();
  // Text outside ASCII has to come through the store and the labels unchanged.
  type("Олег 李", "Україна");
  // Choices count from 0, so 2 is driver_3 and 1 is flag_2, as the last checks of this test show.
  p.SelectProfile(2);
  p.SelectCountry(1);
  engine.frame(1.0 / 60);
  EXPECT_TRUE(find("save").active_self());
  p.Save();
  EXPECT_EQ(store().GetInt(keys::User_Profile), 1);
  EXPECT_EQ(store().GetString(keys::UserName), "Олег 李");
  EXPECT_EQ(find("MenuName").get<Text>()->text, "Олег 李");
  EXPECT_EQ(find("MenuCountryName").get<Text>()->text, "Україна");
  // 0.9 s stops just short of the one-second delay, and the next 0.2 s passes it. The dollars
  // arrive with the closing, not with the call to Save().
  engine.run_for(0.9, 60);
  EXPECT_TRUE(open());
  EXPECT_EQ(store().GetInt(keys::Dollars), 0);
  engine.run_for(0.2, 60);
  EXPECT_FALSE(open());
  EXPECT_EQ(store().GetInt(keys::Dollars), 100);

  // A later save closes at once and pays nothing more.
  find("InfoPanel").set_active(true);
  // Puts the panels back by hand, so that the second save starts from an open panel.
  find("Main").set_active(false);
  p.Save();
  EXPECT_FALSE(open());
  engine.run_for(2.0, 60);
  EXPECT_EQ(store().GetInt(keys::Dollars), 100);

  // The next start shows the saved driver inside the panel.
  start();
  EXPECT_EQ(find("getname").get<Text>()->text, "Олег 李");
  EXPECT_EQ(find("countryname").get<Text>()->text, "Україна");
  EXPECT_EQ(find("InfoProfile").get<Image>()->sprite, "driver_3");
  EXPECT_EQ(find("InfoFlag").get<Image>()->sprite, "flag_2");
}

TEST_F(UserProfileTest, TheBonusHoldsDollarsAtTheLargestCount) {
  // The bonus would make 2147483700, which is 53 over the largest int, so the balance is held at
  // the limit.
  store().SetInt(keys::Dollars, 2147483600);
  User_Profile& p = start();
  type("Ana", "Chile");
  p.SelectProfile(0);
  p.SelectCountry(0);
  p.Save();
  engine.run_for(1.1, 60);
  EXPECT_EQ(store().GetInt(keys::Dollars), 2147483647);
}

// Each row: a first save that is missing something stays open and pays nothing.
struct IncompleteRow {
  const char* name;
  const char* typed_name;
  const char* typed_country;
  bool picture;
  bool flag;
  // The button depends on the name, the picture and the flag but not on the country. That is why
  // the row empty_country shows it, although the save is still refused.
  bool save_button;
};

CITYBUS_ROWS_PRINT_AS_NAME(IncompleteRow)

class UserProfileIncomplete : public UserProfileTest, public ::testing::WithParamInterface<IncompleteRow> {};

TEST_P(UserProfileIncomplete, StaysOpenAndPaysNothing) {
  const IncompleteRow& row = GetParam();
  User_Profile& p = start();
  type(row.typed_name, row.typed_country);
  if (row.picture) p.SelectProfile(0);
  if (row.flag) p.SelectCountry(0);
  engine.frame(1.0 / 60);
  EXPECT_EQ(find("save").active_self(), row.save_button);
  p.Save();
  // Two seconds outlast the one-second delay, so a closing or payment started by mistake would
  // show up.
  engine.run_for(2.0, 60);
  EXPECT_TRUE(open());
  EXPECT_EQ(store().GetInt(keys::User_Profile), 0);
  EXPECT_EQ(store().GetInt(keys::Dollars), 0);
  // HasKey tells a name that was never written from one stored as empty text.
  EXPECT_FALSE(store().HasKey(keys::UserName));
}

// Each row leaves out exactly one of the four parts, so a failure points to the check for that
// part.
INSTANTIATE_TEST_SUITE_P(Rows, UserProfileIncomplete,
                         ::testing::Values(IncompleteRow{"empty_country", "Ana", "", true, true, true},
                                           IncompleteRow{"no_name", "", "Chile", true, true, false},
                                           IncompleteRow{"no_picture", "Ana", "Chile", false, true, false},
                                           IncompleteRow{"no_flag", "Ana", "Chile", true, false, false}),
                         [](const auto& row_info) { return std::string(row_info.param.name); });

TEST_F(UserProfileTest, ALaterSaveWithAnEmptyCountryStoresItEmpty) {
  // Marks the first save as done. The empty country that a first save refuses is then accepted and
  // replaces the old one.
  store().SetInt(keys::User_Profile, 1);
  store().SetString(keys::UserName, "Ana");
  store().SetString(keys::CountryName, "Chile");
  User_Profile& p = start();
  type("Ana Maria", "");
  p.Save();
  EXPECT_EQ(store().GetString(keys::UserName), "Ana Maria");
  EXPECT_EQ(store().GetString(keys::CountryName), "");
  EXPECT_FALSE(open());
  // Both empty: nothing is overwritten.
  type("", "");
  p.Save();
  EXPECT_EQ(store().GetString(keys::UserName), "Ana Maria");
}

TEST_F(UserProfileTest, ChoosingAPictureStoresItAtOnceAndOutOfRangeShowsTheFirstWithOneLogLine) {
  User_Profile& p = start();
  p.SelectProfile(1);
  // Stored by the choice itself, without a call to Save().
  EXPECT_EQ(store().GetInt(keys::UserProfile), 1);
  EXPECT_EQ(find("MenuProfile").get<Image>()->sprite, "driver_2");

  store().SetInt(keys::User_Profile, 1);
  // One index below the range and one above it, so both ends of the check are covered.
  store().SetInt(keys::UserProfile, -4);
  store().SetInt(keys::CountryProfile, 99);
  // Opened before the start, because the bad indexes are reported while the panel starts.
  LogCapture captured;
  start();
  EXPECT_EQ(find("InfoProfile").get<Image>()->sprite, "driver_1");
  EXPECT_EQ(find("InfoFlag").get<Image>()->sprite, "flag_1");
  EXPECT_TRUE(captured.contains("UserProfile -4 is not one of the 3 pictures; the first is shown"));
  EXPECT_TRUE(captured.contains("CountryProfile 99 is not one of the 2 pictures; the first is shown"));
  EXPECT_EQ(captured.lines().size(), 2u);
}

TEST_F(UserProfileTest, TheHandsAdvanceOnlyInOrder) {
  User_Profile& p = start();
  // One digit for each hand, with hand0 on the left: "001000" means that only hand2 shows.
  auto shown = [this] {
    std::string s;
    for (int i = 0; i < 6; ++i) s += find("hand" + std::to_string(i)).active_self() ? '1' : '0';
    return s;
  };
  LogCapture captured;
  // handsN moves from hand N to the next one and works only while hand N shows. Here hand0 shows,
  // so the call changes nothing but still logs a line.
  p.hands2();
  EXPECT_EQ(shown(), "100000");
  EXPECT_EQ(captured.lines(), std::vector<std::string>{"hand0notactive"});
  p.hands0();
  p.hands1();
  EXPECT_EQ(shown(), "001000");
  // hand1 has already given way to hand2, so this repeat is refused and gives the fourth log line.
  // The log text names hand0 whichever hand is meant.
  p.hands1();
  p.hands2();
  p.hands3();
  p.hands4();
  EXPECT_EQ(shown(), "000001");
  EXPECT_EQ(captured.lines(), (std::vector<std::string>{"hand0notactive", "hand0active", "hand0active",
                                                         "hand0notactive", "hand0active", "hand0active",
                                                         "hand0active"}));
}

}  // namespace
}  // namespace cb::test
