/*
 * Checks how command-line words become Options, and which level choices are refused. Most tests go
 * through the local parse helper, which yields either the filled options or nothing plus an error
 * text; the refusals are compared word for word, since that line is what the player reads. The
 * range check is tested apart from parsing, on Options filled in by hand. No engine or scene is
 * needed here, and no state passes from one test to the next.
 */
#include "app/options.h"

#include "support/hostile_text.h"

#include <gtest/gtest.h>

namespace {

using cb::app::Options;

// Takes the words by value so that a test can write them as a braced list. The error text is
// copied out just when the caller asks for it; otherwise it is dropped and the empty optional
// alone tells of the refusal.
std::optional<Options> parse(std::vector<std::string> args, std::string* error = nullptr) {
  std::string e;
  auto o = cb::app::parse_options(args, e);
  if (error) *error = e;
  return o;
}

TEST(Options, ParsesTheFlagsAndTheSaveCommandAfterGlobalOptions) {
  auto o = parse({"--headless", "--autoplay", "--level", "7", "--bus", "3", "--save-dir", "d", "--assets-dir", "a"});
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->headless && o->autoplay);
  EXPECT_EQ(o->level, 7);
  EXPECT_EQ(o->bus, 3);
  EXPECT_EQ(o->save_dir, "d");
  EXPECT_EQ(o->assets_dir, "a");
  auto old = parse({"--data-dir", "d"});  // the save directory's older name still works
  ASSERT_TRUE(old);
  EXPECT_EQ(old->save_dir, "d");
  // Words after "save" belong to that command and land in save_args, without the word "save"
  // itself.
  auto s = parse({"--save-dir", "d", "save", "show"});
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->save_command);
  EXPECT_EQ(s->save_args, (std::vector<std::string>{"show"}));
  auto d = parse({"--headless", "--script", "play.txt", "--dump"});
  ASSERT_TRUE(d);
  EXPECT_EQ(d->script, "play.txt");
  EXPECT_TRUE(d->dump);
}

TEST(Options, WeatherNamesAPresetForEveryLevelStart) {
  // With no flag the preset is -1, which cannot be mistaken for sunny, whose number is 0.
  EXPECT_EQ(parse({})->weather, -1);  // random
  const std::pair<const char*, int> names[] = {{"sunny", 0}, {"night", 1}, {"rain", 2}, {"sunset", 3}, {"snow", 4}};
  for (const auto& [name, preset] : names) EXPECT_EQ(parse({"--weather", name})->weather, preset) << name;
}

TEST(Options, RefusesBadArgumentsWithOneLine) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // 2147483648 is one more than a 32-bit int can hold, and it must be refused with the text as
  // typed, not wrapped to a negative count. Unknown options after the word "save" get an error
  // that starts with "save:" and points to that command's own help. Weather names are matched by
  // case, so "Rain" is refused.
  const Case cases[] = {
      {{"--level"}, "--level needs a value"},
      {{"--level", "x"}, "--level expects a whole number, got 'x'"},
      {{"--bus", "1.5"}, "--bus expects a whole number, got '1.5'"},
      {{"--fly"}, "unknown option '--fly' (see --help)"},
      {{"--script"}, "--script needs a value"},
      {{"--script", "play.txt", "--autoplay"}, "--script and --autoplay cannot be used together (a script can say autoplay)"},
      {{"--data-dir", ""}, "--data-dir needs a folder name, got an empty one"},
      {{"--save-dir", ""}, "--save-dir needs a folder name, got an empty one"},
      {{"--assets-dir", ""}, "--assets-dir needs a folder name, got an empty one"},
      {{"--levels", "2147483648"}, "--levels expects a whole number, got '2147483648'"},
      {{"save", "show", "--headless"}, "save: unknown option '--headless' (see citybus save --help)"},
      {{"save", "export", "--fil"}, "save: unknown option '--fil' (see citybus save --help)"},
      {{"save", "show", "--data-dir"}, "--data-dir needs a folder name"},
      {{"save", "show", "--data-dir", ""}, "--data-dir needs a folder name"},
      {{"--weather", "fog"}, "--weather expects sunny, night, rain, sunset or snow, got 'fog'"},
      {{"--weather", "Rain"}, "--weather expects sunny, night, rain, sunset or snow, got 'Rain'"},
      {{"--weather"}, "--weather needs a value"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parse(c.args, &error)) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

TEST(Options, SeedPinsTheRandomSourceAndIsAWholeNumberOfThirtyTwoBits) {
  // The seed is optional because 0 is a valid seed, so no number is left over to mean "not given".
  EXPECT_EQ(parse({})->seed, std::nullopt);  // drawn from the system's entropy at the start
  const std::pair<const char*, std::uint32_t> seeds[] = {{"7", 7u}, {"0", 0u}, {"4294967295", 4294967295u}};
  for (const auto& [text, seed] : seeds) EXPECT_EQ(parse({"--seed", text})->seed, seed) << text;
  // 4294967296 is one past the largest 32-bit value. A sign, a trailing letter, a hexadecimal
  // prefix and an empty word are refused too, so the whole word must be plain decimal digits.
  for (const char* bad : {"-1", "4294967296", "7x", "", "+7", "0x10"}) {
    std::string error;
    EXPECT_FALSE(parse({"--seed", bad}, &error)) << bad;
    EXPECT_EQ(error, std::string("--seed expects a whole number from 0 to 4294967295, got '") + bad + "'");
  }
}

TEST(Options, EveryWordEchoedInAnErrorIsShownEscaped) {
  for (const cb::test::HostileText& t : cb::test::kHostileTexts) {
    SCOPED_TRACE(t.name);
    // Each row puts the raw text in and expects its shown form back, for option values as well as
    // for unknown option names, before and after the word "save".
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--weather", t.text}, "--weather expects sunny, night, rain, sunset or snow, got '" + t.shown + "'"},
        {{"--level", t.text}, "--level expects a whole number, got '" + t.shown + "'"},
        {{"--seed", t.text}, "--seed expects a whole number from 0 to 4294967295, got '" + t.shown + "'"},
        {{"--size", t.text}, "--size expects WIDTHxHEIGHT such as 1280x720, got '" + t.shown + "'"},
        {{"--" + t.text}, "unknown option '--" + t.shown + "' (see --help)"},
        {{"save", "show", "--" + t.text}, "save: unknown option '--" + t.shown + "' (see citybus save --help)"},
    };
    for (const auto& [args, expected] : cases) {
      std::string error;
      EXPECT_FALSE(parse(args, &error));
      EXPECT_EQ(error, expected);
      // Judges the message by itself, so a wrong entry in the table of shown forms cannot let raw
      // text through unnoticed.
      EXPECT_TRUE(cb::test::safe_to_print(error)) << error;
    }
  }
}

