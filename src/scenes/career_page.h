#pragma once
// The career page of the menu: what the player has done on the routes (routes completed, distance,
// passengers, coins, time), the balance after each of the last 30 routes, the best score of every
// route against the star thresholds, and the passengers carried on each day of the past week. A
// new player sees the same page with zeros and a line saying how to start.

#include "platform/component.h"
#include "scenes/chart_kit.h"

#include <array>

namespace cb {
class GameObject;
class Text;
}  // namespace cb

namespace cb::scenes {

class CareerPage : public Behaviour {
 public:
  GameObject* main = nullptr;  ///< the menu's main panel: the page gives way when it comes back
  std::array<Text*, 5> totals{};
  Text* summary = nullptr;
  BarChart balance, scores, passengers;

  /// Reads the saved runs and fills the page; runs each time the page opens.
  void on_enabled() override;
  void on_update() override;
};

/// The page (inactive) on `canvas` and its CAREER button on the main panel `main`.
CareerPage& add_career_page(GameObject& canvas, GameObject& main);

}  // namespace cb::scenes
