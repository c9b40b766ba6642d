#pragma once
// A play script: one command a line, `#` starts a comment, words are separated by blanks and a
// word with blanks is written in double quotes (\", \\ and \n inside them). A script comes from
// outside (a tester, a bug report), so it is parsed strictly and in full before the game starts:
// anything unknown or malformed refuses the whole script with its line number.
//
//   click NAME                      press the button named (or labelled) NAME
//   type NAME TEXT                  enter TEXT into input field NAME and end the edit
//   slide NAME VALUE                move slider NAME to VALUE
//   hold INPUT SECONDS              hold throttle, brake, left or right (joined by +: throttle+left)
//   wait SECONDS                    let the game run
//   wait-until NAME active|inactive [TIMEOUT]
//   expect NAME active|inactive
//   expect NAME text "TEXT"
//   expect key KEY VALUE            a saved key, VALUE in the key's type ("key" quoted names an
//                                   object called key)
//   expect NAME absent              no object of that name in the running scenes
//   expect NAME near X Z METRES     the object stands within METRES of (X, Z) on the ground
//   expect NAME speed below|above KMH   the speed of the object's rigid body
//   where NAME                      prints where the object stands and how fast it moves
//   expect NAME flag FLAG on|off    an animator flag on object NAME (the garage camera's views)
//   expect NAME sprite "SPRITE"     what a sprite renderer or an image on NAME shows
//   set key KEY VALUE               puts VALUE, in the key's type, into the saved data now
//   autoplay                        the autoplay driver plays the current level to its end
//   screenshot FILE                 the window as a PNG (window only)
//   export [--force] FILE           the saved data, as `save export` writes it; an existing FILE
//                                   is only replaced with --force
//   key NAME                        presses a key as the window takes it (Up, Down, Left, Right,
//                                   Tab, Shift+Tab, Return, Space, Escape, P, PageUp, PageDown...)
//   pad BUTTON                      presses a gamepad button: A, B, X, Y, Start, Back, LB, RB and
//                                   the d-pad's Up, Down, Left, Right
//   expect NAME focused             the control has the keyboard and gamepad focus
//   dump                            the running scene's objects, as --dump prints them
//   weather NAME                    applies a weather preset now, as the weather panel's button
//                                   does: sunny, night, rain, sunset or snow
//   set-device memory MB            before the start: the device's memory size
//   set-clock +HOURS                before the start: the local clock moved by HOURS (or -HOURS)
//   set-clock YYYY-MM-DDTHH:MM:SS   the local clock stands at that local time from here on
//                                   (before the start: from the start), so times are exact;
//                                   years 1970 to 2200
//   seed N                          the random picks (weather, music) are seeded with N (0 to
//                                   4294967295) from here on (before the start: from the start,
//                                   as --seed N, which wins over it), so a run repeats
//
// A table plays the lines between `do` and `end` once per row, with each $VARIABLE replaced by
// the row's word in that column (quoted where it needs quotes); tables do not nest:
//   table WAY STEER
//     "lane change" 0.8
//     pavement 1.4
//   do
//     hold throttle+left $STEER
//   end
//
// NAME is an object name, or a path of names joined by '/' that ends the object's path
// ("CarSelection/CoinsCars") when a name alone is not unique; a leading '/' starts at a root.
// `click` also takes a button's label text. `dump` (and --dump) print the names to use.

#include "platform/store_backend.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cb::app {

