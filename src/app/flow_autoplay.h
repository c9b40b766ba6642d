#pragma once
// The whole flow played by the autoplay driver: start-up scene, menu, bus and mode choice, the
// level list, the level itself, its completion panel, then `Next` or back to the menu. Every step
// goes through the buttons a player presses; after a completed level the menu must show the next
// level open. One line per step.

#include "app/autoplay.h"
#include "platform/engine.h"
#include "scenes/level_layout.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace cb::app {

class FlowAutoplay {
 public:
  /// Plays `count` levels of `mode` (1 or 2) from `first` with `bus`: the first from the menu,
  /// every later one alternately through `Next` and through the menu, and ends back in the menu.
  FlowAutoplay(Engine& engine, const scenes::LevelLayouts& layouts, int first, int count, int bus, std::ostream* out,
               int mode = 1);

  bool after_frame();
  bool succeeded() const { return phase_ == Phase::Done; }
  const std::string& failure() const { return failure_; }
  int levels_completed() const { return completed_; }

  /// Real seconds the flow may take on the game clock before it gives up.
  double time_limit = 3600.0;

 private:
  enum class Phase { WaitMenu, InMenu, WaitLevel, InLevel, Done, Failed };

  bool click_named(std::string_view name);
  bool clickable(std::string_view name) const;
  bool in_menu() const;
  void say(const std::string& line);
  void fail(const std::string& why);
  void menu_steps();
  /// The chosen level number of the mode being played.
  int chosen_level() const;
  int level_count() const;

  Engine& engine_;
  mutable ObjectLookup lookup_{engine_};
  const scenes::LevelLayouts& layouts_;
  int level_;
  int last_;
  int bus_;
  std::ostream* out_;
  int mode_;
  Phase phase_ = Phase::WaitMenu;
  int menu_step_ = 0;
  int completed_ = 0;
  bool next_by_button_ = false;  // alternate: this time through the completion panel's Next
  std::unique_ptr<Autoplay> driver_;
  std::string failure_;
  double waited_since_ = 0.0;
};

}  // namespace cb::app
