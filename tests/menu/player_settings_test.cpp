// The display and graphics settings: each preset's quality level and what it draws, a preset that
// stays in force over the scenes' memory table, AUTO handing the level back to that table, and
// saved values out of range held to their range with one log line each.

#include "menu/player_settings.h"

#include "menu/quaity_change.h"
#include "platform/device.h"
#include "platform/graphics_detail.h"
#include "platform/log.h"
#include "state/saved_keys.h"
#include "support/engine_fixture.h"
#include "support/named_rows.h"

#include <gtest/gtest.h>

#include <memory>

namespace cb {
namespace {

// Gives the engine a device of known memory before a scene loads, so that AUTO has a fixed answer
// in these tests.
class PlayerSettings : public test::EngineTest {
 protected:
  void SetUp() override {
    auto device = std::make_unique<FakeDevice>();
    device->memory = 3000;  // the memory table's level 1
    engine.set_device(std::move(device));
  }
};

TEST_F(PlayerSettings, EachPresetPicksItsQualityLevelAndTheDropsOfThatLevel) {
  struct Row {
    int preset;
    const char* name;
    int level;  // -1: the device's memory decides (level 1 here)
    int drops;  // the lens drops' quality saved; 0: left unsaved
  };
  // A picked preset is one above its quality level, and its drops equal the preset's own number:
  // HIGH is preset 3, level 2, drops 3.
  const Row rows[] = {{0, "AUTO", -1, 0}, {1, "LOW", 0, 1}, {2, "MEDIUM", 1, 2}, {3, "HIGH", 2, 3}, {4, "ULTRA", 3, 4}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // A picked preset stays in force, so each row needs a new engine to keep the last row's choice
    // out. The fixture's device belongs to the other engine, hence a second one here.
    Engine e;
    auto device = std::make_unique<FakeDevice>();
    device->memory = 3000;
    e.set_device(std::move(device));
    // Starts at the top level, so that AUTO has to bring the level down to 1 and cannot pass by
    // leaving it alone.
    e.quality().set_level(3, false);
    EXPECT_EQ(preset_name(r.preset), r.name);
    EXPECT_EQ(preset_quality_level(r.preset), r.level);
    apply_graphics_preset(e, r.preset);
    EXPECT_EQ(e.store().GetInt(keys::GraphicsPreset), r.preset);
    EXPECT_EQ(e.quality().level, r.level < 0 ? 1 : r.level);
    EXPECT_EQ(e.store().GetInt(keys::RainDropQuality), r.drops);
  }
}

TEST_F(PlayerSettings, LowerLevelsDrawLessAndTheTopLevelDrawsEverything) {
  // Starts at 1 because each level is compared with the one below it: 0 with 1, 1 with 2, 2 with
  // 3.
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE(level);
    const GraphicsDetail& less = graphics_detail(level - 1);
    const GraphicsDetail& more = graphics_detail(level);
    EXPECT_LT(less.draw_distance, more.draw_distance);
    // This figure runs the other way: it shrinks as the level rises, while the other three grow.
    EXPECT_GT(less.smallest_part_px, more.smallest_part_px);
    EXPECT_LT(less.falling_share, more.falling_share);
    EXPECT_LT(less.rain_drop_quality, more.rain_drop_quality);
  }
  EXPECT_EQ(graphics_detail(3).draw_distance, 1.0f);
  EXPECT_EQ(graphics_detail(5).draw_distance, 1.0f);  // levels past the table draw as the top one
  EXPECT_EQ(graphics_detail(-1).draw_distance, graphics_detail(0).draw_distance);
}

TEST_F(PlayerSettings, APickedPresetOutlastsTheMemoryTableAtEveryScenesStartUntilAutoIsPicked) {
  apply_graphics_preset(engine, 1);  // LOW: level 0
  // Loading a scene with this behaviour is what would set the table's level 1, so a level still at
  // 0 shows that LOW held.
  load([](Scene& s) { s.create("Quality").add<QuaityChange>(); });
  EXPECT_EQ(engine.quality().level, 0);
  apply_graphics_preset(engine, 0);  // AUTO: the table's level 1 for 3000 MB, at once
  EXPECT_EQ(engine.quality().level, 1);
  // The table gives 1 for this device, so a 2 can only come from this call.
  engine.quality().set_level(2, false);
  EXPECT_EQ(engine.quality().level, 2);  // the scenes decide again
}

TEST_F(PlayerSettings, TheSavedPresetIsInForceFromTheStart) {
  // Written straight to the store, as if left by an earlier run, so only load_graphics_preset()
  // can put it in force. HIGH gives level 2 where the table would give 1.
  engine.store().SetInt(keys::GraphicsPreset, 3);
  load_graphics_preset(engine);
  load([](Scene& s) { s.create("Quality").add<QuaityChange>(); });
  EXPECT_EQ(engine.quality().level, 2);
}

TEST_F(PlayerSettings, SavedValuesOutOfRangeAreHeldToTheirRangeWithOneLineEach) {
  struct Row {
    const char* key;
    int saved;
    const char* line;
  };
  const Row rows[] = {
      {"InterfaceScale", 250, "settings: saved InterfaceScale 250 is outside 100 to 200; using 200"},
      {"InterfaceScale", 40, "settings: saved InterfaceScale 40 is outside 100 to 200; using 100"},
      {"DisplayMode", 7, "settings: saved DisplayMode 7 is outside 0 to 2; using 2"},
      {"DisplayMode", -1, "settings: saved DisplayMode -1 is outside 0 to 2; using 0"},
      {"VsyncOff", 5, "settings: saved VsyncOff 5 is outside 0 to 1; using 1"},
      {"DisplayWidth", 99999, "settings: saved DisplayWidth 99999 is outside 320 to 16384; using 16384"},
      {"GraphicsPreset", 9, "settings: saved GraphicsPreset 9 is outside 0 to 4; using 4"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.key) + " " + std::to_string(r.saved));
    Engine e;
    e.store().SetInt(r.key, r.saved);
    // The size is saved as two numbers, so a valid height goes with the width and leaves the width
    // as the only value to correct.
    if (std::string_view(r.key) == "DisplayWidth") e.store().SetInt(keys::DisplayHeight, 720);
    // Created after the values are saved and before the loaders run, so that it catches what they
    // say.
    LogCapture said;
    load_display_settings(e);
    load_graphics_preset(e);
    // Comparing the whole list also fails on a second line, from either loader.
    EXPECT_EQ(said.lines(), std::vector<std::string>{r.line});
  }
}

