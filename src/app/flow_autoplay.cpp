/*
 * Plays a run of levels as a state machine driven by after_frame, which the caller runs once after
 * each engine frame until it returns false. The run waits for the menu scene, lets menu_steps
 * press through bus, mode and level choice, waits for the level scene, then hands each frame to an
 * Autoplay made for that level. A completed level leads through its panel to the next level or
 * back to the menu. Done and Failed are final, and fail keeps the reason for the caller to read.
 */
#include "app/flow_autoplay.h"

#include "app/scene_lookup.h"

#include "level/level_controller.h"
#include "level/running_level.h"
#include "menu/main_menu.h"
#include "platform/ui.h"
#include "scenes/mode_one_scene.h"
#include "scenes/mode_two_scene.h"
#include "state/saved_keys.h"

#include <ostream>

namespace cb::app {

namespace {
constexpr double kMenuSettle = 0.5;  // real seconds to let the menu's first frames run
}  // namespace

// last_ is inclusive: first 3 with count 2 gives last_ 4.
FlowAutoplay::FlowAutoplay(Engine& engine, const scenes::LevelLayouts& layouts, int first, int count, int bus,
                           std::ostream* out, int mode)
    : engine_(engine), layouts_(layouts), level_(first), last_(first + count - 1), bus_(bus), out_(out), mode_(mode) {}

int FlowAutoplay::chosen_level() const { return mode_ == 2 ? MainMenu::LevelNumberM2 : MainMenu::LevelNumber; }

int FlowAutoplay::level_count() const { return mode_ == 2 ? scenes::kModeTwoLevels : scenes::kModeOneLevels; }

// Rounds to whole tenths and prints the digits as integers, so the stream's own number format
// stays untouched: 12.34 s becomes 123 and prints as 12.3.
void FlowAutoplay::say(const std::string& line) {
  if (!out_) return;
  const long tenths = std::lround(engine_.time().unscaled_time * 10.0);
  *out_ << "[" << tenths / 10 << "." << tenths % 10 << " s] " << line << "\n";
}

void FlowAutoplay::fail(const std::string& why) {
  failure_ = why;
  phase_ = Phase::Failed;
  say("failed: " + why);
}

bool FlowAutoplay::in_menu() const {
  const Scene* s = engine_.active_scene();
  return s && s->name() == "MainMenu";
}

// Looks without pressing, so a level can be checked as open without starting it.
bool FlowAutoplay::clickable(std::string_view name) const { return lookup_.pressable_button(name) != nullptr; }

bool FlowAutoplay::click_named(std::string_view name) { return lookup_.press_button(name); }

// One menu step per frame, as a player taps through the screens.
void FlowAutoplay::menu_steps() {
  const std::string level_button = (mode_ == 2 ? "LevelM2_" : "Level") + std::to_string(level_);
  switch (menu_step_) {
    case 0:
      // Returning here skips the increment at the end, so step 0 repeats each frame until the menu
      // has settled.
      if (engine_.time().unscaled_time - waited_since_ < kMenuSettle) return;
      say("menu: balance " + std::to_string(engine_.store().GetInt(keys::coins)) + " coins");
      if (click_named("CloseProfile")) say("menu: closed the driver profile panel");
      break;
    case 1:
      if (!click_named("play")) return fail("menu: no 'play' button to press");
      say("menu: play");
      break;
    case 2:
      // The browser keeps the bus it last showed: browse on until it shows ours.
      for (int i = 0; i < 4 && MainMenu::carNumberdummy != bus_; ++i) click_named("CarNumberIncrease");
      // Bus 0 skips the purchase; another bus is bought only when its saved entry is not 1.
      if (bus_ > 0 && engine_.store().GetInt(keys::car(bus_)) != 1) {
        if (!click_named("BuyMethod" + std::to_string(bus_))) return fail("menu: cannot buy bus " + std::to_string(bus_));
        say("menu: bought bus " + std::to_string(bus_) + ", balance " + std::to_string(engine_.store().GetInt(keys::coins)));
      }
      click_named("SelectCar");
      // Checks the outcome instead of the presses, so running out of browse presses or a selection
      // that did not take both end here.
      if (MainMenu::carNumber != bus_ || MainMenu::carNumberdummy != bus_) return fail("menu: bus " + std::to_string(bus_) + " is not selected");
      say("menu: bus " + std::to_string(bus_) + " selected");
      break;
    case 3:
      if (!click_named(mode_ == 2 ? "ModeTwo" : "ModeOne")) return fail("menu: no button for mode " + std::to_string(mode_));
      say(mode_ == 2 ? "menu: mode two" : "menu: mode one");
      break;
    case 4:
      if (level_ > level_count()) {
        phase_ = Phase::Done;
        say("flow done: " + std::to_string(completed_) + " levels completed");
        return;
      }
      // Tested before the last_ check so that the level after the final one must be open too. With
      // first 1 and count 2, level_ is 3 on the last visit: its button must be pressable, then the
      // run ends without starting it.
      if (!clickable(level_button)) return fail("menu: level " + std::to_string(level_) + " is locked");
      say("menu: level " + std::to_string(level_) + " is open");
      if (level_ > last_) {
        phase_ = Phase::Done;
        say("flow done: " + std::to_string(completed_) + " levels completed");
        return;
      }
      click_named(level_button);
      say("menu: start level " + std::to_string(level_));
      phase_ = Phase::WaitLevel;
      break;
    default: break;
  }
  // Reached only by a step that finished; a failure or the end of the run returns earlier.
  ++menu_step_;
}

bool FlowAutoplay::after_frame() {
  if (phase_ == Phase::Done || phase_ == Phase::Failed) return false;
  if (engine_.time().unscaled_time > time_limit) {
    fail("out of time");
    return false;
  }
  switch (phase_) {
    case Phase::WaitMenu:
      if (in_menu()) {
        say("menu loaded");
        phase_ = Phase::InMenu;
        menu_step_ = 0;
        waited_since_ = engine_.time().unscaled_time;
      }
      break;
    case Phase::InMenu: menu_steps(); break;
    case Phase::WaitLevel: {
      const Scene* s = engine_.active_scene();
      LevelController* game = running_level::controller();
      // A fresh level scene: its completion panel is still hidden.
      const int scene = mode_ == 2 ? scenes::kModeTwoScene : scenes::kModeOneScene;
      // After Next the finished level's scene can still be the active one with its panel showing,
      // so the hidden panel and the chosen number together tell the new level from the old.
      if (s && s->build_index() == scene && game && game->CompletePanel && !game->CompletePanel->active_self() &&
          chosen_level() == level_) {
        say("level " + std::to_string(level_) + " loaded");
        driver_ = std::make_unique<Autoplay>(engine_, layouts_.levels.at(static_cast<std::size_t>(level_ - 1)), bus_, out_);
        phase_ = Phase::InLevel;
      }
      break;
    }
    case Phase::InLevel:
      if (driver_->after_frame()) break;
      if (!driver_->completed()) {
        fail(driver_->summary());
        break;
      }
      ++completed_;
      say(driver_->summary());
      ++level_;
      // next_by_button_ starts false and flips after each completed level. For levels 1 to 3,
      // level 1 goes home, level 2 uses Next, and level 3 goes home because nothing is left to
      // play, which lets the menu check level 4.
      if (level_ <= last_ && next_by_button_ && level_ <= level_count()) {
        click_named("Next");
        say("completion panel: Next");
        phase_ = Phase::WaitLevel;
      } else {
        click_named("home");
        say("completion panel: back to the menu");
        phase_ = Phase::WaitMenu;
      }
      next_by_button_ = !next_by_button_;
      break;
    default: break;
  }
  return phase_ != Phase::Done && phase_ != Phase::Failed;
}

}  // namespace cb::app
