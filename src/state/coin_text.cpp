#include "state/coin_text.h"

namespace cb {

std::string coin_text(long long coins) {
  // Built from the magnitude as unsigned, so the most negative value has digits too.
  unsigned long long n = coins < 0 ? 0ULL - static_cast<unsigned long long>(coins) : static_cast<unsigned long long>(coins);
  const std::string digits = std::to_string(n);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return coins < 0 ? "-" + out : out;
}

}  // namespace cb
