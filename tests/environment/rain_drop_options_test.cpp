// Which cameras draw rain drops: a camera set up by add_rain_drops draws them while its rain is
// on, unless the player switched them off; the player's quality replaces the effect's own. The
// mode-one scene's driving camera and pick-up cameras are set up so; the pick-up cameras also
// follow the driving camera's rain.

#include "environment/rain_drop_options.h"

#include "environment/realistic_rain_drop.h"
#include "level/gameplay.h"
#include "menu/main_menu.h"
#include "platform/log.h"
#include "platform/post_device.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "scenes/level_layout.h"
#include "scenes/mode_one_scene.h"
#include "state/saved_keys.h"
#include "support/engine_fixture.h"
#include "support/named_rows.h"

#include <climits>

#include <gtest/gtest.h>

#include <filesystem>

namespace cb {
namespace {

// One row gives what is saved before the camera exists, whether the Rain object starts active, and
// what the layer must report after one update.
struct OptionRow {
  const char* name;
  bool raining;
  // A quality_key of 0 counts as no choice, so those rows expect the effect's own 3; an off_key of
  // 1 stops the drops even while it rains.
  int off_key, quality_key;
  bool on;
  int quality;
};
CITYBUS_ROWS_PRINT_AS_NAME(OptionRow)

class RainDropCamera : public test::EngineTest, public ::testing::WithParamInterface<OptionRow> {
 protected:
  // The active flag of the Rain child stands for the weather. add_rain_drops puts the
  // PostProcessLayer on the camera, which is why the lookup after loading can dereference it
  // directly.
  PostProcessLayer& load_camera(bool raining) {
    load([raining](Scene& scene) {
      GameObject& cam = scene.create("Camera");
      cam.add<Camera>();
      add_rain_drops(cam, cam.add_child("Rain", raining));
    });
    return *find("Camera").get<PostProcessLayer>();
  }
};

TEST_P(RainDropCamera, DrawsDropsWhileItRainsAndThePlayerWantsThem) {
  const OptionRow& row = GetParam();
  // Both keys are stored before the camera is loaded, so the row's values are in place whether
  // they are read at setup or at update.
  engine.store().SetInt(keys::RainDropsOff, row.off_key);
  engine.store().SetInt(keys::RainDropQuality, row.quality_key);
  PostProcessLayer& layer = load_camera(row.raining);
  // The update comes before the settings are read. Quality is checked on dry rows too:
  // DryWithQualitySet expects 2 although nothing is drawn.
  EXPECT_EQ(layer.update(), row.on);
  const RealisticRainDrop* s = layer.settings<RealisticRainDrop>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->rtQuality.value(), row.quality);
  EXPECT_FLOAT_EQ(s->intensity.value(), 1.75f) << "the effect's own where nothing overrides it";
}

// Non-zero qualities are clamped to 1 to 4: 7 and INT_MAX give 4, INT_MIN gives 1. The two
// extremes would expose arithmetic that overflows before the clamp.
INSTANTIATE_TEST_SUITE_P(Rows, RainDropCamera,
                         ::testing::Values(OptionRow{"DryCamera", false, 0, 0, false, 3},
                                           OptionRow{"RainDefaults", true, 0, 0, true, 3},
                                           OptionRow{"RainSwitchedOff", true, 1, 0, false, 3},
                                           OptionRow{"RainQualityOne", true, 0, 1, true, 1},
                                           OptionRow{"RainQualityFour", true, 0, 4, true, 4},
                                           OptionRow{"RainQualityOutOfRange", true, 0, 7, true, 4},
                                           OptionRow{"RainQualityLargest", true, 0, INT_MAX, true, 4},
                                           OptionRow{"RainQualityMostNegative", true, 0, INT_MIN, true, 1},
                                           OptionRow{"DryWithQualitySet", false, 0, 2, false, 2}),
                         test::RowName{});

// Gives the tests without rows a suite of their own while reusing load_camera. They must not call
// GetParam(), which has no value outside a TEST_P.
class RainDropLayer : public RainDropCamera {};

// The same layer is kept throughout, so its answer has to come from the Rain object's present
// state at each update, not from the state at loading.
TEST_F(RainDropLayer, FollowsTheRainObjectFromFrameToFrame) {
  PostProcessLayer& layer = load_camera(false);
  EXPECT_FALSE(layer.update());
  find("Rain").set_active(true);
  EXPECT_TRUE(layer.update());
  find("Rain").set_active(false);
  EXPECT_FALSE(layer.update());
}

// The layer hands the camera's picture to the effect and the effect's result to the destination;
// an effect that cannot draw passes the picture on untouched.
TEST_F(RainDropLayer, PassesThePictureOnWhenTheEffectCannotDraw) {
  PostProcessLayer& layer = load_camera(true);
  ASSERT_TRUE(layer.update());
  // The library starts empty, so the effect finds no shader: the plan must be one plain copy from
  // source to destination, with one line logged.
  NamedShaderLibrary shaders;
  PropertySheetCache sheets;
  PostCommandBuffer command;
  LogCapture said;
  layer.render(command, sheets, shaders, 1280, 720, TargetFormat::Rgba8);
  const auto plan = plan_of(command, {1280, 720});
  ASSERT_EQ(plan.size(), 1u);
  EXPECT_EQ(plan[0].op, PostCommand::Op::PlainCopy);
  EXPECT_EQ(plan[0].from, TargetId::source());
  EXPECT_EQ(plan[0].to, TargetId::destination());
  EXPECT_EQ(said.lines().size(), 1u);

  // Layer, sheets and library are the same objects as in the failed render, so this also shows
  // that a missing shader is not remembered as a lasting failure.
  shaders.add(RealisticRainDropRenderer::kShaderName);
  shaders.add(RealisticRainBlur::kShaderName);
  // Without this the earlier plain copy would still be in the buffer and in the second plan.
  command.clear();
  layer.render(command, sheets, shaders, 1280, 720, TargetFormat::Rgba8);
  const auto drawn = plan_of(command, {1280, 720});
  ASSERT_FALSE(drawn.empty());
  // Only the last step is checked, so the number of passes before it may change without breaking
  // the test.
  EXPECT_EQ(drawn.back().shader, RealisticRainDropRenderer::kShaderName) << "a shader that appears later is used";
  EXPECT_EQ(drawn.back().to, TargetId::destination());
}

TEST(RainDropScene, TheDrivingAndPickUpCamerasDrawDropsWhenItRains) {
  const auto layouts = std::make_shared<const scenes::LevelLayouts>(scenes::load_level_layouts(
      std::filesystem::path(CITYBUS_SOURCE_DIR) / "data" / "levels" / "mode1.json"));
  Engine engine;
  scenes::register_mode_one_scene(engine, layouts);
  // These are static and outlive a test, so level and bus are set before loading rather than left
  // to whatever ran earlier.
  MainMenu::LevelNumber = 1;
  MainMenu::carNumber = 0;
  engine.load_scene(scenes::kModeOneScene);
  engine.frame(1.0 / 60.0);
  Scene& scene = *engine.active_scene();
  std::vector<GameObject*> cameras;
  // A std::function because the lambda calls itself by name. It does not look at active flags, so
  // cameras on switched-off objects are collected too.
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    if (o.get<PostProcessLayer>()) cameras.push_back(&o);
    for (const auto& c : o.children()) walk(*c);
  };
  for (const auto& root : scene.roots()) walk(*root);
  std::vector<std::string> names;
  for (GameObject* c : cameras) names.push_back(c->name());
  ASSERT_FALSE(cameras.empty());
  EXPECT_EQ(std::count(names.begin(), names.end(), "Driving Camera"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Pick Cam"), 4) << "one per bus";
  for (GameObject* c : cameras) {
    PostProcessLayer& layer = *c->get<PostProcessLayer>();
    EXPECT_FALSE(layer.update()) << c->name() << ": dry at the start";
    GameObject* rain = c->find("Rain");
    ASSERT_NE(rain, nullptr) << c->name();
    rain->set_active(true);
    // Rain counts only if its parents are active as well: under an inactive camera, switching Rain
    // on must still give false.
    EXPECT_EQ(layer.update(), rain->active_in_hierarchy()) << c->name();
    // Switched off before the next camera is tried, because pick-up cameras follow the driving
    // camera's rain and would fail their dry check.
    rain->set_active(false);
  }
  // The pick-up camera of the bus in play shows drops when the driving camera's rain is on.
  GameObject* driving = scene.find("Driving Camera");
  GameObject* bus = Gameplay::Instance ? Gameplay::Instance->selected_bus() : nullptr;
  ASSERT_TRUE(driving && bus);
  GameObject* pick = bus->find("Pick Cam");
  ASSERT_NE(pick, nullptr);
  // This camera's own Rain was left off by the loop, so the later true can only come from the
  // driving camera's rain.
  pick->set_active(true);
  EXPECT_FALSE(pick->get<PostProcessLayer>()->update()) << "dry";
  driving->find("Rain")->set_active(true);
  EXPECT_TRUE(pick->get<PostProcessLayer>()->update()) << "the driving camera's rain";
}

}  // namespace
}  // namespace cb
