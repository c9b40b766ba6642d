#pragma once
// The best result on a level card of either mode: the stars and the best score of the route, on a
// strip across the foot of the card's picture, shown once the route has been completed.

#include "platform/component.h"

namespace cb {
class GameObject;
class Text;
}  // namespace cb

namespace cb::scenes {

/// Fills its strip when the menu starts; the strip stays hidden before a first completion.
class RouteBest : public Behaviour {
 public:
  int mode = 1;
  int level = 1;
  Text* stars = nullptr;
  Text* score = nullptr;
  void on_start() override;
};

/// Adds the strip, inactive, as the last child of `card`.
RouteBest& add_route_best(GameObject& card, int mode, int level);

}  // namespace cb::scenes
