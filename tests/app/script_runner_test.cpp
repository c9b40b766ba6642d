/*
 * Runs small text scripts against a fixture scene and checks their status, messages and effects.
 * ScriptRun does the whole job in its constructor: it prepares the environment, loads the scene,
 * parses the text and runs it, and the tests then read what is left in the engine and the two
 * output streams. Status 0 is a pass, 1 a failure during play and 2 a refusal before the first
 * frame. The last test leaves the runner out and applies parsed start settings to a device.
 */
#include "app/script_runner.h"

#include "app/script_scene.h"
#include "state/save_transfer.h"
#include "support/must.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <sstream>

namespace {

using namespace cb;
using namespace cb::app;

// One run of a script on a fresh engine holding the fixture scene.
struct ScriptRun {
  Engine engine;
  ScriptEnv env;
  std::ostringstream out;
  std::ostringstream err;
  // Stays -1 when the text does not parse, so it can't be confused with a status from the runner.
  int status = -1;

  explicit ScriptRun(std::string_view text, std::function<void(ScriptEnv&)> customise = nullptr) {
    // Set before customise is called, so a test may replace it; error messages begin with this
    // name.
    env.source = "test.txt";
    if (customise) customise(env);
    engine.register_scene(0, "Fixture", test::build_script_scene);
    engine.load_scene(0);
    std::string error;
    const std::optional<Script> script = parse_script(text, error);
    EXPECT_TRUE(script) << error;
    if (script) status = run_script(engine, *script, env, out, err);
  }
  // Looked up in the active scene on each call, so it can be used only while a scene holding the
  // director is running.
  test::ScriptDirector& director() {
    GameObject& o = test::must(test::must(engine.active_scene(), "the scene").find("Director"), "the director");
    return test::must(o.get<test::ScriptDirector>(), "its behaviour");
  }
  std::uint64_t frames() const { return engine.time().frame_count; }
};

TEST(ScriptRunner, PlaysTheSceneAsAPlayerWould) {
  test::TempDir dir;
  const std::string exported = (dir / "save.json").string();
  // The comments after "#" are part of the script text, so this also shows that the parser skips
  // them. The path is quoted because a temporary folder's name may hold characters that would
  // split the word.
  ScriptRun run("expect Main active\n"
          "expect Hidden inactive\n"
          "click PLAY                  # by its label\n"
          "expect Coins text \"1\"\n"
          "expect key coins 1\n"
          "wait-until Hidden active 2  # shown one second after play\n"
          "click Secret\n"
          "expect key car1 1\n"
          "click Other/OkB             # a path picks one of the twins\n"
          "type NameField \"Ada Lovelace of London\"\n"
          "expect key UserName \"Ada Lovelace\"  # the field keeps 12 characters\n"
          "slide MusicSlider 0.25\n"
          "expect key Music 0.25\n"
          "hold throttle+left 0.5\n"
          "wait 0.5\n"
          "export " + quote_word(exported) + "\n");
  EXPECT_EQ(run.status, 0) << run.err.str();
  EXPECT_EQ(run.err.str(), "");
  EXPECT_NE(run.out.str().find("[0.0 s] line 3: click PLAY\n"), std::string::npos) << run.out.str();
  // The script has 16 lines with one command each, and its 125 frames at 60 a second make 2.08 s,
  // shown as 2.1.
  EXPECT_NE(run.out.str().find("script passed: 16 commands, 2.1 s of play\n"), std::string::npos) << run.out.str();

  // The hold pressed throttle and steered left for exactly 0.5 s of frames, then let go.
  int held = 0;
  // Each recorded frame must have both controls held or both at rest; throttle without steering,
  // or the reverse, fails.
  for (const DrivingInput& in : run.director().inputs) {
    if (in.throttle == 1.0f && in.steer == -1.0f) ++held;
    else EXPECT_TRUE(in.throttle == 0.0f && in.steer == 0.0f);
  }
  // Half a second at 60 frames a second.
  EXPECT_EQ(held, 30);
  // The first frame starts the scene; wait-until ends on the frame Hidden appears (one second
  // after play); each of the next four presses lets one frame run; then 30 frames of hold and 30
  // of wait.
  EXPECT_EQ(run.frames(), 1u + 60u + 4u + 30u + 30u);

  // Read as binary so that line endings are compared exactly as written.
  std::ifstream file(exported, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  // Export is the last command, so the store still holds what was written.
  EXPECT_EQ(text.str(), save_file_text(run.engine.store().entries()));
}

TEST(ScriptRunner, AFailureStopsAtItsLineWithWhatWasExpectedAndSeen) {
  struct Case {
    std::string script;
    std::string error;
    int presses;  // how many times play was pressed: nothing after the failure runs
  };
  // The message repeats the command as typed after the file name and line, then says what was
  // seen. In the first row the second "click play" must not run, which is why its count is 1 and
  // not 2. An unsaved key reads as 0 but is reported as not saved, and names that fit several
  // objects are refused with a list of paths instead of taking the first.
  const Case cases[] = {
      {"click play\nexpect Coins text \"5\"\nclick play",
       "test.txt:2: expect Coins text \"5\": expected Coins text \"5\", saw \"1\"\n", 1},
      {"expect key coins 3", "test.txt:1: expect key coins 3: expected key coins 3, saw 0 (the key is not saved yet)\n", 0},
      {"expect Hidden active",
       "test.txt:1: expect Hidden active: expected Hidden active, saw it inactive (it is inactive)\n", 0},
      {"expect Secret active",
       "test.txt:1: expect Secret active: expected Secret active, saw it inactive (its parent Canvas/Hidden is "
       "inactive)\n",
       0},
      {"expect Nothing inactive",
       "test.txt:1: expect Nothing inactive: expected Nothing inactive, but there is no object named Nothing in scene "
       "Fixture\n",
       0},
      {"expect Label active",
       "test.txt:1: expect Label active: expected Label active, but several objects are named Label: "
       "Canvas/Main/play/Label, Canvas/Main/Locked/Label, Canvas/Main/Exit/Label, Canvas/Hidden/Secret/Label, "
       "Canvas/Hidden/OkA/Label, Canvas/Other/OkB/Label; name one by its path\n",
       0},
      {"click Nothing", "test.txt:1: click Nothing: there is no button named or labelled Nothing in scene Fixture\n", 0},
      {"click SECRET",
       "test.txt:1: click SECRET: no button named or labelled SECRET can be pressed now (Canvas/Hidden/Secret: its "
       "parent Canvas/Hidden is inactive)\n",
       0},
      {"click play\nwait 1\nclick OK",
       "test.txt:3: click OK: several buttons are named or labelled OK: Canvas/Hidden/OkA, Canvas/Other/OkB; name one "
       "by its path\n",
       1},
      {"click LOCKED",
       "test.txt:1: click LOCKED: no button named or labelled LOCKED can be pressed now (Canvas/Main/Locked: the "
       "button is disabled)\n",
       0},
      {"click play\nwait-until Hidden active 0.5",
       "test.txt:2: wait-until Hidden active 0.5: waited 0.5 s for Hidden to be active, but it is still inactive\n", 1},
      {"wait-until Ghost active 0.1",
       "test.txt:1: wait-until Ghost active 0.1: waited 0.1 s for Ghost to be active, but there is no object of that "
       "name in scene Fixture\n",
       0},
      {"slide MusicSlider 2", "test.txt:1: slide MusicSlider 2: 2 is outside the slider's range 0..1\n", 0},
      {"type Coins x", "test.txt:1: type Coins x: Canvas/Main/Coins is not an input field\n", 0},
      {"expect play text PLAY",
       "test.txt:1: expect play text PLAY: Canvas/Main/play has no text (a button's words are on its Label child)\n", 0},
      {"autoplay", "test.txt:1: autoplay: no mode-one level has been chosen: press a level button first\n", 0},
      {"click Exit\nwait 1", "test.txt:2: wait 1: the game quit before the script ended\n", 0},
  };
  for (const Case& c : cases) {
    // The layouts are present but empty, so "autoplay" gets past the check made before the start
    // and fails during play for want of a chosen level. Without them it would be refused with
    // status 2, as the next test shows.
    ScriptRun run(c.script, [](ScriptEnv& env) { env.mode_one = std::make_shared<const scenes::LevelLayouts>(); });
    EXPECT_EQ(run.status, 1) << c.script;
    EXPECT_EQ(run.err.str(), c.error) << c.script;
    EXPECT_EQ(run.director().presses, c.presses) << c.script;
    // A stopped script must not leave the bus accelerating.
    EXPECT_EQ(run.engine.input().throttle, 0.0f) << c.script;
  }
}

TEST(ScriptRunner, RefusesBeforeTheFirstFrameWhatThisRunCannotDo) {
  struct Case {
    std::string script;
    std::string error;
  };
  test::TempDir dir;
  const std::string taken = (dir / "taken.json").string();
  std::ofstream(taken) << "a backup";
  const Case cases[] = {
      {"wait 1\nscreenshot a.png", "test.txt:2: screenshot a.png: screenshots need the window: run without --headless\n"},
      {"export " + taken, "test.txt:1: export " + taken + ": " + taken +
                              " exists already; write export --force FILE to replace it\n"},
      {"autoplay", "test.txt:1: autoplay: autoplay has no level layouts in this run\n"},
      {"export --force " + dir.path().string(), "test.txt:1: export --force " + dir.path().string() +
                                                    ": cannot write " + dir.path().string() + " (it is a folder)\n"},
      {"export no/such/folder/save.json", "test.txt:1: export no/such/folder/save.json: the folder no/such/folder does "
                                          "not exist\n"},
  };
  for (const Case& c : cases) {
    ScriptRun run(c.script);
    EXPECT_EQ(run.status, 2) << c.script;
    EXPECT_EQ(run.err.str(), c.error) << c.script;
    // Zero frames proves the refusal came before play, not just before the command.
    EXPECT_EQ(run.frames(), 0u) << c.script;
  }
}

TEST(ScriptRunner, ExportReplacesAnExistingFileOnlyWhenForced) {
  test::TempDir dir;
  const std::string taken = (dir / "taken.json").string();
  std::ofstream(taken) << "a backup";
  {
    ScriptRun refused("export " + quote_word(taken));
    EXPECT_EQ(refused.status, 2);
  }
  // The refused run must leave the old content as it was.
  std::ifstream before(taken);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(before), {}), "a backup");

