// The coin balance at its limits: credits saturate, and no arithmetic makes it negative.

#include "state/coins.h"

#include "state/saved_keys.h"

#include <gtest/gtest.h>

namespace cb {
namespace {

TEST(Coins, CreditsSaturateAtTheLargestBalanceAndNeverGoNegative) {
  struct Case {
    const char* name;
    int balance, amount, after;
  };
  // The cases sit on both sides of the limit: kMostCoins - 5000 plus 5000 lands exactly on it,
  // while kMostCoins - 4999 plus 5000 would be one more and is held. A negative balance is taken
  // as 0 first, so 3000 credited gives 3000.
  const Case cases[] = {
      {"ordinary finish reward", 100, 5000, 5100},
      {"exactly to the limit", kMostCoins - 5000, 5000, kMostCoins},
      {"one past the limit", kMostCoins - 4999, 5000, kMostCoins},
      {"at the limit already", kMostCoins, 25000, kMostCoins},
      {"a wrapped balance from an older game counts as 0", -2147478648, 3000, 3000},
      {"a negative amount credits nothing", 100, -5000, 100},
  };
  for (const Case& c : cases) EXPECT_EQ(coins_after_credit(c.balance, c.amount), c.after) << c.name;
}

TEST(Coins, CreditingTheStoreHoldsTheBalanceAtTheLimit) {
  KeyValueStore store;
  // One below the limit, so the first credit has to be cut short and the second must add nothing.
  store.SetInt(keys::coins, kMostCoins - 1);
  credit_coins(store, 25000);
  EXPECT_EQ(store.GetInt(keys::coins), kMostCoins);
  credit_coins(store, 5000);
  EXPECT_EQ(store.GetInt(keys::coins), kMostCoins);
}

}  // namespace
}  // namespace cb
