/*
 * Keeps the names of keys and gamepad buttons bound to each action, and reads and writes them as
 * text with one action to a line. load_bindings is the way in from disk: it writes the defaults
 * when there is no file, and otherwise passes the text to parse_bindings, which starts from those
 * defaults and accepts the text as a whole or not at all. rebind changes one slot at a time and
 * refuses a name that another action holds. Key and pad names live in separate lists, told apart
 * by the "Pad " prefix.
 */
#include "app/window/key_bindings.h"

#include "platform/input_file.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace cb::app {

namespace {

// Indexed by the value of Action, as is kLabels, so both must keep the order of the enum. These
// words are also the ones used in the file: changing one makes files that contain it fail to
// parse.
constexpr std::array<std::string_view, kActionCount> kNames{"throttle", "brake",     "steer_left", "steer_right", "handbrake",
                                                            "horn",     "next_view", "pause",      "fullscreen"};
constexpr std::array<std::string_view, kActionCount> kLabels{"Throttle", "Brake",       "Steer left", "Steer right",
                                                             "Handbrake", "Horn",        "Camera view", "Pause",
                                                             "Fullscreen"};
// The position of a name is its button number, and every name needs the "Pad " prefix that
// is_pad_name looks for.
constexpr std::array<std::string_view, kPadButtonCount> kPadNames{
    "Pad A",  "Pad B",  "Pad X",  "Pad Y",  "Pad Back", "Pad Guide", "Pad Start", "Pad L3",
    "Pad R3", "Pad LB", "Pad RB", "Pad Up", "Pad Down", "Pad Left",  "Pad Right"};
constexpr std::size_t kMaxFileBytes = 64 * 1024;  // a bindings file is a few lines; more is not ours

// Dropping "\r" lets lines with Windows endings parse like others. Text that is all blanks gives
// an empty string.
std::string trim(std::string_view s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(" \t\r");
  return std::string(s.substr(b, e - b + 1));
}

}  // namespace

std::string_view action_name(Action a) { return kNames[static_cast<std::size_t>(a)]; }
std::string_view action_label(Action a) { return kLabels[static_cast<std::size_t>(a)]; }

// These inputs are constants outside KeyBindings, so neither rebind nor the file changes them.
// Other actions get an empty name.
std::string_view fixed_pad_input(Action a) {
  switch (a) {
    case Action::Throttle: return "RT";
    case Action::Brake: return "LT";
    case Action::SteerLeft:
    case Action::SteerRight: return "Stick";
    default: return {};
  }
}

std::string_view pad_button_name(std::size_t button) { return button < kPadButtonCount ? kPadNames[button] : ""; }

// The match is exact, including case; -1 means there is no such button.
int pad_button_of(std::string_view name) {
  const auto it = std::find(kPadNames.begin(), kPadNames.end(), name);
  return it == kPadNames.end() ? -1 : static_cast<int>(it - kPadNames.begin());
}

// Looks at the prefix only: "Pad Z" counts as a pad name although pad_button_of gives -1 for it,
// which is how parse_bindings can report an unknown button.
bool is_pad_name(std::string_view name) { return name.starts_with("Pad "); }

// Returns the index of the first action other than `except` that holds `name` among its keys or
// pads, or -1.
int bound_elsewhere(const KeyBindings& b, std::string_view name, int except) {
  for (std::size_t i = 0; i < kActionCount; ++i) {
    if (static_cast<int>(i) == except) continue;
    for (const auto* list : {&b.keys[i], &b.pads[i]})
      if (std::find(list->begin(), list->end(), name) != list->end()) return static_cast<int>(i);
  }
  return -1;
}

