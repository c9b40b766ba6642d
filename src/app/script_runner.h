#pragma once
// Plays a parsed script against the running game, between frames, as a player would: buttons are
// pressed through the same click() the mouse uses, fields are typed into and left, driving
// inputs are held. The headless run (run_script) steps frames itself on the fake clock, as fast
// as the machine allows. A window front end drives a ScriptRunner itself: check() once, then per
// frame: its own input (unless drives_input()), before_frame(), Engine::frame, step(); abort()
// when the window closes or the game quits while the state is still Running.
//
// Times are seconds of the engine's real (unscaled) clock, so a wait runs on at time scale 0.
// A press (click, type, slide) and the end of an autoplay let one frame run before the next
// command, so that command sees what they did, as a player sees it on the next frame.

#include "app/scene_lookup.h"
#include "app/script.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "scenes/level_layout.h"

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

namespace cb::app {

class Autoplay;

/// What a script run may use beyond the engine.
struct ScriptEnv {
  /// The script's name in messages ("first_run.txt:12: ...").
  std::string source = "script";
  /// The mode-one levels, for `autoplay`; null refuses autoplay.
  std::shared_ptr<const scenes::LevelLayouts> mode_one;
  /// The mode-two levels, for `autoplay` in mode two; null leaves only mode one.
  std::shared_ptr<const scenes::LevelLayouts> mode_two;
  /// Writes the window's current picture to a PNG; set by the window front end only. Returns an
  /// empty string when written, else what went wrong.
  std::function<std::string(const std::filesystem::path&)> screenshot;
  /// Presses a key (or, with `pad`, a gamepad button) through the window's own input; set by the
  /// window front end only, else the runner presses it on the headless screens.
  std::function<void(const std::string& name, bool pad)> press;
  /// Frame rate of the headless run's fake clock.
  double fps = 60.0;
  /// Print the running scene when the script ends, passed or failed (`--dump` with `--script`).
  bool dump_at_end = false;
};

/// The device a script's start settings describe: the machine's, with memory and clock as set.
void apply_start_settings(const StartSettings& start, SystemDevice& device);

class ScriptRunner {
 public:
  enum class State { Running, Passed, Failed };

  /// `out` gets one line per command as it starts, and the autoplay driver's report; `err` gets
  /// the line that stops a failed run. The script and env must outlive the runner.
  ScriptRunner(Engine& engine, const Script& script, const ScriptEnv& env, std::ostream& out, std::ostream& err);
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  /// Before the first frame: refuses what this run cannot do (a screenshot without a window,
  /// autoplay without levels). False, with the line on `err`, when refused.
  bool check();
  /// Before each frame: presses what a hold holds.
  void before_frame();
  /// After each frame: runs commands until one needs frames to pass, the script ends or fails.
  State step();
  /// Stops the run as failed, e.g. when the game quit or was interrupted with commands left.
  void abort(const std::string& why);

  State state() const { return state_; }
  /// True while a hold or the autoplay driver writes the driving inputs: a front end must leave
  /// them alone until then.
  bool drives_input() const;
  /// Line of the command running now; 0 before the first and after the last.
  int current_line() const;

 private:
  using Status = State;
  /// Starts or continues the current command; Running while it needs more frames.
  Status run_current();
  Status start(const ScriptCommand& c);
  Status resume(const ScriptCommand& c);
  Status fail(const std::string& what);
  /// After a press, a typed text or a moved slider: done once one frame has run.
  Status settle();
  double now() const;

  Status click(const script::Click& c);
  Status type(const script::Type& c);
  Status slide(const script::Slide& c);
  Status expect_active(const script::ExpectActive& c);
  Status expect_text(const script::ExpectText& c);
  Status expect_key(const script::ExpectKey& c);
  Status expect_near(const script::ExpectNear& c);
  Status expect_speed(const script::ExpectSpeed& c);
  Status where(const script::Where& c);
  Status expect_flag(const script::ExpectFlag& c);
  Status expect_sprite(const script::ExpectSprite& c);
  Status expect_marked(const script::ExpectMarked& c);
  Status press(const script::Press& c);
  Status expect_focused(const script::ExpectFocused& c);
  Status set_key(const script::SetKey& c);
  Status start_autoplay();
  Status step_autoplay();
  Status screenshot(const script::Screenshot& c);
  Status export_saved(const script::Export& c);
  /// The one object `name` names, or null with `problem` set.
  GameObject* unique_object(const std::string& name, std::string& problem);
  void release_inputs();

  Engine& engine_;
  ObjectLookup lookup_{engine_};  // a wait asks for its object every frame
  const Script& script_;
  const ScriptEnv& env_;
  std::ostream& out_;
  std::ostream& err_;
  State state_ = State::Running;
  std::size_t next_ = 0;     // index of the command to run (or running)
  bool in_progress_ = false;  // the command at next_ has started and waits for frames
  bool settling_ = false;     // the command at next_ acted and waits for one frame
  double started_at_ = 0.0;   // real clock when the current command started
  script::Inputs held_;
  std::unique_ptr<Autoplay> driver_;
};

/// Runs `script` headless to its end: checks it, then frames of 1/env.fps s until it passes or
/// fails, the game quits or the process is told to stop. The game must have been started (its
/// first scene load requested). Returns the process status: 0 passed, 1 failed, 2 refused before
/// the first frame (see ScriptRunner::check).
int run_script(Engine& engine, const Script& script, const ScriptEnv& env, std::ostream& out, std::ostream& err);

}  // namespace cb::app
