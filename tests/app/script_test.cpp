/*
 * Checks the script language from the outside: text goes in, and either a Script or an exact error
 * message comes out. A parsed Script has two parts, the settings that apply before the start and
 * an ordered list of commands, each with its line number, its source text and an action held in a
 * variant. Texts that must parse mostly go through parse_ok, while parse_script and load_script
 * are called directly where the error matters. Quoting is tested together with parsing, because
 * quoted game text has to read back unchanged. No command is played here, only parsed.
 */
#include "app/script.h"

#include "platform/device.h"
#include "support/hostile_text.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace cb::app;
using namespace cb::app::script;

// Uses EXPECT rather than ASSERT because ASSERT returns without a value and so needs a void
// function. On a failed parse the caller therefore goes on with an empty Script, which is why the
// tests assert the number of commands before they index into them.
Script parse_ok(std::string_view text) {
  std::string error;
  std::optional<Script> s = parse_script(text, error);
  EXPECT_TRUE(s) << error;
  return s.value_or(Script{});
}

// One script holds the commands in a row, and the checks below address them by index. Inserting or
// removing a line in the text shifts both the indices and the expected line numbers.
TEST(Script, ReadsEveryCommandWithItsLineAndArguments) {
  // The text starts with a UTF-8 byte order mark and its first line ends in CR LF; neither may
  // count as a control character or hide the '#'. The last line has no newline, so dump also
  // checks that an unterminated line is still read.
  const Script s = parse_ok(
      "\xEF\xBB\xBF# a bug report\r\n"
      "set-device memory 1024\n"
      "set-clock -2.5   # before the start\n"
      "\n"
      "click \"RATE US\"\n"
      "type Name \"Ada \\\"the first\\\" \\\\ L\"\n"
      "slide MusicSlider 0.25\n"
      "hold throttle+left 1.5\n"
      "wait 2\n"
      "wait-until Canvas/Main/play active\n"
      "wait-until Loading inactive 30\n"
      "expect Main inactive\n"
      "expect totalCoins text \"25000\"\n"
      "expect key coins 25000\n"
      "expect key Music 0.5\n"
      "expect key UserName \"Ada L\"\n"
      "expect \"key\" active\n"
      "autoplay\n"
      "screenshot shot.png\n"
      "export \"my save.json\"\n"
      "dump");
  // Settings above the first command land in start and produce no command. A signed clock value is
  // kept as an offset in hours, here 2.5 hours back.
  EXPECT_EQ(s.start.memory_mb, 1024);
  EXPECT_EQ(s.start.clock_hours, -2.5);
  // Of the 21 lines, one is a comment, one is blank and two are start settings, which leaves 17
  // commands. The assertion must stop the test on a mismatch, since the lambda below indexes the
  // vector unchecked.
  ASSERT_EQ(s.commands.size(), 17u);
  auto at = [&](std::size_t i) -> const ScriptCommand& { return s.commands[i]; };

  EXPECT_EQ(at(0).line, 5);
  // The source keeps the line as written, quotes included, while the action holds the unquoted
  // word.
  EXPECT_EQ(at(0).source, "click \"RATE US\"");
  EXPECT_EQ(std::get<Click>(at(0).action).target, "RATE US");
  EXPECT_EQ(std::get<Type>(at(1).action).text, "Ada \"the first\" \\ L");
  // 0.25 has an exact binary form, so an exact comparison is sound here, as it is for 1.5 and 0.5
  // below.
  EXPECT_EQ(std::get<Slide>(at(2).action).value, 0.25f);
  const Hold& hold = std::get<Hold>(at(3).action);
  EXPECT_TRUE(hold.inputs.throttle && hold.inputs.left && !hold.inputs.brake && !hold.inputs.right);
  EXPECT_EQ(hold.seconds, 1.5);
  EXPECT_EQ(std::get<Wait>(at(4).action).seconds, 2.0);
  const WaitUntil& until = std::get<WaitUntil>(at(5).action);
  EXPECT_EQ(until.object, "Canvas/Main/play");
  EXPECT_TRUE(until.active);
  // Without a third argument the timeout is the shared default constant, so the test keeps working
  // if that default changes. The next command gives 30 explicitly.
  EXPECT_EQ(until.timeout, kDefaultWaitUntilTimeout);
  EXPECT_EQ(std::get<WaitUntil>(at(6).action).timeout, 30.0);
  EXPECT_FALSE(std::get<WaitUntil>(at(6).action).active);
  EXPECT_FALSE(std::get<ExpectActive>(at(7).action).active);
  EXPECT_EQ(std::get<ExpectText>(at(8).action).text, "25000");
  // The key decides the type of the value: coins gives an int, Music a float and UserName a
  // string. Variants compare equal only when they hold the same alternative, so these lines check
  // the type along with the value.
  EXPECT_EQ(std::get<ExpectKey>(at(9).action).value, cb::StoredValue(25000));
  EXPECT_EQ(std::get<ExpectKey>(at(10).action).value, cb::StoredValue(0.5f));
  EXPECT_EQ(std::get<ExpectKey>(at(11).action).value, cb::StoredValue(std::string("Ada L")));
  // Unquoted, key after expect starts the saved key form. The quotes make it an ordinary object
  // name, so this becomes an active check on an object called "key".
  EXPECT_EQ(std::get<ExpectActive>(at(12).action).object, "key");
  EXPECT_TRUE(std::holds_alternative<AutoplayLevel>(at(13).action));
  EXPECT_EQ(std::get<Screenshot>(at(14).action).file, "shot.png");
  EXPECT_EQ(std::get<Export>(at(15).action).file, "my save.json");
  EXPECT_TRUE(std::holds_alternative<Dump>(at(16).action));
  EXPECT_EQ(at(16).line, 21);
  EXPECT_EQ(s.first_window_only_line(), 19);
}

