/*
 * Checks the catalogue of saved keys: how many there are, each key's type and value when missing,
 * and which values count as in range. Lookups go through find_key, which gives a pointer into the
 * catalogue or null for an unknown text, so tests assert the pointer before reading it. Numbered
 * keys are built by functions taking an int, and the tests compare both the text built and where
 * each family ends.
 */
#include "state/saved_keys.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace cb {
namespace {

TEST(SavedKeys, TheCatalogueHolds184DistinctKeys) {
  const auto& all = saved_key_catalogue();
  // The game's 155, the settings panel's two rain-drop keys, the six display and graphics
  // settings and the score's 21.
  EXPECT_EQ(all.size(), 184u);
  std::set<std::string> texts;
  // Indexed by the enumerator's value, so the three types must have the values 0 to 2; another
  // type would need a larger array.
  std::size_t by_type[3] = {};
  for (const KeyInfo& k : all) {
    texts.insert(k.text);
    ++by_type[static_cast<int>(k.type)];
    EXPECT_EQ(k.missing, missing_value(k.type)) << k.text;
    // Compares addresses: the lookup must return the catalogue's own element. Two entries with the
    // same text would fail here, since a lookup can return only one of them.
    EXPECT_EQ(find_key(k.text), &k);
  }
  EXPECT_EQ(texts.size(), 184u);
  // The three counts are 171, 6 and 7, which add up to 184, so no key is left without a type.
  EXPECT_EQ(by_type[static_cast<int>(ValueType::Integer)], 151u + 20u);
  EXPECT_EQ(by_type[static_cast<int>(ValueType::Float)], 6u);
  EXPECT_EQ(by_type[static_cast<int>(ValueType::String)], 6u + 1u);
}

TEST(SavedKeys, FamiliesAppendTheDecimalNumberToTheirPrefix) {
  struct Family {
    std::string (*key)(int);
    const char* prefix;
    int first, last;
  };
  const Family families[] = {
      {keys::car, "car", 1, 3},           {keys::skin, "skin", 1, 15},
      {keys::color, "color", 1, 15},      {keys::seat, "seat", 1, 7},
      {keys::tyre, "tyre", 1, 6},         {keys::rim, "rim", 1, 6},
      {keys::logo, "logo", 1, 5},         {keys::Design, "Design", 1, 5},
      {keys::D, "D", 1, 10},              {keys::skinZ, "skinZ", 1, 3},
      {keys::colorZ, "colorZ", 1, 3},     {keys::seatZ, "seatZ", 1, 3},
      {keys::tyreSprite, "tyreSprite", 1, 3}, {keys::rimSprite, "rimSprite", 1, 3},
      {keys::LvlEngine, "LvlEngine", 0, 3},   {keys::LvlNitro, "LvlNitro", 0, 3},
      {keys::LvlHandle, "LvlHandle", 0, 3},   {keys::LvlSpeed, "LvlSpeed", 0, 3},
      {keys::priceEngine, "priceEngine", 0, 3}, {keys::priceNitro, "priceNitro", 0, 3},
      {keys::priceHandle, "priceHandle", 0, 3}, {keys::priceSpeed, "priceSpeed", 0, 3},
  };
  for (const Family& f : families) {
    // Both ends are included: LvlEngine runs over 0, 1, 2 and 3, four keys, while car runs over 1
    // to 3.
    for (int n = f.first; n <= f.last; ++n) {
      const std::string key = f.key(n);
      EXPECT_EQ(key, f.prefix + std::to_string(n));
      const KeyInfo* info = find_key(key);
      ASSERT_NE(info, nullptr) << key;
      EXPECT_EQ(info->type, ValueType::Integer) << key;
    }
    // The builder itself does not enforce the limit: car(4) still returns a text, and it is the
    // lookup that finds nothing.
    EXPECT_EQ(find_key(f.key(f.last + 1)), nullptr) << f.prefix << " stops at " << f.last;
  }
  EXPECT_EQ(keys::LvlEngine(2), "LvlEngine2");
  EXPECT_EQ(keys::D(10), "D10");
  EXPECT_EQ(find_key("skin01"), nullptr) << "no leading zeros";
}

TEST(SavedKeys, SingleKeysHaveTheirTypeAndMissingValue) {
  struct Case {
    std::string_view key;
    // Gives the expected type as well as the value, through type_of. The literal's form therefore
    // matters: 0 means an integer key, 0.0f a float key.
    StoredValue missing;
  };
  const Case cases[] = {
      {keys::coins, 0},          {keys::Music, 0.0f},       {keys::Sound00, 0.0f},
      {keys::Rewards, 0.0f},     {keys::Rewardscore, 0.0f}, {keys::SavedDate, std::string()},
      {keys::CompanyName, std::string()}, {keys::CountryNameTxt, std::string()},
      {keys::CountryProfileImg, 0}, {keys::colorLast, 0}, {keys::tyreSpriteLast, 0},
      {keys::rimSpriteLast, 0},  {keys::User_Profile, 0},
  };
  for (const Case& c : cases) {
    const KeyInfo* info = find_key(c.key);
    ASSERT_NE(info, nullptr) << c.key;
    EXPECT_EQ(info->type, type_of(c.missing)) << c.key;
    EXPECT_EQ(info->missing, c.missing) << c.key;
  }
  // The family prefix without a number is a key of its own, separate from color1 to color15.
  EXPECT_EQ(keys::colorLast, "color");
  EXPECT_EQ(keys::tyreSpriteLast, "tyreSprite");
}

TEST(SavedKeys, ValuesInRangeAreTheKeysTypeInsideItsBoundsOrAFiniteFloat) {
  constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    std::string_view key;
    StoredValue value;
    bool in_range;
  };
  // Bounds are tested on both sides, as with levels at 10 and 11. Types are not converted: the int
  // 1 is refused for Music and 5.0f for coins. A float key takes the largest finite float but
  // neither infinity nor NaN, and a control character in a string is accepted.
  const Case cases[] = {
      {keys::coins, 0, true},          {keys::coins, -1, false},       {keys::coins, kMax, true},
      {keys::Dollars, -1, false},      {keys::Dollars, 100, true},     {keys::levels, 10, true},
      {keys::levels, 11, false},       {keys::levels, -1, false},      {keys::Levels, 5, true},
      {keys::Levels, 6, false},        {"LvlEngine0", 10, true},       {"LvlSpeed3", 11, false},
      {"LvlNitro2", -1, false},        {"LvlHandle1", 0, true},        {"priceEngine0", 10000, true},
      {"priceEngine0", -1000000, false}, {"priceNitro3", 10001, false}, {"priceHandle2", 0, true},
      {"priceSpeed1", 10000, true},    {keys::RainDropQuality, 4, true}, {keys::RainDropQuality, 5, false},
      {keys::RainDropQuality, 0, true}, {"skinZ1", kMin, true},        {"skinZ1", kMax, true},
      {keys::logoSprite, -7, true},    {keys::Music, 0.5f, true},      {keys::Music, -kInf, false},
      {keys::Sound, kInf, false},      {keys::Rewards, std::numeric_limits<float>::quiet_NaN(), false},
      {keys::Music, std::numeric_limits<float>::max(), true},          {keys::Music, 1, false},
      {keys::coins, 5.0f, false},      {keys::UserName, std::string("\x1b"), true},
      {keys::UserName, 0, false},
  };
  for (const Case& c : cases) {
    const KeyInfo* info = find_key(c.key);
    ASSERT_NE(info, nullptr) << c.key;
    // The index tells which alternative the value held, which separates an int 1 from a float 1 in
    // a failure message.
    EXPECT_EQ(value_in_range(*info, c.value), c.in_range) << c.key << " index " << c.value.index();
  }
  EXPECT_EQ(range_text(*find_key(keys::coins)), "0 to 2147483647");
  EXPECT_EQ(range_text(*find_key(keys::Levels)), "0 to 5");
  // A key without bounds of its own reports the full range of int.
  EXPECT_EQ(range_text(*find_key("skinZ1")), "-2147483648 to 2147483647");
}

TEST(SavedKeys, KeysAreCaseSensitive) {
  // Both must exist for the comparison below to mean anything, because a null and a valid pointer
  // would also differ. They are separate keys with separate limits, 10 and 5.
  ASSERT_NE(find_key(keys::levels), nullptr);
  ASSERT_NE(find_key(keys::Levels), nullptr);
  EXPECT_NE(find_key("levels"), find_key("Levels"));
  EXPECT_NE(find_key("UserProfile"), find_key("User_Profile"));
  EXPECT_EQ(find_key("Coins"), nullptr);
  EXPECT_EQ(find_key(""), nullptr);
}

}  // namespace
}  // namespace cb
