#pragma once
// Parameter tables: every row has a name, a `name` field or, where the row's data says it all,
// a `row_name()` built from it. The name makes the test's name (RowName) and is what GetParam()
// prints in test lists and failure messages (CITYBUS_ROWS_PRINT_AS_NAME).

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace cb::test {

template <class Row>
std::string row_name(const Row& row) {
  if constexpr (requires { row.row_name(); })
    return std::string(row.row_name());
  else
    return std::string(row.name);
}

/// Test-name generator for INSTANTIATE_TEST_SUITE_P: the row's name, letters, digits and '_' only.
struct RowName {
  template <class Row>
  std::string operator()(const testing::TestParamInfo<Row>& info) const {
    std::string name = row_name(info.param);
    for (char& c : name)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
  }
};

}  // namespace cb::test

/// Rows of `Row` print as their name. Use in the namespace that holds `Row`.
#define CITYBUS_ROWS_PRINT_AS_NAME(Row) \
  [[maybe_unused]] inline void PrintTo(const Row& row, std::ostream* os) { *os << ::cb::test::row_name(row); }
