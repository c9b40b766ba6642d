#pragma once
// The coin balance. Credits saturate at the largest balance instead of wrapping to a negative one,
// and a debit only happens when the balance covers it, so "coins" never goes below 0.

#include "platform/key_value_store.h"

namespace cb {

/// The largest balance a player can hold.
inline constexpr int kMostCoins = 2147483647;

/// `balance` + `amount` (amount >= 0), held at kMostCoins; a negative balance counts as 0.
int coins_after_credit(int balance, int amount);

/// Adds `amount` (>= 0) to "coins", saturating at kMostCoins.
void credit_coins(KeyValueStore& store, int amount);

}  // namespace cb
