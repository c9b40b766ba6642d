/*
 * Holds the fixed place names for each mode's levels and formats distances for road signs. Lookups
 * go through one clamped helper, so a bad level number still yields a valid entry.
 */
#include "scenes/place_names.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace cb::scenes {

namespace {

// Short, plain names that read at a glance on a sign; none longer than fourteen letters.
constexpr std::array<LevelPlaces, kModeOneLevels> kModeOne{{
    {"Brickfield", "Ashby Cross"},
    {"Elm Park", "Larkhill"},
    {"Hollow Farm", "Westerby"},
    {"Seabrook", "Gull Point"},
    {"Central", "Northgate"},
    {"Oakdene", "Ambergate"},
    {"Orchard End", "Fernley"},
    {"Harbourside", "Port Ellis"},
    {"Old Quarter", "Rosebank"},
    {"Forge Lane", "Kilnworth"},
}};

constexpr std::array<LevelPlaces, kModeTwoLevels> kModeTwo{{
    {"Fenwick Mill", "Harrowby"},
    {"Riverbend", "Stonebridge"},
    {"Meadowcroft", "Thornfield"},
    {"Frostholm", "Pinecrest"},
    {"Lakeside", "Kestrel Vale"},
}};

template <std::size_t N>
const LevelPlaces& pick(const std::array<LevelPlaces, N>& table, int number) {
  // Level numbers start at 1 and array indexes at 0. In the five-entry table, 0 gives index 0 and
  // 9 gives index 4.
  return table[static_cast<std::size_t>(std::clamp(number, 1, static_cast<int>(N)) - 1)];
}

}  // namespace

const LevelPlaces& level_places(LayoutMode mode, int number) {
  return mode == LayoutMode::One ? pick(kModeOne, number) : pick(kModeTwo, number);
}

std::string sign_distance(float metres) {
  // Rounds to tenths of a kilometre with a floor of 0.1: 1270 m gives 12.7, then 13, then 1.3 km,
  // while 20 m or a negative distance gives 0.1 km.
  const float km = std::max(0.1f, std::round(std::max(metres, 0.0f) / 100.0f) / 10.0f);
  char text[32];
  std::snprintf(text, sizeof text, "%.1f km", static_cast<double>(km));
  return text;
}

}  // namespace cb::scenes