namespace script {

/// The driving inputs a hold presses.
struct Inputs {
  bool throttle = false;
  bool brake = false;
  bool left = false;
  bool right = false;
};

struct Click {
  std::string target;  ///< object name or path, or a label text
};
struct Type {
  std::string field;
  std::string text;
};
struct Slide {
  std::string slider;
  float value = 0.0f;
};
struct Hold {
  Inputs inputs;
  double seconds = 0.0;
};
struct Wait {
  double seconds = 0.0;
};
struct WaitUntil {
  std::string object;
  bool active = true;
  double timeout = 0.0;
};
struct ExpectActive {
  std::string object;
  bool active = true;
};
struct ExpectAbsent {
  std::string object;
};
struct ExpectText {
  std::string object;
  std::string text;
};
struct ExpectKey {
  std::string key;
  StoredValue value;  ///< in the key's catalogue type
};
struct ExpectNear {
  std::string object;
  float x = 0.0f;
  float z = 0.0f;
  float radius = 0.0f;
};
struct ExpectSpeed {
  std::string object;
  bool below = true;  ///< else above
  float kmh = 0.0f;
};
struct Where {
  std::string object;
};
struct ExpectFlag {
  std::string object;
  std::string flag;
  bool on = true;
};
struct ExpectSprite {
  std::string object;
  std::string sprite;
};
/// Whether a widget wears the mark of the chosen one of its set.
struct ExpectMarked {
  std::string object;
  bool marked = true;
};
struct SetKey {
  std::string key;
  StoredValue value;  ///< in the key's catalogue type
};
struct AutoplayLevel {};
struct Screenshot {
  std::filesystem::path file;
};
struct Export {
  std::filesystem::path file;
  bool force = false;  ///< replace FILE when it exists
};
struct Dump {};
/// A key or a gamepad button pressed and let go.
struct Press {
  std::string name;
  bool pad = false;
};
struct ExpectFocused {
  std::string object;
};
struct SetClock {
  std::chrono::system_clock::time_point at;
};
struct SetWeather {
  int preset = 0;  ///< 0 sunny .. 4 snow
};
struct SetSeed {
  std::uint32_t seed = 0;
};

using Action = std::variant<Click, Type, Slide, Hold, Wait, WaitUntil, ExpectActive, ExpectAbsent, ExpectText, ExpectKey,
                            ExpectNear, ExpectSpeed, Where, ExpectFlag, ExpectSprite, ExpectMarked, SetKey, AutoplayLevel, Screenshot,
                            Export, Dump, SetClock, SetWeather, SetSeed, Press, ExpectFocused>;

}  // namespace script

/// One command with where it came from.
struct ScriptCommand {
  int line = 0;        ///< 1-based line in the script
  std::string source;  ///< the command as written, without comment and surrounding blanks
  script::Action action;
};

/// What the script asks of the device before the game starts.
struct StartSettings {
  std::optional<int> memory_mb;        ///< set-device memory MB
  std::optional<double> clock_hours;   ///< set-clock +HOURS: offset of the local clock
  std::optional<std::chrono::system_clock::time_point> clock_at;  ///< set-clock TIME: the clock stands there
  std::optional<std::uint32_t> seed;   ///< seed N: the random source's seed (--seed N wins)
};

struct Script {
  std::vector<ScriptCommand> commands;
  StartSettings start;
  /// Line of the first command that needs the window (a screenshot); 0 when none does.
  int first_window_only_line() const;
};

/// Default of wait-until's TIMEOUT, in seconds.
inline constexpr double kDefaultWaitUntilTimeout = 10.0;
/// Longest wait, hold or timeout a script may ask for, in seconds.
inline constexpr double kLongestWait = 3600.0;

/// Parses a whole script. On the first problem returns nullopt and sets `error` to one line:
/// "line N: what is wrong".
std::optional<Script> parse_script(std::string_view text, std::string& error);

/// Reads and parses `file`; on failure `error` is one line that starts with the file's name (and
/// the line: "play.txt:3: unknown command 'clik'"), as the run reports a failed command.
std::optional<Script> load_script(const std::filesystem::path& file, std::string& error);

/// `text` in double quotes, with \", \\ and \n inside; any other control character (a game text
/// may hold one, a script cannot) is shown as \xNN per byte.
std::string quote_text(std::string_view text);
/// `text` as a script word: bare when it needs no quotes, else quote_text.
std::string quote_word(std::string_view text);

}  // namespace cb::app
