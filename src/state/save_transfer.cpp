/*
 * Turns saved entries into JSON text and back, and runs the export, import and show commands on
 * top of that. Export and show read the data directory through saved_entries, which reports a
 * refused or failed reading for both. Import goes the other way: it reads and checks the whole
 * file first, opens the store only when no problem was found, then replaces the content and syncs
 * it. Files and stored rows are held to the same catalogue tests (known key, right type, value in
 * range), in check_entry for a file and in saved_entry_ignored for a row.
 */
#include "state/save_transfer.h"

#include "platform/atomic_file.h"
#include "platform/input_file.h"
#include "platform/data_file.h"
#include "platform/key_value_store.h"
#include "platform/sqlite_backend.h"
#include "state/saved_keys.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>

namespace cb {

namespace fs = std::filesystem;
using nlohmann::json;
using nlohmann::ordered_json;

namespace {

constexpr std::string_view kFormat = "citybus-save";
constexpr int kVersion = 1;
constexpr std::size_t kMaxProblems = 20;

/// The shortest decimal text that reads back as `f`, as a double (JSON numbers are doubles).
double float_as_json_number(float f) {
  char text[32];
  // to_chars writes no terminator, so one byte of the buffer is held back for the '\0' that strtod
  // needs.
  auto end = std::to_chars(text, text + sizeof text - 1, f).ptr;
  *end = '\0';
  // For 0.1f the text is "0.1", so the file gets 0.1; widening the float directly would give
  // 0.10000000149011612.
  double shortest = std::strtod(text, nullptr);
  // The shorter number is used only if it narrows back to exactly f. Otherwise, for instance when
  // strtod follows a locale with a decimal comma, the plain widening is returned, which is exact
  // but longer.
  return static_cast<float>(shortest) == f ? shortest : static_cast<double>(f);
}

// Invalid UTF-8 in a saved text (the store takes any bytes) becomes U+FFFD, so the text is always
// valid JSON and an export imports again.
constexpr auto kReplaceBadUtf8 = json::error_handler_t::replace;

// A text in JSON quotes, safe to print: JSON escapes the C0 controls but lets DEL and the C1
// controls (U+0080..U+009F) through, so those are escaped here (it stays valid JSON).
std::string json_quoted(std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  const std::string dumped = json(std::string(s)).dump(-1, ' ', false, kReplaceBadUtf8);
  std::string out;
  out.reserve(dumped.size());
  for (std::size_t i = 0; i < dumped.size(); ++i) {
    // Compared as unsigned, because bytes from 0x80 up are negative where char is signed.
    const auto b = static_cast<unsigned char>(dumped[i]);
    const auto next = i + 1 < dumped.size() ? static_cast<unsigned char>(dumped[i + 1]) : 0;
    if (b == 0x7f) {
      out += "\\u007f";
    } else if (b == 0xc2 && next >= 0x80 && next <= 0x9f) {
      out += "\\u00";
      out += kHex[next >> 4];
      out += kHex[next & 0xf];
      // Steps over the second byte, which the escape already covers.
      ++i;
    } else {
      out += static_cast<char>(b);
    }
  }
  return out;
}

// A value as problems quote it: one line, and short even when the file holds a huge array there.
std::string shown(const json& value) {
  // An empty array or object is short enough to be quoted as it is, so only filled ones are
  // abbreviated.
  if (value.is_structured() && !value.empty()) return value.is_array() ? "[...]" : "{...}";
  return printable(value.dump(-1, ' ', false, kReplaceBadUtf8), 60);
}

// Converts a JSON value to the stored form of `type`. `problem` is written when the value does not
// fit, without the entry or key, which check_entry puts in front.
std::optional<StoredValue> read_value(const json& value, ValueType type, std::string& problem) {
  switch (type) {
    case ValueType::Integer: {
      constexpr auto lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
      // The JSON library keeps non-negative whole numbers as unsigned and negative ones as signed,
      // and each is compared in its own 64-bit type so that nothing wraps before the test. The
      // unsigned case must come first, because is_number_integer is true for both. A number
      // written as 25000.0 is floating point and is refused.
      bool fits = value.is_number_unsigned()  ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(hi)
                  : value.is_number_integer() ? value.get<std::int64_t>() >= lo && value.get<std::int64_t>() <= hi
                                              : false;
      if (!fits) {
        problem = "value " + shown(value) + " is not a whole number from " + std::to_string(lo) + " to " +
                  std::to_string(hi);
        return std::nullopt;
      }
      return StoredValue(static_cast<int>(value.get<std::int64_t>()));
    }
    case ValueType::Float: {
      // NaN stands in for a value that is not a number, so the test below refuses it together with
      // the out-of-range ones. A whole number such as 1 is accepted for a float.
      double d = value.is_number() ? value.get<double>() : std::nan("");
      // The limit is tested while the value is still a double: 1e39 is finite there but beyond the
      // largest float, about 3.4e38, and must not reach the cast.
      if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        problem = "value " + shown(value) + " is not a number in the range of a float";
        return std::nullopt;
      }
      return StoredValue(static_cast<float>(d));
    }
    case ValueType::String:
      if (!value.is_string()) {
        problem = "value " + shown(value) + " is not a string";
        return std::nullopt;
      }
      return StoredValue(value.get<std::string>());
  }
  return std::nullopt;
}

/// Checks one element of "entries"; adds its problems, or returns the entry.
std::optional<StoreEntry> check_entry(const json& item, std::size_t index, std::set<std::string>& seen,
                                      std::vector<std::string>& problems) {
  // Counted from 1 in messages: index 0 is "entry 1".
  const std::string where = "entry " + std::to_string(index + 1);
  if (!item.is_object()) {
    problems.push_back(where + ": must be an object with \"key\", \"type\" and \"value\"");
    return std::nullopt;
  }
  auto key_field = item.find("key");
  if (key_field == item.end() || !key_field->is_string()) {
    problems.push_back(where + ": \"key\" is missing or not a string");
    return std::nullopt;
  }
  const std::string key = key_field->get<std::string>();
  const std::string about = where + ", key " + json_quoted(key) + ": ";
  for (const auto& [field, ignored] : item.items()) {
    if (field != "key" && field != "type" && field != "value") {
      problems.push_back(about + "unexpected field " + json_quoted(field));
      return std::nullopt;
    }
  }
  const KeyInfo* info = find_key(key);
  if (!info) {
    problems.push_back(about + "unknown key; citybus does not save it");
    return std::nullopt;
  }
  // The key is recorded before its type and value are checked, so a second entry for it is
  // reported as a repeat even when the first one was refused.
  if (!seen.insert(key).second) {
    problems.push_back(about + "appears more than once");
    return std::nullopt;
  }
  auto type_field = item.find("type");
  ValueType type;
  // `type` has no value until parse_type_name sets it. That call is the last test of the
  // condition, so the code below is reached only after it succeeded.
  if (type_field == item.end() || !type_field->is_string() || !parse_type_name(type_field->get<std::string>(), type)) {
    problems.push_back(about + "\"type\" must be \"integer\", \"float\" or \"string\"");
    return std::nullopt;
  }
  if (type != info->type) {
    problems.push_back(about + "type " + std::string(type_name(type)) + " is wrong; this key holds " +
                       std::string(type_name(info->type)));
    return std::nullopt;
  }
  auto value_field = item.find("value");
  if (value_field == item.end()) {
    problems.push_back(about + "\"value\" is missing");
    return std::nullopt;
  }
  std::string problem;
  std::optional<StoredValue> value = read_value(*value_field, type, problem);
  if (!value) {
    problems.push_back(about + problem);
    return std::nullopt;
  }
  if (!value_in_range(*info, *value)) {
    const std::string held = value_text(*value);
    // Coins get their own wording: -5 reads "is negative; coins never go below 0", while 11 for a
    // key limited to 10 reads "is outside 0 to 10". The type was matched above and the key is
    // compared first, so std::get<int> meets an int.
    const bool negative_coins = key == keys::coins && std::get<int>(*value) < 0;
    problems.push_back(about + "value " + held +
                       (negative_coins ? " is negative; coins never go below 0" : " is outside " + range_text(*info)));
    return std::nullopt;
  }
  return StoreEntry{key, std::move(*value)};
}

const char* an(ValueType type) {
  switch (type) {
    case ValueType::Integer: return "an integer";
    case ValueType::Float: return "a float";
    case ValueType::String: return "a string";
  }
  return "a value";
}

// Import calls this before it opens the store, which is why the message can say that nothing was
// changed.
bool read_file(const fs::path& file, std::string& text, std::ostream& err) {
  std::string error;
  if (read_input_file(file, text, error)) return true;
  err << "citybus: " << error << "; nothing was changed\n";
  return false;
}

/// The saved data of `save_dir` as its file holds it; nullopt (reported) when a game holds it or
/// it does not read.
std::optional<SavedReading> saved_entries(const fs::path& save_dir, std::string_view action, std::ostream& err) {
  // Passing saved_entry_ignored applies the import's rules to each row, so export and show work on
  // the entries the game itself would use.
  SavedReading reading = read_saved_data(save_dir, saved_entry_ignored);
  if (reading.status == SavedReading::Status::Refused) {
    err << "citybus: cannot " << action << ": another citybus is using " << printable_path(save_dir)
        << "; quit it first\n";
    return std::nullopt;
  }
  // A message can come with a successful reading too, so it is printed first and the status alone
  // decides whether there is a result.
  if (!reading.message.empty()) err << "citybus: " << reading.message << '\n';
  if (reading.status != SavedReading::Status::Read) return std::nullopt;
  return reading;
}

}  // namespace