// Messages are compared in full, so rewording one in the parser, or adding a key, button or
// weather to a list it prints, means updating the matching row here.
TEST(Script, RefusesTheWholeScriptAtTheFirstBadLine) {
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"# fine\n\nclick play\nclik play", "line 4: unknown command 'clik'"},
      {"\"click\" play", "line 1: unknown command 'click'"},
      {"click", "line 1: usage: click NAME"},
      {"click a b", "line 1: usage: click NAME"},
      {"click \"\"", "line 1: NAME must not be empty"},
      {"click \"RATE US", "line 1: unterminated quote"},
      {"click \"a\"b", "line 1: a closing quote must be followed by a blank"},
      {"click a\"b\"", "line 1: a quote inside a word: quote the whole word"},
      {"type f \"a\\tb\"", "line 1: inside quotes a backslash must be followed by \", \\ or n"},
      {"click a\x01", "line 1: control character in the line"},
      {"type f", "line 1: usage: type NAME TEXT"},
      {"slide s loud", "line 1: VALUE must be a number, got 'loud'"},
      {"hold jump 1", "line 1: unknown input 'jump' (throttle, brake, left, right, joined by +)"},
      {"hold left+right 1", "line 1: left and right cannot be held together"},
      {"hold brake+brake 1", "line 1: input 'brake' given twice"},
      {"hold throttle", "line 1: usage: hold INPUT SECONDS"},
      {"wait -1", "line 1: SECONDS must be a number of seconds from 0 to 3600, got '-1'"},
      {"wait 5s", "line 1: SECONDS must be a number of seconds from 0 to 3600, got '5s'"},
      {"wait inf", "line 1: SECONDS must be a number of seconds from 0 to 3600, got 'inf'"},
      {"wait 4000", "line 1: SECONDS must be a number of seconds from 0 to 3600, got '4000'"},
      {"wait-until play visible", "line 1: expected active or inactive, got 'visible'"},
      {"wait-until play active soon", "line 1: TIMEOUT must be a number of seconds from 0 to 3600, got 'soon'"},
      {"expect play",
       "line 1: usage: expect NAME active|inactive|absent, expect NAME text \"TEXT\", expect NAME near X Z METRES, "
       "expect NAME speed below|above KMH, expect NAME flag FLAG on|off, expect NAME sprite \"SPRITE\", "
       "expect NAME marked|unmarked, expect NAME focused or expect key KEY VALUE"},
      {"key", "line 1: usage: key NAME"},
      {"key Up Down", "line 1: usage: key NAME"},
      {"key F13",
       "line 1: unknown key 'F13': use Up, Down, Left, Right, W, A, S, D, Tab, Shift+Tab, Return, Space, Escape, P, "
       "PageUp or PageDown"},
      {"pad Z", "line 1: unknown gamepad button 'Z': use A, B, X, Y, Start, Back, LB, RB, Up, Down, Left or Right"},
      {"expect play chosen", "line 1: expected active or inactive, got 'chosen'"},
      {"expect Bus near 1 2 -3", "line 1: usage: expect NAME near X Z METRES (numbers, METRES not negative)"},
      {"expect Bus speed under 5", "line 1: usage: expect NAME speed below|above KMH"},
      {"where", "line 1: usage: where NAME"},
      {"table\ndo\nend", "line 1: usage: table VARIABLE... then one row of words a line, do, the lines, end"},
      {"table A-B\n1\ndo\nend", "line 1: a table's variable is a plain word of letters, digits and _, got 'A-B'"},
      {"table A B\n1\ndo\nend", "line 2: a row of this table has 2 words, got 1"},
      {"table A\ndo\nwait $A\nend", "line 1: the table has no rows"},
      {"table A\n1", "line 1: the table has no 'do'"},
      {"table A\n1\nwait $A", "line 3: a row of this table has 1 words, got 2"},
      {"table A\n1\ndo\nwait $A", "line 1: the table has no 'end'"},
      {"table A\n1\ndo\ntable B\nend", "line 4: tables do not nest"},
      {"wait 1\nend", "line 2: 'end' without a table"},
      {"table A\n1\n-2\ndo\nwait $A\nend", "line 5: SECONDS must be a number of seconds from 0 to 3600, got '-2'"},
      {"expect GarageCamera flag target1 maybe", "line 1: expected on or off, got 'maybe'"},
      {"set key coinz 5", "line 1: unknown saved key 'coinz'"},
      {"set key coins lots", "line 1: saved key 'coins' holds a whole number, got 'lots'"},
      {"set coins 5", "line 1: usage: set key KEY VALUE"},
      {"expect key coinz 5", "line 1: unknown saved key 'coinz'"},
      {"expect key coins 1.5", "line 1: saved key 'coins' holds a whole number, got '1.5'"},
      {"expect key Music loud", "line 1: saved key 'Music' holds a number, got 'loud'"},
      {"expect key coins", "line 1: usage: expect key KEY VALUE (quote \"key\" to mean an object of that name)"},
      {"autoplay now", "line 1: usage: autoplay"},
      {"export", "line 1: usage: export [--force] FILE"},
      {"export --force", "line 1: usage: export [--force] FILE"},
      {"export a b", "line 1: usage: export [--force] FILE"},
      {"click \"two\\nlines\" now", "line 1: usage: click NAME"},
      {"fly \"two\\nlines\"", "line 1: unknown command 'fly'"},
      {"\"x\\ny\"", "line 1: unknown command 'x\\ny'"},
      {"slide s \"a\\nb\"", "line 1: VALUE must be a number, got 'a\\nb'"},
      {"set-device memory lots", "line 1: MB must be a whole number of megabytes from 1 to 1048576, got 'lots'"},
      {"set-device cpu 4", "line 1: usage: set-device memory MB"},
      {"set-clock 5", "line 1: HOURS must be +N or -N hours (up to 100 years), got '5'"},
      {"set-clock +-5", "line 1: HOURS must be +N or -N hours (up to 100 years), got '+-5'"},
      {"set-clock +1\nset-clock +2", "line 2: set-clock was already given on line 1"},
      {"set-clock 2026-02-30T09:00:00",
       "line 1: TIME must be a local date and time such as 2026-12-24T09:00:00, got '2026-02-30T09:00:00'"},
      {"wait 1\nset-clock 2026-12-24T25:00:00",
       "line 2: TIME must be a local date and time such as 2026-12-24T09:00:00, got '2026-12-24T25:00:00'"},
      {"set-clock 2026-12-24 09:00:00", "line 1: TIME must be a local date and time such as 2026-12-24T09:00:00, got 2 words"},
      {"set-clock 2026-12-24T9:00:00",
       "line 1: TIME must be a local date and time such as 2026-12-24T09:00:00, got '2026-12-24T9:00:00'"},
      {"set-clock 2026-12-24T09:00:00\nset-clock +1", "line 2: set-clock was already given on line 1"},
      {"wait 1\nset-clock +1", "line 2: set-clock applies before the start: move it above line 1"},
      {"wait 1\nset-device memory 512", "line 2: set-device applies before the start: move it above line 1"},
      {"weather fog", "line 1: unknown weather 'fog': use sunny, night, rain, sunset or snow"},
      {"weather", "line 1: usage: weather sunny|night|rain|sunset|snow"},
      {"weather rain snow", "line 1: usage: weather sunny|night|rain|sunset|snow"},
  };
  for (const Case& c : cases) {
    // A fresh string for each case keeps a message left by the previous one from satisfying the
    // comparison.
    std::string error;
    EXPECT_FALSE(parse_script(c.text, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(Script, ReadsPlacesSpeedsAndAbsentObjects) {
  const Script s = parse_ok(
      "expect \"City Bus\" near 19996.2 -242.5 0.5\n"
      "expect Bus speed below 1\n"
      "expect Bus speed above 10.5\n"
      "expect ToolpanelClose absent\n"
      "where Bus");
  // The coordinates may be negative, as -242.5 shows, but the radius may not; the table of refused
  // lines above covers that side.
  ASSERT_EQ(s.commands.size(), 5u);
  const ExpectNear& near = std::get<ExpectNear>(s.commands[0].action);
  EXPECT_EQ(near.object, "City Bus");
  // 19996.2 has no exact float form, so the comparison allows a few units in the last place.
  EXPECT_FLOAT_EQ(near.x, 19996.2f);
  EXPECT_FLOAT_EQ(near.z, -242.5f);
  EXPECT_FLOAT_EQ(near.radius, 0.5f);
  // Both directions share one action type and differ only in this flag, so "above" is read as
  // below == false.
  EXPECT_TRUE(std::get<ExpectSpeed>(s.commands[1].action).below);
  EXPECT_FALSE(std::get<ExpectSpeed>(s.commands[2].action).below);
  EXPECT_FLOAT_EQ(std::get<ExpectSpeed>(s.commands[2].action).kmh, 10.5f);
  // Absent has an action type of its own, unlike active and inactive, which share ExpectActive and
  // its flag.
  EXPECT_EQ(std::get<ExpectAbsent>(s.commands[3].action).object, "ToolpanelClose");
  EXPECT_EQ(std::get<Where>(s.commands[4].action).object, "Bus");
}

// A table plays its lines once per row, each $VARIABLE replaced by the row's word (quoted where
// needed), and keeps the lines' own numbers for messages.
TEST(Script, TablesPlayTheirLinesOncePerRow) {
  // WAY is a prefix of WAYS on purpose: if $WAYS were replaced by the shorter name first, the last
  // click would aim at "lane change" plus a stray S instead of x. The blank line between the rows
  // is not a row, and the value with a space must still arrive as one word.
  const Script s = parse_ok(
      "wait 1\n"
      "table WAY T WAYS\n"
      "  \"lane change\" 0.5 x\n"
      "\n"
      "  pavement 1.5 y\n"
      "do\n"
      "  click $WAY  # $WAYS is its own variable\n"
      "  hold throttle+left $T\n"
      "  click $WAYS\n"
      "end\n"
      "wait 2");
  // One wait, then three body lines for each of two rows, then one wait: 1 + 3 * 2 + 1 = 8. The
  // commands of the first row come before those of the second.
  ASSERT_EQ(s.commands.size(), 8u);
  EXPECT_EQ(std::get<Click>(s.commands[1].action).target, "lane change");
  EXPECT_EQ(s.commands[1].line, 7);
  EXPECT_EQ(std::get<Hold>(s.commands[2].action).seconds, 0.5);
  EXPECT_EQ(std::get<Click>(s.commands[3].action).target, "x");
  EXPECT_EQ(std::get<Click>(s.commands[4].action).target, "pavement");
  EXPECT_EQ(std::get<Hold>(s.commands[5].action).seconds, 1.5);
  EXPECT_EQ(s.commands[5].line, 8);
  EXPECT_EQ(std::get<Click>(s.commands[6].action).target, "y");
  EXPECT_EQ(std::get<Wait>(s.commands[7].action).seconds, 2.0);
  EXPECT_EQ(s.commands[7].line, 11);
}

TEST(Script, ReadsTheWeatherByName) {
  const Script s = parse_ok("weather night\nweather snow");
  ASSERT_EQ(s.commands.size(), 2u);
  // The preset is the zero-based place in the order sunny, night, rain, sunset, snow, which makes
  // night 1 and snow 4.
  EXPECT_EQ(std::get<SetWeather>(s.commands[0].action).preset, 1);
  EXPECT_EQ(std::get<SetWeather>(s.commands[1].action).preset, 4);
}

TEST(Script, TheClockTakesTheYears1970To2200BeforeTheStartAndLater) {
  struct Row {
    const char* time;
    std::optional<cb::Clock::time_point> at;  ///< nullopt: refused
  };
  // The rows sit one second either side of both limits, plus the extremes that four digits can
  // write. The refused times are valid dates, so they must fail on the year and not on the format.
  const Row rows[] = {
      {"1969-12-31T23:59:59", std::nullopt},
      {"1970-01-01T00:00:00", cb::local_time(1970, 1, 1, 0, 0, 0)},
      {"2200-12-31T23:59:59", cb::local_time(2200, 12, 31, 23, 59, 59)},
      {"2201-01-01T00:00:00", std::nullopt},
      {"0000-01-01T00:00:00", std::nullopt},
      {"9999-12-31T23:59:59", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.time);
    // The same line is tried in both positions. With nothing before it, it is a start setting;
    // after a wait, it is a command. The range check has to hold in both.
    for (const std::string before : {"", "wait 1\n"}) {
      std::string error;
      const std::optional<Script> s = parse_script(before + "set-clock " + row.time, error);
      ASSERT_EQ(s.has_value(), row.at.has_value()) << error;
      if (!s) {
        // The prefix adds one line, so the reported number moves from 1 to 2.
        EXPECT_EQ(error, "line " + std::string(before.empty() ? "1" : "2") +
                             ": TIME must be in the years 1970 to 2200, got '" + row.time + "'");
        continue;
      }
      ASSERT_TRUE(row.at.has_value());
      // Before the start the time is stored as an optional in the settings. Otherwise it is
      // command 1, because the wait is command 0.
      if (before.empty())
        EXPECT_EQ(s->start.clock_at, row.at);
      else
        EXPECT_EQ(std::get<SetClock>(s->commands.at(1).action).at, *row.at);
    }
  }
}

TEST(Script, SeedPinsTheRandomSourceBeforeTheStartOrWhereItStands) {
  // The first seed precedes any command and becomes a start setting; the second keeps its place in
  // the list. They do not clash as duplicates, and 4294967295 is the largest 32-bit unsigned
  // value.
  const Script s = parse_ok("seed 7\nwait 1\nseed 4294967295");
  EXPECT_EQ(s.start.seed, 7u);
  ASSERT_EQ(s.commands.size(), 2u);
  EXPECT_EQ(std::get<SetSeed>(s.commands[1].action).seed, 4294967295u);
  EXPECT_EQ(s.commands[1].source, "seed 4294967295");
  // No seed line leaves the setting empty, so it cannot be confused with an explicit seed of 0.
  EXPECT_EQ(parse_ok("wait 1").start.seed, std::nullopt);
  // Values outside the range are refused rather than wrapped: -1 must not become 4294967295, and
  // 4294967296 must not become 0. The last row shows that two seeds before the start do count as a
  // duplicate.
  const std::pair<const char*, const char*> refused[] = {
      {"seed", "line 1: usage: seed N"},
      {"seed 1 2", "line 1: usage: seed N"},
      {"seed x", "line 1: N must be a whole number from 0 to 4294967295, got 'x'"},
      {"seed -1", "line 1: N must be a whole number from 0 to 4294967295, got '-1'"},
      {"seed 4294967296", "line 1: N must be a whole number from 0 to 4294967295, got '4294967296'"},
      {"seed 1\nseed 2", "line 2: seed was already given on line 1"},
  };
  for (const auto& [text, expected] : refused) {
    std::string error;
    EXPECT_FALSE(parse_script(text, error)) << text;
    EXPECT_EQ(error, expected);
  }
}

TEST(Script, ControlCharactersAreRefusedInAScriptAndShownEscapedFromTheGame) {
  for (const cb::test::HostileText& t : cb::test::kHostileTexts) {
    SCOPED_TRACE(t.name);
    // A raw one in a line: refused, C1 controls as well as the rest (a newline just ends the line).
    std::string error;
    // A text with a newline would be split into two script lines, so the one-line error expected
    // here would not fit it.
    if (t.text.find('\n') == std::string::npos) {
      EXPECT_FALSE(parse_script("click " + t.text, error));
      EXPECT_EQ(error, "line 1: control character in the line");
    }
    // A game's text (a saved name) as a failed expect quotes it.
    const std::string quoted = quote_text(t.text);
    EXPECT_TRUE(cb::test::safe_to_print(quoted)) << quoted;
    // These texts all need quoting, so the function that quotes only when necessary must give the
    // same result as the other.
    EXPECT_EQ(quote_word(t.text), quoted);
    // A script's file name.
    cb::test::TempDir dir;
    // The file is never created. The load has to fail, and its message has to carry the hostile
    // name in escaped form, without quotes around it.
    EXPECT_FALSE(load_script(dir / ("play" + t.text + ".txt"), error));
    EXPECT_EQ(error, (dir / ("play" + t.shown + ".txt")).string() + ": cannot be read (No such file or directory)");
  }
  EXPECT_EQ(quote_text("a\x1b[2J\x7f\xc2\x9b\n\"\\"), "\"a\\x1b[2J\\x7f\\xc2\\x9b\\n\\\"\\\\\"");
  EXPECT_EQ(quote_text("Zo\xc3\xab\tx"), "\"Zo\xc3\xab\tx\"");  // letters and a tab, as a script may hold them
}

TEST(Script, ReadsTheGarageChecksAndSavedKeySettings) {
  const Script s = parse_ok(
      "set key coins 15000\n"
      "set key CompanyName \"Blue Line\"\n"
      "expect GarageCamera flag target3Exit off\n"
      "expect \"City Bus/Wheels/Wheel0/Tyre\" sprite tyre_4");
  ASSERT_EQ(s.commands.size(), 4u);
  EXPECT_EQ(std::get<SetKey>(s.commands[0].action).key, "coins");
  // Getting the int alternative throws if the value was stored as another type, so this also
  // checks that coins is kept as a whole number. CompanyName is a string in the same way.
  EXPECT_EQ(std::get<int>(std::get<SetKey>(s.commands[0].action).value), 15000);
  EXPECT_EQ(std::get<std::string>(std::get<SetKey>(s.commands[1].action).value), "Blue Line");
  const ExpectFlag& flag = std::get<ExpectFlag>(s.commands[2].action);
  EXPECT_EQ(flag.object, "GarageCamera");
  EXPECT_EQ(flag.flag, "target3Exit");
  EXPECT_FALSE(flag.on);
  // The sprite name may stand unquoted when it is a single word; the object path needs its quotes
  // because of the space in it.
  EXPECT_EQ(std::get<ExpectSprite>(s.commands[3].action).sprite, "tyre_4");
}

// A value the game would ignore on its next start (outside the key's range, not a finite float)
// is refused where the script says it; `expect key` may still look for any value of the type.
TEST(Script, SetKeyTakesOnlyValuesInTheKeysRange) {
  struct Case {
    const char* line;
    const char* error;  // empty: accepted
    // Compared only for accepted lines; in the refused rows the 0 is a filler.
    cb::StoredValue value;
  };
  // The rows separate type errors from range errors. 2147483648 does not fit an int, so it is "not
  // a whole number", while -1 parses and then fails the range. 1e39 fits a double but exceeds the
  // float maximum of about 3.4e38, and 1e400 exceeds even a double. Names are case-sensitive:
  // levels goes up to 10, Levels only to 5. The last two rows show that expect skips the range but
  // still wants a finite float.
  const Case cases[] = {
      {"set key coins -1", "line 1: saved key 'coins' takes 0 to 2147483647, got '-1'", 0},
      {"set key coins 0", "", 0},
      {"set key coins 2147483647", "", 2147483647},
      {"set key coins 2147483648", "line 1: saved key 'coins' holds a whole number, got '2147483648'", 0},
      {"set key Dollars -100", "line 1: saved key 'Dollars' takes 0 to 2147483647, got '-100'", 0},
      {"set key levels 11", "line 1: saved key 'levels' takes 0 to 10, got '11'", 0},
      {"set key levels 10", "", 10},
      {"set key Levels 6", "line 1: saved key 'Levels' takes 0 to 5, got '6'", 0},
      {"set key LvlEngine3 11", "line 1: saved key 'LvlEngine3' takes 0 to 10, got '11'", 0},
      {"set key priceSpeed0 -1000000", "line 1: saved key 'priceSpeed0' takes 0 to 10000, got '-1000000'", 0},
      {"set key priceSpeed0 10000", "", 10000},
      {"set key RainDropQuality 5", "line 1: saved key 'RainDropQuality' takes 0 to 4, got '5'", 0},
      {"set key skinZ1 99", "", 99},
      {"set key Music inf", "line 1: saved key 'Music' holds a finite number that fits a float, got 'inf'", 0},
      {"set key Music -inf", "line 1: saved key 'Music' holds a finite number that fits a float, got '-inf'", 0},
      {"set key Music nan", "line 1: saved key 'Music' holds a finite number that fits a float, got 'nan'", 0},
      {"set key Music NaN", "line 1: saved key 'Music' holds a finite number that fits a float, got 'NaN'", 0},
      {"set key Music 1e39", "line 1: saved key 'Music' holds a finite number that fits a float, got '1e39'", 0},
      {"set key Music 1e400", "line 1: saved key 'Music' holds a finite number that fits a float, got '1e400'", 0},
      {"set key Music 0.25", "", 0.25f},
      {"set key Rewards -3", "", -3.0f},
      {"expect key coins -1", "", -1},
      {"expect key Music inf", "line 1: saved key 'Music' holds a finite number that fits a float, got 'inf'", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string error;
    const std::optional<Script> s = parse_script(c.line, error);
    EXPECT_EQ(error, c.error);
    // Refused rows are finished once their message is checked. The second test avoids reading an
    // empty optional when an accepted row fails unexpectedly, which the line above has already
    // reported.
    if (*c.error || !s) continue;
    ASSERT_EQ(s->commands.size(), 1u);
    // The rows mix set and expect, whose actions are different types, so a pointer picks the value
    // from whichever one the line produced. It stays null if the line became something else.
    const cb::StoredValue* value = nullptr;
    if (const auto* set = std::get_if<SetKey>(&s->commands[0].action)) value = &set->value;
    if (const auto* expect = std::get_if<ExpectKey>(&s->commands[0].action)) value = &expect->value;
    ASSERT_NE(value, nullptr);
    // The type counts as well: -3 for Rewards must be stored as the float -3.0f, and an int -3
    // would not match.
    EXPECT_EQ(*value, c.value);
  }
}

TEST(Script, QuotedWordsReadBackAsTheyWereWritten) {
  // Chosen for the ways a text can get lost: an empty one vanishes without quotes, a space splits
  // it, a raw newline ends the line, and a leading # could pass for a comment.
  const std::string texts[] = {"PLAY", "RATE US", "", "say \"hi\"", "back\\slash", "two\nlines", "#1", "a#b"};
  for (const std::string& t : texts) {
    // Both functions are tried in one script, each as the last word of its line. If the newline in
    // "two\nlines" were written raw, the script would break apart and the count of 2 below would
    // fail.
    const Script s = parse_ok("expect Label text " + quote_text(t) + "\ntype Field " + quote_word(t));
    ASSERT_EQ(s.commands.size(), 2u) << t;
    EXPECT_EQ(std::get<ExpectText>(s.commands[0].action).text, t);
    EXPECT_EQ(std::get<Type>(s.commands[1].action).text, t);
  }
  // A plain word stays bare, and quotes appear once a space makes them necessary.
  EXPECT_EQ(quote_word("PLAY"), "PLAY");
  EXPECT_EQ(quote_word("RATE US"), "\"RATE US\"");
}

TEST(Script, LoadingNamesTheFileInItsError) {
  cb::test::TempDir dir;
  std::string error;
  EXPECT_FALSE(load_script(dir / "none.txt", error));
  EXPECT_EQ(error, (dir / "none.txt").string() + ": cannot be read (No such file or directory)");
  // A folder gets a message of its own instead of a general read error.
  EXPECT_FALSE(load_script(dir.path(), error));
  EXPECT_EQ(error, dir.path().string() + ": is a folder, not a script");

  // This device supplies bytes without end, so the loader has to stop by counting what it reads;
  // waiting for the end of the file would never return.
  EXPECT_FALSE(load_script("/dev/zero", error));
  EXPECT_EQ(error, "/dev/zero: larger than 16 MB; refused");

  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before load_script opens it.
  std::ofstream(dir / "bad.txt") << "wait 1\nfly away\n";
  EXPECT_FALSE(load_script(dir / "bad.txt", error));
  EXPECT_EQ(error, (dir / "bad.txt").string() + ":2: unknown command 'fly'");

  std::ofstream(dir / "good.txt") << "wait 1\n";
  const std::optional<Script> s = load_script(dir / "good.txt", error);
  // Success is judged by the returned optional, because error has already been filled by the
  // failing loads above.
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->commands.size(), 1u);
}

}  // namespace
