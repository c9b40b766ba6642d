#include "platform/json_document.h"

#include <nlohmann/json.hpp>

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
        ++i;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return i;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return std::string_view::npos;
}

// The parser's message without its "[json.exception...]" id and its position prefix.
std::string plain_message(const std::string& what) {
  std::string text = what;
  if (const auto id_end = text.find("] "); id_end != std::string::npos) text.erase(0, id_end + 2);
  const auto column = text.find("column ");
  if (column != std::string::npos) {
    if (const auto colon = text.find(": ", column); colon != std::string::npos) text.erase(0, colon + 2);
  }
  return text;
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
  doc = nullptr;
  return false;
}

}  // namespace cb
