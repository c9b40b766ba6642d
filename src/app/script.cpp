/*
 * Turns script text into a list of checked commands plus the settings that apply before the start;
 * nothing is played here. Text is cut into numbered lines, tables are unrolled into plain lines,
 * and each line is split into words, the first of which selects an entry of the grammar table
 * whose reader fills the action. Lines keep the number they had in the source through all of this,
 * so a message can name the place. The quoting helpers do the reverse of the word splitter and
 * also serve messages, canonical command text and scene dumps.
 */
#include "app/script.h"

#include "environment/weather_preset.h"
#include "platform/device.h"
#include "platform/input_file.h"
#include "platform/ui_focus.h"
#include "state/saved_keys.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cctype>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

namespace cb::app {

namespace {

using namespace script;

// `quoted` is kept because quoting can change the meaning: a quoted first word is not taken as a
// command, and a quoted "key" after expect is an object's name.
struct Word {
  std::string text;
  bool quoted = false;
};
using Words = std::vector<Word>;

bool is_blank(char c) { return c == ' ' || c == '\t'; }
// Tab is let through because it counts as a blank between words. Going through unsigned char keeps
// UTF-8 bytes from 0x80 up from looking negative and so passing as less than 0x20.
bool is_control(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u < 0x20 && c != '\t') || u == 0x7f;
}

// U+0080..U+009F, the C1 controls, at `i`.
bool c1_control_at(std::string_view s, std::size_t i) {
  // In UTF-8 these code points are the byte 0xC2 followed by 0x80 to 0x9F, so a test of single
  // bytes would miss them. The length check comes first so the second byte is not read past the
  // end.
  return i + 1 < s.size() && static_cast<unsigned char>(s[i]) == 0xc2 && static_cast<unsigned char>(s[i + 1]) >= 0x80 &&
         static_cast<unsigned char>(s[i + 1]) <= 0x9f;
}

// Splits one line into words; a `#` that starts a word ends the line.
bool split_words(std::string_view line, Words& words, std::string& error) {
  // The whole line is checked before any splitting, so a control character is refused even inside
  // a comment.
  for (std::size_t i = 0; i < line.size(); ++i)
    if (is_control(line[i]) || c1_control_at(line, i)) {
      error = "control character in the line";
      return false;
    }
  std::size_t i = 0;
  while (i < line.size()) {
    if (is_blank(line[i])) {
      ++i;
      continue;
    }
    // Tested where a word begins, so `click play # go` gives two words while `a#b` stays one.
    if (line[i] == '#') break;
    Word w;
    if (line[i] == '"') {
      w.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\') {
          // The bounds test comes first, so a backslash at the end of the line is reported and
          // nothing past it is read. The escape \n is how a word gets a line break, since the text
          // was already cut at its newlines.
          if (i >= line.size() || (line[i] != '"' && line[i] != '\\' && line[i] != 'n')) {
            error = "inside quotes a backslash must be followed by \", \\ or n";
            return false;
          }
          const char escaped = line[i++];
          w.text += escaped == 'n' ? '\n' : escaped;
          continue;
        }
        w.text += c;
      }
      if (!closed) {
        error = "unterminated quote";
        return false;
      }
      // Without this, `"a"b` would quietly become the two words a and b.
      if (i < line.size() && !is_blank(line[i])) {
        error = "a closing quote must be followed by a blank";
        return false;
      }
    } else {
      while (i < line.size() && !is_blank(line[i])) {
        if (line[i] == '"') {
          error = "a quote inside a word: quote the whole word";
          return false;
        }
        w.text += line[i++];
      }
    }
    // An empty quoted word is kept as well, so `type NAME ""` has its two arguments.
    words.push_back(std::move(w));
  }
  return true;
}

