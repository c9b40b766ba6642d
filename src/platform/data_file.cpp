#include "platform/data_file.h"

#include "platform/input_file.h"
#include "platform/json_document.h"
#include "platform/log.h"

namespace cb {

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
