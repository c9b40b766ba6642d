#include "level/tool_plaza_controller.h"

#include "level/running_level.h"
#include "menu/main_menu.h"
#include "platform/scene_refs.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "state/coins.h"

#include <string>

namespace cb {

namespace {

using scene_refs::set_active;

void set_collider(GameObject* volume, bool enabled) {
  if (volume)
    if (auto* collider = volume->get<BoxCollider>()) collider->set_enabled(enabled);
}

}  // namespace

void ToolPlazaController::reset_statics() {
  Instance = nullptr;
  ToolAd = FuelAd = justfuel = false;
}

void ToolPlazaController::on_created() { Instance = this; }

void ToolPlazaController::on_start() {
  ToolAd = false;
  FuelAd = false;
  justfuel = false;
}

void ToolPlazaController::on_destroyed() {
  if (Instance == this) Instance = nullptr;
}

void ToolPlazaController::on_update() {
  // Both rewards of one frame are applied, the toll first. Clearing showAd keeps the menu from
  // crediting the same video again with its own coin reward.
  if (ToolAd) {
    open_barrier();
    ToolAd = false;
    MainMenu::showAd = false;
  }
  if (FuelAd) {
    running_level::AddFuel500fromvedio();
    FuelAd = false;
    justfuel = false;
    MainMenu::showAd = false;
  }
}

void ToolPlazaController::on_trigger_enter(BoxCollider& other) {
  GameObject& volume = other.object();
  const std::string tag = volume.tag();
  // A bus of several colliders can report one stop twice in a physics step; the stop switched
  // its collider off at the first report.
  if (tag == "ToolStop" && other.enabled()) hold_at(volume);
  if (tag == "FuelStop") {
    Sound = ObjectHandle(&volume);
    set_active(FuelBtn, true);
  }
  if (tag == "TrafficTollLane") set_collider(volume.child(0), true);
}

void ToolPlazaController::on_trigger_exit(BoxCollider& other) {
  GameObject& volume = other.object();
  const std::string tag = volume.tag();
  if (tag == "ToolStop") set_collider(&volume, true);
  if (tag == "FuelStop") {
    set_active(FuelBtn, false);
    set_collider(&volume, true);
  }
  if (tag == "TrafficTollLane") set_collider(volume.child(0), false);
}

void ToolPlazaController::hold_at(GameObject& stop) {
  Sound = ObjectHandle(&stop);
  due_ = true;
  if (auto* body = object().get<RigidBody>()) body->kinematic = true;
  set_active(Toolpanel, true);
  set_collider(&stop, false);
}

void ToolPlazaController::ToolplazaCoins() {
  if (!debit_coins(engine().store(), kTollPrice)) {
    set_active(nocoins, true);
    return;
  }
  open_barrier();
}

// Without a stop entered yet there is no barrier to open; the bus is released all the same so a
// payment or reward never leaves it held.
void ToolPlazaController::open_barrier() {
  if (GameObject* stop = Sound.get())
    if (GameObject* barrier = stop->child(0))
      if (auto* animator = barrier->get<Animator>()) animator->set_enabled(true);
  if (auto* body = object().get<RigidBody>()) body->kinematic = false;
  set_active(Toolpanel, false);
  due_ = false;
}

}  // namespace cb
