#pragma once
// Parameter tables whose rows carry a `name`: the name makes the test's name (RowName) and is what
// GetParam() prints in test lists and failure messages (CITYBUS_ROWS_PRINT_AS_NAME).

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace cb::test {

/// Test-name generator for INSTANTIATE_TEST_SUITE_P: the row's `name`.
struct RowName {
  template <class Row>
  std::string operator()(const testing::TestParamInfo<Row>& info) const {
    return std::string(info.param.name);
  }
};

}  // namespace cb::test

/// Rows of `Row` print as their name. Use in the namespace that holds `Row`.
#define CITYBUS_ROWS_PRINT_AS_NAME(Row) \
  [[maybe_unused]] inline void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }
