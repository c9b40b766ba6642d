// The level controllers' fuel panel: opening and closing it, and the purchases.
#include "level/level_controller.h"

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/scene_refs.h"
#include "state/game_facts.h"

namespace cb {

namespace {

constexpr float kFuelPanelDrag = facts::kHoldingDrag;  // holds the bus while the panel is open
constexpr float kDrivingDrag = facts::kDrivingDrag;

using scene_refs::set_active;

}  // namespace

void LevelController::FuelPanelActive() {
  set_body_drag(kFuelPanelDrag);
  set_active(Fuelpanel, true);
  set_active(DrivingCanvas, false);
}

void LevelController::FuelPanelClose() {
  // Closing the panel at the stop or the finish leaves the bus parked there.
  if (!bus_held()) set_body_drag(kDrivingDrag);
  set_active(Fuelpanel, false);
  set_active(DrivingCanvas, true);
}

void LevelController::Fuel100() { buy(FuelOffer::Fuel100); }

void LevelController::Fuel300() { buy(FuelOffer::Fuel300); }

void LevelController::Fuel500() { buy(FuelOffer::Fuel500); }

void LevelController::AddFuel500fromvedio() { fill_up_from_video(statics_.refill); }

void LevelController::buy(FuelOffer offer) {
  if (!buy_fuel(offer, engine().store(), statics_.refill)) set_active(nocoins, true);
}

}  // namespace cb