std::string saved_entry_ignored(const StoreEntry& entry) {
  const KeyInfo* info = find_key(entry.key);
  if (!info) return "is not one this citybus uses";
  const ValueType type = type_of(entry.value);
  // Tested before the range, because value_in_range also answers false for a wrong type and the
  // reason given would then be misleading.
  if (type != info->type) {
    return "holds " + std::string(an(type)) + ", but this citybus keeps " + an(info->type) + " there";
  }
  if (!value_in_range(*info, entry.value)) {
    return "holds " + printable(value_text(entry.value), 60) + ", outside " + range_text(*info);
  }
  return {};
}

std::string save_file_text(const std::vector<StoreEntry>& entries) {
  // The ordered variant keeps fields as they are inserted (key, type, value); plain json would
  // sort them by name.
  ordered_json list = ordered_json::array();
  for (const StoreEntry& e : entries) {
    ordered_json item;
    item["key"] = e.key;
    item["type"] = type_name(type_of(e.value));
    if (const int* i = std::get_if<int>(&e.value)) {
      item["value"] = *i;
    } else if (const float* f = std::get_if<float>(&e.value)) {
      // Expects a finite float, as value_in_range demands: the JSON library writes NaN and
      // infinity as null, which read_value refuses on import.
      item["value"] = float_as_json_number(*f);
    } else {
      item["value"] = std::get<std::string>(e.value);
    }
    list.push_back(std::move(item));
  }
  ordered_json file;
  file["format"] = kFormat;
  file["version"] = kVersion;
  file["entries"] = std::move(list);
  return file.dump(2, ' ', false, kReplaceBadUtf8) + "\n";
}

