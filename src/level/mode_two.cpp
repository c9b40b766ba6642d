/*
 * Runs a mode-two level from creation to teardown. Creation publishes the instance and corrects
 * the level number; the start then sets the quality, marks mode two as running and places the bus.
 * On level three the start also hides the driving controls and launches a timed routine that
 * brings them back. That routine and the skip button share two flags, which decide whether a skip
 * ends the opening or goes on to the stop controller.
 */
#include "level/mode_two.h"

#include "level/game_vehicle_hooks.h"
#include "menu/main_menu.h"
#include "passengers/player_script_mode2.h"
#include "platform/engine.h"
#include "platform/graphics_detail.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/scene_refs.h"
#include "services/ads_manager.h"

#include <algorithm>
#include <limits>
#include <string>

namespace cb {

namespace {

constexpr double kOpeningView = 18.0;   // real seconds of the level-three opening view
constexpr double kOpeningNotice = 2.0;  // real seconds of the road-block notice after it

using scene_refs::entry;
using scene_refs::set_active;

AdsManager* ads() { return AdsManager::instance; }

}  // namespace

Mode_Two::Mode_Two() : LevelController({&Speed_2X, &EngineSoundOn, refill_flags()}) {
  // The name must match the string that on_start passes to start_routine.
  register_routine("startcamanimation3", &Mode_Two::startcamanimation3);
}

void Mode_Two::reset_statics() {
  Instance = nullptr;
  Speed_2X = 0;
  EngineSoundOn = false;
  full = half = quarter = levelsM2 = false;
}

int& Mode_Two::level_number() const { return MainMenu::LevelNumberM2; }

StopController* Mode_Two::stop_controller() const { return PlayerScriptMode2::Instance; }

void Mode_Two::keep_level_in_range() {
  const int wanted = MainMenu::LevelNumberM2;
  // With five levels, 6 becomes 5 and 0 becomes 1, so the number less one is a valid index into
  // the per-level lists.
  const int kept = std::clamp(wanted, 1, kLastLevel);
  if (kept == wanted) return;
  debug_log("Mode_Two: level " + std::to_string(wanted) + " does not exist; level " + std::to_string(kept) +
            " starts instead");
  MainMenu::LevelNumberM2 = kept;
}

// --- lifecycle ---

void Mode_Two::on_created() {
  Instance = this;
  install_vehicle_hooks();
  // The stop controller reads the level number when it starts; it must be a real level by then.
  keep_level_in_range();
}

void Mode_Two::on_start() {
  apply_quality();

  cb::Engine& e = engine();
  e.time().time_scale = 1.0;
  MainMenu::mode = 1;
  full = half = quarter = levelsM2 = false;
  e.time().target_frame_rate = 0;
  Panel_Open = 0;

  place_bus(LevelM2, MainMenu::LevelNumberM2);

  if (MainMenu::LevelNumberM2 == kOpeningLevel) {
    debug_log("MainMenu.LevelNumberM2");
    if (PlayerScriptMode2* stop = PlayerScriptMode2::Instance) {
      set_active(entry(stop->m2startcaml, 2), true);
      set_active(stop->ControlerButtons, false);
    }
    start_routine("startcamanimation3");
  }

  if (ads()) ads()->hideTopRightBanner();
}

void Mode_Two::on_destroyed() {
  // Another controller may already have taken Instance; only the current holder clears it.
  if (Instance == this) Instance = nullptr;
}

// A negative answer from quality_for_memory leaves the quality level as it was.
void Mode_Two::apply_quality() {
  // The menu's quality table, row for row: no far clip, label or traffic here.
  if (const int level = quality_for_memory(engine().device().memory_mb()); level >= 0)
    engine().quality().set_level(level, false);
}

void Mode_Two::SkipSequence() {
  if (opening_playing()) {
    // Raised before the wait is hurried, so opening_playing() is false at once and a second press
    // goes to the stop controller instead of cutting the notice short.
    opening_skipped_ = true;
    engine().scheduler().hurry_owner(this);
    return;
  }
  if (PlayerScriptMode2* stop = PlayerScriptMode2::Instance) stop->SkipSequence();
}

Routine Mode_Two::startcamanimation3() {
  debug_log("wait");
  opening_ = true;
  opening_skipped_ = false;
  co_await wait_real{kOpeningView};
  opening_ = false;
  // Instance is read afresh after each wait, because it can change or become null while the
  // routine is suspended.
  if (PlayerScriptMode2* stop = PlayerScriptMode2::Instance) {
    set_active(stop->ControlerButtons, true);
    set_active(entry(stop->m2startcaml, 2), false);
    set_active(stop->Animals_sounds, false);
    set_active(entry(stop->roadblock_noti, 1), true);
  }
  co_await wait_real{kOpeningNotice};
  if (PlayerScriptMode2* stop = PlayerScriptMode2::Instance) set_active(entry(stop->roadblock_noti, 1), false);
}

}  // namespace cb
