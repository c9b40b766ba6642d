#include "platform/data_file.h"

#include "platform/log.h"

#include <fstream>
#include <sstream>

namespace cb {

namespace {

// Line and column (from 1) of a byte offset, as an editor shows them.
std::string line_and_column(std::string_view text, std::size_t byte) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// nlohmann's message without its id and position prefix.
std::string parse_problem(const std::string& what) {
  const auto column = what.find("column ");
  const auto colon = column == std::string::npos ? std::string::npos : what.find(": ", column);
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

std::optional<std::string> read_data_file(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  const bool folder = std::filesystem::is_directory(file, ec);  // opens, but reads as nothing
  if (in && !folder) text << in.rdbuf();
  if (!in || in.bad() || folder) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  return text.str();
}

std::optional<nlohmann::json> parse_data_json(std::string_view text, std::string_view source, std::string& error) {
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    error = std::string(source) + ": " + line_and_column(text, e.byte) + ": invalid JSON: " + parse_problem(e.what());
    return std::nullopt;
  }
}

std::optional<nlohmann::json> parse_data_object_or_log(std::string_view text, std::string_view source,
                                                       std::string_view fallback) {
  std::string error;
  std::optional<nlohmann::json> doc = parse_data_json(text, source, error);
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
  return parse_data_object_or_log(*text, file.string(), fallback);
}

}  // namespace cb
