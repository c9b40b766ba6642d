/*
 * Turns a JSON text into an AdsConfig that starts out with its defaults and is overwritten field
 * by field. find_ads_config locates the folder, read_ads_config loads the file and
 * parse_ads_config does the reading; a failure at any of these stages ends in a default config.
 * Fields wraps one JSON object and remembers each name it was asked for, so report_unknown has to
 * come after the last read. The nested house_network object gets a Fields of its own.
 */
#include "scenes/ads_config.h"

#include "platform/data_file.h"
#include "platform/input_file.h"
#include "platform/log.h"
#include "scenes/assets_dir.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <utility>

namespace cb::scenes {

namespace {

using nlohmann::json;

// Ends the log line of each failure that leaves the whole config at its defaults.
constexpr std::string_view kAdsFallback = "adverts use the test units";

constexpr std::array<std::pair<std::string_view, ScreenOrientation>, 4> kOrientations = {{
    {"portrait", ScreenOrientation::Portrait},
    {"portrait_upside_down", ScreenOrientation::PortraitUpsideDown},
    {"landscape_left", ScreenOrientation::LandscapeLeft},
    {"landscape_right", ScreenOrientation::LandscapeRight},
}};

// Takes fields out of one JSON object; a bad one is logged and leaves the target as it was.
class Fields {
 public:
  // The JSON object is held by reference and must outlive this reader; source and place are kept
  // as own strings for the log lines.
  Fields(const json& object, std::string source, std::string place)
      : object_(object), source_(std::move(source)), place_(std::move(place)) {}

  void text(const char* name, std::string& out) {
    // The comma expression assigns and then yields true, so out changes only when the type fits.
    take(name, [&](const json& v) { return v.is_string() ? (out = v.get<std::string>(), true) : false; }, "a text");
  }
  void texts(const char* name, std::vector<std::string>& out) {
    take(name, [&](const json& v) {
      if (!v.is_array()) return false;
      // Collected aside so that one bad item rejects the whole list and leaves out untouched. An
      // empty array is valid and replaces the default with an empty list.
      std::vector<std::string> list;
      for (const json& item : v) {
        if (!item.is_string()) return false;
        list.push_back(item.get<std::string>());
      }
      out = std::move(list);
      return true;
    }, "a list of texts");
  }
  void flag(const char* name, bool& out) {
    take(name, [&](const json& v) { return v.is_boolean() ? (out = v.get<bool>(), true) : false; }, "true or false");
  }
  void number(const char* name, double& out, double min, double max, const char* expected) {
    take(name, [&](const json& v) {
      if (!v.is_number()) return false;
      const double d = v.get<double>();
      // Both bounds are allowed values: a share of 1 is taken, 1.5 is refused and the default
      // stays.
      if (d < min || d > max) return false;
      out = d;
      return true;
    }, expected);
  }
  void orientation(const char* name, ScreenOrientation& out) {
    take(name, [&](const json& v) {
      if (!v.is_string()) return false;
      for (const auto& [word, value] : kOrientations)
        if (v.get<std::string>() == word) return out = value, true;
      return false;
    }, "portrait, portrait_upside_down, landscape_left or landscape_right");
  }
  void adverts(const char* name, std::vector<HouseAdvert>& out) {
    take(name, [&](const json& v) {
      if (!v.is_array()) return false;
      std::vector<HouseAdvert> list;
      for (const json& item : v) {
        if (!item.is_object()) return false;
        const auto title = item.find("title");
        const auto body = item.find("text");
        // The title is required and the text optional, but a text that is present must be a
        // string. One bad advert refuses the whole list.
        if (title == item.end() || !title->is_string() || (body != item.end() && !body->is_string())) return false;
        list.push_back({title->get<std::string>(), body == item.end() ? "" : body->get<std::string>()});
      }
      out = std::move(list);
      return true;
    }, "a list of {\"title\": text, \"text\": text}");
  }
  /// The object under `name`, or nullptr (logged when present but not an object).
  const json* object(const char* name) {
    // Marked as seen even when absent or of the wrong type, so report_unknown does not list it as
    // well.
    seen_.emplace_back(name);
    const auto it = object_.find(name);
    if (it == object_.end()) return nullptr;
    if (!it->is_object()) {
      complain(name, "an object");
      return nullptr;
    }
    return &*it;
  }
  /// Logs every field that nothing asked for.
  void report_unknown() const {
    // Looks at this object's own keys only; the keys inside house_network are reported by the
    // reader made for them in read_house.
    for (const auto& [key, value] : object_.items())
      if (std::find(seen_.begin(), seen_.end(), key) == seen_.end())
        debug_log(source_ + ": unknown field \"" + place_ + printable(key) + "\"");
  }
  const std::string& source() const { return source_; }

