/*
 * Looks up each offer in a fixed table, debits its price, then writes the static fuelbar::health
 * and raises one refill request through the caller's flags.
 */
#include "level/fuel_purchase.h"

#include "level/fuelbar.h"
#include "platform/key_value_store.h"
#include "state/coins.h"
#include "state/money_facts.h"

#include <limits>

namespace cb {

namespace {

// An offer fills up to 100 from `fill_from` on; below it adds `step` and raises the partial mark.
struct OfferRow {
  int price;
  float fill_from;
  float step;
  bool* RefillFlags::*partial_mark;
};

const OfferRow& row(FuelOffer offer) {
  static constexpr OfferRow kFuel100{money::kFuel100Price, 70.0f, 25.0f, &RefillFlags::quarter};
  static constexpr OfferRow kFuel300{money::kFuel300Price, 45.0f, 50.0f, &RefillFlags::half};
  // The lowest float as threshold makes this offer fill the tank at whatever level it stands, so
  // it needs no step or partial mark.
  static constexpr OfferRow kFuel500{money::kFuel500Price, std::numeric_limits<float>::lowest(), 0.0f, nullptr};
  switch (offer) {
    case FuelOffer::Fuel100: return kFuel100;
    case FuelOffer::Fuel300: return kFuel300;
    case FuelOffer::Fuel500: break;
  }
  return kFuel500;
}

void raise(bool* flag) {
  if (flag) *flag = true;
}

}  // namespace

int fuel_price(FuelOffer offer) { return row(offer).price; }

bool buy_fuel(FuelOffer offer, KeyValueStore& store, const RefillFlags& flags) {
  const OfferRow& r = row(offer);
  // The debit comes first, so a refused payment leaves tank and flags untouched.
  if (!debit_coins(store, r.price)) return false;
  // Fuel100 at 70 fills to 100, but at 60 gives 85. The null test keeps the else branch from
  // dereferencing a null member pointer.
  if (fuelbar::health >= r.fill_from || !r.partial_mark) {
    fuelbar::health = kFullTank;
    raise(flags.full);
  } else {
    fuelbar::health += r.step;
    raise(flags.*r.partial_mark);
  }
  return true;
}

void fill_up_from_video(const RefillFlags& flags) {
  fuelbar::health = kFullTank;
  raise(flags.full);
}

}  // namespace cb
