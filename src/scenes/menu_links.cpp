#include "scenes/menu_links.h"

#include "platform/log.h"
#include "platform/url_opener.h"
#include "scenes/assets_dir.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>

namespace cb::scenes {

namespace {

std::string take_link(const nlohmann::json& doc, const char* field, std::string_view source) {
  const auto it = doc.find(field);
  if (it == doc.end() || !it->is_string()) {
    debug_log(std::string(source) + ": no text field \"" + field + "\"");
    return {};
  }
  std::string link = it->get<std::string>();
  if (!UrlOpener::acceptable(link)) {
    debug_log(std::string(source) + ": \"" + field + "\" is not an http or https address");
    return {};
  }
  return link;
}

}  // namespace

MainMenu::WebLinks parse_menu_links(std::string_view text, std::string_view source) {
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    debug_log(std::string(source) + ": not a JSON object");
    return {};
  }
  MainMenu::WebLinks links;
  links.rateus = take_link(doc, "rateus", source);
  links.more = take_link(doc, "more", source);
  links.policy = take_link(doc, "policy", source);
  return links;
}

MainMenu::WebLinks read_menu_links(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    debug_log(file.string() + ": cannot be read");
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parse_menu_links(text.str(), file.string());
}

MainMenu::WebLinks find_menu_links() {
  const auto dir = find_assets_dir();
  if (!dir) {
    debug_log("no assets folder: the menu's links stay empty");
    return {};
  }
  return read_menu_links(*dir / kLinksFile);
}

}  // namespace cb::scenes