// Reads the whole word or fails: `1.5` gives 1.5, while `1.5s`, `+1.5`, `inf` and an empty word
// are refused. `out` is written on success and left alone otherwise.
bool parse_double(std::string_view text, double& out) {
  if (text.empty()) return false;
  double v = 0.0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// The number type sets the accepted range: -1 and 4294967296 fail for a 32-bit unsigned number. On
// failure `out` may still have changed, since `12x` stores 12 before the rest is noticed, so
// callers must go by the result.
template <typename Number>
bool parse_whole(std::string_view text, Number& out) {
  if (text.empty()) return false;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}
bool parse_int(std::string_view text, int& out) { return parse_whole(text, out); }

// A word as errors quote it: a quoted \n or a raw control byte must not break the one-line message.
std::string in_quotes(std::string_view text) { return "'" + printable(text) + "'"; }

bool seconds_of(const Word& w, const char* what, double& out, std::string& error) {
  if (!parse_double(w.text, out) || out < 0.0 || out > kLongestWait) {
    std::ostringstream s;
    s << what << " must be a number of seconds from 0 to " << kLongestWait << ", got " << in_quotes(w.text);
    error = s.str();
    return false;
  }
  return true;
}

bool name_of(const Word& w, const char* what, std::string& out, std::string& error) {
  if (w.text.empty()) {
    error = std::string(what) + " must not be empty";
    return false;
  }
  out = w.text;
  return true;
}

bool active_word(const Word& w, bool& active, std::string& error) {
  if (w.text == "active" || w.text == "inactive") {
    active = w.text == "active";
    return true;
  }
  error = "expected active or inactive, got " + in_quotes(w.text);
  return false;
}

// Reads names joined by +, one per turn: `throttle+left` sets throttle, keeps the text after the
// +, then sets left and stops as no + remains. An empty part, as in `throttle+`, matches no name
// and is refused.
bool inputs_of(const Word& w, Inputs& in, std::string& error) {
  std::string_view rest = w.text;
  while (true) {
    const std::size_t plus = rest.find('+');
    const std::string_view part = rest.substr(0, plus);
    bool* flag = part == "throttle" ? &in.throttle
                 : part == "brake"  ? &in.brake
                 : part == "left"   ? &in.left
                 : part == "right"  ? &in.right
                                    : nullptr;
    if (!flag) {
      error = "unknown input " + in_quotes(part) + " (throttle, brake, left, right, joined by +)";
      return false;
    }
    if (*flag) {
      error = "input " + in_quotes(part) + " given twice";
      return false;
    }
    *flag = true;
    if (plus == std::string_view::npos) break;
    rest = rest.substr(plus + 1);
  }
  if (in.left && in.right) {
    error = "left and right cannot be held together";
    return false;
  }
  return true;
}

// The value's type follows the key and not the look of the word: `5` is stored as an int, a float
// or a string depending on the key.
bool key_value_of(const KeyInfo& key, const Word& w, StoredValue& out, std::string& error) {
  switch (key.type) {
    case ValueType::Integer: {
      int v = 0;
      if (!parse_int(w.text, v)) {
        error = "saved key " + in_quotes(key.text) + " holds a whole number, got " + in_quotes(w.text);
        return false;
      }
      out = v;
      return true;
    }
    case ValueType::Float: {
      // from_chars reads "inf" and "nan" too, and a double past a float's range would not convert.
      double v = 0.0;
      const char* end = w.text.data() + w.text.size();
      const auto [ptr, ec] = std::from_chars(w.text.data(), end, v);
      // Out of range is let through here so that `1e999`, which is a number, gets the message
      // about finite values below and not the one for text that is no number.
      if (w.text.empty() || ptr != end || (ec != std::errc() && ec != std::errc::result_out_of_range)) {
        error = "saved key " + in_quotes(key.text) + " holds a number, got " + in_quotes(w.text);
        return false;
      }
      if (ec != std::errc() || !std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
        error = "saved key " + in_quotes(key.text) + " holds a finite number that fits a float, got " +
                in_quotes(w.text);
        return false;
      }
      out = static_cast<float>(v);
      return true;
    }
    case ValueType::String: out = w.text; return true;
  }
  return false;
}

// One command word: its arguments' shape and how to read them.
struct Grammar {
  std::string_view name;
  std::string_view usage;
  // Returns false to refuse the line. An empty error then stands for a wrong shape, and the parser
  // prints `usage`; a filled one is printed as it is.
  std::function<bool(const Words&, Action&, std::string&)> read;
};

// KEY VALUE of `expect key` and `set key`: a key the game uses, a value of its type.
bool key_and_value(const Word& k, const Word& v, std::string& key, StoredValue& value, std::string& error) {
  const KeyInfo* info = find_key(k.text);
  if (!info) {
    error = "unknown saved key " + in_quotes(k.text);
    return false;
  }
  key = info->text;
  return key_value_of(*info, v, value, error);
}

// The forms are told apart by word count and second word, with `expect key` first as it is the one
// led by a keyword. The order matters for two words: focused, marked, unmarked and absent are
// tried before the last two-word form, which would refuse them as neither active nor inactive.
bool read_expect(const Words& a, Action& out, std::string& error) {
  if (!a.empty() && !a[0].quoted && a[0].text == "key") {
    if (a.size() != 3) {
      error = "usage: expect key KEY VALUE (quote \"key\" to mean an object of that name)";
      return false;
    }
    ExpectKey e;
    if (!key_and_value(a[1], a[2], e.key, e.value, error)) return false;
    out = std::move(e);
    return true;
  }
  if (a.size() == 4 && a[1].text == "flag") {
    ExpectFlag e;
    if (!name_of(a[0], "NAME", e.object, error) || !name_of(a[2], "FLAG", e.flag, error)) return false;
    if (a[3].text != "on" && a[3].text != "off") {
      error = "expected on or off, got " + in_quotes(a[3].text);
      return false;
    }
    e.on = a[3].text == "on";
    out = std::move(e);
    return true;
  }
  if (a.size() == 2 && !a[1].quoted && a[1].text == "focused") {
    ExpectFocused e;
    if (!name_of(a[0], "NAME", e.object, error)) return false;
    out = std::move(e);
    return true;
  }
  if (a.size() == 2 && !a[1].quoted && (a[1].text == "marked" || a[1].text == "unmarked")) {
    ExpectMarked e;
    if (!name_of(a[0], "NAME", e.object, error)) return false;
    e.marked = a[1].text == "marked";
    out = std::move(e);
    return true;
  }
  if (a.size() == 3 && a[1].text == "sprite") {
    ExpectSprite e;
    if (!name_of(a[0], "NAME", e.object, error)) return false;
    e.sprite = a[2].text;
    out = std::move(e);
    return true;
  }
  if (a.size() == 3 && a[1].text == "text") {
    ExpectText e;
    if (!name_of(a[0], "NAME", e.object, error)) return false;
    // The text bypasses name_of, so `text ""` is accepted and expects an empty text.
    e.text = a[2].text;
    out = std::move(e);
    return true;
  }
  if (a.size() == 5 && !a[1].quoted && a[1].text == "near") {
    ExpectNear e;
    double x = 0.0, z = 0.0, r = 0.0;
    if (!name_of(a[0], "NAME", e.object, error)) return false;
    if (!parse_double(a[2].text, x) || !parse_double(a[3].text, z) || !parse_double(a[4].text, r) || r < 0.0) {
      error = "usage: expect NAME near X Z METRES (numbers, METRES not negative)";
      return false;
    }
    e.x = static_cast<float>(x);
    e.z = static_cast<float>(z);
    e.radius = static_cast<float>(r);
    out = std::move(e);
    return true;
  }
  if (a.size() == 4 && !a[1].quoted && a[1].text == "speed") {
    ExpectSpeed e;
    double kmh = 0.0;
    if (!name_of(a[0], "NAME", e.object, error)) return false;
    if ((a[2].text != "below" && a[2].text != "above") || !parse_double(a[3].text, kmh) || kmh < 0.0) {
      error = "usage: expect NAME speed below|above KMH";
      return false;
    }
    e.below = a[2].text == "below";
    e.kmh = static_cast<float>(kmh);
    out = std::move(e);
    return true;
  }
  if (a.size() == 2 && !a[1].quoted && a[1].text == "absent") {
    ExpectAbsent e;
    if (!name_of(a[0], "NAME", e.object, error)) return false;
    out = std::move(e);
    return true;
  }
  if (a.size() == 2) {
    ExpectActive e;
    if (!name_of(a[0], "NAME", e.object, error) || !active_word(a[1], e.active, error)) return false;
    out = std::move(e);
    return true;
  }
  error =
      "usage: expect NAME active|inactive|absent, expect NAME text \"TEXT\", expect NAME near X Z METRES, "
      "expect NAME speed below|above KMH, expect NAME flag FLAG on|off, expect NAME sprite \"SPRITE\", "
      "expect NAME marked|unmarked, expect NAME focused or expect key KEY VALUE";
  return false;
}

// Built on the first call and kept for the life of the program, so the pointers grammar_of hands
// out stay valid. Entries with a null reader are there for lookup and usage; the parser must deal
// with those commands before it calls `read`, as calling an empty std::function throws.
const std::array<Grammar, 19>& grammar() {
  static const std::array<Grammar, 19> table{{
      {"click", "click NAME", [](const Words& a, Action& out, std::string& e) {
         Click c;
         if (a.size() != 1 || !name_of(a[0], "NAME", c.target, e)) return false;
         out = std::move(c);
         return true;
       }},
      {"type", "type NAME TEXT", [](const Words& a, Action& out, std::string& e) {
         Type t;
         if (a.size() != 2 || !name_of(a[0], "NAME", t.field, e)) return false;
         t.text = a[1].text;
         out = std::move(t);
         return true;
       }},
      {"slide", "slide NAME VALUE", [](const Words& a, Action& out, std::string& e) {
         Slide s;
         if (a.size() != 2 || !name_of(a[0], "NAME", s.slider, e)) return false;
         double v = 0.0;
         if (!parse_double(a[1].text, v)) {
           e = "VALUE must be a number, got " + in_quotes(a[1].text);
           return false;
         }
         s.value = static_cast<float>(v);
         out = std::move(s);
         return true;
       }},
      {"hold", "hold INPUT SECONDS", [](const Words& a, Action& out, std::string& e) {
         Hold h;
         if (a.size() != 2 || !inputs_of(a[0], h.inputs, e) || !seconds_of(a[1], "SECONDS", h.seconds, e)) return false;
         out = h;
         return true;
       }},
      {"wait", "wait SECONDS", [](const Words& a, Action& out, std::string& e) {
         Wait w;
         if (a.size() != 1 || !seconds_of(a[0], "SECONDS", w.seconds, e)) return false;
         out = w;
         return true;
       }},
      {"wait-until", "wait-until NAME active|inactive [TIMEOUT]", [](const Words& a, Action& out, std::string& e) {
         WaitUntil w;
         // Set before the words are read, so it stands when the third one is left out.
         w.timeout = kDefaultWaitUntilTimeout;
         if (a.size() < 2 || a.size() > 3) return false;
         if (!name_of(a[0], "NAME", w.object, e) || !active_word(a[1], w.active, e)) return false;
         if (a.size() == 3 && !seconds_of(a[2], "TIMEOUT", w.timeout, e)) return false;
         out = std::move(w);
         return true;
       }},
      {"expect",
       "expect NAME active|inactive|absent | expect NAME text \"TEXT\" | expect NAME near X Z METRES | "
       "expect NAME speed below|above KMH | expect NAME flag FLAG on|off | expect NAME sprite \"SPRITE\" | "
       "expect NAME marked|unmarked | expect NAME focused | expect key KEY VALUE",
       read_expect},
      {"where", "where NAME", [](const Words& a, Action& out, std::string& e) {
         Where w;
         if (a.size() != 1 || !name_of(a[0], "NAME", w.object, e)) return false;
         out = std::move(w);
         return true;
       }},
      {"set", "set key KEY VALUE", [](const Words& a, Action& out, std::string& e) {
         SetKey k;
         if (a.size() != 3 || a[0].quoted || a[0].text != "key") return false;
         if (!key_and_value(a[1], a[2], k.key, k.value, e)) return false;
         // The game would ignore such a value on its next start: a script does not set one.
         if (const KeyInfo* info = find_key(k.key); !value_in_range(*info, k.value)) {
           e = "saved key " + in_quotes(k.key) + " takes " + range_text(*info) + ", got " + in_quotes(a[2].text);
           return false;
         }
         out = std::move(k);
         return true;
       }},
      {"autoplay", "autoplay", [](const Words& a, Action& out, std::string&) {
         out = script::AutoplayLevel{};
         return a.empty();
       }},
      {"screenshot", "screenshot FILE", [](const Words& a, Action& out, std::string& e) {
         std::string file;
         if (a.size() != 1 || !name_of(a[0], "FILE", file, e)) return false;
         out = Screenshot{file};
         return true;
       }},
      {"export", "export [--force] FILE", [](const Words& a, Action& out, std::string& e) {
         const bool force = !a.empty() && !a[0].quoted && a[0].text == "--force";  // quoted: a file of that name
         std::string file;
         // The count is tested first, so back() is not reached with no words. `export --force`
         // alone has one word where two are needed and gets the usage line.
         if (a.size() != (force ? 2u : 1u) || !name_of(a.back(), "FILE", file, e)) return false;
         out = Export{file, force};
         return true;
       }},
      {"key", "key NAME", [](const Words& a, Action& out, std::string& e) {
         if (a.size() != 1) return false;
         if (!is_script_key_name(a[0].text)) {
           e = "unknown key " + in_quotes(a[0].text) +
               ": use Up, Down, Left, Right, W, A, S, D, Tab, Shift+Tab, Return, Space, Escape, P, PageUp or PageDown";
           return false;
         }
         // The second member tells keyboard from gamepad, which matters because names such as Up
         // exist for both.
         out = Press{a[0].text, false};
         return true;
       }},
      {"pad", "pad BUTTON", [](const Words& a, Action& out, std::string& e) {
         if (a.size() != 1) return false;
         if (pad_button_sdl_name(a[0].text).empty()) {
           e = "unknown gamepad button " + in_quotes(a[0].text) + ": use A, B, X, Y, Start, Back, LB, RB, Up, Down, Left or Right";
           return false;
         }
         out = Press{a[0].text, true};
         return true;
       }},
      {"dump", "dump", [](const Words& a, Action& out, std::string&) {
         out = Dump{};
         return a.empty();
       }},
      {"weather", "weather sunny|night|rain|sunset|snow", [](const Words& a, Action& out, std::string& e) {
         if (a.size() != 1) return false;
         const std::optional<int> preset = weather::preset_by_name(a[0].text);
         if (!preset) {
           e = "unknown weather " + in_quotes(a[0].text) + ": use sunny, night, rain, sunset or snow";
           return false;
         }
         out = SetWeather{*preset};
         return true;
       }},
      // The two start settings are read apart (they are not actions); listed for the usage text.
      {"set-device", "set-device memory MB", nullptr},
      {"set-clock", "set-clock +HOURS or set-clock YYYY-MM-DDTHH:MM:SS", nullptr},
      // Read apart too: before the start it is a start setting.
      {"seed", "seed N", nullptr},
  }};
  return table;
}

const Grammar* grammar_of(std::string_view name) {
  for (const Grammar& g : grammar())
    if (g.name == name) return &g;
  return nullptr;
}

// Gives a command in a uniform spelling: `click   "play"  # go` becomes `click "play"`. Quotes
// that were there are kept since they can carry meaning, and the comment is gone because the
// splitter dropped it.
std::string canonical(const Words& words) {
  std::string s;
  for (const Word& w : words) {
    if (!s.empty()) s += ' ';
    s += w.quoted ? quote_text(w.text) : w.text;
  }
  return s;
}

bool read_memory(const Words& a, int& mb, std::string& error) {
  if (a.size() != 2 || a[0].text != "memory") {
    error = "usage: set-device memory MB";
    return false;
  }
  if (!parse_int(a[1].text, mb) || mb < 1 || mb > 1024 * 1024) {
    error = "MB must be a whole number of megabytes from 1 to 1048576, got " + in_quotes(a[1].text);
    return false;
  }
  return true;
}

// Whether `t` is written as 2026-12-24T09:00:00.
bool time_shaped(const std::string& t) {
  // A d stands for one digit and the other characters must match exactly. This is about form
  // alone: 2026-99-99T99:99:99 passes and is left for local_time to judge.
  static constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:dd";
  if (t.size() != kShape.size()) return false;
  for (std::size_t i = 0; i < t.size(); ++i)
    if (kShape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(t[i])) : t[i] != kShape[i]) return false;
  return true;
}