  // Kept outside a block of its own because its store is compared with the file below.
  ScriptRun forced("export --force " + quote_word(taken));
  EXPECT_EQ(forced.status, 0) << forced.err.str();
  std::ifstream after(taken);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), save_file_text(forced.engine.store().entries()));
  // Nothing but the export itself is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(ScriptRunner, TheLastCommandMayQuitTheGameAndAWindowTakesScreenshots) {
  std::vector<std::filesystem::path> shots;
  // Supplying the callback is what allows the screenshot command here; without one it is refused
  // before the start. The empty string it returns reports success, and any path it gets is noted
  // in place of taking a picture.
  ScriptRun run("screenshot menu.png\nclick Exit", [&](ScriptEnv& env) {
    env.screenshot = [&](const std::filesystem::path& file) {
      shots.push_back(file);
      return std::string();
    };
  });
  // Quitting is a pass here because nothing follows it; "click Exit" with a wait after it fails in
  // the cases above.
  EXPECT_EQ(run.status, 0) << run.err.str();
  EXPECT_EQ(shots, std::vector<std::filesystem::path>{"menu.png"});
  EXPECT_TRUE(run.engine.quit_requested());
}

TEST(ScriptRunner, ASeedLaterInTheScriptReseedsTheRandomSourceWhereItStands) {
  // A separate engine seeded directly gives the sequence to expect, so no drawn numbers are
  // written into the test.
  Engine seven;
  seven.seed_random(7);
  std::vector<int> expected;
  for (int i = 0; i < 8; ++i) expected.push_back(seven.random_range(0, 1000000));
  // The wait lets frames run before the seed, so reseeding must work in mid-play and not just at
  // the start. The seed comes last so that the draws below begin right after it.
  ScriptRun run("wait 0.1\nseed 7");
  ASSERT_EQ(run.status, 0) << run.err.str();
  std::vector<int> drawn;
  for (int i = 0; i < 8; ++i) drawn.push_back(run.engine.random_range(0, 1000000));
  EXPECT_EQ(drawn, expected);
}

