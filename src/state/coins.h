#pragma once
// The coin balance. Credits saturate at the largest balance instead of wrapping to a negative one,
// and a debit only happens when the balance covers it, so "coins" never goes below 0. Every
// purchase pays through debit_coins and every reward through credit_coins; nothing else writes
// the balance. "Dollars", the driver-profile bonus counter, saturates the same way.

#include "platform/key_value_store.h"

namespace cb {

/// The largest balance a player can hold.
inline constexpr int kMostCoins = 2147483647;

/// `balance` + `amount` (amount >= 0), held at kMostCoins; a negative balance counts as 0.
int coins_after_credit(int balance, int amount);

/// Adds `amount` (>= 0) to "coins", saturating at kMostCoins.
void credit_coins(KeyValueStore& store, int amount);

/// Takes `price` from "coins" when the balance covers it and answers true. A negative price, or
/// one above the balance, takes nothing and answers false. A negative saved balance counts as 0,
/// so only a price of 0 is covered by it (and nothing is written).
[[nodiscard]] bool debit_coins(KeyValueStore& store, int price);

/// Adds `amount` (>= 0) to "Dollars", saturating at kMostCoins like the coin balance.
void credit_dollars(KeyValueStore& store, int amount);

}  // namespace cb
