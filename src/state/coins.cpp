/*
 * Reads a balance from the store, works out the new one without integer overflow and writes it
 * back under the same key.
 */
#include "state/coins.h"

#include "state/saved_keys.h"

#include <algorithm>

namespace cb {

int coins_after_credit(int balance, int amount) {
  balance = std::max(balance, 0);
  amount = std::max(amount, 0);
  // Compares with the room left, since the sum itself could overflow: at 2147483600 a credit of
  // 100 exceeds the remaining 47, so the cap is returned.
  return amount > kMostCoins - balance ? kMostCoins : balance + amount;
}

void credit_coins(KeyValueStore& store, int amount) {
  store.SetInt(keys::coins, coins_after_credit(store.GetInt(keys::coins), amount));
}

bool debit_coins(KeyValueStore& store, int price) {
  const int balance = std::max(store.GetInt(keys::coins), 0);
  if (price < 0 || price > balance) return false;
  if (price > 0) store.SetInt(keys::coins, balance - price);
  return true;
}

void credit_dollars(KeyValueStore& store, int amount) {
  store.SetInt(keys::Dollars, coins_after_credit(store.GetInt(keys::Dollars), amount));
}

}  // namespace cb
