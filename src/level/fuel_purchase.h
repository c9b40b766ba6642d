#pragma once
// The fuel panel's price list and what each purchase does to the tank, shared by the level
// controllers of both modes so their panels behave the same. Purchases fill to the fixed amount
// 100, not to the gauge's tank size.

namespace cb {

class KeyValueStore;

/// The refill-animation requests of one level controller, read by the fuel panel's gauge. A null
/// member is a request that does not exist (no controller for the running mode).
struct RefillFlags {
  bool* full = nullptr;     ///< animate up to 1.0
  bool* half = nullptr;     ///< animate up to 0.5
  bool* quarter = nullptr;  ///< animate up to 0.25
};

/// The three buy buttons of the fuel panel.
enum class FuelOffer { Fuel100, Fuel300, Fuel500 };

/// What the purchases fill the tank to.
inline constexpr float kFullTank = 100.0f;

/// The offer's price in coins.
int fuel_price(FuelOffer offer);

/// Buys `offer` with coins: takes the price, fills the tank and raises the matching refill flag.
/// Below the price nothing changes and the answer is false (the caller shows its no-coins message).
bool buy_fuel(FuelOffer offer, KeyValueStore& store, const RefillFlags& flags);

/// A rewarded video's fuel: a full tank and the `full` animation.
void fill_up_from_video(const RefillFlags& flags);

}  // namespace cb