// When another action holds the name, `b` stays unchanged, `other` tells which action it is and
// the result is false. On success `other` is not written.
bool rebind(KeyBindings& b, Action a, std::size_t slot, const std::string& name, Action& other) {
  const auto index = static_cast<std::size_t>(a);
  if (const int owner = bound_elsewhere(b, name, static_cast<int>(index)); owner >= 0) {
    other = static_cast<Action>(owner);
    return false;
  }
  std::vector<std::string>& list = is_pad_name(name) ? b.pads[index] : b.keys[index];
  const auto held = std::find(list.begin(), list.end(), name);
  // A slot past the end appends, unless the action has the name already; then nothing changes and
  // it still counts as success.
  if (slot >= list.size()) {
    if (held == list.end()) list.push_back(name);
    return true;
  }
  // A name already held in another slot trades places instead of being stored twice: putting "W"
  // in slot 0 of {"Up", "W"} gives {"W", "Up"}.
  if (held != list.end()) std::iter_swap(held, list.begin() + static_cast<std::ptrdiff_t>(slot));
  else list[slot] = name;
  return true;
}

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
  // Throttle, brake and steering get no button here; fixed_pad_input names their inputs.
  b.pads[static_cast<std::size_t>(Action::Handbrake)] = {"Pad A"};
  b.pads[static_cast<std::size_t>(Action::Horn)] = {"Pad B"};
  b.pads[static_cast<std::size_t>(Action::NextView)] = {"Pad Y"};
  b.pads[static_cast<std::size_t>(Action::Pause)] = {"Pad Start"};
  return b;
}

std::string format_bindings(const KeyBindings& bindings) {
  std::ostringstream s;
  s << "# citybus key bindings: one action per line, keys by name, separated by commas.\n"
       "# Delete this file to get the defaults back.\n";
  for (std::size_t i = 0; i < kActionCount; ++i) {
    s << kNames[i] << " =";
    // Counts across both lists, so keys and pads form one comma-separated row, as in "horn = H,
    // Pad B".
    std::size_t n = 0;
    for (const auto* list : {&bindings.keys[i], &bindings.pads[i]})
      for (const std::string& name : *list) s << (n++ ? ", " : " ") << name;
    s << "\n";
  }
  return s.str();
}

// Works on a local copy and assigns `out` only at the end, so a failed parse leaves it untouched
// and explains itself in `error` with the line number.
bool parse_bindings(std::string_view text, const std::function<bool(const std::string&)>& known_key, KeyBindings& out,
                    std::string& error) {
  KeyBindings b = default_bindings();  // actions the file leaves out keep their defaults
  std::array<bool, kActionCount> seen{};
  int line_no = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    // Without a further newline find gives npos, which min turns into the end of the text, so a
    // last line without a newline is read too.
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
    std::vector<std::string> keys, pads;
    std::string_view rest = std::string_view(line).substr(eq + 1);
    while (true) {
      const auto comma = rest.find(',');
      // With no comma left, substr takes the whole rest. A trailing comma, as in "horn = H,",
      // leaves an empty last name and is an error.
      const std::string key = trim(rest.substr(0, comma));
      if (key.empty()) {
        error = where + "an empty key name for '" + name + "'";
        return false;
      }
      if (is_pad_name(key)) {
        if (pad_button_of(key) < 0) {
          error = where + "unknown gamepad button '" + key + "'";
          return false;
        }
        pads.push_back(key);
      } else if (known_key && !known_key(key)) {
        error = where + "unknown key '" + key + "'";
        return false;
      } else {
        keys.push_back(key);
      }
      if (comma == std::string_view::npos) break;
      rest = rest.substr(comma + 1);
    }
    // Keys are replaced even by an empty list, pads only when the line names some: "horn = J"
    // keeps "Pad B", while "horn = Pad X" leaves the horn without a key.
    b.keys[index] = std::move(keys);
    if (!pads.empty()) b.pads[index] = std::move(pads);
  }
  out = std::move(b);
  return true;
}

// Gives usable bindings whatever happens to the file. An empty `notice` means they were read from
// it; otherwise it says why the defaults are in use.
KeyBindings load_bindings(const std::filesystem::path& file, const std::function<bool(const std::string&)>& known_key,
                          std::string& notice) {
  notice.clear();
  const KeyBindings defaults = default_bindings();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    // A failure here needs no check of its own: the file then cannot be opened and the stream's
    // state picks the second notice.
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
    // Asks for one byte more than the limit, so that a file of exactly kMaxFileBytes can be told
    // from a larger one without reading all of it.
    text.resize(kMaxFileBytes + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
  }
  // A file shorter than the buffer also sets the fail state, but together with eof; failure
  // without eof means that opening or reading went wrong.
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
