#pragma once
// What the menu's level cards say about each route: its number, name, look (the picture on the
// card) and length. Mode one's lengths come from the level layouts; mode two has none yet.

#include "platform/component.h"
#include "platform/ui_looks.h"

#include <string>
#include <string_view>
#include <vector>

namespace cb {
class GameObject;
}

namespace cb::scenes {

struct LevelLayouts;

struct RouteCard {
  int number = 0;
  std::string name;
  PictureKind look = PictureKind::OldTown;
  float length = 0.0f;  ///< metres; 0 when not known
  int variant = 0;      ///< of the picture: no two cards of either mode share one
};

/// Mode one's ten cards; `layouts` (may be null) gives the lengths.
std::vector<RouteCard> mode_one_cards(const LevelLayouts* layouts);
/// Mode two's five cards.
std::vector<RouteCard> mode_two_cards();

/// A route length as a player reads it: "850 m" under a kilometre, else "2.4 km".
std::string length_label(float metres);

/// Sits on a level list: when the menu starts, ticks the cards of the routes already driven (a
/// route is done once the saved count of open levels is past it).
class RouteTicks : public Behaviour {
 public:
  std::vector<GameObject*> ticks;  ///< each card's tick, in level order
  std::string key;                 ///< the saved count of open levels of the list's mode
  void on_start() override;
};

}  // namespace cb::scenes
