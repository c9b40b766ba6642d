// The ads file: the project's own parses cleanly; bad fields keep their defaults and say so.
#include "scenes/ads_config.h"

#include "platform/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using cb::scenes::AdsConfig;
using cb::scenes::parse_ads_config;

namespace {

TEST(AdsConfig, TheProjectsFileGivesEveryUnitAndSwitch) {
  cb::LogCapture log;
  // The path is built from the source folder, so the result does not depend on where the test is
  // run.
  const AdsConfig c = cb::scenes::read_ads_config(std::filesystem::path(CITYBUS_SOURCE_DIR) / "data" / "ads.json");
  // The streamed part is evaluated on failure alone, so front() is not called on an empty list.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  EXPECT_FALSE(c.banner_ids.empty());
  EXPECT_EQ(c.interstitial_ids.size(), 3u);
  EXPECT_FALSE(c.rewarded_video_id.empty());
  EXPECT_FALSE(c.show_test_ads);
  EXPECT_TRUE(c.stop_showing_ads_on_low_end_devices);
  EXPECT_GT(c.house.load_latency, 0.0);
  // Strictly between 0 and 1, so that with the project's settings loads can both succeed and fail.
  EXPECT_GT(c.house.failed_load_share, 0.0);
  EXPECT_LT(c.house.failed_load_share, 1.0);
  EXPECT_FALSE(c.house.adverts.empty());
}

TEST(AdsConfig, FieldsAreReadAndMissingOnesKeepTheirDefaults) {
  cb::LogCapture log;
  const AdsConfig c = parse_ads_config(R"({
    "banner_ids": ["b1", ""], "rewarded_video_id": "v", "show_app_open_ad": true,
    "app_open_orientation": "portrait",
    "house_network": {"failed_load_share": 0.5, "adverts": [{"title": "T"}]}
  })", "ads.json");
  EXPECT_TRUE(log.lines().empty());
  // An empty text inside a list is kept as an entry and does not count as a bad field.
  EXPECT_EQ(c.banner_ids, (std::vector<std::string>{"b1", ""}));
  EXPECT_TRUE(c.interstitial_ids.empty());
  EXPECT_EQ(c.rewarded_video_id, "v");
  EXPECT_EQ(c.app_open_id, "");
  EXPECT_TRUE(c.show_app_open_ad);
  EXPECT_FALSE(c.stop_showing_ads_on_low_end_devices);
  EXPECT_EQ(c.app_open_orientation, cb::ScreenOrientation::Portrait);
  EXPECT_EQ(c.house.failed_load_share, 0.5);
  // Compared with a freshly made settings object instead of a number, so the test still holds when
  // the default changes.
  EXPECT_EQ(c.house.load_latency, cb::HouseAdSettings{}.load_latency);
  // Stops the test here if the list is empty, as the next line reads its first element. The advert
  // has a title and no text, which is accepted.
  ASSERT_EQ(c.house.adverts.size(), 1u);
  EXPECT_EQ(c.house.adverts[0].title, "T");
}

// Each input has one fault and must give exactly one log line. A list with a single wrong entry is
// dropped whole, and a misspelt name is reported and not applied. In the broken JSON, column 22 is
// the closing brace, where the parser finds that "tru" is not a complete word.
TEST(AdsConfig, ABadFieldKeepsItsDefaultAndIsNamedInTheLog) {
  const struct {
    const char* text;
    const char* logged;
  } cases[] = {
      {"[1, 2]", "ads.json: top level: expected an object; adverts use the test units"},
      {R"({"show_test_ads": tru})",
       "ads.json: line 1, column 22: invalid JSON: syntax error while parsing value - invalid literal; last read: "
       "'\"show_test_ads\": tru}'; adverts use the test units"},
      {R"({"banner_ids": "b1"})", "ads.json: \"banner_ids\" should be a list of texts; the default stays"},
      {R"({"interstitial_ids": ["a", 3]})", "ads.json: \"interstitial_ids\" should be a list of texts; the default stays"},
      {R"({"show_test_ads": 1})", "ads.json: \"show_test_ads\" should be true or false; the default stays"},
      {R"({"app_open_orientation": "sideways"})",
       "ads.json: \"app_open_orientation\" should be portrait, portrait_upside_down, landscape_left or landscape_right; "
       "the default stays"},
      {R"({"house_network": {"failed_load_share": 1.5}})",
       "ads.json: \"house_network.failed_load_share\" should be a share from 0 to 1; the default stays"},
      {R"({"house_network": {"adverts": [{"text": "no title"}]}})",
       "ads.json: \"house_network.adverts\" should be a list of {\"title\": text, \"text\": text}; the default stays"},
      {R"({"house_network": []})", "ads.json: \"house_network\" should be an object; the default stays"},
      {R"({"show_tests_ads": true})", "ads.json: unknown field \"show_tests_ads\""},
      {R"({"house_network": {"latency": 2}})", "ads.json: unknown field \"house_network.latency\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A new capture for each case, so lines from earlier cases do not add up.
    cb::LogCapture log;
    const AdsConfig config = parse_ads_config(c.text, "ads.json");
    EXPECT_EQ(log.lines(), std::vector<std::string>{c.logged});
    // These three fields are checked for every case, so a rejected value such as 1.5 or a
    // half-read list cannot slip into the result.
    EXPECT_TRUE(config.banner_ids.empty());
    EXPECT_FALSE(config.show_test_ads);
    EXPECT_EQ(config.house.failed_load_share, 0.0);
  }
}

TEST(AdsConfig, AnUnreadableFileLeavesTheTestUnits) {
  cb::LogCapture log;
  const AdsConfig c = cb::scenes::read_ads_config("no-such-folder/ads.json");
  EXPECT_TRUE(c.banner_ids.empty());
  // The part in brackets is the system's own wording for a missing file. The load does not throw;
  // it returns the defaults.
  EXPECT_EQ(log.lines(), std::vector<std::string>{"no-such-folder/ads.json: cannot be read (No such file or directory); adverts use the test units"});
}

}  // namespace
