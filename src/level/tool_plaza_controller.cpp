#include "level/tool_plaza_controller.h"

#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "state/saved_keys.h"

namespace cb {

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

void ToolPlazaController::ToolplazaCoins() {
  KeyValueStore& store = engine().store();
  const int coins = store.GetInt(keys::coins);
  if (coins < kTollPrice) {
    if (nocoins) nocoins->set_active(true);
    return;
  }
  store.SetInt(keys::coins, coins - kTollPrice);
  open_barrier();
}

void ToolPlazaController::open_barrier() {
  if (GameObject* stop = Sound.get())
    if (GameObject* barrier = stop->child(0))
      if (auto* animator = barrier->get<Animator>()) animator->set_enabled(true);
  if (auto* body = object().get<RigidBody>()) body->kinematic = false;
  if (Toolpanel) Toolpanel->set_active(false);
}

}  // namespace cb