// A local date and time written as 2026-12-24T09:00:00; nullopt for anything else, and for a
// time the local calendar does not have (February 30, the hour skipped when clocks go forward)
// or a year the game's clock does not take.
std::optional<std::chrono::system_clock::time_point> read_local_time(const std::string& t) {
  if (!time_shaped(t)) return std::nullopt;
  // std::stoi cannot throw here, because the shape check has made sure that each slice is two or
  // four digits.
  const auto number = [&](std::size_t at, std::size_t n) { return std::stoi(t.substr(at, n)); };
  return local_time(number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2), number(17, 2));
}

// A date (2026-...) rather than an offset in hours.
bool looks_like_time(const Words& a) {
  // `2026-12-24` has a digit first and a dash at index 4, while `+12` and `-3.5` start with a
  // sign. The test is looser than time_shaped, so a half-written date goes to read_clock_time and
  // gets its message and not the one about hours.
  return !a.empty() && a[0].text.size() > 4 && std::isdigit(static_cast<unsigned char>(a[0].text[0])) &&
         a[0].text[4] == '-';
}

bool read_clock_time(const Words& a, std::chrono::system_clock::time_point& at, std::string& error) {
  std::optional<std::chrono::system_clock::time_point> t = a.size() == 1 ? read_local_time(a[0].text) : std::nullopt;
  // A word with the right form can fail for its year or because the calendar lacks that time. The
  // year is checked here to give it a message of its own; the other case falls through to the
  // general one.
  if (!t && a.size() == 1 && time_shaped(a[0].text)) {
    const int year = std::stoi(a[0].text.substr(0, 4));
    if (year < kFirstClockYear || year > kLastClockYear) {
      error = "TIME must be in the years " + std::to_string(kFirstClockYear) + " to " + std::to_string(kLastClockYear) +
              ", got " + in_quotes(a[0].text);
      return false;
    }
  }
  if (!t) {
    error = "TIME must be a local date and time such as 2026-12-24T09:00:00, got " +
            (a.size() == 1 ? in_quotes(a[0].text) : std::to_string(a.size()) + " words");
    return false;
  }
  at = *t;
  return true;
}

bool read_seed(const Words& a, std::uint32_t& seed, std::string& error) {
  if (a.size() != 1) {
    error = "usage: seed N";
    return false;
  }
  if (!parse_whole(a[0].text, seed)) {
    error = "N must be a whole number from 0 to 4294967295, got " + in_quotes(a[0].text);
    return false;
  }
  return true;
}

bool read_clock(const Words& a, double& hours, std::string& error) {
  if (a.size() != 1) {
    error = "usage: set-clock +HOURS (or -HOURS)";
    return false;
  }
  const std::string& t = a[0].text;
  double magnitude = 0.0;
  // The sign is required and a second one is refused here, because the number parser would accept
  // the minus in `+-2` and turn the offset around.
  const bool signed_ok = !t.empty() && (t[0] == '+' || t[0] == '-') && t.size() > 1 && t[1] != '-' && t[1] != '+';
  // The limit is 24 * 365 * 100 = 876000 hours and is tested on the magnitude, so it holds in both
  // directions.
  if (!signed_ok || !parse_double(std::string_view(t).substr(1), magnitude) || magnitude > 24.0 * 365 * 100) {
    error = "HOURS must be +N or -N hours (up to 100 years), got " + in_quotes(t);
    return false;
  }
  hours = t[0] == '-' ? -magnitude : magnitude;
  return true;
}

}  // namespace

