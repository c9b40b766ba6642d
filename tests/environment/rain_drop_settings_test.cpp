// The settings panel's rain-drop row: the switch and the quality buttons save at once and show
// what is saved; a quality out of range is clamped.

#include "environment/rain_drop_settings.h"

#include "platform/log.h"
#include "platform/ui.h"
#include "platform/ui_looks.h"
#include "scenes/menu_scene.h"
#include "state/saved_keys.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

namespace cb {
namespace {

// Opens the real menu scene's settings panel, so the tests press the same buttons and read the
// same labels as a player.
class RainDropRow : public test::EngineTest {
 protected:
  void SetUp() override {
    scenes::register_menu_scene(engine, nullptr);
    engine.load_scene(scenes::kMenuSceneIndex);
    engine.frame(1.0 / 60.0);
    find("Settings").set_active(true);
    // A second frame lets the newly opened panel start before a test reads it.
    engine.frame(1.0 / 60.0);
  }
  Button& button(std::string_view name) { return test::must(find(name).get<Button>(), std::string(name)); }
  std::string toggle_text() { return find("RainDrops").find("Label")->get<Text>()->text; }
  // Entry 0 belongs to RainQuality1. Accent marks the chosen button and Outline the others.
  std::vector<LookKind> looks() {
    std::vector<LookKind> out;
    for (int q = 1; q <= 4; ++q) out.push_back(find("RainQuality" + std::to_string(q)).get<UiLook>()->kind);
    return out;
  }
};

// The key stores "off", so the label reads the other way round: 1 shows OFF, 0 shows ON. No frame
// runs between click and check, so the click itself must save and refresh.
TEST_F(RainDropRow, TheSwitchSavesAndShowsOnOrOff) {
  EXPECT_EQ(toggle_text(), "RAIN DROPS: ON");
  ASSERT_TRUE(button("RainDrops").click());
  EXPECT_EQ(engine.store().GetInt(keys::RainDropsOff), 1);
  EXPECT_EQ(toggle_text(), "RAIN DROPS: OFF");
  ASSERT_TRUE(button("RainDrops").click());
  EXPECT_EQ(engine.store().GetInt(keys::RainDropsOff), 0);
  EXPECT_EQ(toggle_text(), "RAIN DROPS: ON");
}

// All four looks are compared each time, so a previous choice that stayed filled would fail as
// well.
TEST_F(RainDropRow, TheChosenQualityIsFilledAndSaved) {
  using enum LookKind;
  EXPECT_EQ(looks(), (std::vector<LookKind>{Outline, Outline, Accent, Outline})) << "the effect's own 3 until one is saved";
  ASSERT_TRUE(button("RainQuality1").click());
  EXPECT_EQ(engine.store().GetInt(keys::RainDropQuality), 1);
  EXPECT_EQ(looks(), (std::vector<LookKind>{Accent, Outline, Outline, Outline}));
  ASSERT_TRUE(button("RainQuality4").click());
  EXPECT_EQ(engine.store().GetInt(keys::RainDropQuality), 4);
  EXPECT_EQ(looks(), (std::vector<LookKind>{Outline, Outline, Outline, Accent}));
}

TEST_F(RainDropRow, AQualityOutOfRangeIsClamped) {
  // The buttons offer only 1 to 4, so an outside value has to be passed to the component directly.
  RainDropSettings& row = test::must(find("GeneralPage").get<RainDropSettings>(), "the row");
  LogCapture said;
  row.SetQuality(6);
  // The clamped 4 is what gets stored, not the 6 that was asked for.
  EXPECT_EQ(engine.store().GetInt(keys::RainDropQuality), 4);
  EXPECT_EQ(said.lines(), std::vector<std::string>{"RealisticRainDrop.rtQuality 6 is outside 1 to 4: 4 is used"});
}

}  // namespace
}  // namespace cb
