/*
 * Turns raw text into a JSON value or a one-line error. Text passes a nesting scan first, then the
 * parser, whose exceptions are caught here and turned into a place and a problem. parse_data_json
 * joins these with the source name, and the two logging functions add the object check and the
 * caller's fallback text. Nothing is kept between calls.
 */
#include "platform/data_file.h"

#include "platform/input_file.h"
#include "platform/log.h"

namespace cb {

namespace {

// The byte offset where nesting first goes deeper than `limit`, or npos.
std::size_t too_deep_at(std::string_view text, std::size_t limit) {
  std::size_t depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') {
        // Steps over the escaped character, so the quote in \" does not end the string and
        // brackets after it stay uncounted.
        ++i;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      // With a limit of 32, the 33rd bracket still open at once is the one whose offset is
      // returned.
      if (++depth > limit) return i;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return std::string_view::npos;
}

// The parser's message without its "[json.exception...]" id and its position prefix. It quotes
// what it last read, which may hold DEL or broken bytes: those are shown escaped.
std::string plain_message(const std::string& what) {
  std::string text = what;
  if (const auto id_end = text.find("] "); id_end != std::string::npos) text.erase(0, id_end + 2);
  const auto column = text.find("column ");
  if (column != std::string::npos) {
    if (const auto colon = text.find(": ", column); colon != std::string::npos) text.erase(0, colon + 2);
  }
  return printable(text, text.size());
}

}  // namespace

std::string line_and_column(std::string_view text, std::size_t byte) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

bool parse_json_document(std::string_view text, nlohmann::json& doc, JsonProblem& problem) {
  if (const std::size_t deep = too_deep_at(text, kMaxJsonDepth); deep != std::string_view::npos) {
    problem = {line_and_column(text, deep), "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"};
    return false;
  }
  try {
    doc = nlohmann::json::parse(text.begin(), text.end());
    return true;
  } catch (const nlohmann::json::parse_error& e) {
    // e.byte counts from 1 and points just past the offending character.
    problem = {line_and_column(text, e.byte > 0 ? e.byte - 1 : 0), "invalid JSON: " + plain_message(e.what())};
  } catch (const nlohmann::json::exception& e) {
    // A number too large for a double: the message quotes it, so point at its first use.
    std::string message = plain_message(e.what());
    std::size_t at = 0;
    if (const auto open = message.find('\''), close = message.rfind('\'');
        open != std::string::npos && close > open + 1) {
      const std::size_t found = text.find(message.substr(open + 1, close - open - 1));
      if (found != std::string_view::npos) at = found;
    }
    problem = {line_and_column(text, at), "invalid JSON: " + message};
  }
  // A failed parse leaves null here, not what the caller's document held before.
  doc = nullptr;
  return false;
}

std::optional<std::string> read_data_file(const std::filesystem::path& file, std::string& error) {
  std::string text;
  if (!read_input_file(file, text, error)) return std::nullopt;
  return text;
}

std::optional<nlohmann::json> parse_data_json(std::string_view text, std::string_view source, std::string& error) {
  nlohmann::json doc;
  if (JsonProblem bad; !parse_json_document(text, doc, bad)) {
    error = std::string(source) + ": " + bad.where + ": " + bad.problem;
    return std::nullopt;
  }
  return doc;
}

std::optional<nlohmann::json> parse_data_object_or_log(std::string_view text, std::string_view source,
                                                       std::string_view fallback) {
  std::string error;
  std::optional<nlohmann::json> doc = parse_data_json(text, source, error);
  // Valid JSON such as [1] parses but is dropped here, so it reaches the same single log line as a
  // syntax error.
  if (doc && !doc->is_object()) {
    error = std::string(source) + ": top level: expected an object";
    doc.reset();
  }
  if (!doc) debug_log(error + "; " + std::string(fallback));
  return doc;
}

std::optional<nlohmann::json> read_data_object_or_log(const std::filesystem::path& file, std::string_view fallback) {
  std::string error;
  const std::optional<std::string> text = read_data_file(file, error);
  if (!text) {
    debug_log(error + "; " + std::string(fallback));
    return std::nullopt;
  }
  return parse_data_object_or_log(*text, printable_path(file), fallback);
}

}  // namespace cb
