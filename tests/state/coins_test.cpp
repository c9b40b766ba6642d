// The coin balance at its limits: credits saturate, debits only take what the balance covers, and
// no arithmetic makes it negative or overflows.

#include "state/coins.h"

#include "state/saved_keys.h"

#include <gtest/gtest.h>

#include <climits>

namespace cb {
namespace {

TEST(Coins, CreditsSaturateAtTheLargestBalanceAndNeverGoNegative) {
  struct Case {
    const char* name;
    int balance, amount, after;
  };
  // The rows step over the limit by one coin: kMostCoins - 4999 plus 5000 would be one too many
  // and is held at kMostCoins. The wrapped balance is treated as 0 before the credit, so 3000 is
  // all that remains.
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
  // One coin of room is left: the first credit fills it and loses the rest, and the second changes
  // nothing.
  store.SetInt(keys::coins, kMostCoins - 1);
  credit_coins(store, 25000);
  EXPECT_EQ(store.GetInt(keys::coins), kMostCoins);
  credit_coins(store, 5000);
  EXPECT_EQ(store.GetInt(keys::coins), kMostCoins);
}

TEST(Coins, ADebitTakesOnlyWhatTheBalanceCoversAndNeverANegativePrice) {
  struct Case {
    const char* name;
    int balance, price;
    bool paid;
    int after;
  };
  // A refused price leaves the balance exactly as it was. Negative prices have to be refused
  // before any subtraction, since 500 - INT_MIN does not fit an int. A price of 0 succeeds even at
  // -5, and unlike a credit it does not lift the negative balance to 0.
  const Case cases[] = {
      {"one below the balance", 500, 499, true, 1},
      {"exactly the balance", 500, 500, true, 0},
      {"one above the balance", 500, 501, false, 500},
      {"a free step", 500, 0, true, 500},
      {"a free step on an empty balance", 0, 0, true, 0},
      {"a negative price would pay the player", 500, -1, false, 500},
      {"the most negative price", 500, INT_MIN, false, 500},
      {"the largest price on an ordinary balance", 500, INT_MAX, false, 500},
      {"the largest price on the largest balance", INT_MAX, INT_MAX, true, 0},
      {"the largest balance less one coin", INT_MAX, 1, true, INT_MAX - 1},
      {"a negative price on the largest balance", INT_MAX, -1000000, false, INT_MAX},
      {"a negative balance covers nothing", -5, 1, false, -5},
      {"the most negative balance and the most negative price", INT_MIN, INT_MIN, false, INT_MIN},
      {"a negative balance and a free step", -5, 0, true, -5},
  };
  for (const Case& c : cases) {
    // A new store for each row, so no balance carries over from the row before.
    KeyValueStore store;
    store.SetInt(keys::coins, c.balance);
    EXPECT_EQ(debit_coins(store, c.price), c.paid) << c.name;
    EXPECT_EQ(store.GetInt(keys::coins), c.after) << c.name;
  }
}

TEST(Coins, DollarsSaturateLikeTheBalance) {
  struct Case {
    int before, after;
  };
  // INT_MAX - 100 reaches the limit exactly and INT_MAX - 99 would pass it by one. INT_MIN counts
  // as 0, so the credit leaves 100.
  for (const Case c : {Case{0, 100}, Case{INT_MAX - 100, INT_MAX}, Case{INT_MAX - 99, INT_MAX}, Case{INT_MAX, INT_MAX},
                       Case{INT_MIN, 100}}) {
    KeyValueStore store;
    store.SetInt(keys::Dollars, c.before);
    credit_dollars(store, 100);
    EXPECT_EQ(store.GetInt(keys::Dollars), c.after) << c.before;
  }
}

}  // namespace
}  // namespace cb
