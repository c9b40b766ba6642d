/*
 * Lays out cards by fixed pixel bands, fact rows counted down from the top edge and button rows up
 * from the bottom, so a card's height must leave room for both. The two readouts rewrite their
 * label on every update from the coin store or the selected bus.
 */
#include "scenes/panel_kit.h"

#include "level/level_controller.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/vehicle_controller.h"
#include "state/saved_keys.h"

#include <cmath>

namespace cb::scenes {

namespace {
constexpr glm::vec4 kCardColour{0.11f, 0.13f, 0.18f, 0.97f};
constexpr glm::vec4 kCaption{0.78f, 0.80f, 0.86f, 1.0f};
constexpr float kTitleBand = 84.0f;  // the title's share of the card's top
constexpr float kRow = 44.0f;
}  // namespace

GameObject& dialog_card(GameObject& parent, std::string name, glm::vec2 size, std::string title, bool active) {
  GameObject& card = ui_panel(parent, std::move(name), box({0.5f, 0.5f}, size), kCardColour, active);
  with_look(card, LookKind::Dialog);
  // Clear of a close button in the top-right corner.
  ui_text(card, "Title", std::move(title), UiPlace{{0.0f, 1.0f}, {1.0f, 1.0f}, {80.0f, -76.0f}, {-80.0f, -24.0f}}, 36);
  return card;
}

Text& fact_row(GameObject& card, int row, std::string caption, std::string value_name, std::string value, int size) {
  // Row 0 starts 84 pixels below the card's top, row 1 at 128 and row 2 at 172.
  const float top = -kTitleBand - kRow * static_cast<float>(row);
  Text& c = ui_text(card, value_name + "Caption", std::move(caption),
                    UiPlace{{0.0f, 1.0f}, {0.5f, 1.0f}, {32.0f, top - kRow + 4.0f}, {-8.0f, top - 4.0f}}, 20);
  c.color = kCaption;
  return ui_text(card, std::move(value_name), std::move(value),
                 UiPlace{{0.5f, 1.0f}, {1.0f, 1.0f}, {8.0f, top - kRow + 2.0f}, {-32.0f, top - 2.0f}}, size);
}

UiPlace button_row(int row, float x, glm::vec2 size) {
  // Half the height is added because the box is placed by its centre, which keeps the bottom edge
  // at 24 pixels for any height in row 0. A 60-pixel button in row 1 is centred at 24 + 30 + 72 =
  // 126.
  return box({0.5f, 0.0f}, size, {x, 24.0f + size.y / 2.0f + 72.0f * static_cast<float>(row)});
}

void CoinsReadout::on_update() {
  if (text) text->text = std::to_string(engine().store().GetInt(keys::coins));
}

void SpeedReadout::on_update() {
  if (!text || !game) return;
  const GameObject* bus = game->selected_bus();
  const VehicleController* v = bus ? bus->get<VehicleController>() : nullptr;
  // With no bus or no controller the label reads "0 km/h".
  text->text = std::to_string(v ? std::lround(v->speed_kmh()) : 0L) + " km/h";
}

}  // namespace cb::scenes
