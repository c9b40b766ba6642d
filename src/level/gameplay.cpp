#include "level/gameplay.h"

#include "level/game_vehicle_hooks.h"
#include "menu/main_menu.h"
#include "passengers/player_script.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/graphics_detail.h"
#include "platform/render.h"
#include "platform/scene_refs.h"
#include "platform/ui.h"
#include "services/ads_manager.h"
#include "state/game_facts.h"

#include <limits>

namespace cb {

namespace {

// What the device's memory buys besides the quality level (quality_for_memory): the camera's
// far clip and whether the ambient traffic stays. Memory of exactly 2500, 3500 or 4500 MB falls
// between the rows on purpose and keeps the scene as authored.
struct ViewTier {
  int min_mb;
  int max_mb;
  float far_clip;
  const char* label;
  bool traffic;
};
constexpr ViewTier kViewTiers[] = {
    {6501, std::numeric_limits<int>::max(), 500.0f, "500", true},
    {4501, 6500, 400.0f, "400", true},
    {3501, 4499, 150.0f, "150", true},
    {2501, 3499, 120.0f, "120", false},
    {std::numeric_limits<int>::min(), 2499, 100.0f, "100", false},
};

using scene_refs::set_active;

void toggle(GameObject* o) {
  if (o) o->set_active(!o->active_in_hierarchy());
}

AdsManager* ads() { return AdsManager::instance; }

}  // namespace

Gameplay::Gameplay() : LevelController({&Speed_2X, &EngineSoundOn, refill_flags()}) {}

void Gameplay::reset_statics() {
  Instance = nullptr;
  Speed_2X = 0;
  EngineSoundOn = false;
  full = half = quarter = levels = false;
}

int& Gameplay::level_number() const { return MainMenu::LevelNumber; }

StopController* Gameplay::stop_controller() const { return PlayerScript::Instance; }

// --- lifecycle ---

void Gameplay::on_created() {
  Instance = this;
  install_vehicle_hooks();
}

void Gameplay::on_start() {
  apply_view_tier();

  cb::Engine& e = engine();
  e.time().time_scale = 1.0;
  MainMenu::mode = 0;
  Speed_2X = 0;
  e.time().target_frame_rate = 0;
  Panel_Open = 0;
  full = half = quarter = levels = false;

  set_active(selected_bus(), true);
  set_active(for_bus(Map_canves), true);
  place_bus(Level, MainMenu::LevelNumber);

  if (ads()) ads()->hideTopRightBanner();
}

void Gameplay::on_destroyed() {
  if (Instance == this) Instance = nullptr;
}

void Gameplay::apply_view_tier() {
  const int mb = engine().device().memory_mb();
  for (const ViewTier& tier : kViewTiers) {
    if (mb < tier.min_mb || mb > tier.max_mb) continue;
    if (const int quality = quality_for_memory(mb); quality >= 0) engine().quality().set_level(quality, true);
    if (DrivingCamera) DrivingCamera->far_clip = tier.far_clip;
    if (memoryfar) memoryfar->text = tier.label;
    if (!tier.traffic) set_active(TRAFFIC, false);
    return;
  }
}

// The mode-two variant of the next-level button. No controller registers the sequences it asks
// for, so it raises the mode-two level number (while below 10) and loads nothing.
void Gameplay::NextM2() {
  if (MainMenu::LevelNumberM2 < 10) {
    ++MainMenu::LevelNumberM2;
    set_active(selected_bus(), true);
    start_routine("LoadingADPanelCallNextM2");
  } else {
    start_routine("LoadingADPanelCallM2");
  }
  if (ads()) {
    ads()->hideTopRightBanner();
    ads()->hideBottomLeftBanner();
  }
  engine().audio().listener_volume = 1.0f;
  set_music(true);
}

void Gameplay::Mirror() { toggle(for_bus(Rear_cam)); }

void Gameplay::dragUp() { set_body_drag(facts::kRaisedDrag); }

void Gameplay::dragdown() { set_body_drag(facts::kDrivingDrag); }

}  // namespace cb
