/*
 * Builds the texts of the numbered keys and, from these and the fixed names, one catalogue giving
 * each key its type, missing value and range. The catalogue is created on first use and then stays
 * as it is, because find_key looks keys up in an index of views and pointers into its entries.
 * Most integer limits come from the table in range_of, while the score keys bring their own
 * through a callback. value_in_range and range_text then work from a KeyInfo alone.
 */
#include "state/saved_keys.h"

#include "state/coins.h"
#include "state/game_facts.h"
#include "state/score_keys.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <unordered_map>

namespace cb {

namespace keys {

namespace {

std::string numbered(std::string_view prefix, int n) {
  // Room for the longest int, "-2147483648" with 11 characters, so to_chars cannot run out of
  // space.
  char digits[12];
  auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  std::string key(prefix);
  key.append(digits, end);
  return key;
}

}  // namespace

std::string car(int bus) { return numbered("car", bus); }
std::string skin(int n) { return numbered("skin", n); }
std::string color(int n) { return numbered("color", n); }
std::string seat(int n) { return numbered("seat", n); }
std::string tyre(int n) { return numbered("tyre", n); }
std::string rim(int n) { return numbered("rim", n); }
std::string logo(int n) { return numbered("logo", n); }
std::string Design(int n) { return numbered("Design", n); }
std::string D(int n) { return numbered("D", n); }
std::string skinZ(int n) { return numbered("skinZ", n); }
std::string colorZ(int n) { return numbered("colorZ", n); }
std::string seatZ(int n) { return numbered("seatZ", n); }
std::string tyreSprite(int n) { return numbered("tyreSprite", n); }
std::string rimSprite(int n) { return numbered("rimSprite", n); }
std::string LvlEngine(int bus) { return numbered("LvlEngine", bus); }
std::string LvlNitro(int bus) { return numbered("LvlNitro", bus); }
std::string LvlHandle(int bus) { return numbered("LvlHandle", bus); }
std::string LvlSpeed(int bus) { return numbered("LvlSpeed", bus); }
std::string priceEngine(int bus) { return numbered("priceEngine", bus); }
std::string priceNitro(int bus) { return numbered("priceNitro", bus); }
std::string priceHandle(int bus) { return numbered("priceHandle", bus); }
std::string priceSpeed(int bus) { return numbered("priceSpeed", bus); }

}  // namespace keys

namespace {

// Upgrades go from level 0 to 10; the price of the next one grows by 1000 with each.
constexpr int kTopUpgradeLevel = 10;
constexpr int kTopUpgradePrice = 1000 * kTopUpgradeLevel;

struct Range {
  int low, high;
};

/// The range of the integer keys whose values the game's rules bound; the rest take any int.
const Range* range_of(std::string_view key) {
  // Built once, on the first call; the pointers handed out below stay valid because the map is not
  // changed afterwards.
  static const std::unordered_map<std::string, Range> ranges = [] {
    std::unordered_map<std::string, Range> r;
    r.emplace(keys::coins, Range{0, kMostCoins});
    r.emplace(keys::Dollars, Range{0, std::numeric_limits<int>::max()});
    r.emplace(keys::levels, Range{0, facts::kModeOneLevels});
    r.emplace(keys::Levels, Range{0, facts::kModeTwoLevels});
    r.emplace(keys::RainDropQuality, Range{0, 4});
    for (int bus = 0; bus < facts::kBusCount; ++bus) {
      // The loop goes over the key-building functions themselves, so bus 2 yields LvlEngine2,
      // LvlNitro2, LvlHandle2 and LvlSpeed2, each limited to 0 to 10.
      for (auto level : {keys::LvlEngine, keys::LvlNitro, keys::LvlHandle, keys::LvlSpeed}) {
        r.emplace(level(bus), Range{0, kTopUpgradeLevel});
      }
      for (auto price : {keys::priceEngine, keys::priceNitro, keys::priceHandle, keys::priceSpeed}) {
        r.emplace(price(bus), Range{0, kTopUpgradePrice});
      }
    }
    return r;
  }();
  // The map is keyed by std::string with the default hash, which cannot look up a string_view,
  // hence the copy.
  auto it = ranges.find(std::string(key));
  return it == ranges.end() ? nullptr : &it->second;
}

std::vector<KeyInfo> build_catalogue() {
  std::vector<KeyInfo> all;
  auto add = [&all](std::string text, ValueType type) {
    // `text` is copied rather than moved, because range_of still reads it on the next line. A key
    // without a range keeps the full int limits that KeyInfo starts with.
    KeyInfo info{text, type, missing_value(type)};
    if (const Range* range = range_of(text)) {
      info.low = range->low;
      info.high = range->high;
    }
    all.push_back(std::move(info));
  };
  constexpr ValueType I = ValueType::Integer, F = ValueType::Float, S = ValueType::String;
  using namespace keys;
  for (std::string_view k : {coins, onceOnce, GetInfo, Steer, Control, car1, car2, car3, levels, Levels}) {
    add(std::string(k), I);
  }
  for (std::string_view k : {Music, Sound, Music00, Sound00}) add(std::string(k), F);
  add(std::string(SavedDate), S);
  add(std::string(once), I);
  add(std::string(Rewards), F);
  add(std::string(Rewardscore), F);
  for (std::string_view k : {CompanyName, OwnerName}) add(std::string(k), S);
  for (std::string_view k : {CompanyLogo, AvatarLogo, Setit, EditProfile}) add(std::string(k), I);
  for (std::string_view k : {UserName, CountryName}) add(std::string(k), S);
  for (std::string_view k : {UserProfile, CountryProfile, User_Profile, UserInfo}) add(std::string(k), I);
  add(std::string(CountryNameTxt), S);
  for (std::string_view k : {CountryProfileImg, Dollars, colorLast, tyreSpriteLast, rimSpriteLast, logoSprite,
                             SetSkin, SetColor}) {
    add(std::string(k), I);
  }
  for (std::string_view k : {RainDropsOff, RainDropQuality}) add(std::string(k), I);
  // The settings pages hold their own values to range (with a log line), so these take any int.
  for (std::string_view k : {DisplayMode, DisplayWidth, DisplayHeight, VsyncOff, InterfaceScale, GraphicsPreset})
    add(std::string(k), I);

  // A numbered group of keys: the function that builds the text and the first and last n, both
  // included.
  struct Family {
    std::string (*key)(int);
    int first, last;
  };
  // The garage families count from 1, the upgrade families from 0 because their n is the bus. The
  // upper bound 3 there has to match facts::kBusCount - 1, which range_of uses for the same keys;
  // a bus added in only one place would lack either its keys or their limits.
  const Family families[] = {
      {skin, 1, 15},        {color, 1, 15},      {seat, 1, 7},         {tyre, 1, 6},
      {rim, 1, 6},          {logo, 1, 5},        {Design, 1, 5},       {skinZ, 1, 3},
      {colorZ, 1, 3},       {seatZ, 1, 3},       {tyreSprite, 1, 3},   {rimSprite, 1, 3},
      {D, 1, 10},           {LvlEngine, 0, 3},   {LvlNitro, 0, 3},     {LvlHandle, 0, 3},
      {LvlSpeed, 0, 3},     {priceEngine, 0, 3}, {priceNitro, 0, 3},   {priceHandle, 0, 3},
      {priceSpeed, 0, 3},
  };
  for (const Family& f : families) {
    for (int n = f.first; n <= f.last; ++n) add(f.key(n), I);
  }
  // Score keys do not pass through range_of: their limits arrive as arguments and are kept for
  // integers only, since low and high have no meaning for the other types.
  add_score_keys([&all](std::string text, ValueType type, int low, int high) {
    KeyInfo info{std::move(text), type, missing_value(type)};
    if (type == ValueType::Integer) {
      info.low = low;
      info.high = high;
    }
    all.push_back(std::move(info));
  });
  return all;
}

}  // namespace

const std::vector<KeyInfo>& saved_key_catalogue() {
  static const std::vector<KeyInfo> catalogue = build_catalogue();
  return catalogue;
}

const KeyInfo* find_key(std::string_view key) {
  // The index holds views of the texts and addresses of the entries inside the catalogue's vector.
  // Adding to, removing from or reordering that vector after the first lookup would leave them
  // pointing at the wrong place.
  static const auto index = [] {
    std::unordered_map<std::string_view, const KeyInfo*> by_text;
    for (const KeyInfo& info : saved_key_catalogue()) by_text.emplace(info.text, &info);
    return by_text;
  }();
  auto it = index.find(key);
  return it == index.end() ? nullptr : it->second;
}

bool value_in_range(const KeyInfo& key, const StoredValue& value) {
  // Tested first, so the limits below are applied only to a value of the key's own type.
  if (type_of(value) != key.type) return false;
  // Both ends are allowed: for coins 0 passes and -1 does not.
  if (const int* i = std::get_if<int>(&value)) return *i >= key.low && *i <= key.high;
  if (const float* f = std::get_if<float>(&value)) return std::isfinite(*f);
  // What remains is a string, and every text is accepted.
  return true;
}

std::string range_text(const KeyInfo& key) {
  switch (key.type) {
    // An integer key without a range of its own reads "-2147483648 to 2147483647".
    case ValueType::Integer: return std::to_string(key.low) + " to " + std::to_string(key.high);
    case ValueType::Float: return "a finite number";
    case ValueType::String: return "any text";
  }
  return {};
}

}  // namespace cb
