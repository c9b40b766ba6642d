/*
 * Runs the screens, cabin buttons and scene changes that both modes share; the differences come in
 * through virtual methods and the pointers in `statics_`. Buttons look up the selected bus's parts
 * at the moment of the press. The bus is stopped and released through its body's kinematic flag
 * and drag, and Resume and Engine check for a remaining hold before they let it go. Scenes load
 * either at once or at the end of loading_panel_then, which runs as a routine started by name.
 */
#include "level/level_controller.h"

#include "level/tool_plaza_controller.h"
#include "menu/audio_system_set.h"
#include "menu/main_menu.h"
#include "passengers/stop_controller.h"
#include "platform/animator.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/scene_refs.h"
#include "platform/ui.h"
#include "services/ads_manager.h"
#include "state/game_facts.h"
#include "state/saved_keys.h"

#include <string>

namespace cb {

namespace {

using scene_refs::set_active;

// A toggle reads whether the object shows now and sets the opposite.
void toggle(GameObject* o) {
  // An object under a hidden parent counts as not showing, so the toggle then asks for it to be
  // on.
  if (o) o->set_active(!o->active_in_hierarchy());
}

AdsManager* ads() { return AdsManager::instance; }

}  // namespace

// The strings must match those passed to start_routine in home and Next, which find the sequences
// by name.
LevelController::LevelController(LevelStatics statics) : statics_(statics) {
  register_routine("LoadingADPanelCall", &LevelController::LoadingADPanelCall);
  register_routine("LoadingADPanelCallNext", &LevelController::LoadingADPanelCallNext);
}

void LevelController::on_update() {
  // Read from the store again on each update, so a purchase shows without anyone having to notify
  // this label.
  if (Coins) Coins->text = std::to_string(engine().store().GetInt(keys::coins));
}

// Level 3 uses index 2. Level 0 gives -1, which becomes a huge unsigned index and fails both range
// checks: the bus is shown, but stays where it is and no root is activated.
void LevelController::place_bus(const std::vector<GameObject*>& roots, int level) {
  GameObject* bus = selected_bus();
  set_active(bus, true);
  const auto index = static_cast<std::size_t>(level - 1);
  if (bus && index < position.size() && position[index]) {
    bus->set_position(position[index]->position());
    bus->set_rotation(position[index]->rotation());
  }
  if (index < roots.size()) set_active(roots[index], true);
}

// --- screen buttons ---

void LevelController::Pause() {
  play_click();
  engine().audio().listener_volume = 0.0f;
  // The time scale is left alone here, so the body itself has to be frozen to stop the bus.
  set_body_kinematic(true);
  set_active(PausePanel, true);
  set_active(DrivingCanvas, false);
}

void LevelController::Resume() {
  // The animator is off while the panel closes and goes back on only after the panel is hidden,
  // ready for the next pause.
  Animator* animator = PausePanel ? PausePanel->get<Animator>() : nullptr;
  if (animator) animator->set_enabled(false);
  play_click();
  // A toll booth holds the bus by freezing it too: resuming must not wave it through.
  set_body_kinematic(toll_due());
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

// The level number is left unchanged, so the reloaded scene starts the same level.
void LevelController::Restart() {
  play_click();
  engine().load_scene(level_scene());
  engine().audio().listener_volume = 1.0f;
  set_music(true);
  if (ads()) {
    ads()->hideTopRightBanner();
    ads()->hideBottomLeftBanner();
  }
}

void LevelController::home() {
  start_routine("LoadingADPanelCall");
  if (ads()) ads()->hideBottomLeftBanner();
}

void LevelController::Next() {
  // A reference to the mode's own number, so the increment outlives the scene load. With five
  // levels, 4 becomes 5 and the level scene reloads; at 5 the number stays and the menu loads.
  int& number = level_number();
  if (number < last_level()) {
    ++number;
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

void LevelController::Levels() {
  play_click();
  // Raised before the load so that the menu finds it set when it opens.
  raise_levels_flag();
  engine().load_scene(kMenuScene);
}

void LevelController::ShowRewarded() {
  if (ads()) ads()->ShowRewardedVideoAd();
}

void LevelController::ShowRewarded1() {
  // Set before the video is requested, so the flag is already up when a reward arrives.
  ToolPlazaController::justfuel = true;
  if (ads()) ads()->ShowRewardedVideoAd();
}

void LevelController::Plazacoins() {
  if (ToolPlazaController::Instance) ToolPlazaController::Instance->ToolplazaCoins();
}

void LevelController::Open_URL(std::string_view link) { engine().urls().open(link); }

// --- end of the level ---

void LevelController::LevelComplete() {
  set_active(CompletePanel, true);
  set_music(false);
  set_active(DrivingCanvas, false);
}

void LevelController::LevelFail() {
  set_active(FailPanel, true);
  // Unlike LevelComplete, this hides the bus too; Next shows it again before moving on.
  set_active(selected_bus(), false);
  set_music(false);
  set_active(DrivingCanvas, false);
}

// --- cabin buttons ---

void LevelController::BusDoorButton() {
  if (StopController* stop = stop_controller()) stop->doorOpen();
  if (BusDoorsound) BusDoorsound->play();
  set_active(for_bus(StandingConductor), false);
  set_active(for_bus(Conductor), true);
  set_active(for_bus(SitCharacter), true);
}

void LevelController::AC() { toggle(for_bus(Ac)); }

void LevelController::Wiper() {
  GameObject* on = for_bus(Wiper_on);
  // Read once before any switching, because the next line changes the very state that the two
  // resting parts depend on.
  const bool moving = on && on->active_in_hierarchy();
  set_active(on, !moving);
  set_active(for_bus(Wiper_off), moving);
  set_active(for_bus(Wiper_off1), moving);
}

void LevelController::Engine() {
  // Raised ahead of the hold check, so the engine is heard even when the bus has to stay put.
  if (statics_.EngineSoundOn) *statics_.EngineSoundOn = true;
  // The engine starts, but a bus held at the stop (boarding), the finish or a toll booth stays.
  if (bus_held()) return;
  // Both holds must go: the drag that the fuel panel raises and the kinematic freeze that Pause
  // sets.
  set_body_drag(facts::kDrivingDrag);
  set_body_kinematic(false);
}

void LevelController::Speed1X() {
  if (statics_.Speed_2X) *statics_.Speed_2X = 0;
}

void LevelController::Speed2X() {
  if (statics_.Speed_2X) *statics_.Speed_2X = 1;
}

void LevelController::SPED() {
  // Uses the old value, so it must come before the flip: 0 shows the panel and becomes 1, 1 hides
  // it and becomes 0.
  set_active(SPEED_BOOST, Panel_Open == 0);
  Panel_Open = Panel_Open == 0 ? 1 : 0;
}

// --- loading-advert sequences (real time: they run on at time scale 0) ---

Routine LevelController::LoadingADPanelCall() { return loading_panel_then(kMenuScene); }

Routine LevelController::LoadingADPanelCallNext() { return loading_panel_then(level_scene()); }

// The scene loads about 1.2 real seconds after the start. The second wait is a fixed time and does
// not depend on the advert being closed.
Routine LevelController::loading_panel_then(int build_index) {
  set_active(LoadingADPanel, true);
  co_await wait_real{0.2};
  if (ads()) ads()->showInterstitial();
  co_await wait_real{1.0};
  engine().load_scene(build_index);
}

// --- helpers ---

GameObject* LevelController::for_bus(const std::vector<GameObject*>& list) const {
  // A negative bus number turns into a huge index, so it yields nullptr just like one past the end
  // of a short list.
  const auto bus = static_cast<std::size_t>(MainMenu::carNumber);
  return bus < list.size() ? list[bus] : nullptr;
}

GameObject* LevelController::selected_bus() const { return for_bus(Bus); }

// Looked up on each call and never cached, so it follows carNumber; nullptr when there is no bus
// or it has no body, and the setters below then do nothing.
RigidBody* LevelController::selected_body() const {
  GameObject* bus = selected_bus();
  return bus ? bus->get<RigidBody>() : nullptr;
}

void LevelController::set_body_drag(float drag) {
  if (RigidBody* body = selected_body()) body->drag = drag;
}

void LevelController::set_body_kinematic(bool kinematic) {
  if (RigidBody* body = selected_body()) body->kinematic = kinematic;
}

bool LevelController::toll_due() {
  return ToolPlazaController::Instance && ToolPlazaController::Instance->toll_due();
}

// Wider than the toll_due check in Resume: a stop controller that holds the bus counts as well.
bool LevelController::bus_held() const {
  const StopController* stop = stop_controller();
  return toll_due() || (stop && stop->holds_bus());
}

void LevelController::play_click() {
  if (auto* click = object().get<SoundSource>()) click->play();
}

void LevelController::set_music(bool on) {
  if (AudioSystemSet::instance && AudioSystemSet::instance->MusicClip)
    AudioSystemSet::instance->MusicClip->set_enabled(on);
}

}  // namespace cb
