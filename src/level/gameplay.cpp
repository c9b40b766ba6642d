#include "level/gameplay.h"

#include "level/game_vehicle_hooks.h"
#include "level/tool_plaza_controller.h"
#include "menu/audio_system_set.h"
#include "menu/main_menu.h"
#include "passengers/player_script.h"
#include "platform/scene_refs.h"
#include "platform/animator.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "services/ads_manager.h"
#include "state/saved_keys.h"

#include <limits>
#include <string>

namespace cb {

namespace {

// What the device's memory buys: the quality level, the camera's far clip and whether the ambient
// traffic stays. Memory of exactly 2500, 3500 or 4500 MB falls between the rows on purpose and
// keeps the scene as authored.
struct ViewTier {
  int min_mb;
  int max_mb;
  int quality;
  float far_clip;
  const char* label;
  bool traffic;
};
constexpr ViewTier kViewTiers[] = {
    {6501, std::numeric_limits<int>::max(), 3, 500.0f, "500", true},
    {4501, 6500, 3, 400.0f, "400", true},
    {3501, 4499, 2, 150.0f, "150", true},
    {2501, 3499, 1, 120.0f, "120", false},
    {std::numeric_limits<int>::min(), 2499, 0, 100.0f, "100", false},
};

using scene_refs::set_active;

// A toggle reads whether the object shows now and sets the opposite.
void toggle(GameObject* o) {
  if (o) o->set_active(!o->active_in_hierarchy());
}

AdsManager* ads() { return AdsManager::instance; }

}  // namespace

Gameplay::Gameplay() {
  register_routine("LoadingADPanelCall", &Gameplay::LoadingADPanelCall);
  register_routine("LoadingADPanelCallNext", &Gameplay::LoadingADPanelCallNext);
}

void Gameplay::reset_statics() {
  Instance = nullptr;
  Speed_2X = 0;
  EngineSoundOn = false;
  full = half = quarter = levels = false;
}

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

  GameObject* bus = selected_bus();
  set_active(bus, true);
  set_active(for_bus(Map_canves), true);

  const auto level = static_cast<std::size_t>(MainMenu::LevelNumber - 1);
  if (bus && level < position.size() && position[level]) {
    bus->set_position(position[level]->position());
    bus->set_rotation(position[level]->rotation());
  }
  if (level < Level.size()) set_active(Level[level], true);

  if (ads()) ads()->hideTopRightBanner();
}

void Gameplay::on_update() {
  if (Coins) Coins->text = std::to_string(engine().store().GetInt(keys::coins));
}

void Gameplay::on_destroyed() {
  if (Instance == this) Instance = nullptr;
}

void Gameplay::apply_view_tier() {
  const int mb = engine().device().memory_mb();
  for (const ViewTier& tier : kViewTiers) {
    if (mb < tier.min_mb || mb > tier.max_mb) continue;
    engine().quality().set_level(tier.quality, true);
    if (DrivingCamera) DrivingCamera->far_clip = tier.far_clip;
    if (memoryfar) memoryfar->text = tier.label;
    if (!tier.traffic) set_active(TRAFFIC, false);
    return;
  }
}

// --- screen buttons ---

void Gameplay::Pause() {
  play_click();
  engine().audio().listener_volume = 0.0f;
  set_body_kinematic(true);
  set_active(PausePanel, true);
  set_active(DrivingCanvas, false);
}

void Gameplay::Resume() {
  Animator* animator = PausePanel ? PausePanel->get<Animator>() : nullptr;
  if (animator) animator->set_enabled(false);
  play_click();
  set_body_kinematic(false);
  engine().time().time_scale = 1.0;
  engine().audio().listener_volume = 1.0f;
  set_active(PausePanel, false);
  set_active(DrivingCanvas, true);
  if (animator) animator->set_enabled(true);
  if (ads()) {
    ads()->hideTopRightBanner();
    ads()->hideBottomLeftBanner();
  }
}

void Gameplay::Restart() {
  play_click();
  engine().load_scene(kLevelScene);
  engine().audio().listener_volume = 1.0f;
  set_music(true);
  if (ads()) {
    ads()->hideTopRightBanner();
    ads()->hideBottomLeftBanner();
  }
}

void Gameplay::home() {
  start_routine("LoadingADPanelCall");
  if (ads()) ads()->hideBottomLeftBanner();
}

