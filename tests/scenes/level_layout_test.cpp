// The level layout file: the shipped levels load, and every kind of broken file stops with one
// line naming the file, the place and the problem.

#include "scenes/level_layout.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace cb::scenes {
namespace {

using nlohmann::json;

// Ten small, valid levels: a straight 400 m road in two segments, 5 km apart.
json valid_doc() {
  // The base for the broken-file tests: its distances keep clear of the limits, so that a single
  // edit is enough to cause an error. The stop at 100 has straight road up to the bend at 200. The
  // highway from 280 to 350 lies within the second segment and ends 50 m short of the finish. The
  // toll plaza at 150 and the fuel stop at 220 keep their distance from the bay, the bend and the
  // highway.
  json levels = json::array();
  for (int n = 1; n <= kModeOneLevels; ++n) {
    levels.push_back({
        {"number", n},
        {"origin", {5000 * (n - 1), 0, 0}},
        {"start", {{"position", {0, 0, 0}}, {"heading", 0}}},
        {"route", {{0, 0, 0}, {0, 0, 200}, {0, 0, 400}}},
        {"stop", {{"position", {0, 0, 100}}, {"heading", 0}, {"passengers", 1}, {"waiting", {"Girl_11"}}}},
        {"finish", {{"position", {0, 0, 400}}}},
        {"second_leg", false},
        {"highways", {{{"from", 280}, {"to", 350}}}},
        {"water", {{{"from", 250}, {"to", 350}, {"side", "left"}, {"offset", 20}, {"width", 30}}}},
        {"traffic", {{{"from", 10}, {"to", 190}, {"cars", 1}}}},
        {"pedestrians", {{{"from", 10}, {"to", 60}, {"side", "right"}, {"walking", true}}}},
        {"arrows", {50}},
        {"traffic_sounds", {{{"from", 210}, {"to", 240}}}},
        {"toll_plazas", {150}},
        {"fuel_stops", {220}},
    });
  }
  return json{{"levels", levels}};
}

// Runs the parser and returns its complaint. The fallback text matches no expected message, so a
// file accepted by mistake shows up as a plain mismatch. An exception of another type is not
// caught and fails the test.
std::string error_of(const std::string& text) {
  try {
    parse_level_layouts(text, "test.json");
  } catch (const LayoutError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(LevelLayout, ValidFileGivesWorldCoordinatesAndDerivedDistances) {
  // Level 3 has its origin at 5000 * 2 = 10000, which is added to its route and stop. The stop's
  // distance is measured along the route, 100 m from the start, and the length is the two 200 m
  // segments together.
  const LevelLayouts layouts = parse_level_layouts(valid_doc().dump(), "test.json");
  ASSERT_EQ(layouts.levels.size(), 10u);
  const LevelLayout& third = layouts.levels[2];
  EXPECT_EQ(third.number, 3);
  EXPECT_FLOAT_EQ(third.route.back().x, 10000.0f);
  EXPECT_FLOAT_EQ(third.stop.position.x, 10000.0f);
  EXPECT_FLOAT_EQ(third.stop.distance, 100.0f);
  EXPECT_FLOAT_EQ(third.length, 400.0f);
  EXPECT_EQ(third.water.at(0).side, Side::Left);
  EXPECT_EQ(third.stop.waiting, std::vector<std::string>{"Girl_11"});
}

// One edit to a valid document and the complete message it must produce; what only labels the row
// in a failure.
struct Break {
  const char* what;
  std::function<void(json&)> edit;
  const char* message;
};

// The whole message is compared, so path, wording and numbers are all fixed here. An edit can
// break several rules at once, and then the order of the parser's checks decides the message: with
// passengers at 0 the one waiting passenger is also too many, yet it is the lack of boarding that
// gets reported.
TEST(LevelLayout, BrokenFieldsNameTheirPlaceAndProblem) {
  // Moving the last route point to (200, 0, 400) makes a segment that goes equally far in x and z,
  // hence the 45 degrees. A plaza at 210 is only 10 m past the bend at 200, short of the 20 m it
  // needs. One at 125 is 25 m from the stop's position and still refused, so the 20 m is not
  // counted from that point.
  const Break cases[] = {
      {"missing field", [](json& d) { d["levels"][3]["stop"].erase("position"); },
       "test.json: levels[3].stop.position: missing"},
      {"wrong type", [](json& d) { d["levels"][0]["stop"]["passengers"] = "two"; },
       "test.json: levels[0].stop.passengers: expected an integer, found a string"},
      {"short point", [](json& d) { d["levels"][2]["route"][1] = {0, 0}; },
       "test.json: levels[2].route[1]: expected [x, y, z], found an array"},
      {"misspelt field", [](json& d) { d["levels"][0]["stop"]["pasengers"] = 1; },
       "test.json: levels[0].stop.pasengers: unknown field"},
      {"not a boolean", [](json& d) { d["levels"][0]["second_leg"] = 1; },
       "test.json: levels[0].second_leg: expected true or false, found an integer"},
      {"levels out of order", [](json& d) { d["levels"][1]["number"] = 5; },
       "test.json: levels[1].number: expected 2, found 5"},
      {"too few levels", [](json& d) { d["levels"].erase(9); },
       "test.json: levels: expected 10 levels, found 9"},
      {"stop beside the road", [](json& d) { d["levels"][4]["stop"]["position"] = {6, 0, 100}; },
       "test.json: levels[4].stop.position: 6 m off the route"},
      {"stop facing across", [](json& d) { d["levels"][0]["stop"]["heading"] = 90; },
       "test.json: levels[0].stop.heading: 90 does not match the road's heading 0 there"},
      {"stop near the start", [](json& d) { d["levels"][0]["stop"]["position"] = {0, 0, 30}; },
       "test.json: levels[0].stop.position: the bay needs 40 m of straight road before it and 15 m after it"},
      {"nobody boards", [](json& d) { d["levels"][0]["stop"]["passengers"] = 0; },
       "test.json: levels[0].stop.passengers: at least 1 passenger must board"},
      {"too few waiting", [](json& d) { d["levels"][0]["stop"]["passengers"] = 2; },
       "test.json: levels[0].stop.waiting: 1 waiting for 2 to board"},
      {"no such seat", [](json& d) { d["levels"][0]["stop"]["waiting"][0] = "Bob"; },
       "test.json: levels[0].stop.waiting[0]: unknown passenger \"Bob\"; the seats are Girl_11 to Girl_77, "
       "Man_11 to Man_99 and Man_00"},
      {"same passenger twice", [](json& d) { d["levels"][0]["stop"]["waiting"] = {"Man_22", "Man_22"}; },
       "test.json: levels[0].stop.waiting[1]: \"Man_22\" is waiting twice"},
      {"start off the route", [](json& d) { d["levels"][0]["start"]["position"] = {0, 0, 10}; },
       "test.json: levels[0].start.position: expected the route's first point"},
      {"sharp bend", [](json& d) { d["levels"][0]["route"][2] = {200, 0, 400}; },
       "test.json: levels[0].route[1]: a turn of 45 degrees; at most 30"},
      {"highway round a bend", [](json& d) { d["levels"][0]["highways"][0]["from"] = 150; },
       "test.json: levels[0].highways[0]: crosses route point 1; keep it on one straight segment"},
      {"highway into the finish", [](json& d) { d["levels"][0]["highways"][0]["to"] = 390; },
       "test.json: levels[0].highways[0]: runs within 30 m of the finish"},
      {"touching highways", [](json& d) { d["levels"][0]["highways"].push_back({{"from", 300}, {"to", 320}}); },
       "test.json: levels[0].highways[1]: overlaps highways[0]"},
      {"water side", [](json& d) { d["levels"][0]["water"][0]["side"] = "up"; },
       "test.json: levels[0].water[0].side: expected \"left\" or \"right\", found \"up\""},
      {"water on the road", [](json& d) { d["levels"][0]["water"][0]["offset"] = 5; },
       "test.json: levels[0].water[0].offset: 5 m is too close to the road; at least 12"},
      {"arrow past the end", [](json& d) { d["levels"][0]["arrows"][0] = 500; },
       "test.json: levels[0].arrows[0]: 500 m is outside the route (0 to 400 m)"},
      {"toll plaza on a bend", [](json& d) { d["levels"][0]["toll_plazas"][0] = 210; },
       "test.json: levels[0].toll_plazas[0]: a toll plaza needs 20 m of straight road before it and 15 m after it"},
      {"toll plaza at the bay", [](json& d) { d["levels"][0]["toll_plazas"][0] = 125; },
       "test.json: levels[0].toll_plazas[0]: within 20 m of the stop bay"},
      {"fuel stop on the highway", [](json& d) { d["levels"][0]["fuel_stops"][0] = 300; },
       "test.json: levels[0].fuel_stops[0]: within 30 m of highways[0]"},
      {"levels on top of each other", [](json& d) { d["levels"][9]["origin"] = {0, 0, 0}; },
       "test.json: levels[9].origin: the level's ground comes within 300 m of level 1's"},
  };
  for (const Break& c : cases) {
    // A fresh document for each row, so that edits do not pile up.
    json doc = valid_doc();
    c.edit(doc);
    // Indented output spreads the text over many lines, which makes no difference here: field
    // errors name a path and not a line.
    EXPECT_EQ(error_of(doc.dump(2)), c.message) << c.what;
  }
}

TEST(LevelLayout, SyntaxErrorsGiveLineAndColumn) {
  struct Case {
    const char* text;
    const char* starts;
  };
  const Case cases[] = {
      {"", "test.json: line 1, column 1: invalid JSON: "},
      {"{\n  \"levels\": [\n  }\n", "test.json: line 3, column 3: invalid JSON: "},
      {"{\"levels\": [1,]}", "test.json: line 1, column 15: invalid JSON: "},
  };
  for (const Case& c : cases) {
    const std::string message = error_of(c.text);
    // rfind from position 0 is a starts-with test. The explanation after the prefix is not fixed,
    // only required to be there and to hold no line break.
    EXPECT_EQ(message.rfind(c.starts, 0), 0u) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    EXPECT_GT(message.size(), std::string(c.starts).size()) << "says what is wrong";
  }
}

// Counts and numbers at and past their limits: a file never asks for absurd amounts of anything.
TEST(LevelLayout, ListsAndNumbersBeyondTheirLimitsAreRefused) {
  // Repeats one acceptable item, so that the count is what the parser has to object to. 65 copies
  // of one route point make no road either, but the count is reported first.
  auto filled = [](std::size_t n, const json& item) {
    json list = json::array();
    for (std::size_t i = 0; i < n; ++i) list.push_back(item);
    return list;
  };
  // 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits, just the number level 1 should
  // have, so the range has to be tested on the wide value. 1e30 still fits a float, so only an
  // explicit range refuses it. Counts such as 65, 17 and 9 are one past their limits of 64, 16 and
  // 8.
  const Break cases[] = {
      {"a million arrows", [&](json& d) { d["levels"][0]["arrows"] = filled(1000000, 50); },
       "test.json: levels[0].arrows: 1000000 items; at most 64"},
      {"65 arrows", [&](json& d) { d["levels"][0]["arrows"] = filled(65, 50); },
       "test.json: levels[0].arrows: 65 items; at most 64"},
      {"17 traffic stretches", [&](json& d) { d["levels"][0]["traffic"] = filled(17, d["levels"][0]["traffic"][0]); },
       "test.json: levels[0].traffic: 17 items; at most 16"},
      {"9 toll plazas", [&](json& d) { d["levels"][0]["toll_plazas"] = filled(9, 150); },
       "test.json: levels[0].toll_plazas: 9 items; at most 8"},
      {"65 route points", [&](json& d) { d["levels"][0]["route"] = filled(65, {0, 0, 0}); },
       "test.json: levels[0].route: 65 items; at most 64"},
      {"ten thousand cars", [](json& d) { d["levels"][0]["traffic"][0]["cars"] = 10000; },
       "test.json: levels[0].traffic[0].cars: expected a whole number from 1 to 20"},
      {"cars past 32 bits", [](json& d) { d["levels"][0]["traffic"][0]["cars"] = 5000000000LL; },
       "test.json: levels[0].traffic[0].cars: expected a whole number from 1 to 20"},
      {"no cars", [](json& d) { d["levels"][0]["traffic"][0]["cars"] = 0; },
       "test.json: levels[0].traffic[0].cars: expected a whole number from 1 to 20"},
      {"level number far out", [](json& d) { d["levels"][0]["number"] = 4294967297LL; },
       "test.json: levels[0].number: expected a whole number from 1 to 10"},
      {"more waiting than board", [](json& d) { d["levels"][0]["stop"]["waiting"] = {"Girl_11", "Man_22"}; },
       "test.json: levels[0].stop.waiting: 2 waiting but 1 to board; every waiting passenger must board, or the "
       "level cannot be finished"},
      {"more passengers than seats", [](json& d) { d["levels"][0]["stop"]["passengers"] = 18; },
       "test.json: levels[0].stop.passengers: expected a whole number from 0 to 17"},
      {"a huge position", [](json& d) { d["levels"][0]["origin"] = {1e30, 0, 0}; },
       "test.json: levels[0].origin[0]: expected a number from -1000000 to 1000000"},
  };
  for (const Break& c : cases) {
    json doc = valid_doc();
    c.edit(doc);
    EXPECT_EQ(error_of(doc.dump()), c.message) << c.what;
  }
}

TEST(LevelLayout, TextThatNoJsonNumberOrDepthFitsIsOneLineNotACrash) {
  // text is a std::string because one row holds a NUL, at which a plain C string would end. A null
  // message means that only the prefix and the single line are checked.
  struct Case {
    std::string text;
    const char* message;
  };
  // 1e400 is beyond the range of a double, about 1.8e308, and the column is that of its first
  // character. In the run of brackets the 33rd is the first past the depth limit of 32, so the
  // error is placed there however many follow. The 17 is the length of the last text with its NUL
  // counted as one character; without it the string would stop at the NUL.
  const Case cases[] = {
      {"{\"levels\": [1e400]}", "test.json: line 1, column 13: invalid JSON: number overflow parsing '1e400'"},
      {"{\"levels\":\n -1e999}", "test.json: line 2, column 2: invalid JSON: number overflow parsing '-1e999'"},
      {std::string(100000, '['), "test.json: line 1, column 33: nested deeper than 32 levels"},
      {"{\"levels\": \"\xff\"}", nullptr},
      {std::string("{\"levels\": \"a\0b\"}", 17), nullptr},
  };
  for (const Case& c : cases) {
    const std::string message = error_of(c.text);
    if (c.message) {
      EXPECT_EQ(message, c.message);
    }
    EXPECT_TRUE(message.starts_with("test.json: line ")) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  }
}

TEST(LevelLayout, AFileLargerThanTheCapIsRefusedUnread) {
  try {
    // /dev/zero never reaches an end, so this call can only finish if the amount read is bounded.
    load_level_layouts("/dev/zero");
    FAIL() << "loaded /dev/zero";
  } catch (const LayoutError& e) {
    EXPECT_EQ(std::string(e.what()), "/dev/zero: larger than 16 MB; refused");
  }
}

TEST(LevelLayout, UnreadableFileIsNamed) {
  const std::filesystem::path missing = std::filesystem::path("no-such-dir") / "mode1.json";
  try {
    load_level_layouts(missing);
    FAIL() << "loaded a missing file";
  } catch (const LayoutError& e) {
    // The path is taken from missing.string(), so the separator matches the platform's.
    EXPECT_EQ(std::string(e.what()), missing.string() + ": cannot be read (No such file or directory)");
  }
}

TEST(LevelLayout, ShippedLevelsGrowFromATownRunToLongHighwayRuns) {
  // CITYBUS_SOURCE_DIR is fixed when the test is built, so the source tree's file is checked
  // whatever the working directory is.
  const LevelLayouts layouts =
      load_level_layouts(std::filesystem::path(CITYBUS_SOURCE_DIR) / "data" / "levels" / "mode1.json");
  ASSERT_EQ(layouts.levels.size(), 10u);
  const auto& first = layouts.levels.front();
  EXPECT_LT(first.length, 400.0f);
  EXPECT_TRUE(first.highways.empty());
  EXPECT_GE(layouts.levels.back().length, 2000.0f);
  EXPECT_LE(layouts.levels.back().length, 3200.0f);
  for (std::size_t i = 0; i < layouts.levels.size(); ++i) {
    const LevelLayout& level = layouts.levels[i];
    SCOPED_TRACE("level " + std::to_string(level.number));
    // The first level has nothing before it to compare with. Length must grow strictly from level
    // to level, while the number of passengers may stay the same but not drop.
    if (i > 0) {
      EXPECT_GT(level.length, layouts.levels[i - 1].length);
      EXPECT_GE(level.stop.passengers, layouts.levels[i - 1].stop.passengers);
    }
    const bool second_leg = level.number == 1 || level.number == 7 || level.number == 9 || level.number == 10;
    EXPECT_EQ(level.second_leg, second_leg);
    // Waiting passengers beyond the boarding target would sit after boarding ends and count
    // towards the next stop.
    EXPECT_EQ(level.stop.waiting.size(), static_cast<std::size_t>(level.stop.passengers));
    // Comparing the two booleans demands both directions: levels 1 and 2 have none, and from level
    // 3 on there is at least one.
    EXPECT_EQ(level.toll_plazas.empty(), level.number < 3);
    EXPECT_EQ(level.fuel_stops.empty(), level.number < 3);
    if (level.number >= 3) {
      EXPECT_FALSE(level.highways.empty());
      EXPECT_FALSE(level.water.empty());
    }
  }
  EXPECT_EQ(layouts.levels.front().stop.passengers, 2);
  EXPECT_EQ(layouts.levels.back().stop.passengers, 6);
}

}  // namespace
}  // namespace cb::scenes