 private:
  // Shared path of the typed readers: read returns false to refuse a value and must then leave its
  // target alone.
  template <class Fn>
  void take(const char* name, Fn&& read, const char* expected) {
    seen_.emplace_back(name);
    const auto it = object_.find(name);
    // An absent field passes silently. A JSON null counts as present, fails the type check and is
    // logged.
    if (it != object_.end() && !read(*it)) complain(name, expected);
  }
  void complain(const char* name, const char* expected) const {
    // The place prefix gives the full path, as in "house_network.shown_seconds" should be seconds
    // from 0 to 600.
    debug_log(source_ + ": \"" + place_ + name + "\" should be " + expected + "; the default stays");
  }

  // Borrowed from the parsed document, which parse_ads_config keeps alive until it returns.
  const json& object_;
  std::string source_;
  std::string place_;
  std::vector<std::string> seen_;
};

void read_house(const json& object, const std::string& source, HouseAdSettings& house) {
  // The trailing dot belongs to the prefix, since names are appended to it directly.
  Fields f(object, source, "house_network.");
  f.number("load_latency_seconds", house.load_latency, 0.0, 600.0, "seconds from 0 to 600");
  f.number("failed_load_share", house.failed_load_share, 0.0, 1.0, "a share from 0 to 1");
  f.number("shown_seconds", house.shown_seconds, 0.0, 600.0, "seconds from 0 to 600");
  f.adverts("adverts", house.adverts);
  f.report_unknown();
}

}  // namespace

AdsConfig parse_ads_config(std::string_view text, std::string_view source) {
  AdsConfig config;
  const std::optional<json> doc = parse_data_object_or_log(text, source, kAdsFallback);
  if (!doc) return config;
  // Top-level fields have no prefix in log lines.
  Fields f(*doc, std::string(source), "");
  f.texts("banner_ids", config.banner_ids);
  f.texts("interstitial_ids", config.interstitial_ids);
  f.text("rewarded_video_id", config.rewarded_video_id);
  f.text("rewarded_interstitial_id", config.rewarded_interstitial_id);
  f.text("app_open_id", config.app_open_id);
  f.flag("show_test_ads", config.show_test_ads);
  f.flag("show_app_open_ad", config.show_app_open_ad);
  f.flag("stop_showing_ads_on_low_end_devices", config.stop_showing_ads_on_low_end_devices);
  f.orientation("app_open_orientation", config.app_open_orientation);
  // Without a usable house_network object, config.house keeps all its defaults.
  if (const json* house = f.object("house_network")) read_house(*house, f.source(), config.house);
  f.report_unknown();
  return config;
}

AdsConfig read_ads_config(const std::filesystem::path& file) {
  std::string error;
  const std::optional<std::string> text = read_data_file(file, error);
  // An unreadable file is logged with the reader's own error text and does not reach the parser.
  if (!text) {
    debug_log(error + "; " + std::string(kAdsFallback));
    return {};
  }
  return parse_ads_config(*text, printable_path(file));
}

AdsConfig find_ads_config() {
  const auto dir = find_assets_dir();
  if (!dir) {
    debug_log("no assets folder; " + std::string(kAdsFallback));
    return {};
  }
  return read_ads_config(*dir / kAdsFile);
}

}  // namespace cb::scenes
