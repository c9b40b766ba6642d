/*
 * Turns one bus's saved upgrade levels into vehicle multipliers at start. The nitro level is kept
 * in nitro_level_ until the boost button calls Nitro(), so on_start has to run first.
 */
#include "garage/bus_upgrades.h"

#include "garage/garage_catalogue.h"
#include "platform/engine.h"
#include "platform/vehicle_controller.h"

#include <algorithm>

namespace cb {

float BusUpgrades::factor(int level) {
  // Level 5 gives 1.15; a saved 12 counts as 10 and gives 1.3.
  return 1.0f + kStepPerLevel * static_cast<float>(std::clamp(level, 0, garage::kMaxUpgradeLevel));
}

void BusUpgrades::on_start() {
  if (!vehicle) return;
  const KeyValueStore& store = engine().store();
  auto level = [&](garage::Upgrade u) { return garage::saved_upgrade_level(store, u, bus); };
  vehicle->torque_scale = factor(level(garage::Upgrade::Engine));
  vehicle->top_speed_scale = factor(level(garage::Upgrade::Speed));
  vehicle->scale_above_kmh = kTownLimitKmh;
  vehicle->scaled_limit_cap = kHighwayLimitKmh;
  vehicle->steer_scale = factor(level(garage::Upgrade::Handling));
  nitro_level_ = level(garage::Upgrade::Nitro);
}

void BusUpgrades::Nitro() {
  if (!vehicle || nitro_level_ == 0) return;
  // boost gets the added share alone: level 5 passes 0.15.
  vehicle->boost(kNitroSeconds, factor(nitro_level_) - 1.0f);
}

}  // namespace cb
