/*
 * Turns the menu's links file into three addresses the menu can open, in a chain of steps: find
 * the data folder, read the file, parse the text. A step that fails logs the reason and returns
 * links that are all empty, so the caller has no error to handle. Within a parsed file the fields
 * stand alone, so one bad address leaves the other two usable.
 */
#include "scenes/menu_links.h"

#include "platform/data_file.h"
#include "platform/input_file.h"
#include "platform/log.h"
#include "platform/url_opener.h"
#include "scenes/assets_dir.h"

#include <nlohmann/json.hpp>

#include <string>

namespace cb::scenes {

namespace {

constexpr std::string_view kLinksFallback = "the menu's links stay empty";

std::string take_link(const nlohmann::json& doc, const char* field, std::string_view source) {
  const auto it = doc.find(field);
  // A field holding a number or null counts as missing too, since get<std::string> would throw on
  // it.
  if (it == doc.end() || !it->is_string()) {
    debug_log(std::string(source) + ": no text field \"" + field + "\"");
    return {};
  }
  std::string link = it->get<std::string>();
  // Size is tested before form, and the log gives only the length, so an oversized text is not
  // copied into it.
  if (link.size() > UrlOpener::kLongestLink) {
    debug_log(std::string(source) + ": \"" + field + "\" is " + std::to_string(link.size()) + " bytes long, over the " +
              std::to_string(UrlOpener::kLongestLink) + " a link may have; refused");
    return {};
  }
  if (!UrlOpener::acceptable(link)) {
    debug_log(std::string(source) + ": \"" + field + "\" is not an http or https address");
    return {};
  }
  return link;
}

}  // namespace

MainMenu::WebLinks parse_menu_links(std::string_view text, std::string_view source) {
  const std::optional<nlohmann::json> doc = parse_data_object_or_log(text, source, kLinksFallback);
  if (!doc) return {};
  MainMenu::WebLinks links;
  links.rateus = take_link(*doc, "rateus", source);
  links.more = take_link(*doc, "more", source);
  links.policy = take_link(*doc, "policy", source);
  return links;
}

MainMenu::WebLinks read_menu_links(const std::filesystem::path& file) {
  std::string error;
  const std::optional<std::string> text = read_data_file(file, error);
  if (!text) {
    debug_log(error + "; " + std::string(kLinksFallback));
    return {};
  }
  return parse_menu_links(*text, printable_path(file));
}

MainMenu::WebLinks find_menu_links() {
  const auto dir = find_assets_dir();
  if (!dir) {
    debug_log("no assets folder; " + std::string(kLinksFallback));
    return {};
  }
  return read_menu_links(*dir / kLinksFile);
}

}  // namespace cb::scenes
