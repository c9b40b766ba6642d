#include "app/window/key_bindings.h"

#include "platform/input_file.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace cb::app {

namespace {

constexpr std::array<std::string_view, kActionCount> kNames{"throttle", "brake",     "steer_left", "steer_right", "handbrake",
                                                            "horn",     "next_view", "pause",      "fullscreen"};
constexpr std::size_t kMaxFileBytes = 64 * 1024;  // a bindings file is a few lines; more is not ours

std::string trim(std::string_view s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(" \t\r");
  return std::string(s.substr(b, e - b + 1));
}

}  // namespace

std::string_view action_name(Action a) { return kNames[static_cast<std::size_t>(a)]; }

KeyBindings default_bindings() {
  KeyBindings b;
  auto set = [&](Action a, std::vector<std::string> k) { b.keys[static_cast<std::size_t>(a)] = std::move(k); };
  set(Action::Throttle, {"Up", "W"});
  set(Action::Brake, {"Down", "S"});
  set(Action::SteerLeft, {"Left", "A"});
  set(Action::SteerRight, {"Right", "D"});
  set(Action::Handbrake, {"Space"});
  set(Action::Horn, {"H"});
  set(Action::NextView, {"C"});
  set(Action::Pause, {"Escape", "P"});
  set(Action::Fullscreen, {"F11"});
  return b;
}

std::string format_bindings(const KeyBindings& bindings) {
  std::ostringstream s;
  s << "# citybus key bindings: one action per line, keys by name, separated by commas.\n"
       "# Delete this file to get the defaults back.\n";
  for (std::size_t i = 0; i < kActionCount; ++i) {
    s << kNames[i] << " =";
    for (std::size_t k = 0; k < bindings.keys[i].size(); ++k) s << (k ? ", " : " ") << bindings.keys[i][k];
    s << "\n";
  }
  return s.str();
}

bool parse_bindings(std::string_view text, const std::function<bool(const std::string&)>& known_key, KeyBindings& out,
                    std::string& error) {
  KeyBindings b = default_bindings();  // actions the file leaves out keep their defaults
  std::array<bool, kActionCount> seen{};
  int line_no = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string line = trim(text.substr(start, end - start));
    start = end + 1;
    ++line_no;
    if (line.empty() || line[0] == '#') continue;
    const std::string where = "line " + std::to_string(line_no) + ": ";
    const auto eq = line.find('=');
    if (eq == std::string::npos) {
      error = where + "expected 'action = key, key'";
      return false;
    }
    const std::string name = trim(std::string_view(line).substr(0, eq));
    const auto it = std::find(kNames.begin(), kNames.end(), name);
    if (it == kNames.end()) {
      error = where + "unknown action '" + name + "'";
      return false;
    }
    const auto index = static_cast<std::size_t>(it - kNames.begin());
    if (seen[index]) {
      error = where + "'" + name + "' is bound twice";
      return false;
    }
    seen[index] = true;
    std::vector<std::string> keys;
    std::string_view rest = std::string_view(line).substr(eq + 1);
    while (true) {
      const auto comma = rest.find(',');
      const std::string key = trim(rest.substr(0, comma));
      if (key.empty()) {
        error = where + "an empty key name for '" + name + "'";
        return false;
      }
      if (known_key && !known_key(key)) {
        error = where + "unknown key '" + key + "'";
        return false;
      }
      keys.push_back(key);
      if (comma == std::string_view::npos) break;
      rest = rest.substr(comma + 1);
    }
    b.keys[index] = std::move(keys);
  }
  out = std::move(b);
  return true;
}

KeyBindings load_bindings(const std::filesystem::path& file, const std::function<bool(const std::string&)>& known_key,
                          std::string& notice) {
  notice.clear();
  const KeyBindings defaults = default_bindings();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file);
    out << format_bindings(defaults);
    notice = out ? "key bindings: " + printable_path(file) + " was missing; wrote the defaults there"
                 : "key bindings: " + printable_path(file) + " is missing and cannot be written; using the defaults";
    return defaults;
  }
  std::ifstream in(file, std::ios::binary);
  std::string text;
  if (in) {
    text.resize(kMaxFileBytes + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
  }
  if (!in && !in.eof()) {
    notice = "key bindings: cannot read " + printable_path(file) + "; using the defaults";
    return defaults;
  }
  if (text.size() > kMaxFileBytes) {
    notice = "key bindings: " + printable_path(file) + " is too large to be a bindings file; using the defaults";
    return defaults;
  }
  KeyBindings parsed;
  std::string error;
  if (!parse_bindings(text, known_key, parsed, error)) {
    // The error quotes the file's words: raw bytes there (escape sequences) are shown escaped.
    notice = "key bindings: " + printable_path(file) + " " + printable(error, 300) + "; using the defaults";
    return defaults;
  }
  return parsed;
}

}  // namespace cb::app
