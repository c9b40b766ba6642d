#include "state/process_state.h"

#include "level/gameplay.h"
#include "level/tool_plaza_controller.h"
#include "menu/audio_system_set.h"
#include "menu/main_menu.h"
#include "services/ads_manager.h"

namespace cb {

void reset_process_state() {
  MainMenu::reset_statics();
  Gameplay::reset_statics();
  ToolPlazaController::reset_statics();
  AudioSystemSet::instance = nullptr;
  AdsManager::instance = nullptr;
}

}  // namespace cb
