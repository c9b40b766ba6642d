#pragma once
// The level's panels as cards: a dialog card over a dimmed screen with its title, facts with
// captions beside them, the main action as the accent button and the others outlined, plus the
// live readouts some facts need (the coin balance, the bus's speed).

#include "scenes/ui_kit.h"

#include <string>

namespace cb {
class LevelController;
class GameObject;
class Text;
}  // namespace cb

namespace cb::scenes {

/// A dialog card named `name`, `size` pixels, centred on `parent`, with its title; the object the
/// game shows and hides. `title` is a child named "Title".
GameObject& dialog_card(GameObject& parent, std::string name, glm::vec2 size, std::string title, bool active = false);

/// A fact row `row` (0 first) under the card's title: a caption on the left half, and the value
/// text named `value_name` on the right half. Returns the value.
Text& fact_row(GameObject& card, int row, std::string caption, std::string value_name, std::string value, int size = 28);

/// Where the card's button rows sit, counted from its bottom (0 the lowest).
UiPlace button_row(int row, float x = 0.0f, glm::vec2 size = {240.0f, 60.0f});

/// Keeps `text` showing the coin balance.
class CoinsReadout : public Behaviour {
 public:
  Text* text = nullptr;
  void on_update() override;
};

/// Keeps `text` showing the speed of the bus the player drives, in km/h.
class SpeedReadout : public Behaviour {
 public:
  const LevelController* game = nullptr;
  Text* text = nullptr;
  void on_update() override;
};

}  // namespace cb::scenes
