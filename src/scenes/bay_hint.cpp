/*
 * Measures the offset from the current bus to the current level's bay marker and turns it into a
 * line of text and an arrow. on_update picks both objects from MainMenu's selection, splits the
 * offset along the bus's own axes and hands the two distances to describe_into and direction.
 */
#include "scenes/bay_hint.h"

#include "menu/main_menu.h"
#include "platform/scene_refs.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "scenes/number_text.h"

#include <cmath>

namespace cb::scenes {

using scene_refs::entry;

std::string BayHint::describe(float ahead, float right) {
  std::string line;
  describe_into(ahead, right, line);
  return line;
}

void BayHint::describe_into(float ahead, float right, std::string& out) {
  const long along = std::lround(std::abs(ahead));
  const long side = std::lround(std::abs(right));
  // Rounded metres decide, so this needs both distances under half a metre.
  if (along < 1 && side < 1) {
    out = "Stop here";
    return;
  }
  // With 12.4 ahead and -3.6 right the line reads "Bus stop 12 m ahead, 4 m left".
  out = "Bus stop ";
  append_number(out, along);
  out += " m ";
  out += ahead >= 0.0f ? "ahead" : "behind";
  if (side < 1) return;
  out += ", ";
  append_number(out, side);
  out += " m ";
  out += right >= 0.0f ? "right" : "left";
}

IconKind BayHint::direction(float ahead, float right) {
  // Equal distances count as ahead or behind.
  if (std::abs(right) > std::abs(ahead)) return right >= 0.0f ? IconKind::ArrowRight : IconKind::ArrowLeft;
  return ahead >= 0.0f ? IconKind::ArrowUp : IconKind::ArrowDown;
}

void BayHint::on_update() {
  if (!label) return;
  GameObject* card = label->object().parent();
  // Level numbers start at 1, the park list at 0.
  const int level = (MainMenu::mode == 0 ? MainMenu::LevelNumber : MainMenu::LevelNumberM2) - 1;
  GameObject* bus = entry(buses, MainMenu::carNumber);
  GameObject* marker = entry(park, level);
  const bool shown = bus && marker && marker->active_in_hierarchy();
  if (card) card->set_active(shown);
  if (!shown) {
    label->text.clear();
    return;
  }
  const glm::vec3 to_bay = marker->position() - bus->position();
  // These dot products give signed metres: negative means behind or left.
  const float ahead = glm::dot(to_bay, bus->forward()), right = glm::dot(to_bay, bus->right());
  describe_into(ahead, right, label->text);
  if (arrow) arrow->kind = direction(ahead, right);
}

}  // namespace cb::scenes
