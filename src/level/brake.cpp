/*
 * Both pedal handlers go through apply, which sets drag and lights independently.
 */
#include "level/brake.h"

#include "menu/main_menu.h"
#include "platform/object.h"
#include "platform/physics.h"

namespace cb {

void brake::BrakeStart() { apply(kBrakeDrag, true); }

void brake::BrakeEnd() { apply(kFreeDrag, false); }

void brake::apply(float drag, bool lights) {
  // A negative number becomes a huge index here, so the size checks reject it too.
  const auto bus = static_cast<std::size_t>(MainMenu::carNumber);
  if (bus < Car.size() && Car[bus])
    if (auto* body = Car[bus]->get<RigidBody>()) body->drag = drag;
  if (bus < BrakeLights.size() && BrakeLights[bus]) BrakeLights[bus]->set_active(lights);
}

}  // namespace cb
