/*
 * Each frame, colours the engine icon and fuel gauge, matches the mirror frame to the current
 * bus's mirror, then feeds the dial and gear letter from that bus's VehicleController.
 * MainMenu::carNumber picks both the bus and its mirror, so the two lists share one index. The bus
 * lookup comes last because its early return must not stop the updates that need no bus.
 */
#include "scenes/hud_gauges.h"

#include "level/fuelbar.h"
#include "menu/main_menu.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/scene_refs.h"
#include "platform/ui.h"
#include "platform/vehicle_controller.h"

#include <cmath>
#include <string>

namespace cb::scenes {

namespace {
// Slower than this backwards is standing still, not reversing.
constexpr float kReversing = -0.3f;  // m/s
}  // namespace

glm::vec4 HudGauges::fuel_colour(float fill, double t) {
  if (fill < 0.1f) {
    // Lit for 0.5 s of each 0.8 s: t = 1.4 leaves 0.6, so the colour is dimmed to 0.3 alpha.
    const bool lit = std::fmod(t, 0.8) < 0.5;
    return lit ? kFuelEmpty : glm::vec4(kFuelEmpty.r, kFuelEmpty.g, kFuelEmpty.b, 0.3f);
  }
  return fill < 0.25f ? kFuelLow : kFuelFull;
}

void HudGauges::on_update() {
  if (engine_icon && engine_on) engine_icon->color = *engine_on ? glm::vec4(1.0f) : kFuelLow;
  if (fuel) {
    const float fill = tank && tank->maxhealth > 0.0f ? fuelbar::health / tank->maxhealth : fuel->fill_amount;
    fuel->color = fuel_colour(fill, engine().time().unscaled_time);
  }
  if (mirror_frame) {
    const GameObject* mirror = scene_refs::entry(mirrors, MainMenu::carNumber);
    const bool on = mirror && mirror->active_in_hierarchy();
    if (on != mirror_frame->active_self()) mirror_frame->set_active(on);
  }
  GameObject* bus = scene_refs::entry(buses, MainMenu::carNumber);
  const VehicleController* drive = bus ? bus->get<VehicleController>() : nullptr;
  if (!drive) return;
  if (dial) {
    dial->value = drive->speed_kmh();
    dial->max = drive->max_speed > 0.0f ? drive->max_speed : 1.0f;
  }
  if (!gear) return;
  if (drive->forward_speed() < kReversing) gear->text = std::string("R");
  else gear->text.clear();
}

}  // namespace cb::scenes
