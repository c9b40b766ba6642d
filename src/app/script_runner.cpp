/*
 * Plays a parsed script against a running engine, one command after another, and reports each
 * failure with its source line. The script is first checked without running anything; then each
 * frame puts held inputs into the engine, advances it, and steps the script. A command either
 * finishes within that step, so that several can run in one frame, or stays in progress and is
 * resumed on later frames until its time, condition or driver is done. Commands that change what a
 * player sees also wait one frame before the next starts. The first failure lets go of the inputs
 * and ends the run.
 */
#include "app/script_runner.h"

#include "app/autoplay.h"
#include "app/exit_signals.h"
#include "app/scene_dump.h"
#include "app/scene_lookup.h"
#include "environment/weather_change.h"
#include "level/running_level.h"
#include "menu/main_menu.h"
#include "platform/atomic_file.h"
#include "platform/input_file.h"
#include "platform/physics.h"
#include "platform/animator.h"
#include "platform/render.h"
#include "platform/pause_hook.h"
#include "platform/ui.h"
#include "platform/ui_navigation.h"
#include "platform/ui_looks.h"
#include "state/save_transfer.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <sstream>

namespace cb::app {

namespace {

using namespace script;

// Clock sums of many 1/fps steps land a hair short of a whole number of seconds.
constexpr double kTimeEpsilon = 1e-6;
// Real seconds the autoplay driver may wait for the chosen level to start, and may run on past
// its own game-time limit (the game clock can stand still while real time goes on).
constexpr double kLevelStartLimit = 30.0;
constexpr double kAutoplaySlack = 60.0;

// Joins lambdas into one overload set for std::visit. A lambda for an exact type wins over a
// generic `const auto&` one, which is how check() passes over the commands it has nothing to say
// about. start() has no generic lambda, so a new alternative in Action does not compile until it
// is handled there.
template <class... F>
struct Visitor : F... {
  using F::operator()...;
};
template <class... F>
Visitor(F...) -> Visitor<F...>;  // clang 14 (the fuzz build) deduces no aggregate arguments by itself

// Names in messages are written as script words, so they can be copied back into a script.
std::string q(std::string_view text) { return quote_word(text); }

// Why `o` is not active in the hierarchy: itself or its first inactive ancestor.
std::string why_inactive(const GameObject& o) {
  // Call this only for an object that is not active in the hierarchy. The object's own flag is
  // tested first and then each parent going up, so the nearest inactive ancestor is the one named.
  // When every flag on the way is set, only the scene is left as the reason.
  if (!o.active_self()) return "it is inactive";
  for (const GameObject* p = o.parent(); p; p = p->parent())
    if (!p->active_self()) return "its parent " + object_path(*p) + " is inactive";
  return "its scene is not running";
}

// Tenths of a second, as the autoplay driver reports its times.
std::string seconds_text(double seconds) {
  // Fixed notation with one decimal: 2.0 gives "2.0" and 12.34 gives "12.3".
  std::ostringstream s;
  s << std::fixed << std::setprecision(1) << seconds;
  return s.str();
}

std::string state_word(bool active) { return active ? "active" : "inactive"; }

// A label of the button (its own or a shown child's, not another button's) reads `text`. Whether
// the button itself can be seen is for the caller to judge.
bool labelled(const GameObject& o, std::string_view text, bool top = true) {
  // The two tests are for descendants only. The starting object is itself a button, so testing it
  // would reject every button, and its own activity is left to the caller. A nested button is cut
  // off with its whole subtree, as is a hidden child.
  if (!top && (o.get<Button>() || !o.active_self())) return false;
  if (const Text* t = o.get<Text>(); t && t->text == text) return true;
  for (const auto& c : o.children())
    if (labelled(*c, text, false)) return true;
  return false;
}

// Expects a button whose can_click() is false. The reasons go from the outermost inwards, and the
// last one is what remains when the object is active and the component enabled.
std::string why_not_clickable(const GameObject& o, const Button& b) {
  if (!o.active_in_hierarchy()) return why_inactive(o);
  if (!b.enabled()) return "the button is disabled";
  return "the button is not interactable";
}

std::string scene_name(Engine& engine) {
  const Scene* s = engine.active_scene();
  return s ? q(s->name()) : "(none)";
}

// Values of different types never match, and this test also makes the std::get<float> below valid.
// Floats may differ by one millionth, relative to the wanted value once it exceeds 1: for 250 the
// tolerance is 0.00025, for 0.5 it is 0.000001. Ints and strings must be equal.
bool same_value(const StoredValue& want, const StoredValue& seen) {
  if (want.index() != seen.index()) return false;
  if (const float* w = std::get_if<float>(&want)) {
    const float s = std::get<float>(seen);
    return std::fabs(*w - s) <= 1e-6f * std::max(1.0f, std::fabs(*w));
  }
  return want == seen;
}

// A bare file name has an empty parent path and means the current folder, so it counts as
// existing. The error_code overload turns a failed lookup into false instead of an exception.
bool folder_exists(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.parent_path();
  std::error_code ec;
  return folder.empty() || std::filesystem::is_directory(folder, ec);
}

}  // namespace

// Writes only the settings the script gave, so the device keeps its own values for the rest. The
// offset in hours is rounded to whole seconds: 1.5 becomes 5400 s. The seed is not applied here,
// since it does not belong to the device.
void apply_start_settings(const StartSettings& start, SystemDevice& device) {
  if (start.memory_mb) device.memory_override = *start.memory_mb;
  if (start.clock_hours) device.offset = std::chrono::seconds(std::llround(*start.clock_hours * 3600.0));
  if (start.clock_at) device.pinned = *start.clock_at;
}

ScriptRunner::ScriptRunner(Engine& engine, const Script& script, const ScriptEnv& env, std::ostream& out,
                           std::ostream& err)
    : engine_(engine), script_(script), env_(env), out_(out), err_(err) {}

ScriptRunner::~ScriptRunner() = default;

// started_at_ and every elapsed time in the runner come from this one clock. Comparing them with a
// scaled time would make waits and timeouts wrong.
double ScriptRunner::now() const { return engine_.time().unscaled_time; }

// Returns 0 between commands and once the run is over; script lines start at 1, so 0 cannot be
// mistaken for one. The in_progress_ test also guards the index, because next_ equals the size
// after the last command has passed.
int ScriptRunner::current_line() const {
  return state_ == State::Running && in_progress_ ? script_.commands[next_].line : 0;
}

// True while a hold has at least one input down or the autoplay driver exists, and false as soon
// as the run ends.
bool ScriptRunner::drives_input() const {
  const bool holding = held_.throttle || held_.brake || held_.left || held_.right;
  return state_ == State::Running && (holding || driver_ != nullptr);
}

// Goes through the whole script before the first frame, so one run reports every problem found
// here and not just the first. A refusal sets the state to Failed, after which step() runs no
// command.
bool ScriptRunner::check() {
  bool ok = true;
  auto refuse = [&](const ScriptCommand& c, const std::string& why) {
    err_ << env_.source << ":" << c.line << ": " << c.source << ": " << why << "\n";
    ok = false;
  };
  for (const ScriptCommand& c : script_.commands) {
    std::visit(Visitor{
                   [&](const Screenshot& s) {
                     if (!env_.screenshot)
                       refuse(c, "screenshots need the window: run without --headless");
                     else if (!folder_exists(s.file))
                       refuse(c, "the folder " + printable_path(s.file.parent_path()) + " does not exist");
                   },
                   [&](const Export& e) {
                     std::error_code ec;
                     // An existing target is looked up with symlink_status, which does not follow
                     // links, so a link to a missing file counts as existing. A lookup that fails
                     // for a reason other than "not found" refuses the command too. export_saved()
                     // enforces the same rule when it writes, because the file may appear while
                     // the script runs.
                     if (!folder_exists(e.file))
                       refuse(c, "the folder " + printable_path(e.file.parent_path()) + " does not exist");
                     else if (const std::string why = unwritable_target(e.file); !why.empty())
                       refuse(c, "cannot write " + printable_path(e.file) + " (" + why + ")");
                     else if (!e.force && std::filesystem::symlink_status(e.file, ec).type() !=
                                              std::filesystem::file_type::not_found)
                       refuse(c, printable_path(e.file) + " exists already; write export --force FILE to replace it");
                   },
                   [&](const script::AutoplayLevel&) {
                     if (!env_.mode_one) refuse(c, "autoplay has no level layouts in this run");
                   },
                   [](const auto&) {},
               },
               c.action);
  }
  if (!ok) state_ = State::Failed;
  return ok;
}

// Must run before each engine frame, so that the frame sees the held inputs. Inputs that are not
// held are left as they are. If both left and right are held, right is written last and the steer
// ends at 1.
void ScriptRunner::before_frame() {
  if (state_ != State::Running) return;
  DrivingInput& in = engine_.input();
  if (held_.throttle) in.throttle = 1.0f;
  if (held_.brake) in.brake = 1.0f;
  if (held_.left) in.steer = -1.0f;
  if (held_.right) in.steer = 1.0f;
}

// Resets only the inputs the hold had pressed, so held_ must be read before it is emptied. With an
// autoplay driver the whole input is cleared, as the driver is not limited to what held_ records.
// Calling it with nothing held and no driver changes nothing.
void ScriptRunner::release_inputs() {
  DrivingInput& in = engine_.input();
  if (held_.throttle) in.throttle = 0.0f;
  if (held_.brake) in.brake = 0.0f;
  if (held_.left || held_.right) in.steer = 0.0f;
  held_ = {};
  if (driver_) {
    driver_.reset();
    in.clear();
  }
}

// Runs commands until one needs another frame or fails. A row of expectations is therefore judged
// on the same frame, with no game time passing between them.
ScriptRunner::State ScriptRunner::step() {
  while (state_ == State::Running && next_ < script_.commands.size()) {
    // A quit matters only if there is another command to start. When the last command is a click
    // that quits the game, settle() passes it at once, the loop ends and the script passes.
    if (!in_progress_ && engine_.quit_requested()) {
      in_progress_ = true;  // report the command that can no longer run
      return fail("the game quit before the script ended");
    }
    if (run_current() != Status::Passed) return state_;
    ++next_;
    in_progress_ = false;
  }
  // Reached with Running only when every command has passed. A script without commands passes here
  // on the first step.
  if (state_ == State::Running) {
    state_ = State::Passed;
    out_ << "script passed: " << script_.commands.size() << " commands, " << seconds_text(now()) << " s of play\n";
    if (env_.dump_at_end) dump_scene(engine_, out_);
  }
  return state_;
}

// Ends the run for an outside reason. With a command left, the message goes through fail() and
// names it; with none left, fail() would index past the end, so the message carries only the
// source. A run that is already over keeps its result.
void ScriptRunner::abort(const std::string& why) {
  if (state_ != State::Running) return;
  if (next_ < script_.commands.size()) {
    fail(why);
    return;
  }
  release_inputs();
  err_ << env_.source << ": " << why << "\n";
  state_ = State::Failed;
  if (env_.dump_at_end) dump_scene(engine_, out_);
}

// Requires next_ to point at a command. Message, release of inputs and dump happen here in one
// place, so a command only has to write `return fail(...)`. A pending settle is dropped, since no
// later step will resume it.
ScriptRunner::Status ScriptRunner::fail(const std::string& what) {
  const ScriptCommand& c = script_.commands[next_];
  err_ << env_.source << ":" << c.line << ": " << c.source << ": " << what << "\n";
  settling_ = false;
  release_inputs();
  state_ = State::Failed;
  if (env_.dump_at_end) dump_scene(engine_, out_);
  return Status::Failed;
}

// The first call for a command logs and starts it, and later calls resume it. started_at_ has to
// be set before start(), because holds and waits go straight on to resume() and measure from it; a
// wait of 0 seconds passes within the same step.
ScriptRunner::Status ScriptRunner::run_current() {
  const ScriptCommand& c = script_.commands[next_];
  if (in_progress_) return resume(c);
  in_progress_ = true;
  started_at_ = now();
  out_ << "[" << seconds_text(now()) << " s] line " << c.line << ": " << c.source << "\n";
  return start(c);
}

ScriptRunner::Status ScriptRunner::start(const ScriptCommand& c) {
  return std::visit(Visitor{
                        [&](const Click& a) { return click(a); },
                        [&](const Type& a) { return type(a); },
                        [&](const Slide& a) { return slide(a); },
                        [&](const Hold& a) {
                          // This runs after the engine's frame, so the game first feels the inputs
                          // on the next one, through before_frame().
                          held_ = a.inputs;
                          return resume(c);
                        },
                        [&](const Wait&) { return resume(c); },
                        [&](const WaitUntil&) { return resume(c); },
                        [&](const ExpectActive& a) { return expect_active(a); },
                        [&](const ExpectText& a) { return expect_text(a); },
                        [&](const ExpectKey& a) { return expect_key(a); },
                        [&](const ExpectAbsent& a) {
                          const std::vector<GameObject*> found = find_objects(engine_, a.object);
                          if (found.empty()) return Status::Passed;
                          return fail("expected no object named " + q(a.object) + ", found " + path_list(found));
                        },
                        [&](const ExpectNear& a) { return expect_near(a); },
                        [&](const ExpectSpeed& a) { return expect_speed(a); },
                        [&](const Where& a) { return where(a); },
                        [&](const ExpectFlag& a) { return expect_flag(a); },
                        [&](const ExpectSprite& a) { return expect_sprite(a); },
                        [&](const ExpectMarked& a) { return expect_marked(a); },
                        [&](const SetKey& a) { return set_key(a); },
                        [&](const script::AutoplayLevel&) { return start_autoplay(); },
                        [&](const Screenshot& a) { return screenshot(a); },
                        [&](const Export& a) { return export_saved(a); },
                        [&](const Press& a) { return press(a); },
                        [&](const ExpectFocused& a) { return expect_focused(a); },
                        [&](const Dump&) {
                          dump_scene(engine_, out_);
                          return Status::Passed;
                        },
                        [&](const script::SetClock& a) {
                          engine_.device().set_clock(a.at);
                          return settle();
                        },
                        [&](const SetSeed& a) {
                          engine_.seed_random(a.seed);
                          return Status::Passed;
                        },
                        [&](const SetWeather& a) {
                          // The panel exists only in some scenes, so a missing one is a script
                          // failure and not an error in the run.
                          Weather_change* panel = Weather_change::Instance;
                          if (!panel) return fail("there is no weather panel in scene " + scene_name(engine_));
                          panel->apply(a.preset);
                          return settle();
                        },
                    },
                    c.action);
}

// For example, a click in the step after frame 10 returns Running. The step after frame 11 finds
// settling_ set, passes the click and starts the next command in that same step.
ScriptRunner::Status ScriptRunner::settle() {
  // A player sees what a press did on the next frame; so does the next command. Once the game
  // quits there is no next frame.
  settling_ = !engine_.quit_requested();
  return settling_ ? Status::Running : Status::Passed;
}

ScriptRunner::Status ScriptRunner::resume(const ScriptCommand& c) {
  // This must come before the tests by command type. A finished autoplay has already dropped its
  // driver, so falling through to step_autoplay() would start the level's driving again instead of
  // passing.
  if (settling_) {
    settling_ = false;
    return Status::Passed;
  }
  // The epsilon saves a frame when the sum falls short. At 60 fps a wait of 0.5 s is 30 steps; if
  // they add up to 0.4999999999, the wait still passes on the 30th and not the 31st.
  const double elapsed = now() - started_at_;
  if (const Wait* w = std::get_if<Wait>(&c.action))
    return elapsed + kTimeEpsilon >= w->seconds ? Status::Passed : Status::Running;
  if (const Hold* h = std::get_if<Hold>(&c.action)) {
    if (elapsed + kTimeEpsilon < h->seconds) return Status::Running;
    // The inputs are let go in the step that passes the hold, so the next command starts without
    // them.
    release_inputs();
    return Status::Passed;
  }
  if (const WaitUntil* w = std::get_if<WaitUntil>(&c.action)) {
    // Two or more matches fail at once, as waiting would not tell which one is meant. No match
    // keeps waiting, since the object may still appear; a missing object does not count as
    // inactive.
    const std::vector<GameObject*>& found = lookup_.find(w->object);
    if (found.size() > 1)
      return fail("several objects are named " + q(w->object) + ": " + path_list(found) + "; name one by its path");
    if (found.size() == 1 && found.front()->active_in_hierarchy() == w->active) return Status::Passed;
    // The condition was tested above, before the time, so a timeout of 0 still gives it one
    // chance, and an object that changes on the very last frame passes.
    if (elapsed + kTimeEpsilon < w->timeout) return Status::Running;
    std::ostringstream s;
    s << "waited " << w->timeout << " s for " << q(w->object) << " to be " << state_word(w->active) << ", but ";
    if (found.empty())
      s << "there is no object of that name in scene " << scene_name(engine_);
    else
      s << "it is still " << state_word(!w->active);
    return fail(s.str());
  }
  if (std::holds_alternative<script::AutoplayLevel>(c.action)) return step_autoplay();
  return Status::Passed;
}

// Returns the one object that `name` matches. Otherwise it returns null and fills `problem` with a
// clause that callers use alone or after "expected ..., but". `problem` is untouched on success.
GameObject* ScriptRunner::unique_object(const std::string& name, std::string& problem) {
  const std::vector<GameObject*>& found = lookup_.find(name);
  if (found.size() == 1) return found.front();
  if (found.empty())
    problem = "there is no object named " + q(name) + " in scene " + scene_name(engine_);
  else
    problem = "several objects are named " + q(name) + ": " + path_list(found) + "; name one by its path";
  return nullptr;
}

// Collects matches by name, path or label over all visible scenes and sorts them by whether they
// can be pressed now. Only the pressable ones can be ambiguous: with one "Play" button open and
// another on a hidden panel, the open one is pressed. Objects about to be destroyed are passed
// over.
ScriptRunner::Status ScriptRunner::click(const Click& c) {
  std::vector<GameObject*> pressable;
  std::vector<GameObject*> blocked;
  for (Scene* scene : visible_scenes(engine_))
    scene->for_each([&](GameObject& o) {
      const Button* b = o.get<Button>();
      if (!b || o.pending_destroy() || (!matches(o, c.target) && !labelled(o, c.target))) return;
      (b->can_click() ? pressable : blocked).push_back(&o);
    });
  if (pressable.size() == 1) {
    // can_click() was true, so a false result here means the press had no effect; the script fails
    // instead of going on as if it had.
    if (!pressable.front()->get<Button>()->click()) return fail("the button " + object_path(*pressable.front()) + " does nothing");
    return settle();
  }
  if (pressable.size() > 1)
    return fail("several buttons are named or labelled " + q(c.target) + ": " + path_list(pressable) +
                "; name one by its path");
  if (blocked.empty())
    return fail("there is no button named or labelled " + q(c.target) + " in scene " + scene_name(engine_));
  // Matches exist but none can be pressed, so each is listed with its own reason.
  std::string why;
  for (GameObject* o : blocked) {
    if (!why.empty()) why += "; ";
    why += object_path(*o) + ": " + why_not_clickable(*o, *o->get<Button>());
  }
  return fail("no button named or labelled " + q(c.target) + " can be pressed now (" + why + ")");
}

ScriptRunner::Status ScriptRunner::type(const Type& c) {
  std::string problem;
  GameObject* o = unique_object(c.field, problem);
  if (!o) return fail(problem);
  InputField* field = o->get<InputField>();
  if (!field) return fail(object_path(*o) + " is not an input field");
  if (!o->active_in_hierarchy()) return fail("cannot type into " + object_path(*o) + ": " + why_inactive(*o));
  if (!field->enabled()) return fail("cannot type into " + object_path(*o) + ": the field is disabled");
  // The text is set before end_edit(), so that whatever the end of the edit sets off reads the new
  // text.
  field->text = c.text;
  field->cut = 0;
  field->end_edit();
  return settle();
}

ScriptRunner::Status ScriptRunner::slide(const Slide& c) {
  std::string problem;
  GameObject* o = unique_object(c.slider, problem);
  if (!o) return fail(problem);
  Slider* slider = o->get<Slider>();
  if (!slider) return fail(object_path(*o) + " is not a slider");
  if (!o->active_in_hierarchy()) return fail("cannot move " + object_path(*o) + ": " + why_inactive(*o));
  if (!slider->enabled()) return fail("cannot move " + object_path(*o) + ": the slider is disabled");
  // A value outside the range fails with the range in the message and never reaches the slider.
  // Both ends are allowed: on a slider from 0 to 1, 1 is accepted and 1.2 is refused.
  if (c.value < slider->min_value || c.value > slider->max_value) {
    std::ostringstream s;
    s << c.value << " is outside the slider's range " << slider->min_value << ".." << slider->max_value;
    return fail(s.str());
  }
  slider->set_value(c.value);
  return settle();
}

// Judges the current frame without waiting. A missing object fails even when `inactive` is
// expected; `absent` is the check for that. The reason is added only when active was wanted,
// because only then is the object inactive.
ScriptRunner::Status ScriptRunner::expect_active(const ExpectActive& c) {
  std::string problem;
  GameObject* o = unique_object(c.object, problem);
  if (!o) return fail("expected " + q(c.object) + " " + state_word(c.active) + ", but " + problem);
  if (o->active_in_hierarchy() == c.active) return Status::Passed;
  return fail("expected " + q(c.object) + " " + state_word(c.active) + ", saw it " + state_word(!c.active) +
              (c.active ? " (" + why_inactive(*o) + ")" : ""));
}

ScriptRunner::Status ScriptRunner::expect_text(const ExpectText& c) {
  std::string problem;
  GameObject* o = unique_object(c.object, problem);
  if (!o) return fail("expected " + q(c.object) + " text " + quote_text(c.text) + ", but " + problem);
  // On an object with both components, the Text wins over the InputField. The comparison is exact,
  // including case and blanks.
  const std::string* seen = nullptr;
  if (const Text* t = o->get<Text>())
    seen = &t->text;
  else if (const InputField* f = o->get<InputField>())
    seen = &f->text;
  if (!seen) return fail(object_path(*o) + " has no text (a button's words are on its Label child)");
  if (*seen == c.text) return Status::Passed;
  return fail("expected " + q(c.object) + " text " + quote_text(c.text) + ", saw " + quote_text(*seen));
}

// The type of the expected value picks the getter, so `seen` holds the same alternative and
// same_value() can compare them. A key that is not saved is still compared, using what the getter
// returns for it; the message then adds that it is not saved.
ScriptRunner::Status ScriptRunner::expect_key(const ExpectKey& c) {
  KeyValueStore& store = engine_.store();
  StoredValue seen;
  if (std::holds_alternative<int>(c.value))
    seen = store.GetInt(c.key);
  else if (std::holds_alternative<float>(c.value))
    seen = store.GetFloat(c.key);
  else
    seen = store.GetString(c.key);
  if (same_value(c.value, seen)) return Status::Passed;
  return fail("expected key " + c.key + " " + value_text(c.value) + ", saw " + value_text(seen) +
              (store.HasKey(c.key) ? "" : " (the key is not saved yet)"));
}

namespace {

// Also used for headings and speeds. Messages are rounded to one decimal while the checks use full
// values, so an object 10.04 m off with a radius of 10 fails and both figures read 10.0.
std::string metres_text(float v) {
  std::ostringstream s;
  s << std::fixed << std::setprecision(1) << v;
  return s.str();
}

// Ground position and speed, as `where` prints them and the expectations report them.
std::string place_text(const GameObject& o) {
  const glm::vec3 p = o.position();
  const glm::vec3 f = o.forward();
  // The heading is 0 along +z and 90 along +x. Facing -x, atan2 gives -90, which is turned into
  // 270, so the result stays within one positive turn.
  float heading = glm::degrees(std::atan2(f.x, f.z));
  if (heading < 0.0f) heading += 360.0f;
  std::string text = "at x " + metres_text(p.x) + " z " + metres_text(p.z) + " heading " + metres_text(heading);
  if (const RigidBody* body = o.get<RigidBody>())
    text += ", " + metres_text(glm::length(glm::vec2(body->velocity.x, body->velocity.z)) * 3.6f) + " km/h";
  return text;
}

// The layout of `level` in `layouts`, or null when there is none.
const scenes::LevelLayout* layout_of(const std::shared_ptr<const scenes::LevelLayouts>& layouts, int level) {
  // Levels count from 1, so level 1 is levels[0], while 0, negative numbers and numbers past the
  // end give null. The result points into `layouts` and is valid only as long as that lives.
  if (!layouts || level < 1 || level > static_cast<int>(layouts->levels.size())) return nullptr;
  return &layouts->levels[static_cast<std::size_t>(level - 1)];
}

}  // namespace

ScriptRunner::Status ScriptRunner::expect_near(const ExpectNear& c) {
  std::string problem;
  GameObject* o = unique_object(c.object, problem);
  if (!o) return fail(problem);
  const glm::vec3 p = o->position();
  // Height is ignored and the edge of the circle counts as inside: 3 m off in x and 4 m in z is 5
  // m, which passes with a radius of 5.
  const float off = glm::length(glm::vec2(p.x - c.x, p.z - c.z));
  if (off <= c.radius) return Status::Passed;
  return fail("expected " + q(c.object) + " within " + metres_text(c.radius) + " m of x " + metres_text(c.x) + " z " +
              metres_text(c.z) + ", saw it " + place_text(*o) + " (" + metres_text(off) + " m off)");
}

ScriptRunner::Status ScriptRunner::expect_speed(const ExpectSpeed& c) {
  std::string problem;
  GameObject* o = unique_object(c.object, problem);
  if (!o) return fail(problem);
  const RigidBody* body = o->get<RigidBody>();
  if (!body) return fail(object_path(*o) + " has no rigid body");
  // Only the motion along the ground counts, converted from m/s to km/h: a velocity of 3 in x and
  // 4 in z is 5 m/s, or 18 km/h. Both comparisons are strict, so exactly 18 is neither below nor
  // above 18.
  const float kmh = glm::length(glm::vec2(body->velocity.x, body->velocity.z)) * 3.6f;
  if (c.below ? kmh < c.kmh : kmh > c.kmh) return Status::Passed;
  return fail("expected " + q(c.object) + " speed " + (c.below ? "below " : "above ") + metres_text(c.kmh) +
              " km/h, saw it " + place_text(*o));
}

ScriptRunner::Status ScriptRunner::where(const Where& c) {
  std::string problem;
  GameObject* o = unique_object(c.object, problem);
  if (!o) return fail(problem);
  out_ << object_path(*o) << " " << place_text(*o) << "\n";
  return Status::Passed;
}

ScriptRunner::Status ScriptRunner::expect_flag(const ExpectFlag& c) {
  std::string problem;
  GameObject* o = unique_object(c.object, problem);
  const std::string want = q(c.object) + " flag " + c.flag + (c.on ? " on" : " off");
  if (!o) return fail("expected " + want + ", but " + problem);
  const Animator* a = o->get<Animator>();
  if (!a) return fail(object_path(*o) + " has no animator");
  if (a->get_bool(c.flag) == c.on) return Status::Passed;
  return fail("expected " + want + ", saw it " + (c.on ? "off" : "on"));
}

ScriptRunner::Status ScriptRunner::press(const Press& c) {
  // With a window the press goes through its own handling. The rest of the method does that work
  // for a run without one.
  if (env_.press) {
    env_.press(c.name, c.pad);
    return settle();
  }
  // Headless: the screens laid out as the window's reference size, pressed as the window does.
  const UiLayout layout = refresh_focus(engine_, kReferenceSize);
  // Something must follow the prefix: "Shift+Tab" gives the key "Tab" with shift, while "Shift+"
  // alone is taken as a plain name.
  const bool shift = c.name.size() > 6 && (c.name.substr(0, 6) == "Shift+" || c.name.substr(0, 6) == "shift+");
  const std::string key = shift ? c.name.substr(6) : c.name;
  const NavCommand command = c.pad ? nav_command_for_pad(c.name) : nav_command_for_key(key, shift);
  const UiFocus::Outcome done = navigate(engine_, layout, command, c.pad ? NavDevice::Pad : NavDevice::Keyboard);
  // What the screens leave is the game's: the default pause keys and the pad's Start.
  if (done == UiFocus::Outcome::Ignored) {
    // Only a press the screens ignored can pause, so an Escape that a screen has used does not
    // pause the game as well.
    const std::string_view pad = c.pad ? pad_button_sdl_name(c.name) : std::string_view();
    const bool pause = c.pad ? pad == "start" : (key == "Escape" || key == "escape" || key == "P" || key == "p");
    if (pause) request_pause(engine_.active_scene());
  }
  return settle();
}

ScriptRunner::Status ScriptRunner::expect_focused(const ExpectFocused& c) {
  std::string problem;
  GameObject* o = unique_object(c.object, problem);
  if (!o) return fail("expected " + q(c.object) + " focused, but " + problem);
  // Without a window nothing else brings the focus up to date here, so it is refreshed with the
  // same layout size that press() uses.
  if (env_.press == nullptr) refresh_focus(engine_, kReferenceSize);
  const GameObject* has = engine_.focus().focused();
  if (has == o) return Status::Passed;
  return fail("expected " + q(c.object) + " focused, but focus is on " + (has ? object_path(*has) : std::string("nothing")));
}

ScriptRunner::Status ScriptRunner::expect_marked(const ExpectMarked& c) {
  std::string problem;
  GameObject* o = unique_object(c.object, problem);
  const std::string want = q(c.object) + (c.marked ? " marked" : " unmarked");
  if (!o) return fail("expected " + want + ", but " + problem);
  const Chosen* mark = o->get<Chosen>();
  // An object without the mark component fails even for `unmarked`, so a wrong name cannot pass as
  // an unmarked one.
  if (!mark) return fail(object_path(*o) + " is not one of a set that marks its choice");
  if (mark->on == c.marked) return Status::Passed;
  return fail("expected " + want + ", saw it " + (c.marked ? "unmarked" : "marked"));
}

ScriptRunner::Status ScriptRunner::expect_sprite(const ExpectSprite& c) {
  std::string problem;
  GameObject* o = unique_object(c.object, problem);
  if (!o) return fail("expected " + q(c.object) + " sprite " + quote_text(c.sprite) + ", but " + problem);
  // A SpriteRenderer wins over an Image when the object has both.
  const std::string* seen = nullptr;
  if (const SpriteRenderer* r = o->get<SpriteRenderer>())
    seen = &r->sprite;
  else if (const Image* i = o->get<Image>())
    seen = &i->sprite;
  if (!seen) return fail(object_path(*o) + " shows no sprite");
  if (*seen == c.sprite) return Status::Passed;
  return fail("expected " + q(c.object) + " sprite " + quote_text(c.sprite) + ", saw " + quote_text(*seen));
}

// Passes without settling, so an `expect key` on the next line reads the new value within the same
// step.
ScriptRunner::Status ScriptRunner::set_key(const SetKey& c) {
  KeyValueStore& store = engine_.store();
  if (const int* i = std::get_if<int>(&c.value))
    store.SetInt(c.key, *i);
  else if (const float* f = std::get_if<float>(&c.value))
    store.SetFloat(c.key, *f);
  else
    store.SetString(c.key, std::get<std::string>(c.value));
  return Status::Passed;
}


// A chosen level in either mode is enough here, since the mode is not read until the level runs.
// An old driver is dropped first; otherwise step_autoplay() would go on with it.
ScriptRunner::Status ScriptRunner::start_autoplay() {
  if (!layout_of(env_.mode_one, MainMenu::LevelNumber) && !layout_of(env_.mode_two, MainMenu::LevelNumberM2))
    return fail("no mode-one level has been chosen: press a level button first");
  // The driver is made once the level runs: its controller tells the mode.
  driver_.reset();
  return step_autoplay();
}

ScriptRunner::Status ScriptRunner::step_autoplay() {
  const double elapsed = now() - started_at_;
  // The level counts as running once both controllers exist. The time allowed for this is measured
  // from the start of the command.
  const bool level_running = running_level::controller() && running_level::stop_controller();
  if (!level_running && elapsed > kLevelStartLimit) {
    std::ostringstream s;
    s << "the chosen level did not start within " << kLevelStartLimit << " s";
    return fail(s.str());
  }
  if (!driver_) {
    if (!level_running) return Status::Running;
    // Mode 0 is mode one and any other value is mode two; each has its own layouts and its own
    // chosen level number.
    const bool two = MainMenu::mode != 0;
    const scenes::LevelLayout* level =
        two ? layout_of(env_.mode_two, MainMenu::LevelNumberM2) : layout_of(env_.mode_one, MainMenu::LevelNumber);
    if (!level) return fail(two ? "no mode-two level has been chosen" : "no mode-one level has been chosen");
    driver_ = std::make_unique<Autoplay>(engine_, *level, MainMenu::carNumber, &out_);
  }
  // The time spent waiting for the level counts too, because `elapsed` runs from the command's
  // start. With a driver limit of 120 s, the command fails once 180 s have passed.
  if (elapsed > driver_->time_limit + kAutoplaySlack) return fail("the autoplay driver did not finish: " + driver_->summary());
  if (driver_->after_frame()) return Status::Running;
  // The result and the summary are taken before release_inputs() or fail(), as both destroy the
  // driver.
  const bool completed = driver_->completed();
  const std::string summary = driver_->summary();
  out_ << summary << "\n";
  if (!completed) return fail("the level did not complete: " + summary);
  release_inputs();
  // The level's end shows panels; what they show is set on the frame after.
  return settle();
}

ScriptRunner::Status ScriptRunner::screenshot(const Screenshot& c) {
  if (!env_.screenshot) return fail("screenshots need the window: run without --headless");
  // An empty string from the callback means the picture was written; otherwise it is the reason
  // for the failure.
  const std::string problem = env_.screenshot(c.file);
  if (!problem.empty()) return fail("cannot write " + printable_path(c.file) + ": " + problem);
  return Status::Passed;
}

ScriptRunner::Status ScriptRunner::export_saved(const Export& c) {
  // The entries are read once, so the file and the count in the message describe the same state.
  // Without --force an existing file is refused at the moment of writing, even if it was not there
  // during check().
  const std::vector<StoreEntry> entries = engine_.store().entries();
  std::string error;
  if (!write_file_atomically(c.file, save_file_text(entries), c.force ? Existing::Replace : Existing::Refuse, error))
    return fail(error);
  out_ << "exported " << entries.size() << " saved keys to " << printable_path(c.file) << "\n";
  return Status::Passed;
}

// Returns 0 when the script passed, 1 when it failed or was interrupted, and 2 when check()
// refused it before any frame ran. env.fps must not be zero.
int run_script(Engine& engine, const Script& script, const ScriptEnv& env, std::ostream& out, std::ostream& err) {
  ScriptRunner runner(engine, script, env, out, err);
  if (!runner.check()) return 2;
  // Each frame advances the game by the same step however long it really takes, so at 50 fps a
  // `wait 1` is 50 frames on any machine.
  const double dt = 1.0 / env.fps;
  while (runner.state() == ScriptRunner::State::Running) {
    if (exit_requested()) {
      runner.abort("interrupted");
      break;
    }
    runner.before_frame();
    engine.frame(dt);
    if (runner.step() != ScriptRunner::State::Running) break;
    // Checked after step(), so a last command that quits the game has already passed. What is
    // caught here is a command still in progress, such as a wait, that would get no more frames.
    if (engine.quit_requested()) runner.abort("the game quit before the script ended");
  }
  return runner.state() == ScriptRunner::State::Passed ? 0 : 1;
}

}  // namespace cb::app