TEST(Options, TheSaveCommandTakesItsHelpADashAndTheDataDirAfterIt) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> save_args;
    bool help;
    std::string save_dir;
  };
  // A lone dash is an ordinary argument, and "--" ends the options, so the "--help" after it is
  // kept as a word and does not ask for help. When the folder is given twice the later one wins:
  // "a" before save, then "b" after it, leaves "b".
  const Case cases[] = {
      {{"save", "export", "--help"}, {"export"}, true, ""},
      {{"save", "-h"}, {}, true, ""},
      {{"save", "export", "-"}, {"export", "-"}, false, ""},
      {{"save", "show", "--save-dir", "d"}, {"show"}, false, "d"},
      {{"save", "show", "--data-dir", "d"}, {"show"}, false, "d"},
      {{"--save-dir", "a", "save", "--save-dir", "b", "show"}, {"show"}, false, "b"},
      {{"save", "export", "--", "--help"}, {"export", "--help"}, false, ""},
  };
  for (const Case& c : cases) {
    auto o = parse(c.args);
    ASSERT_TRUE(o) << c.args.back();
    EXPECT_TRUE(o->save_command);
    EXPECT_EQ(o->save_args, c.save_args);
    EXPECT_EQ(o->save_help, c.help);
    EXPECT_EQ(o->save_dir, c.save_dir);
  }
}

TEST(Options, LevelAndBusOutOfRangeAreRefusedBeforeAnySceneLoads) {
  struct Case {
    int mode, level, bus;
    bool ok;
  };
  // The rows sit on both sides of each limit: mode 1 takes levels 1 to 10, mode 2 levels 1 to 5,
  // and either takes buses 0 to 3. Modes 0 and 3 are refused even with a level and bus that would
  // fit.
  const Case cases[] = {{1, 1, 0, true}, {1, 10, 3, true}, {1, 0, 0, false}, {1, 11, 0, false},
                        {1, 5, -1, false}, {1, 5, 4, false}, {3, 1, 0, false},  {2, 1, 0, true},
                        {2, 5, 3, true},   {2, 6, 0, false}, {2, 0, 2, false}, {0, 1, 0, false}};
  for (const Case& c : cases) {
    Options o;
    o.mode = c.mode;
    o.level = c.level;
    o.bus = c.bus;
    // Marks the level as chosen by the player; the flow cases below leave this at its default and
    // set the count instead.
    o.level_given = true;
    std::string error;
    EXPECT_EQ(cb::app::check_level_choice(o, error), c.ok) << c.mode << "/" << c.level << "/" << c.bus;
    EXPECT_EQ(error.empty(), c.ok) << error;
  }
  // The whole flow plays `levels` levels from the first: they must all exist.
  Options flow;
  flow.levels = 10;
  std::string error;
  EXPECT_TRUE(cb::app::check_level_choice(flow, error)) << error;
  flow.levels = 11;
  EXPECT_FALSE(cb::app::check_level_choice(flow, error));
  // At the integer limit the count must not wrap into range.
  flow.level = 2;
  // The last level would be 2 + 2147483647 - 1 = 2147483648, past the int limit; a wrapped
  // negative result would look smaller than the highest level and be accepted.
  flow.levels = 2147483647;
  EXPECT_FALSE(cb::app::check_level_choice(flow, error));
  EXPECT_EQ(error, "--levels 2147483647 is out of range from level 2");
}

}  // namespace
