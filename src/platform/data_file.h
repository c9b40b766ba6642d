#pragma once
// The one reader of the game's data files (levels, links, adverts; saves to import parse through
// parse_json_document too): a whole file read as text (never more than kMaxInputFileBytes),
// parsed as JSON without ever throwing, and every failure told as one line "FILE: PLACE: PROBLEM"
// (an invalid document's place is its line and column, as an editor shows them). Callers choose
// what a failure means: the levels stop the start, the links and adverts fall back to their
// defaults.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace cb {

/// Deeper than any of the game's files: the nesting limit of every JSON document read.
inline constexpr std::size_t kMaxJsonDepth = 32;

struct JsonProblem {
  std::string where;    ///< "line L, column C" (from 1), as an editor shows them
  std::string problem;  ///< what is wrong there, without the parser's prefixes
};

/// Parses `text` into `doc`; false with `problem` filled for any text that is not one JSON value
/// (bad syntax, a number out of range such as 1e400, invalid UTF-8, nesting beyond kMaxJsonDepth).
bool parse_json_document(std::string_view text, nlohmann::json& doc, JsonProblem& problem);

/// Line and column (from 1) of a byte offset into `text`.
std::string line_and_column(std::string_view text, std::size_t byte);

/// The whole of `file` (at most kMaxInputFileBytes); nullopt with `error` set to one line
/// ("FILE: cannot be read (REASON)", "FILE: larger than 16 MB; refused") when it cannot be.
std::optional<std::string> read_data_file(const std::filesystem::path& file, std::string& error);

/// The JSON document in `text`; nullopt with `error` set to
/// "SOURCE: line L, column C: invalid JSON: PROBLEM" when it does not parse. Never throws: a
/// number out of range (1e400) or nesting beyond kMaxJsonDepth is a problem like any other.
std::optional<nlohmann::json> parse_data_json(std::string_view text, std::string_view source, std::string& error);

/// The JSON object in `text`, or nullopt after one debug-log line naming the problem and
/// `fallback` (what the game does instead).
std::optional<nlohmann::json> parse_data_object_or_log(std::string_view text, std::string_view source,
                                                       std::string_view fallback);

/// The same for the file `file`; a file that cannot be read is logged the same way.
std::optional<nlohmann::json> read_data_object_or_log(const std::filesystem::path& file, std::string_view fallback);

}  // namespace cb
