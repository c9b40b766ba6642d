/*
 * Returns process-wide state to its starting values class by class, some through a class's own
 * reset function and the rest by assigning the static field directly.
 */
#include "state/process_state.h"

#include "level/fuelbar.h"
#include "level/gameplay.h"
#include "level/tool_plaza_controller.h"
#include "menu/audio_system_set.h"
#include "menu/main_menu.h"
#include "passengers/conductor.h"
#include "passengers/player_script.h"
#include "passengers/sit_char.h"
#include "platform/route_display.h"
#include "platform/vehicle_controller.h"
#include "platform/vehicle_hooks.h"
#include "services/ads_manager.h"

namespace cb {

void reset_process_state() {
  MainMenu::reset_statics();
  Gameplay::reset_statics();
  ToolPlazaController::reset_statics();
  fuelbar::reset_statics();
  PlayerScript::reset_statics();
  SitChar::reset_statics();
  Conductor::reset_statics();
  AudioSystemSet::instance = nullptr;
  // Clears the pointer only; the facade object is not destroyed here.
  AdsManager::instance = nullptr;
  VehicleHooks::reset();
  VehicleController::mobile_control_type = 0;
  Minimap::selected_target = 0;
}

}  // namespace cb
