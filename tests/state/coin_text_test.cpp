/*
 * Checks how coin amounts are written out, from zero to the most negative value.
 */
#include "state/coin_text.h"

#include <gtest/gtest.h>

#include <climits>

namespace cb {
namespace {

TEST(CoinText, SetsThousandsApartWithCommas) {
  // LLONG_MIN has no positive counterpart in a long long, so simply negating it before grouping
  // the digits would overflow.
  const struct {
    long long coins;
    const char* text;
  } rows[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {15000, "15,000"},
      {100000, "100,000"},
      {1234567, "1,234,567"},
      {-4500, "-4,500"},
      {LLONG_MIN, "-9,223,372,036,854,775,808"},
  };
  for (const auto& r : rows) EXPECT_EQ(coin_text(r.coins), r.text) << r.coins;
}

}  // namespace
}  // namespace cb