// Gives the line of the first screenshot command, or 0 when there is none; real lines count from
// 1, so 0 is free to mean that.
int Script::first_window_only_line() const {
  for (const ScriptCommand& c : commands)
    if (std::holds_alternative<Screenshot>(c.action)) return c.line;
  return 0;
}

// Leaves a word bare when the splitter would read it back unchanged: `play` stays as it is, `Bus
// Stop` gets quotes, and so do an empty word and `#1`, which would otherwise vanish or start a
// comment.
std::string quote_word(std::string_view text) {
  bool bare = !text.empty() && text[0] != '#';
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (is_blank(c) || is_control(c) || c1_control_at(text, i) || c == '"' || c == '\\') bare = false;
  }
  return bare ? std::string(text) : quote_text(text);
}

// Builds what the splitter undoes: a line break becomes \n, and quotes and backslashes gain a
// backslash, so `say "hi"` is written as `"say \"hi\""`.
std::string quote_text(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string s = "\"";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') {
      s += "\\n";
      continue;
    }
    // Control characters no script can hold (a game text may): shown as \xNN, never played.
    if (is_control(c) || c1_control_at(text, i) || (i > 0 && c1_control_at(text, i - 1))) {
      // Both bytes of a C1 control are written out, the first through the test at i and the second
      // through the test at i - 1: the bytes 0xC2 0x85 become \xc2\x85.
      const auto b = static_cast<unsigned char>(c);
      s += "\\x";
      s += kHex[b >> 4];
      s += kHex[b & 0xf];
      continue;
    }
    if (c == '"' || c == '\\') s += '\\';
    s += c;
  }
  return s + "\"";
}

