/*
 * Works out a credited balance without signed overflow, then stores it.
 */
#include "state/coins.h"

#include "state/saved_keys.h"

#include <algorithm>

namespace cb {

int coins_after_credit(int balance, int amount) {
  balance = std::max(balance, 0);
  amount = std::max(amount, 0);
  // Comparing by subtraction cannot overflow: at 2147483600 the room is 47, so 100 saturates.
  return amount > kMostCoins - balance ? kMostCoins : balance + amount;
}

void credit_coins(KeyValueStore& store, int amount) {
  store.SetInt(keys::coins, coins_after_credit(store.GetInt(keys::coins), amount));
}

}  // namespace cb