void Gameplay::Next() {
  if (MainMenu::LevelNumber < kLastLevel) {
    ++MainMenu::LevelNumber;
    set_active(selected_bus(), true);
    start_routine("LoadingADPanelCallNext");
    if (ads()) ads()->hideTopRightBanner();
  } else {
    start_routine("LoadingADPanelCall");
  }
  if (ads()) ads()->hideBottomLeftBanner();
  engine().audio().listener_volume = 1.0f;
  set_music(true);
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

void Gameplay::Levels() {
  play_click();
  levels = true;
  engine().load_scene(kMenuScene);
}

void Gameplay::ShowRewarded() {
  if (ads()) ads()->ShowRewardedVideoAd();
}

void Gameplay::ShowRewarded1() {
  ToolPlazaController::justfuel = true;
  if (ads()) ads()->ShowRewardedVideoAd();
}

void Gameplay::Plazacoins() {
  if (ToolPlazaController::Instance) ToolPlazaController::Instance->ToolplazaCoins();
}

void Gameplay::Open_URL(std::string_view link) { engine().urls().open(link); }

// --- end of the level ---

void Gameplay::LevelComplete() {
  set_active(CompletePanel, true);
  set_music(false);
  set_active(DrivingCanvas, false);
}

void Gameplay::LevelFail() {
  set_active(FailPanel, true);
  set_active(selected_bus(), false);
  set_music(false);
  set_active(DrivingCanvas, false);
}

// --- cabin buttons ---

void Gameplay::BusDoorButton() {
  if (PlayerScript::Instance) PlayerScript::Instance->doorOpen();
  if (BusDoorsound) BusDoorsound->play();
  set_active(for_bus(StandingConductor), false);
  set_active(for_bus(Conductor), true);
  set_active(for_bus(SitCharacter), true);
}

void Gameplay::AC() { toggle(for_bus(Ac)); }

void Gameplay::Wiper() {
  GameObject* on = for_bus(Wiper_on);
  const bool moving = on && on->active_in_hierarchy();
  set_active(on, !moving);
  set_active(for_bus(Wiper_off), moving);
  set_active(for_bus(Wiper_off1), moving);
}

void Gameplay::Mirror() { toggle(for_bus(Rear_cam)); }

void Gameplay::Engine() {
  EngineSoundOn = true;
  set_body_drag(0.01f);
  set_body_kinematic(false);
}

void Gameplay::dragUp() { set_body_drag(0.2f); }

void Gameplay::dragdown() { set_body_drag(0.01f); }

void Gameplay::Speed1X() { Speed_2X = 0; }

void Gameplay::Speed2X() { Speed_2X = 1; }

void Gameplay::SPED() {
  set_active(SPEED_BOOST, Panel_Open == 0);
  Panel_Open = Panel_Open == 0 ? 1 : 0;
}

// --- loading-advert sequences (real time: they run on at time scale 0) ---

Routine Gameplay::LoadingADPanelCall() { return loading_panel_then(kMenuScene); }

Routine Gameplay::LoadingADPanelCallNext() { return loading_panel_then(kLevelScene); }

Routine Gameplay::loading_panel_then(int build_index) {
  set_active(LoadingADPanel, true);
  co_await wait_real{0.2};
  if (ads()) ads()->showInterstitial();
  co_await wait_real{1.0};
  engine().load_scene(build_index);
}

// --- helpers ---

GameObject* Gameplay::for_bus(const std::vector<GameObject*>& list) const {
  const auto bus = static_cast<std::size_t>(MainMenu::carNumber);
  return bus < list.size() ? list[bus] : nullptr;
}

GameObject* Gameplay::selected_bus() const { return for_bus(Bus); }

RigidBody* Gameplay::selected_body() const {
  GameObject* bus = selected_bus();
  return bus ? bus->get<RigidBody>() : nullptr;
}

void Gameplay::set_body_drag(float drag) {
  if (RigidBody* body = selected_body()) body->drag = drag;
}

void Gameplay::set_body_kinematic(bool kinematic) {
  if (RigidBody* body = selected_body()) body->kinematic = kinematic;
}

void Gameplay::play_click() {
  if (auto* click = object().get<SoundSource>()) click->play();
}

void Gameplay::set_music(bool on) {
  if (AudioSystemSet::instance && AudioSystemSet::instance->MusicClip)
    AudioSystemSet::instance->MusicClip->set_enabled(on);
}

}  // namespace cb