// Works from the outside in. Text that does not parse, or whose top level is not an object, ends
// the check at once, while a wrong format or version is noted and the entries are still examined,
// so one run reports as much as possible.
SaveFileCheck check_save_file(std::string_view text) {
  SaveFileCheck check;
  json file;
  if (JsonProblem bad; !parse_json_document(text, file, bad)) {
    std::string_view what = bad.problem;
    // Drops the 14 characters of that prefix, since the line built below already says "not valid
    // JSON".
    if (what.starts_with("invalid JSON: ")) what.remove_prefix(14);
    check.problems.push_back("not valid JSON at " + bad.where + ": " + std::string(what));
    return check;
  }
  if (!file.is_object()) {
    check.problems.push_back("the file must hold one JSON object with \"format\", \"version\" and \"entries\"");
    return check;
  }
  if (auto f = file.find("format"); f == file.end() || !f->is_string() || f->get<std::string>() != kFormat) {
    check.problems.push_back("\"format\" must be \"citybus-save\"");
  }
  // The number has to be a whole one: 1.0 and "1" are both refused.
  if (auto v = file.find("version"); v == file.end() || !v->is_number_integer() || v->get<std::int64_t>() != kVersion) {
    check.problems.push_back("\"version\" must be 1, the only version this citybus reads");
  }
  auto list = file.find("entries");
  if (list == file.end() || !list->is_array()) {
    check.problems.push_back("\"entries\" must be an array");
    return check;
  }
  std::set<std::string> seen;
  std::vector<std::string> problems;
  for (std::size_t i = 0; i < list->size(); ++i) {
    if (auto entry = check_entry((*list)[i], i, seen, problems)) check.entries.push_back(std::move(*entry));
  }
  // Entry problems are collected apart so that the cap applies to them and not to the format and
  // version lines. With 23 of them, 20 are listed and the last line says "and 3 more problems".
  for (std::size_t i = 0; i < problems.size() && i < kMaxProblems; ++i) check.problems.push_back(problems[i]);
  if (problems.size() > kMaxProblems) {
    check.problems.push_back("and " + std::to_string(problems.size() - kMaxProblems) + " more problems");
  }
  // One problem anywhere discards the entries that passed, so a caller cannot import part of a
  // file.
  if (!check.ok()) check.entries.clear();
  return check;
}

