// Mode two's layout file: the same form as mode one's with its own places and curved routes; a
// broken file stops with one line naming the file, the place and the problem, as mode one's does.

#include "scenes/level_layout.h"
#include "scenes/route_geometry.h"
#include "scenes/scene_registry.h"
#include "platform/engine.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>

namespace cb::scenes {
namespace {

using nlohmann::json;

// Five small levels: 260 m north, a right-hand curve of radius 40, 160 m east; 5 km apart.
json valid_doc() {
  json levels = json::array();
  for (int n = 1; n <= kModeTwoLevels; ++n) {
    // Places in a level are written relative to its origin. Level 2 has its origin at x = 5000, so
    // a barrier written at x = 0 is read back at x = 5000.
    levels.push_back({
        {"number", n},
        {"origin", {5000 * (n - 1), 0, 0}},
        {"start", {{"position", {0, 0, 0}}, {"heading", 0}}},
        {"route", {{0, 0, 0}, {{"corner", {0, 0, 300}}, {"radius", 40}}, {200, 0, 300}}},
        {"stop", {{"position", {0, 0, 100}}, {"heading", 0}, {"passengers", 1}, {"waiting", {"Girl_11"}}}},
        {"finish", {{"position", {200, 0, 300}}}},
        {"highways", json::array()},
        {"water", json::array()},
        {"traffic", json::array()},
        {"pedestrians", json::array()},
        {"toll_plazas", json::array()},
        {"fuel_stops", json::array()},
        {"road_blocks", {{{"at", 200}, {"barrier", {0, 0, 330}}}}},
        {"camera_flights", {170}},
        {"animal_sounds", {20}},
        {"snow", {30}},
        {"bridges", {{{"from", 140}, {"to", 180}}}},
    });
  }
  return json{{"levels", levels}};
}

// Gives the parser's message, or a fixed text when the document is accepted, so a broken case that
// gets through shows up as a plain mismatch. The file name is used for messages; the text itself
// comes from the document. An exception of another type passes through and fails the test.
std::string error_of(const json& doc, LayoutMode mode = LayoutMode::Two) {
  try {
    parse_level_layouts(doc.dump(2), "mode2.json", mode);
  } catch (const LayoutError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(ModeTwoLayout, CurvesBecomeChordsOnTheirArcAndThePlacesAreRead) {
  const LevelLayouts layouts = parse_level_layouts(valid_doc().dump(), "mode2.json", LayoutMode::Two);
  ASSERT_EQ(layouts.levels.size(), 5u);
  // The second level is used because its origin is not zero, so the checks cover the shift as well
  // as the curve.
  const LevelLayout& second = layouts.levels[1];
  // The 90 degree corner as chords of 10 to 20 degrees, every chord end on the arc.
  ASSERT_GE(second.route.size(), 6u);
  // The corner is at z = 300 and the radius is 40. In a right angle the arc touches both legs 40 m
  // from the corner, so its centre lies 40 m to the right and 40 m back: x = 5000 + 40, z = 300 -
  // 40.
  const glm::vec3 centre{5040.0f, 0.0f, 260.0f};
  // The first and last points are the ends of the route, not of the arc, and they lack a neighbour
  // on one side for the turn below.
  for (std::size_t i = 1; i + 1 < second.route.size(); ++i) {
    EXPECT_NEAR(glm::length(second.route[i] - centre), 40.0f, 1e-3f) << "point " << i;
    // The turn at a point is the change of heading from the chord before it to the chord after it.
    // Where the arc meets a straight leg it is half a chord's angle, so the upper limit holds
    // there too.
    const float turn = heading_gap(heading_of(second.route[i] - second.route[i - 1]),
                                   heading_of(second.route[i + 1] - second.route[i]));
    EXPECT_LE(turn, 20.01f) << "point " << i;
  }
  // 260 m before the curve, 160 m after it and a quarter circle of about 62.8 m give 482.8 m.
  // Chords are a little shorter than their arc, hence the tolerance.
  EXPECT_NEAR(second.length, 260.0f + 160.0f + 40.0f * 3.14159f / 2.0f, 0.5f);
  ASSERT_EQ(second.road_blocks.size(), 1u);
  // A distance along the route is not shifted by the origin, while the barrier, being a place, is.
  EXPECT_FLOAT_EQ(second.road_blocks[0].at, 200.0f);
  EXPECT_FLOAT_EQ(second.road_blocks[0].barrier.x, 5000.0f);
  EXPECT_EQ(second.camera_flights, std::vector<float>{170.0f});
  EXPECT_EQ(second.snow, std::vector<float>{30.0f});
  ASSERT_EQ(second.bridges.size(), 1u);
  EXPECT_FLOAT_EQ(second.bridges[0].to, 180.0f);
  // Mode two never sets this: a file that writes the field is refused as unknown, as a case below
  // shows.
  EXPECT_FALSE(second.second_leg);
}

// One way to damage the valid document. The edit works in place, and the message is compared
// whole, so the file, the place and the wording are all fixed.
struct Break {
  const char* what;
  std::function<void(json&)> edit;
  const char* message;
};

TEST(ModeTwoLayout, BrokenFieldsNameTheirPlaceAndProblem) {
  // The numbers are chosen against the valid level, with its stop at 100 m and its end at 482.8 m.
  // A road block at 120 is 20 m from the stop and a flight at 460 about 23 m from the finish, both
  // under the 30 m limit; a bridge from 110 is 10 m from the stop, under its 20 m. The curve of
  // radius 250 fits the 300 m leg before the corner but not the 200 m leg after it.
  const Break cases[] = {
      {"ten levels", [](json& d) { for (int i = 0; i < 5; ++i) d["levels"].push_back(d["levels"][0]); },
       "mode2.json: levels: expected 5 levels, found 10"},
      {"a minimap leg", [](json& d) { d["levels"][0]["second_leg"] = true; },
       "mode2.json: levels[0].second_leg: unknown field"},
      {"no road blocks", [](json& d) { d["levels"][2].erase("road_blocks"); },
       "mode2.json: levels[2].road_blocks: missing"},
      {"tight curve", [](json& d) { d["levels"][0]["route"][1]["radius"] = 10; },
       "mode2.json: levels[0].route[1].radius: 10 m is too tight; at least 30"},
      {"curve without room", [](json& d) { d["levels"][0]["route"][1]["radius"] = 250; },
       "mode2.json: levels[0].route[1]: a curve of radius 250 m needs 250 m of straight road on each side; the "
       "neighbouring points are too close"},
      {"curve at the start", [](json& d) { d["levels"][0]["route"][0] = {{"corner", {0, 0, 0}}, {"radius", 40}}; },
       "mode2.json: levels[0].route[0]: the first and last points cannot be curves"},
      {"curve spelt wrong", [](json& d) { d["levels"][1]["route"][1] = {{"corner", {0, 0, 300}}, {"radious", 40}}; },
       "mode2.json: levels[1].route[1].radius: missing"},
      {"road block at the bay", [](json& d) { d["levels"][0]["road_blocks"][0]["at"] = 120; },
       "mode2.json: levels[0].road_blocks[0].at: within 30 m of the stop bay"},
      {"flight at the finish", [](json& d) { d["levels"][3]["camera_flights"][0] = 460; },
       "mode2.json: levels[3].camera_flights[0]: within 30 m of the finish"},
      {"snow past the end", [](json& d) { d["levels"][0]["snow"][0] = 900; },
       "mode2.json: levels[0].snow[0]: 900 m is outside the route (0 to 482.8 m)"},
      {"bridge at the bay", [](json& d) { d["levels"][0]["bridges"][0]["from"] = 110; },
       "mode2.json: levels[0].bridges[0]: runs within 20 m of the stop bay"},
      {"bridge round the curve", [](json& d) { d["levels"][0]["bridges"][0] = {{"from", 240}, {"to", 300}}; },
       "mode2.json: levels[0].bridges[0]: crosses route point 6; keep it on one straight segment"},
      {"barrier not a point", [](json& d) { d["levels"][0]["road_blocks"][0]["barrier"] = 3; },
       "mode2.json: levels[0].road_blocks[0].barrier: expected [x, y, z], found an integer"},
  };
  for (const Break& c : cases) {
    // A new document for each case, so one edit cannot leak into the next.
    json doc = valid_doc();
    c.edit(doc);
    EXPECT_EQ(error_of(doc), c.message) << c.what;
  }
}

TEST(ModeTwoLayout, AModeTwoFileIsNotAModeOneFile) {
  // The caller's mode sets the expected count, not the file: the document that is valid as mode
  // two is refused here for having 5 levels instead of 10.
  EXPECT_EQ(error_of(valid_doc(), LayoutMode::One), "mode2.json: levels: expected 10 levels, found 5");
}

TEST(ModeTwoLayout, ABrokenShippedFileStopsTheStartNamingIt) {
  test::TempDir dir;
  std::filesystem::create_directories(dir / "levels");
  const std::filesystem::path shipped = std::filesystem::path(CITYBUS_SOURCE_DIR) / "data" / "levels";
  // Mode one gets its good file, so the error can come from mode two's alone.
  std::filesystem::copy_file(shipped / "mode1.json", dir / "levels/mode1.json");
  // The temporary stream closes at the end of the statement, so the text is on disk before
  // register_scenes reads it. The stray brace is the 13th character, the column named in the
  // message.
  std::ofstream(dir / "levels/mode2.json") << "{\"levels\": [}";
  Engine engine;
  try {
    register_scenes(engine, dir.path());
    // Without this a broken file that loads quietly would pass the test.
    FAIL() << "a broken mode2.json was accepted";
  } catch (const LayoutError& e) {
    EXPECT_EQ(std::string(e.what()), (dir / "levels/mode2.json").string() + ": line 1, column 13: invalid JSON: "
                                         "syntax error while parsing value - unexpected '}'; expected '[', '{', or a "
                                         "literal");
  }
}

TEST(ModeTwoLayout, ShippedLevelsCarryEveryScriptedPlaceOnCurvedRoads) {
  const LevelLayouts layouts = load_level_layouts(
      std::filesystem::path(CITYBUS_SOURCE_DIR) / "data" / "levels" / "mode2.json", LayoutMode::Two);
  ASSERT_EQ(layouts.levels.size(), 5u);
  // These three checks are about the data: the road block belongs to level 1, the camera flight to
  // level 2 and the animal sounds to level 3, and the scene's sequences need them there.
  EXPECT_FALSE(layouts.levels[0].road_blocks.empty());
  EXPECT_FALSE(layouts.levels[1].camera_flights.empty());
  EXPECT_FALSE(layouts.levels[2].animal_sounds.empty());
  int snowy = 0, bridged = 0, tolls = 0, fuel = 0, highways = 0;
  for (const LevelLayout& l : layouts.levels) {
    // Snow and bridges count levels, one at most for each, while the three sums below count single
    // entries.
    snowy += !l.snow.empty();
    bridged += !l.bridges.empty();
    tolls += static_cast<int>(l.toll_plazas.size());
    fuel += static_cast<int>(l.fuel_stops.size());
    highways += static_cast<int>(l.highways.size());
    // Curves: many more chords than written corners.
    EXPECT_GT(l.route.size(), 8u) << "level " << l.number;
  }
  EXPECT_GE(snowy, 1);
  EXPECT_GE(bridged, 1);
  EXPECT_GE(tolls, 2);
  EXPECT_GE(fuel, 2);
  EXPECT_GE(highways, 2);
}

}  // namespace
}  // namespace cb::scenes