TEST_F(PlayerSettings, HeldValuesAreTheOnesInForce) {
  engine.store().SetInt(keys::InterfaceScale, 250);
  engine.store().SetInt(keys::DisplayMode, 7);
  engine.store().SetInt(keys::VsyncOff, 1);
  LogCapture said;
  load_display_settings(engine);
  EXPECT_EQ(engine.display().interface_scale, 200);
  // The saved 7 is held to 2, the last mode.
  EXPECT_EQ(engine.display().mode, DisplayMode::Borderless);
  // The key is stored inverted: 1 under VsyncOff means that vsync is off.
  EXPECT_FALSE(engine.display().vsync);
  EXPECT_EQ(engine.display().changes, 1);  // a window applies them once
}

TEST_F(PlayerSettings, NothingSavedChangesNothing) {
  LogCapture said;
  load_display_settings(engine);
  load_graphics_preset(engine);
  EXPECT_EQ(engine.display().changes, 0);
  EXPECT_EQ(engine.display().size, (Resolution{1280, 720}));
  // -1 means that no preset was picked, which leaves the level to the memory table.
  EXPECT_EQ(engine.quality().chosen, -1);
  EXPECT_TRUE(said.lines().empty());
}

TEST_F(PlayerSettings, TheNearestOfferedResolutionStandsInForOneNoLongerOffered) {
  const std::vector<Resolution> offered{{1920, 1080}, {1600, 900}, {1280, 720}, {1024, 768}};
  EXPECT_EQ(nearest_resolution(offered, {1280, 720}), (Resolution{1280, 720}));
  // Larger than everything offered, so the largest stands in.
  EXPECT_EQ(nearest_resolution(offered, {2560, 1440}), (Resolution{1920, 1080}));
  // 1024x768 has the same height but is 342 narrower; 1280x720 is off by only 86 and 48, so both
  // sides count.
  EXPECT_EQ(nearest_resolution(offered, {1366, 768}), (Resolution{1280, 720}));
  EXPECT_EQ(nearest_resolution(offered, {800, 600}), (Resolution{1024, 768}));
  EXPECT_EQ(nearest_resolution({}, {800, 600}), (Resolution{800, 600}));  // no window: kept
}

}  // namespace
}  // namespace cb
