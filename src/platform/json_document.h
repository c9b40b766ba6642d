#pragma once
// Parsing a JSON data file that someone may have edited by hand, without ever throwing: any text
// gives either a document or one problem with its line and column. Nesting deeper than a data
// file needs is refused before parsing, so nothing downstream recurses without bound.

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace cb {

/// Deeper than any of the game's files; the nesting limit of parse_json_document.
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

}  // namespace cb
