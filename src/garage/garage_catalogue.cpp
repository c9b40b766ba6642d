/*
 * Holds the paint and key tables and the guarded readers for saved garage numbers. Upgrade levels
 * and prices are clamped to the nearest limit, while list choices fall back to item 0. Both kinds
 * of reader share one set of reported keys, so a bad key is logged once however often it is read.
 */
#include "garage/garage_catalogue.h"

#include "platform/key_value_store.h"
#include "platform/log.h"
#include "state/saved_keys.h"

#include <algorithm>
#include <set>

namespace cb::garage {

namespace {

// A colour's place here is the number saved for it, so reordering the rows would repaint buses in
// existing saves.
constexpr std::array<std::array<int, 4>, 15> kTints{{
    {246, 246, 246, 255},  // 0: neutral, over a skin
    {255, 0, 0, 0},        {183, 134, 0, 0},   {13, 183, 0, 0},   {0, 109, 83, 0},  {255, 65, 0, 0},
    {255, 0, 143, 0},      {0, 12, 176, 0},    {0, 218, 255, 0},  {40, 0, 108, 0},  {131, 0, 204, 255},
    {0, 37, 2, 0},         {94, 0, 1, 0},      {84, 122, 166, 255}, {180, 255, 0, 255},
}};

// Indexed by the Upgrade value: engine, nitro, handling, speed. kPriceKeys must keep the same
// order.
constexpr std::array<KeyFamily, kUpgradeRows> kLevelKeys{keys::LvlEngine, keys::LvlNitro, keys::LvlHandle,
                                                       keys::LvlSpeed};
constexpr std::array<KeyFamily, kUpgradeRows> kPriceKeys{keys::priceEngine, keys::priceNitro, keys::priceHandle,
                                                       keys::priceSpeed};

std::set<std::string, std::less<>>& reported() {
  static std::set<std::string, std::less<>> keys;
  return keys;
}

// `key`'s integer held to lo..hi; a value outside is logged once per run.
int saved_in_range(const KeyValueStore& store, const std::string& key, int lo, int hi) {
  const int value = store.GetInt(key);
  const int held = std::clamp(value, lo, hi);
  // emplace reports true just for a key not yet in the set, which limits the log to one line per
  // key.
  if (held != value && reported().emplace(key).second)
    debug_log("garage: " + key + " = " + std::to_string(value) + " is outside " + std::to_string(lo) + " to " +
              std::to_string(hi) + "; using " + std::to_string(held));
  return held;
}

}  // namespace

std::string level_key(Upgrade u, int bus) {
  return kLevelKeys[static_cast<std::size_t>(u)](bus);
}

std::string price_key(Upgrade u, int bus) {
  return kPriceKeys[static_cast<std::size_t>(u)](bus);
}

int saved_upgrade_level(const KeyValueStore& store, Upgrade u, int bus) {
  return saved_in_range(store, level_key(u, bus), 0, kMaxUpgradeLevel);
}

int saved_upgrade_price(const KeyValueStore& store, Upgrade u, int bus) {
  return saved_in_range(store, price_key(u, bus), 0, kMostUpgradePrice);
}

std::optional<std::array<int, 4>> tint_bytes(int index) {
  if (index < 0 || index >= static_cast<int>(kTints.size())) return std::nullopt;
  return kTints[static_cast<std::size_t>(index)];
}

std::optional<glm::vec4> tint(int index) {
  const auto bytes = tint_bytes(index);
  if (!bytes) return std::nullopt;
  // Bytes become shares of 255: colour 5, {255, 65, 0, 0}, gives about (1, 0.255, 0, 0).
  return glm::vec4((*bytes)[0], (*bytes)[1], (*bytes)[2], (*bytes)[3]) / 255.0f;
}

glm::vec4 neutral_tint() { return *tint(0); }

std::string choice_key(KeyFamily family, int bus) {
  if (bus < 0 || bus >= kSavedBuses) return {};
  return family(bus + 1);
}

// An outside value is not clamped: with 16 entries a saved 20 answers 0, not 15. An empty list
// also answers 0, so the caller still has to check its lookup.
int saved_index(const KeyValueStore& store, std::string_view key, int size) {
  const int value = store.GetInt(key);
  if (value >= 0 && value < size) return value;
  if (reported().emplace(key).second)
    debug_log("garage: ignored " + std::string(key) + " = " + std::to_string(value) + ", showing the stock item");
  return 0;
}

void reset_ignored_keys() { reported().clear(); }

}  // namespace cb::garage