TEST(ScriptRunner, StartSettingsSetTheDevice) {
  std::string error;
  const std::optional<Script> s = parse_script("set-device memory 512\nset-clock +36", error);
  ASSERT_TRUE(s) << error;
  SystemDevice device;
  // Settings that stand before the first other command are gathered in start and are applied to
  // the device apart from running the script.
  apply_start_settings(s->start, device);
  EXPECT_EQ(device.memory_mb(), 512);
  // A signed clock value is a shift in hours from the real time, not a fixed time.
  EXPECT_EQ(device.offset, std::chrono::hours(36));

  // An exact time pins the clock there, from the start or where the command stands.
  const std::optional<Script> pinned = parse_script("set-clock 2026-12-24T09:00:00\nwait 1\nset-clock 2026-12-25T08:54:51", error);
  ASSERT_TRUE(pinned) << error;
  std::tm tm{};
  // tm counts years from 1900 and months from 0, so 11 is December.
  tm.tm_year = 2026 - 1900;
  tm.tm_mon = 11;
  tm.tm_mday = 24;
  tm.tm_hour = 9;
  // Lets mktime work out daylight saving; it reads the fields as local time, so the script's time
  // must be local too.
  tm.tm_isdst = -1;
  const auto nine = std::chrono::system_clock::from_time_t(std::mktime(&tm));
  SystemDevice fixed;
  apply_start_settings(pinned->start, fixed);
  EXPECT_EQ(fixed.now(), nine);
  // The first set-clock went to the start settings; the wait and the second set-clock remain as
  // commands, the latter at index 1.
  ASSERT_EQ(pinned->commands.size(), 2u);
  const auto* later = std::get_if<script::SetClock>(&pinned->commands[1].action);
  ASSERT_NE(later, nullptr);
  // From 09:00:00 to 08:54:51 the next day is 24 hours less 5 minutes 9 seconds.
  EXPECT_EQ(later->at - nine, std::chrono::hours(24) - std::chrono::seconds(5 * 60 + 9));
  // A later time replaces the pinned one instead of adding to it.
  fixed.set_clock(later->at);
  EXPECT_EQ(fixed.now(), later->at);

  SystemDevice untouched;
  // Empty settings must leave the real memory size and clock in force.
  apply_start_settings(StartSettings{}, untouched);
  EXPECT_FALSE(untouched.memory_override);
  EXPECT_EQ(untouched.offset.count(), 0);
}

}  // namespace
