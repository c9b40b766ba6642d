#pragma once
// How the game writes an amount of coins in its own texts: thousands set apart by commas
// ("15,000"), the same on every screen. The rules' own texts (the balances, "Reward +5000") keep
// their plain digits.

#include <string>

namespace cb {

std::string coin_text(long long coins);

}  // namespace cb