std::string value_text(const StoredValue& value) {
  if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(&value)) {
    char text[32];
    // The string is built from the end pointer, so no terminator is needed here; the text is the
    // shortest that reads back as the same float.
    return std::string(text, std::to_chars(text, text + sizeof text, *f).ptr);
  }
  return json_quoted(std::get<std::string>(value));
}

int export_saved_data(const fs::path& save_dir, const fs::path& file, std::ostream& out, std::ostream& err) {
  std::optional<SavedReading> reading = saved_entries(save_dir, "export", err);
  if (!reading) return 1;
  const std::vector<StoreEntry>* entries = &reading->entries;
  // Ignored rows are only mentioned; they do not make the export fail.
  if (const std::size_t n = reading->ignored.size(); n > 0) {
    err << "citybus: left out " << n << (n == 1 ? " saved row" : " saved rows")
        << " the game ignores (an import would refuse them); the saved data keeps them\n";
  }
  // For "-" the JSON itself goes to `out`, so the summary line is left out and the output stays a
  // valid save file.
  if (file == "-") {
    out << save_file_text(*entries);
    // A failed write leaves the stream in an error state, which becomes exit status 1.
    return out ? 0 : 1;
  }
  std::string error;
  if (!write_file_atomically(file, save_file_text(*entries), Existing::Replace, error)) {
    err << "citybus: " << error << '\n';
    return 1;
  }
  out << "exported " << entries->size() << " saved keys to " << printable_path(file) << '\n';
  return 0;
}

int import_saved_data(const fs::path& save_dir, const fs::path& file, std::ostream& out, std::ostream& err) {
  std::string text;
  if (!read_file(file, text, err)) return 1;
  // The whole file is judged before the store is opened, so a bad file ends here with the saved
  // data untouched.
  SaveFileCheck check = check_save_file(text);
  if (!check.ok()) {
    err << "citybus: " << printable_path(file) << " was not imported; nothing was changed:\n";
    for (const std::string& problem : check.problems) err << "  " << problem << '\n';
    return 1;
  }
  StoreOpening opening = open_saved_store(save_dir, saved_entry_ignored);
  if (opening.refused) {
    err << "citybus: cannot import: another citybus is using " << printable_path(save_dir)
        << "; quit it first (nothing was changed)\n";
    return 1;
  }
  if (!opening.message.empty()) err << "citybus: " << opening.message << '\n';
  // A store can open without being refused and still not be saving; the import then stops before
  // replace_all.
  if (!opening.saving) {
    err << "citybus: " << printable_path(file) << " was not imported\n";
    return 1;
  }
  // Counted now, because the entries are moved into the store on the next line.
  const std::size_t count = check.entries.size();
  opening.store->replace_all(std::move(check.entries));
  // Success is reported only once sync has answered true.
  if (!opening.store->sync()) {
    err << "citybus: could not write the imported data to " << printable_path(save_dir) << '\n';
    return 1;
  }
  out << "imported " << count << " saved keys from " << printable_path(file) << '\n';
  return 0;
}

int show_saved_data(const fs::path& save_dir, std::ostream& out, std::ostream& err) {
  std::optional<SavedReading> reading = saved_entries(save_dir, "show saved data", err);
  if (!reading) return 1;
  // The ignored rows go to `err`, which keeps `out` to the table alone.
  for (const std::string& line : reading->ignored) err << "citybus: " << line << '\n';
  const std::vector<StoreEntry>* entries = &reading->entries;
  if (entries->empty()) out << "no saved data in " << printable_path(save_dir) << '\n';
  std::size_t width = 0;
  // Measured on the printable form, since that is what the table prints and its length can differ
  // from the raw key's.
  for (const StoreEntry& e : *entries) width = std::max(width, printable(e.key).size());
  for (const StoreEntry& e : *entries) {
    const std::string key = printable(e.key);
    std::string type(type_name(type_of(e.value)));
    // The value column starts at the same place on each line: with a longest key of 10 characters,
    // "coins" is followed by 7 spaces, and "integer" by 2. A type name longer than 9 characters
    // would make the unsigned subtraction wrap.
    out << key << std::string(width + 2 - key.size(), ' ') << type << std::string(9 - type.size(), ' ')
        << value_text(e.value) << '\n';
  }
  return 0;
}

}  // namespace cb