namespace {

struct Line {
  int number = 0;  // 1-based, in the script as written
  std::string text;
};

// Also takes Windows line ends, by dropping one carriage return per line. A final newline adds no
// extra line: `a` and a newline give one line, not two.
std::vector<Line> split_lines(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte-order mark from some editors
  std::vector<Line> lines;
  int number = 0;
  while (!text.empty() || number == 0) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back({++number, std::string(line)});
  }
  return lines;
}

// A line that cannot be split answers false and its error is dropped here; the line is split again
// later, where the error is reported.
bool first_word_is(const Line& line, std::string_view word) {
  Words words;
  std::string ignored;
  return split_words(line.text, words, ignored) && !words.empty() && !words[0].quoted && words[0].text == word;
}

// `body` with every $NAME of `names` replaced by the row's word.
std::string substituted(std::string body, const std::vector<std::string>& names, const Words& row) {
  // Longer names first, so $WAYS is not taken for $WAY followed by S.
  std::vector<std::size_t> order(names.size());
  // Indexes are sorted and not the names, so that names[i] still pairs with row[i].
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return names[a].size() > names[b].size(); });
  for (std::size_t i : order) {
    const std::string pattern = "$" + names[i];
    // The word is quoted anew when it needs it: `click $NAME` with the row word `Bus Stop` becomes
    // `click "Bus Stop"`, which splits into two words again and not three.
    const std::string value = quote_word(row[i].text);
    // The search goes on after the inserted value, so a value that contains its own `$NAME` is not
    // replaced again without end.
    for (std::size_t at = body.find(pattern); at != std::string::npos; at = body.find(pattern, at + value.size()))
      body.replace(at, pattern.size(), value);
  }
  return body;
}

