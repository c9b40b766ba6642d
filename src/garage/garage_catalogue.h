#pragma once
// The garage's fixed facts in one place: what each family sells and for how much, the paint
// tints, the driver wages and the upgrade ladder. Also the guard every read of a saved choice goes
// through, so a damaged or hand-edited save can never index outside a list.

#include "platform/process_state.h"
#include "state/game_facts.h"

#include <glm/glm.hpp>

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace cb {

class KeyValueStore;

namespace garage {

inline constexpr int kBusCount = facts::kBusCount;
/// Buses whose choices are saved (bus 3's are not).
inline constexpr int kSavedBuses = 3;

// --- how many items each list holds (stock item 0 included where there is one)
inline constexpr int kSkins = 16;   ///< 0 stock, 1 to 15 for sale
inline constexpr int kColors = 16;  ///< 0 no paint, 1 to 14 paints, 15 sold without a tint
inline constexpr int kSeats = 8;    ///< 0 stock, 1 to 7
inline constexpr int kTyres = 7;    ///< 0 stock, 1 to 6
inline constexpr int kRims = 7;     ///< 0 stock, 1 to 6
inline constexpr int kLogos = 5;    ///< 0-based list; logo n is entry n - 1
inline constexpr int kDesigns = 5;  ///< designs 0 to 4
inline constexpr int kDrivers = 10;

// --- prices in coins
inline constexpr int kSkinPrice = 15000;
inline constexpr int kColorPrice = 10000;
inline constexpr int kSeatPrice = 20000;
inline constexpr int kTyrePrice = 10000;
inline constexpr int kRimPrice = 10000;
inline constexpr int kLogoPrice = 10000;
inline constexpr int kDesignPrice = 20000;

/// Wage of driver `hire` (0 to 9), in coins.
inline constexpr std::array<int, kDrivers> kDriverWages{10100, 11500, 12000, 13300, 14200,
                                                        15000, 16600, 17600, 18900, 19900};

// --- upgrades
inline constexpr int kMaxUpgradeLevel = 10;
inline constexpr int kUpgradeStep = 1000;  ///< each bought level adds this to the next price
/// The price the ladder stores after its last step; no saved price is higher.
inline constexpr int kMostUpgradePrice = kMaxUpgradeLevel * kUpgradeStep;
enum class Upgrade { Engine = 0, Nitro = 1, Handling = 2, Speed = 3 };
inline constexpr int kUpgradeRows = 4;
/// "LvlEngine" + bus and the like.
std::string level_key(Upgrade u, int bus);
/// "priceEngine" + bus and the like.
std::string price_key(Upgrade u, int bus);
/// The saved level of upgrade `u` on `bus`, held to 0..kMaxUpgradeLevel (logged once per key
/// when it was outside), so no arithmetic or label ever sees a level the ladder does not have.
int saved_upgrade_level(const KeyValueStore& store, Upgrade u, int bus);
/// The saved price of the next step of `u` on `bus`, held to 0..kMostUpgradePrice the same way:
/// a negative price never pays the player, a huge one never overflows the next price.
int saved_upgrade_price(const KeyValueStore& store, Upgrade u, int bus);

/// The paint tint of colour `index` as the material's four bytes (red, green, blue, alpha); 0 is
/// the neutral tint over a skin. None for 15 or more (or below 0).
std::optional<std::array<int, 4>> tint_bytes(int index);
/// The same in 0..1 per channel.
std::optional<glm::vec4> tint(int index);
/// Colour 0's tint: the body shows its skin unchanged.
glm::vec4 neutral_tint();

/// A family of saved keys (keys::skinZ and the like): its key for n.
using KeyFamily = std::string (*)(int);
/// The saved-choice key of `bus` for a family whose keys end in 1 to 3 (keys::skinZ gives
/// "skinZ1" for bus 0); empty for bus 3, whose choices are not saved.
std::string choice_key(KeyFamily family, int bus);

/// Reads integer `key` as an index into a list of `size` entries. A value outside the list
/// answers 0 (the stock item), leaves the key as it is and logs once per run which key was
/// ignored.
int saved_index(const KeyValueStore& store, std::string_view key, int size);
/// Forgets which keys were reported (tests).
void reset_ignored_keys();

}  // namespace garage

CITYBUS_PROCESS_RESET(GarageIgnoredKeys, &garage::reset_ignored_keys);
}  // namespace cb
