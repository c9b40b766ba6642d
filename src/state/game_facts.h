#pragma once
// The game's fixed numbers that several subsystems share, stated once: the scenes' build indices,
// the number of levels of each mode, the number of buses, and the drags the selected bus's rigid
// body is given. Subsystems name them in their own words (MainMenu::kModeOneScene, ...) by
// referring here.

namespace cb::facts {

// --- scene build indices ---
inline constexpr int kLoadingScene = 0;  ///< the start-up scene
inline constexpr int kMenuScene = 1;
inline constexpr int kModeOneScene = 2;
inline constexpr int kModeTwoScene = 3;

// --- levels and buses ---
inline constexpr int kModeOneLevels = 10;
inline constexpr int kModeTwoLevels = 5;
inline constexpr int kBusCount = 4;

// --- drag of the selected bus's rigid body ---
inline constexpr float kDrivingDrag = 0.01f;  ///< driving freely
inline constexpr float kRaisedDrag = 0.2f;    ///< the cabin's drag button raised it
inline constexpr float kBrakingDrag = 0.8f;   ///< the brake pedal held
inline constexpr float kHoldingDrag = 2.5f;   ///< held still: doors open at a stop, the fuel panel up

}  // namespace cb::facts