// Plays out every table: its body once per row, with the row's words in place of the variables.
bool expand_tables(const std::vector<Line>& lines, std::vector<Line>& out, int& bad_line, std::string& error) {
  auto fail = [&](int line, const std::string& what) {
    bad_line = line;
    error = what;
    return false;
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (first_word_is(lines[i], "do") || first_word_is(lines[i], "end"))
      return fail(lines[i].number, "'" + std::string(first_word_is(lines[i], "do") ? "do" : "end") + "' without a table");
    if (!first_word_is(lines[i], "table")) {
      out.push_back(lines[i]);
      continue;
    }
    const int header = lines[i].number;
    Words words;
    // The result can be ignored: first_word_is has just split the same line without an error.
    split_words(lines[i].text, words, error);
    std::vector<std::string> names;
    for (std::size_t k = 1; k < words.size(); ++k) {
      const std::string& n = words[k].text;
      const bool plain = !n.empty() && std::all_of(n.begin(), n.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
      });
      if (words[k].quoted || !plain) return fail(header, "a table's variable is a plain word of letters, digits and _, got " + in_quotes(n));
      names.push_back(n);
    }
    if (names.empty()) return fail(header, "usage: table VARIABLE... then one row of words a line, do, the lines, end");
    std::vector<Words> rows;
    std::vector<int> row_lines;
    std::size_t k = i + 1;
    // Collects rows up to `do`. A table or end met before it means the `do` is missing, and the
    // message points at that line and not at the header.
    for (; k < lines.size() && !first_word_is(lines[k], "do"); ++k) {
      if (first_word_is(lines[k], "table") || first_word_is(lines[k], "end"))
        return fail(lines[k].number, "the table of line " + std::to_string(header) + " needs 'do' before this");
      Words row;
      std::string problem;
      if (!split_words(lines[k].text, row, problem)) return fail(lines[k].number, problem);
      if (row.empty()) continue;
      // This equality is what lets substituted index the row by variable without a check.
      if (row.size() != names.size())
        return fail(lines[k].number, "a row of this table has " + std::to_string(names.size()) + " words, got " +
                                         std::to_string(row.size()));
      rows.push_back(std::move(row));
      row_lines.push_back(lines[k].number);
    }
    if (k == lines.size()) return fail(header, "the table has no 'do'");
    if (rows.empty()) return fail(header, "the table has no rows");
    std::size_t body_end = k + 1;
    // Finds the matching end; as a nested table or do is refused, the first end is the right one.
    for (; body_end < lines.size() && !first_word_is(lines[body_end], "end"); ++body_end)
      if (first_word_is(lines[body_end], "table") || first_word_is(lines[body_end], "do"))
        return fail(lines[body_end].number, "tables do not nest");
    if (body_end == lines.size()) return fail(header, "the table has no 'end'");
    // Rows form the outer loop, so the body is written in full for one row before the next: two
    // rows and three body lines give six lines. Each copy keeps the body line's number, which is
    // where an error in it is reported.
    for (const Words& row : rows)
      for (std::size_t b = k + 1; b < body_end; ++b)
        out.push_back({lines[b].number, substituted(lines[b].text, names, row)});
    // Rests on the end line, which the loop's own step then passes.
    i = body_end;
  }
  return true;
}

