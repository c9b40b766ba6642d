#include "app/script.h"

#include "state/saved_keys.h"

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

namespace cb::app {

namespace {

using namespace script;

struct Word {
  std::string text;
  bool quoted = false;
};
using Words = std::vector<Word>;

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_control(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u < 0x20 && c != '\t') || u == 0x7f;
}

// Splits one line into words; a `#` that starts a word ends the line.
bool split_words(std::string_view line, Words& words, std::string& error) {
  for (char c : line)
    if (is_control(c)) {
      error = "control character in the line";
      return false;
    }
  std::size_t i = 0;
  while (i < line.size()) {
    if (is_blank(line[i])) {
      ++i;
      continue;
    }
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
    words.push_back(std::move(w));
  }
  return true;
}

bool parse_double(std::string_view text, double& out) {
  if (text.empty()) return false;
  double v = 0.0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

bool parse_int(std::string_view text, int& out) {
  if (text.empty()) return false;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

std::string in_quotes(std::string_view text) { return "'" + std::string(text) + "'"; }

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
      double v = 0.0;
      if (!parse_double(w.text, v)) {
        error = "saved key " + in_quotes(key.text) + " holds a number, got " + in_quotes(w.text);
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
  std::function<bool(const Words&, Action&, std::string&)> read;
};

bool read_expect(const Words& a, Action& out, std::string& error) {
  if (!a.empty() && !a[0].quoted && a[0].text == "key") {
    if (a.size() != 3) {
      error = "usage: expect key KEY VALUE (quote \"key\" to mean an object of that name)";
      return false;
    }
    const KeyInfo* key = find_key(a[1].text);
    if (!key) {
      error = "unknown saved key " + in_quotes(a[1].text);
      return false;
    }
    ExpectKey e{key->text, {}};
    if (!key_value_of(*key, a[2], e.value, error)) return false;
    out = std::move(e);
    return true;
  }
  if (a.size() == 3 && a[1].text == "text") {
    ExpectText e;
    if (!name_of(a[0], "NAME", e.object, error)) return false;
    e.text = a[2].text;
    out = std::move(e);
    return true;
  }
  if (a.size() == 2) {
    ExpectActive e;
    if (!name_of(a[0], "NAME", e.object, error) || !active_word(a[1], e.active, error)) return false;
    out = std::move(e);
    return true;
  }
  error = "usage: expect NAME active|inactive, expect NAME text \"TEXT\" or expect key KEY VALUE";
  return false;
}

const std::array<Grammar, 13>& grammar() {
  static const std::array<Grammar, 13> table{{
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
         w.timeout = kDefaultWaitUntilTimeout;
         if (a.size() < 2 || a.size() > 3) return false;
         if (!name_of(a[0], "NAME", w.object, e) || !active_word(a[1], w.active, e)) return false;
         if (a.size() == 3 && !seconds_of(a[2], "TIMEOUT", w.timeout, e)) return false;
         out = std::move(w);
         return true;
       }},
      {"expect", "expect NAME active|inactive | expect NAME text \"TEXT\" | expect key KEY VALUE", read_expect},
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
      {"export", "export FILE", [](const Words& a, Action& out, std::string& e) {
         std::string file;
         if (a.size() != 1 || !name_of(a[0], "FILE", file, e)) return false;
         out = Export{file};
         return true;
       }},
      {"dump", "dump", [](const Words& a, Action& out, std::string&) {
         out = Dump{};
         return a.empty();
       }},
      // The two start settings are read apart (they are not actions); listed for the usage text.
      {"set-device", "set-device memory MB", nullptr},
      {"set-clock", "set-clock +HOURS", nullptr},
  }};
  return table;
}

const Grammar* grammar_of(std::string_view name) {
  for (const Grammar& g : grammar())
    if (g.name == name) return &g;
  return nullptr;
}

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

bool read_clock(const Words& a, double& hours, std::string& error) {
  if (a.size() != 1) {
    error = "usage: set-clock +HOURS (or -HOURS)";
    return false;
  }
  const std::string& t = a[0].text;
  double magnitude = 0.0;
  const bool signed_ok = !t.empty() && (t[0] == '+' || t[0] == '-') && t.size() > 1 && t[1] != '-' && t[1] != '+';
  if (!signed_ok || !parse_double(std::string_view(t).substr(1), magnitude) || magnitude > 24.0 * 365 * 100) {
    error = "HOURS must be +N or -N hours (up to 100 years), got " + in_quotes(t);
    return false;
  }
  hours = t[0] == '-' ? -magnitude : magnitude;
  return true;
}

}  // namespace

int Script::first_window_only_line() const {
  for (const ScriptCommand& c : commands)
    if (std::holds_alternative<Screenshot>(c.action)) return c.line;
  return 0;
}

std::string quote_word(std::string_view text) {
  bool bare = !text.empty() && text[0] != '#';
  for (char c : text)
    if (is_blank(c) || is_control(c) || c == '"' || c == '\\') bare = false;
  return bare ? std::string(text) : quote_text(text);
}

std::string quote_text(std::string_view text) {
  std::string s = "\"";
  for (char c : text) {
    if (c == '\n') {
      s += "\\n";
      continue;
    }
    if (c == '"' || c == '\\') s += '\\';
    s += c;
  }
  return s + "\"";
}

namespace {

// The parser proper: on failure, the line and what is wrong with it.
std::optional<Script> parse_lines(std::string_view text, int& bad_line, std::string& error) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte-order mark from some editors
  Script script;
  int line_number = 0;
  int memory_line = 0;
  int clock_line = 0;
  auto fail = [&](const std::string& what) {
    bad_line = line_number;
    error = what;
    return std::nullopt;
  };
  while (!text.empty() || line_number == 0) {
    ++line_number;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);

    Words words;
    std::string problem;
    if (!split_words(line, words, problem)) return fail(problem);
    if (words.empty()) continue;
    const std::string command = words.front().text;
    const Grammar* g = words.front().quoted ? nullptr : grammar_of(command);
    if (!g) return fail("unknown command " + in_quotes(command));
    Words args(words.begin() + 1, words.end());

    if (command == "set-device" || command == "set-clock") {
      if (!script.commands.empty())
        return fail(command + " applies before the start: move it above line " +
                    std::to_string(script.commands.front().line));
      int& seen = command == "set-device" ? memory_line : clock_line;
      if (seen) return fail(command + " was already given on line " + std::to_string(seen));
      seen = line_number;
      if (command == "set-device") {
        int mb = 0;
        if (!read_memory(args, mb, problem)) return fail(problem);
        script.start.memory_mb = mb;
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
  if (std::filesystem::is_directory(file, ec)) {
    error = file.string() + ": is a folder, not a script";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot read the script";
    return std::nullopt;
  }
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) {
    error = file.string() + ": cannot read the script";
    return std::nullopt;
  }
  int line = 0;
  std::optional<Script> script = parse_lines(content.str(), line, error);
  if (!script) error = file.string() + ":" + std::to_string(line) + ": " + error;
  return script;
}

}  // namespace cb::app
