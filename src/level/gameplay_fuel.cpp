// The mode-one level controller's fuel panel: opening and closing it, and the purchases.
#include "level/gameplay.h"

#include "platform/scene_refs.h"
#include "platform/engine.h"
#include "platform/object.h"

namespace cb {

namespace {

constexpr float kFuelPanelDrag = 2.5f;  // holds the bus while the panel is open
constexpr float kDrivingDrag = 0.01f;

using scene_refs::set_active;

}  // namespace

void Gameplay::FuelPanelActive() {
  set_body_drag(kFuelPanelDrag);
  set_active(Fuelpanel, true);
  set_active(DrivingCanvas, false);
}

void Gameplay::FuelPanelClose() {
  set_body_drag(kDrivingDrag);
  set_active(Fuelpanel, false);
  set_active(DrivingCanvas, true);
}

void Gameplay::Fuel100() { buy(FuelOffer::Fuel100); }

void Gameplay::Fuel300() { buy(FuelOffer::Fuel300); }

void Gameplay::Fuel500() { buy(FuelOffer::Fuel500); }

void Gameplay::AddFuel500fromvedio() { fill_up_from_video(refill_flags()); }

void Gameplay::buy(FuelOffer offer) {
  if (!buy_fuel(offer, engine().store(), refill_flags())) set_active(nocoins, true);
}

}  // namespace cb