// The parser proper: on failure, the line and what is wrong with it.
std::optional<Script> parse_lines(std::string_view text, int& bad_line, std::string& error) {
  Script script;
  int line_number = 0;
  // Lines count from 1, so 0 in this and the next two means that the setting has not been given
  // yet.
  int memory_line = 0;
  int clock_line = 0;
  int seed_line = 0;
  // Reads line_number at the time of the call, so the loop must set it before anything can fail.
  auto fail = [&](const std::string& what) {
    bad_line = line_number;
    error = what;
    return std::nullopt;
  };
  std::vector<Line> lines;
  // Tables are unrolled for the whole script first, so a broken table is reported ahead of a bad
  // command higher up. expand_tables sets bad_line itself.
  if (!expand_tables(split_lines(text), lines, bad_line, error)) return std::nullopt;
  for (const Line& raw : lines) {
    line_number = raw.number;
    const std::string_view line = raw.text;

    Words words;
    std::string problem;
    if (!split_words(line, words, problem)) return fail(problem);
    if (words.empty()) continue;
    const std::string command = words.front().text;
    const Grammar* g = words.front().quoted ? nullptr : grammar_of(command);
    if (!g) return fail("unknown command " + in_quotes(command));
    Words args(words.begin() + 1, words.end());

    if (command == "seed") {
      std::uint32_t seed = 0;
      if (!read_seed(args, seed, problem)) return fail(problem);
      // An empty command list means that the start has not been passed: blank lines, comments and
      // other start settings do not count. A seed here is a setting and may be given once; after
      // the first command each seed becomes an action, so it can be repeated.
      if (script.commands.empty()) {
        if (seed_line) return fail("seed was already given on line " + std::to_string(seed_line));
        seed_line = line_number;
        script.start.seed = seed;
        continue;
      }
      // Later in a script the source is seeded where the command stands.
      ScriptCommand c;
      c.line = line_number;
      c.source = canonical(words);
      c.action = SetSeed{seed};
      script.commands.push_back(std::move(c));
      continue;
    }

    // The date form is tested up front because it is allowed after the first command, unlike an
    // hour offset, which falls to the check below.
    const bool clock_time = command == "set-clock" && looks_like_time(args);
    if (clock_time && !script.commands.empty()) {
      // Later in a script the clock is set where the command stands.
      SetClock at;
      if (!read_clock_time(args, at.at, problem)) return fail(problem);
      ScriptCommand c;
      c.line = line_number;
      c.source = canonical(words);
      c.action = at;
      script.commands.push_back(std::move(c));
      continue;
    }
    if (command == "set-device" || command == "set-clock") {
      if (!script.commands.empty())
        return fail(command + " applies before the start: move it above line " +
                    std::to_string(script.commands.front().line));
      // Both forms of set-clock share one slot, so `set-clock +2` followed by a date before the
      // start is refused as a repeat.
      int& seen = command == "set-device" ? memory_line : clock_line;
      if (seen) return fail(command + " was already given on line " + std::to_string(seen));
      seen = line_number;
      if (command == "set-device") {
        int mb = 0;
        if (!read_memory(args, mb, problem)) return fail(problem);
        script.start.memory_mb = mb;
      } else if (clock_time) {
        std::chrono::system_clock::time_point at;
        if (!read_clock_time(args, at, problem)) return fail(problem);
        script.start.clock_at = at;
      } else {
        double hours = 0.0;
        if (!read_clock(args, hours, problem)) return fail(problem);
        script.start.clock_hours = hours;
      }
      continue;
    }

    ScriptCommand c;
    c.line = line_number;
    c.source = canonical(words);
    // The commands with a null reader have left this turn of the loop by now, so `read` is
    // callable here.
    if (!g->read(args, c.action, problem))
      return fail(problem.empty() ? "usage: " + std::string(g->usage) : problem);
    script.commands.push_back(std::move(c));
  }
  return script;
}

}  // namespace

std::optional<Script> parse_script(std::string_view text, std::string& error) {
  int line = 0;
  std::optional<Script> script = parse_lines(text, line, error);
  if (!script) error = "line " + std::to_string(line) + ": " + error;
  return script;
}

std::optional<Script> load_script(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  // The error_code overload does not throw; a path that cannot be examined counts as no folder and
  // goes on to the read, whose result decides.
  if (std::filesystem::is_directory(file, ec)) {
    error = printable_path(file) + ": is a folder, not a script";
    return std::nullopt;
  }
  std::string content;
  if (!read_input_file(file, content, error)) return std::nullopt;
  int line = 0;
  std::optional<Script> script = parse_lines(content, line, error);
  if (!script) error = printable_path(file) + ":" + std::to_string(line) + ": " + error;
  return script;
}

}  // namespace cb::app
