#pragma once
// Every key the game keeps in saved data, in one place: its text, its type and the value it reads
// while missing. Code reads and writes keys through these names only, so a typo cannot invent a key.

#include "platform/store_backend.h"

#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace cb {

struct KeyInfo {
  std::string text;
  ValueType type;
  StoredValue missing;  ///< what a get answers before the first set
  /// Integer keys: the values the game works with, `low` to `high` (a count of coins is never
  /// negative, a level number stays inside its mode). A value outside is not used.
  int low = std::numeric_limits<int>::min();
  int high = std::numeric_limits<int>::max();
};

/// All 184 keys: the game's 155, the two rain-drop settings and the six display and graphics
/// settings, singles first, then the families in ascending n; then the 21 of the driving score and
/// the career page (state/score_keys.h).
const std::vector<KeyInfo>& saved_key_catalogue();
/// The catalogue entry for `key` (case-sensitive); nullptr for a key the game does not use.
const KeyInfo* find_key(std::string_view key);

/// Whether the game uses `value` under `key`: the key's type, inside its range for an integer,
/// finite for a float. The one test of the store's load, an import and a script's `set key`.
bool value_in_range(const KeyInfo& key, const StoredValue& value);
/// The range as messages quote it: "0 to 10" for an integer key, "a finite number" for a float.
std::string range_text(const KeyInfo& key);

namespace keys {

// --- coins and first run
inline constexpr std::string_view coins = "coins";
inline constexpr std::string_view onceOnce = "onceOnce";  ///< first-run bonus credited
inline constexpr std::string_view GetInfo = "GetInfo";    ///< driver profile panel shown on first run
inline constexpr std::string_view Steer = "Steer";        ///< 0 steering wheel, 1 touch buttons
inline constexpr std::string_view Control = "Control";    ///< 1 steering wheel, 2 touch buttons
// --- buses bought (bus 0 is always owned)
inline constexpr std::string_view car1 = "car1";
inline constexpr std::string_view car2 = "car2";
inline constexpr std::string_view car3 = "car3";
std::string car(int bus);  ///< "car" + bus, bus 1 to 3
// --- level progress: two different keys, one per mode
inline constexpr std::string_view levels = "levels";  ///< mode one
inline constexpr std::string_view Levels = "Levels";  ///< mode two
// --- audio settings (floats)
inline constexpr std::string_view Music = "Music";
inline constexpr std::string_view Sound = "Sound";
inline constexpr std::string_view Music00 = "Music00";  ///< 1.0 once "Music" has been saved
inline constexpr std::string_view Sound00 = "Sound00";  ///< 1.0 once "Sound" has been saved
// --- daily reward
inline constexpr std::string_view SavedDate = "SavedDate";  ///< string: when the next reward is due
inline constexpr std::string_view once = "once";
inline constexpr std::string_view Rewards = "Rewards";          ///< float
inline constexpr std::string_view Rewardscore = "Rewardscore";  ///< float
// --- company profile
inline constexpr std::string_view CompanyName = "CompanyName";
inline constexpr std::string_view OwnerName = "OwnerName";
inline constexpr std::string_view CompanyLogo = "CompanyLogo";
inline constexpr std::string_view AvatarLogo = "AvatarLogo";
inline constexpr std::string_view Setit = "Setit";
inline constexpr std::string_view EditProfile = "EditProfile";
// --- driver profile
inline constexpr std::string_view UserName = "UserName";
inline constexpr std::string_view CountryName = "CountryName";
inline constexpr std::string_view UserProfile = "UserProfile";
inline constexpr std::string_view CountryProfile = "CountryProfile";
inline constexpr std::string_view User_Profile = "User_Profile";
inline constexpr std::string_view UserInfo = "UserInfo";
inline constexpr std::string_view CountryNameTxt = "CountryNameTxt";
inline constexpr std::string_view CountryProfileImg = "CountryProfileImg";
inline constexpr std::string_view Dollars = "Dollars";
// --- garage: what is applied or was last bought. The key texts "color", "tyreSprite" and
// "rimSprite" also start the families below, hence the names with "Last".
inline constexpr std::string_view colorLast = "color";            ///< colour last bought
inline constexpr std::string_view tyreSpriteLast = "tyreSprite";  ///< tyre last bought
inline constexpr std::string_view rimSpriteLast = "rimSprite";    ///< rim last bought
inline constexpr std::string_view logoSprite = "logoSprite";      ///< 0-based logo last applied
inline constexpr std::string_view SetSkin = "SetSkin";
inline constexpr std::string_view SetColor = "SetColor";
// --- rain drops on the screen (the settings panel)
inline constexpr std::string_view RainDropsOff = "RainDropsOff";        ///< 1: the player switched them off
inline constexpr std::string_view RainDropQuality = "RainDropQuality";  ///< 1 to 4; 0: the effect's own (3)
// --- display and graphics (the settings' own pages); a value out of range is held to it
inline constexpr std::string_view DisplayMode = "DisplayMode";        ///< 0 windowed, 1 fullscreen, 2 borderless
inline constexpr std::string_view DisplayWidth = "DisplayWidth";      ///< pixels; 0: never saved
inline constexpr std::string_view DisplayHeight = "DisplayHeight";    ///< pixels; 0: never saved
inline constexpr std::string_view VsyncOff = "VsyncOff";              ///< 1: the player switched vsync off
inline constexpr std::string_view InterfaceScale = "InterfaceScale";  ///< 100 to 200 per cent; 0: never saved
inline constexpr std::string_view GraphicsPreset = "GraphicsPreset";  ///< 0 auto, 1 low to 4 ultra

// --- families: the prefix followed by n in decimal, without leading zeros
std::string skin(int n);        ///< n 1 to 15: paint skin bought
std::string color(int n);       ///< n 1 to 15: paint colour bought
std::string seat(int n);        ///< n 1 to 7: seat cover bought
std::string tyre(int n);        ///< n 1 to 6
std::string rim(int n);         ///< n 1 to 6
std::string logo(int n);        ///< n 1 to 5
std::string Design(int n);      ///< n 1 to 5: design decal bought
std::string D(int n);           ///< n 1 to 10: driver hired
std::string skinZ(int n);       ///< n 1 to 3 for bus 0 to 2: skin applied
std::string colorZ(int n);      ///< n 1 to 3 for bus 0 to 2: colour applied
std::string seatZ(int n);       ///< n 1 to 3 for bus 0 to 2: seat cover applied
std::string tyreSprite(int n);  ///< n 1 to 3 for bus 0 to 2: tyre applied
std::string rimSprite(int n);   ///< n 1 to 3 for bus 0 to 2: rim applied
// Upgrades, per bus 0 to 3: level 0 to 10 and the price of the next one.
std::string LvlEngine(int bus);
std::string LvlNitro(int bus);
std::string LvlHandle(int bus);
std::string LvlSpeed(int bus);
std::string priceEngine(int bus);
std::string priceNitro(int bus);
std::string priceHandle(int bus);
std::string priceSpeed(int bus);

}  // namespace keys

}  // namespace cb
