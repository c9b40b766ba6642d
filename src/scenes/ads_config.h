#pragma once
// The advertising settings from the project's ads file: unit ids, the facade's switches and the
// house network's behaviour. Every field may be left out: a missing unit id is filled with the
// network's test unit by the facade, a missing switch is off, a missing network value keeps its
// default. A field of the wrong type, a value out of range or a file that does not parse keeps the
// default too and says so in the debug log; so does an unknown field (most likely a typo).
//
//   {
//     "banner_ids": ["..."], "interstitial_ids": ["...", "...", "..."],
//     "rewarded_video_id": "...", "rewarded_interstitial_id": "...", "app_open_id": "...",
//     "show_test_ads": false, "show_app_open_ad": true,
//     "stop_showing_ads_on_low_end_devices": true,
//     "app_open_orientation": "landscape_left",
//     "house_network": { "load_latency_seconds": 1.5, "failed_load_share": 0.1,
//                        "shown_seconds": 5, "adverts": [{ "title": "...", "text": "..." }] }
//   }

#include "platform/ad_network.h"
#include "platform/house_ad_network.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace cb::scenes {

/// The ads file's name inside the data folder.
inline constexpr std::string_view kAdsFile = "ads.json";

struct AdsConfig {
  std::vector<std::string> banner_ids;
  std::vector<std::string> interstitial_ids;
  std::string rewarded_video_id;
  std::string rewarded_interstitial_id;
  std::string app_open_id;
  bool show_test_ads = false;
  bool show_app_open_ad = false;
  bool stop_showing_ads_on_low_end_devices = false;
  ScreenOrientation app_open_orientation = ScreenOrientation::LandscapeLeft;
  HouseAdSettings house;
};

/// The settings in `text`; `source` names it in log lines.
AdsConfig parse_ads_config(std::string_view text, std::string_view source);

/// The settings in `file`; all defaults when it cannot be read.
AdsConfig read_ads_config(const std::filesystem::path& file);

/// The settings of the data folder, when there is one.
AdsConfig find_ads_config();

}  // namespace cb::scenes
