#pragma once
// The menu's three web pages from the project's links file, a JSON object with the text fields
// "rateus", "more" and "policy". Only http and https addresses of at most UrlOpener::kLongestLink
// bytes are taken; anything else, a missing field or a file that does not parse leaves that link
// empty (its button then opens nothing) and says so in the debug log.

#include "menu/main_menu.h"

#include <filesystem>
#include <string_view>

namespace cb::scenes {

/// The links file's name inside the data folder.
inline constexpr std::string_view kLinksFile = "links.json";

/// The links in `text`; `source` names it in log lines.
MainMenu::WebLinks parse_menu_links(std::string_view text, std::string_view source);

/// The links in `file`; all empty when it cannot be read.
MainMenu::WebLinks read_menu_links(const std::filesystem::path& file);

/// The links of the data folder, when there is one.
MainMenu::WebLinks find_menu_links();

}  // namespace cb::scenes
