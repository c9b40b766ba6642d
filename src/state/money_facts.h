#pragma once
// The level's money, stated once: what a toll booth charges, what the finish pays and what each
// fuel offer costs. The controllers that charge or pay, the labels that show the amounts and the
// autoplay driver that decides what it can afford all read them here.

namespace cb::money {

inline constexpr int kTollPrice = 500;      ///< coins, paid at a toll booth
inline constexpr int kFinishReward = 5000;  ///< coins, paid when a route is finished

// --- the fuel stop's offers, in coins
inline constexpr int kFuel100Price = 100;  ///< "+25 fuel"
inline constexpr int kFuel300Price = 300;  ///< "+50 fuel"
inline constexpr int kFuel500Price = 500;  ///< a full tank

}  // namespace cb::money
