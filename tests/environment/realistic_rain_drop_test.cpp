// The rain-drop effect's frame plan: buffer sizes, the blur's offsets, what pass 1 reads, the
// pass order, every temporary given back and reused from frame to frame, and the effect going
// off (drawing nothing, saying so once) when a shader is missing or did not build.

#include "environment/realistic_rain_drop.h"

#include "platform/log.h"
#include "platform/post_device.h"
#include "support/named_rows.h"

#include <gtest/gtest.h>

#include <map>

namespace cb {
namespace {

using Op = PostCommand::Op;
constexpr glm::ivec2 k720{1280, 720};

// Settings as a camera's layer would have them after blending.
struct Knobs {
  // Defaults equal to the effect's own, so a row names just the fields it changes.
  int rtQuality = 3;
  bool blur = false;
  int blurDownSampleNum = 2;
  float blurSpreadSize = 3.0f;
  int blurIterations = 3;
};

// Records the effect's commands without a graphics device and reads them back as a plan: record()
// fills `command`, and the helpers below pick out draws and sizes from that last frame. Both
// shaders are present unless a test takes one out before its first record().
class RainDropFrame : public ::testing::Test {
 protected:
  RainDropFrame() {
    shaders.add(RealisticRainDropRenderer::kShaderName);
    shaders.add(RealisticRainBlur::kShaderName);
  }

  // Records one frame of the effect at `screen` into `command`.
  void record(const Knobs& k, glm::ivec2 screen = k720) {
    settings.rtQuality.set(k.rtQuality);
    settings.blur.set(k.blur);
    settings.blurDownSampleNum.set(k.blurDownSampleNum);
    settings.blurSpreadSize.set(k.blurSpreadSize);
    settings.blurIterations.set(k.blurIterations);
    // Bound and initialised once, at the first frame. Later calls go on with the same renderer and
    // what it remembers, which the tests over several frames depend on.
    if (!initialised) {
      renderer.bind(settings, shaders);
      renderer.Init();
      initialised = true;
    }
    // `command` holds one frame at a time, so a plan must be read, or the buffer run, before the
    // next record().
    command.clear();
    PostRenderContext context;
    context.command = &command;
    context.width = screen.x;
    context.height = screen.y;
    context.property_sheets = &sheets;
    renderer.Render(context);
  }

  // Draws with one shader, in the order recorded. `screen` must be the size given to record(), as
  // the plan works out target sizes from it.
  std::vector<PlanStep> draws(std::string_view shader, glm::ivec2 screen = k720) const {
    std::vector<PlanStep> out;
    for (const PlanStep& s : plan_of(command, screen))
      if (s.op == Op::Draw && s.shader == shader) out.push_back(s);
    return out;
  }
  std::vector<PlanStep> drop_draws(glm::ivec2 screen = k720) const {
    return draws(RealisticRainDropRenderer::kShaderName, screen);
  }
  std::vector<PlanStep> blur_draws(glm::ivec2 screen = k720) const {
    return draws(RealisticRainBlur::kShaderName, screen);
  }
  // The size asked for when the temporary was taken; {0, 0} when this frame took no such target,
  // so a wrong id fails a size check.
  glm::ivec2 size_of(TargetId id) const {
    for (const PostCommand& c : command.commands())
      if (c.op == Op::GetTemporary && c.target == id) return {c.width, c.height};
    return {0, 0};
  }

  NamedShaderLibrary shaders;
  RealisticRainDrop settings;
  RealisticRainDropRenderer renderer;
  bool initialised = false;
  PropertySheetCache sheets;
  PostCommandBuffer command;
};

TEST_F(RainDropFrame, DefaultSettingsAreTheEffectsOwn) {
  const RealisticRainDrop d;
  EXPECT_EQ(d.rtQuality.value(), 3);
  EXPECT_FLOAT_EQ(d.fade.value(), 1.0f);
  EXPECT_FLOAT_EQ(d.intensity.value(), 1.75f);
  EXPECT_FALSE(d.blur.value());
  EXPECT_EQ(d.blurDownSampleNum.value(), 2);
  EXPECT_FLOAT_EQ(d.blurSpreadSize.value(), 3.0f);
  EXPECT_EQ(d.blurIterations.value(), 3);
  EXPECT_EQ(d.rtQuality.min(), 1);
  EXPECT_EQ(d.rtQuality.max(), 4);
  EXPECT_FLOAT_EQ(d.intensity.min(), 0.2f);
  EXPECT_FLOAT_EQ(d.intensity.max(), 4.0f);
  EXPECT_EQ(d.blurIterations.max(), 8);
  EXPECT_FLOAT_EQ(d.blurSpreadSize.max(), 20.0f);
  EXPECT_EQ(d.blurDownSampleNum.max(), 6);
}

TEST_F(RainDropFrame, IsRegisteredBeforeTheBuiltInEffects) {
  // Nothing in this test registers the effect; the entry must already be in the registry under
  // this name.
  const PostEffectEntry* entry = PostEffectRegistry::instance().find("Custom/RealisticRainDrop");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->event, PostEvent::BeforeStack);
  EXPECT_TRUE(entry->allow_in_scene_view);
  EXPECT_EQ(entry->type, std::type_index(typeid(RealisticRainDrop)));
}

// --- drop buffer sizes ---
struct DropSizeRow {
  const char* name;
  int rtQuality;
  glm::ivec2 screen, buffers;
};
CITYBUS_ROWS_PRINT_AS_NAME(DropSizeRow)
class DropBuffers : public RainDropFrame, public ::testing::WithParamInterface<DropSizeRow> {};

TEST_P(DropBuffers, AreTheScreenDividedByFiveLessTheQuality) {
  const DropSizeRow& row = GetParam();
  // The divisor is 5 - quality: 4 gives the full size, 3 a half, 2 a third and 1 a quarter, with
  // each side rounded down, so 1280 / 3 is 426.
  record({.rtQuality = row.rtQuality}, row.screen);
  const auto drops = drop_draws(row.screen);
  // Pass 0 reads the source and the copy A and draws into B; pass 1 reads a target of B's size and
  // draws to the destination.
  ASSERT_EQ(drops.size(), 2u);
  EXPECT_EQ(drops[0].from, TargetId::source());
  EXPECT_EQ(drops[0].to_size, row.buffers) << "B";
  // A is known by its use: it is the texture bound as "_SrcTex" when pass 0 is drawn. at() throws
  // if nothing was bound.
  const TargetId a = drops[0].values.textures.at("_SrcTex");
  EXPECT_EQ(size_of(a), row.buffers) << "A";
  EXPECT_EQ(drops[1].from_size, row.buffers);
  EXPECT_EQ(drops[1].to, TargetId::destination());
}

// On the odd screen 1366 / 3 = 455.3 and 767 / 3 = 255.7; both lose their fraction, giving 455 x
// 255.
INSTANTIATE_TEST_SUITE_P(Rows, DropBuffers,
                         ::testing::Values(DropSizeRow{"Quality4FullSize", 4, k720, {1280, 720}},
                                           DropSizeRow{"Quality3HalfSize", 3, k720, {640, 360}},
                                           DropSizeRow{"Quality2AThird", 2, k720, {426, 240}},
                                           DropSizeRow{"Quality1AQuarter", 1, k720, {320, 180}},
                                           DropSizeRow{"Quality1At1080p", 1, {1920, 1080}, {480, 270}},
                                           DropSizeRow{"Quality2OddScreenRoundsDown", 2, {1366, 767}, {455, 255}}),
                         test::RowName{});

// --- blur buffer sizes ---
struct BlurSizeRow {
  const char* name;
  // A shift, not a divisor: 2 makes each side a quarter, 3 an eighth.
  int downsample;
  glm::ivec2 screen, buffer;
};
CITYBUS_ROWS_PRINT_AS_NAME(BlurSizeRow)
class BlurBuffers : public RainDropFrame, public ::testing::WithParamInterface<BlurSizeRow> {};

TEST_P(BlurBuffers, AreTheScreenShiftedRightByTheDownSampleNumber) {
  const BlurSizeRow& row = GetParam();
  record({.blur = true, .blurDownSampleNum = row.downsample}, row.screen);
  const auto blur = blur_draws(row.screen);
  ASSERT_EQ(blur.size(), 7u) << "pass 0 and three iterations of passes 1 and 2";
  EXPECT_EQ(blur[0].from, TargetId::source());
  // The blur works at the reduced size from its first pass to its last; the enlarging is left to
  // the copy checked below.
  for (const PlanStep& s : blur) EXPECT_EQ(s.to_size, row.buffer);
  // The blurred picture ends in the full-size target C.
  const auto plan = plan_of(command, row.screen);
  // A frame with blur holds one plain copy, from the blur buffer to C; filling the drops' reduced
  // copy is an Op::Copy and is not matched.
  const auto copy = std::find_if(plan.begin(), plan.end(), [](const PlanStep& s) { return s.op == Op::PlainCopy; });
  ASSERT_NE(copy, plan.end());
  EXPECT_EQ(copy->from_size, row.buffer);
  EXPECT_EQ(copy->to_size, row.screen);
}

// A shift drops the fraction as well: 720 >> 6 is 11 (from 11.25), while 1280 >> 6 is exactly 20.
INSTANTIATE_TEST_SUITE_P(Rows, BlurBuffers,
                         ::testing::Values(BlurSizeRow{"NoDownSample", 0, k720, {1280, 720}},
                                           BlurSizeRow{"Default2AQuarter", 2, k720, {320, 180}},
                                           BlurSizeRow{"ThreeAnEighth", 3, k720, {160, 90}},
                                           BlurSizeRow{"SixTheMost", 6, k720, {20, 11}},
                                           BlurSizeRow{"TwoAt1080p", 2, {1920, 1080}, {480, 270}}),
                         test::RowName{});

// --- "_DownSampleValue" per pass ---
struct SpreadRow {
  const char* name;
  int downsample;
  float spread;
  int iterations;
  std::vector<float> per_iteration;  ///< what passes 1 and 2 of each iteration read
  float first;                       ///< what pass 0 reads
};
CITYBUS_ROWS_PRINT_AS_NAME(SpreadRow)
class BlurSpread : public RainDropFrame, public ::testing::WithParamInterface<SpreadRow> {};

TEST_P(BlurSpread, GrowsByOneEachIteration) {
  const SpreadRow& row = GetParam();
  // The first value is spread / 2^downsample and iteration i adds i: spread 3 with shift 2 gives
  // 0.75, then 1.75 and 2.75. Pass 0 reads the same value as iteration 0.
  record({.blur = true, .blurDownSampleNum = row.downsample, .blurSpreadSize = row.spread,
          .blurIterations = row.iterations});
  const auto blur = blur_draws();
  ASSERT_EQ(blur.size(), 1 + 2 * row.per_iteration.size());
  EXPECT_FLOAT_EQ(blur[0].values.floats.at("_DownSampleValue"), row.first);
  for (std::size_t i = 0; i < row.per_iteration.size(); ++i) {
    // After pass 0 the draws come in pairs, so iteration i sits at 1 + 2i and 2 + 2i; iteration 2
    // is draws 5 and 6.
    const PlanStep& vertical = blur[1 + 2 * i];
    const PlanStep& horizontal = blur[2 + 2 * i];
    EXPECT_EQ(vertical.pass, 1);
    EXPECT_EQ(horizontal.pass, 2);
    // The plan keeps the values each draw was made with; a shared last value would show 2.75
    // throughout the first row.
    EXPECT_FLOAT_EQ(vertical.values.floats.at("_DownSampleValue"), row.per_iteration[i]) << "iteration " << i;
    EXPECT_FLOAT_EQ(horizontal.values.floats.at("_DownSampleValue"), row.per_iteration[i]) << "iteration " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BlurSpread,
    ::testing::Values(SpreadRow{"TwoAndThree", 2, 3.0f, 3, {0.75f, 1.75f, 2.75f}, 0.75f},
                      SpreadRow{"NoDownSampleSpreadTwo", 0, 2.0f, 2, {2.0f, 3.0f}, 2.0f},
                      SpreadRow{"ThreeAndEight", 3, 8.0f, 4, {1.0f, 2.0f, 3.0f, 4.0f}, 1.0f},
                      SpreadRow{"NoIterations", 2, 3.0f, 0, {}, 0.75f}),
    test::RowName{});

// --- what pass 1 reads as "_SrcTex" ---
struct SourceRow {
  const char* name;
  bool blur;
  glm::ivec2 source_size;
};
CITYBUS_ROWS_PRINT_AS_NAME(SourceRow)
class ComposeSource : public RainDropFrame, public ::testing::WithParamInterface<SourceRow> {};

TEST_P(ComposeSource, IsTheReducedCopyOrTheBlurredScene) {
  const SourceRow& row = GetParam();
  record({.blur = row.blur});
  const auto drops = drop_draws();
  ASSERT_EQ(drops.size(), 2u);
  // Targets are compared by id, since size alone would not prove which texture is read.
  const TargetId reduced = drops[0].values.textures.at("_SrcTex");
  const TargetId read = drops[1].values.textures.at("_SrcTex");
  // At the default quality 3 the reduced copy is 640 x 360; the blurred scene has the screen's own
  // size.
  EXPECT_EQ(size_of(read), row.source_size);
  // Pass 1 reads the very target pass 0 did, unless blur put another in its place.
  EXPECT_EQ(read == reduced, !row.blur);
  // "_Params" is (fade, intensity, 0, 0) in both passes.
  for (const PlanStep& d : drops) EXPECT_EQ(d.values.vectors.at("_Params"), glm::vec4(1.0f, 1.75f, 0.0f, 0.0f));
  // The reduced copy holds the scene: the source is copied into it before pass 0.
  const auto plan = plan_of(command, k720);
  // Op::Copy, not PlainCopy: with blur on, the plain copy comes earlier in the plan and fills C.
  const auto copy = std::find_if(plan.begin(), plan.end(), [](const PlanStep& s) { return s.op == Op::Copy; });
  ASSERT_NE(copy, plan.end());
  EXPECT_EQ(copy->from, TargetId::source());
  EXPECT_EQ(copy->to, reduced);
}

INSTANTIATE_TEST_SUITE_P(Rows, ComposeSource,
                         ::testing::Values(SourceRow{"BlurOffReadsTheReducedCopy", false, {640, 360}},
                                           SourceRow{"BlurOnReadsTheFullSizeBlur", true, {1280, 720}}),
                         test::RowName{});

// --- pass order ---
std::vector<std::string> order_of(const PostCommandBuffer& command) {
  // Writes the plan as short words, one a step, so a wrong order can be read straight from the
  // failure message.
  std::vector<std::string> out;
  for (const PlanStep& s : plan_of(command, k720)) {
    if (s.op == Op::Copy) out.push_back("copy");
    if (s.op == Op::PlainCopy) out.push_back("plain copy");
    if (s.op == Op::Draw) out.push_back((s.shader == RealisticRainBlur::kShaderName ? "blur " : "drop ") + std::to_string(s.pass));
  }
  return out;
}

TEST_F(RainDropFrame, PassesRunInOrder) {
  record({.blur = false});
  EXPECT_EQ(order_of(command), (std::vector<std::string>{"copy", "drop 0", "drop 1"}));
  // The blur has to come first, since "drop 1" reads its result. The second record() on the same
  // renderer also shows that nothing of the frame without blur is left over.
  record({.blur = true, .blurIterations = 2});
  EXPECT_EQ(order_of(command), (std::vector<std::string>{"blur 0", "blur 1", "blur 2", "blur 1", "blur 2",
                                                          "plain copy", "copy", "drop 0", "drop 1"}));
}

TEST_F(RainDropFrame, WithoutIterationsTheBlurIsTheReducedPassZeroAlone) {
  record({.blur = true, .blurIterations = 0});
  EXPECT_EQ(order_of(command), (std::vector<std::string>{"blur 0", "plain copy", "copy", "drop 0", "drop 1"}));
  const auto blur = blur_draws();
  ASSERT_EQ(blur.size(), 1u);
  const auto plan = plan_of(command, k720);
  // The plan lists draws and copies, not the taking and release of targets, so step 1 directly
  // follows "blur 0".
  EXPECT_EQ(plan[1].from, blur[0].to) << "the plain copy reads pass 0's target";
  EXPECT_EQ(plan[1].from_size, glm::ivec2(320, 180));
}

// --- every temporary given back, and reused across frames ---
struct FrameRow {
  const char* name;
  Knobs knobs;
};
CITYBUS_ROWS_PRINT_AS_NAME(FrameRow)
class FrameTargets : public RainDropFrame, public ::testing::WithParamInterface<FrameRow> {};

TEST_P(FrameTargets, AreAllGivenBack) {
  record(GetParam().knobs);
  std::map<int, int> out;  // temporaries taken and not yet released
  for (const PostCommand& c : command.commands()) {
    if (c.op == Op::GetTemporary) ++out[c.target.index];
    if (c.op == Op::ReleaseTemporary) {
      // A missing entry counts as 0, so a release before the take fails here, and so does a second
      // take without a release in between (2).
      EXPECT_EQ(out[c.target.index], 1) << "released once, after it was taken: " << to_string(c.target);
      --out[c.target.index];
    }
  }
  for (const auto& [index, count] : out) EXPECT_EQ(count, 0) << "temporary " << index;
  // The same frame is then run through the runner's pool, which must have nothing in use once the
  // commands are done.
  RecordingDevice device;
  PostRunner runner(device);
  runner.run(command, 1, 2);
  EXPECT_EQ(runner.pool().in_use(), 0);
}

TEST_P(FrameTargets, AreReusedFromTheSecondFrameOn) {
  // One device and one runner for all the frames, since the pool that lends the targets has to
  // last from one to the next.
  RecordingDevice device;
  PostRunner runner(device);
  record(GetParam().knobs);
  runner.run(command, 1, 2);
  runner.end_frame();
  const int first = runner.pool().created();
  // Guards the comparison below, which a frame that took no target would pass as 0 == 0.
  EXPECT_GT(first, 0);
  for (int frame = 0; frame < 3; ++frame) {
    record(GetParam().knobs);
    runner.run(command, 1, 2);
    runner.end_frame();
  }
  EXPECT_EQ(runner.pool().created(), first) << "no new targets after the first frame";
  // created() shows that no target was added; this shows that none of the first frame's were
  // dropped either.
  EXPECT_EQ(device.live_targets, first);
}

INSTANTIATE_TEST_SUITE_P(Rows, FrameTargets,
                         ::testing::Values(FrameRow{"Defaults", {}}, FrameRow{"FullQuality", {.rtQuality = 4}},
                                           FrameRow{"Blur", {.blur = true}},
                                           FrameRow{"BlurNoIterations", {.blur = true, .blurIterations = 0}},
                                           FrameRow{"BlurEightIterations", {.blur = true, .blurIterations = 8}}),
                         test::RowName{});

TEST_F(RainDropFrame, TheBlurTargetIsFilteredBilinearly) {
  record({.blur = true});
  RecordingDevice device;
  PostRunner runner(device);
  runner.run(command, 1, 2);
  const auto blur = blur_draws();
  ASSERT_FALSE(blur.empty());
  // One entry for the whole frame: no other target, the drops' buffers included, is set to
  // bilinear.
  ASSERT_EQ(device.bilinear.size(), 1u);
  const auto& steps = device.steps;
  EXPECT_EQ(steps.front().to, device.bilinear.front()) << "pass 0 draws into the filtered target";
}

// --- shaders missing or broken ---
struct ShaderFaultRow {
  const char* name;
  const char* shader;
  bool broken;  ///< present, but its build failed
  bool blur;
  bool drawn;  ///< the effect still draws
};
CITYBUS_ROWS_PRINT_AS_NAME(ShaderFaultRow)
class ShaderFault : public RainDropFrame, public ::testing::WithParamInterface<ShaderFaultRow> {};

TEST_P(ShaderFault, TurnsTheEffectOffWithOneLine) {
  const ShaderFaultRow& row = GetParam();
  // Done before the first record(), which is where the renderer is initialised with this library.
  if (row.broken)
    shaders.break_shader(row.shader, "0:12(3): error: syntax error, unexpected '}'");
  else
    shaders.remove(row.shader);
  LogCapture log;
  // Three frames, so a message repeated per frame would give three lines.
  for (int frame = 0; frame < 3; ++frame) record({.blur = row.blur});
  // A missing blur shader does not matter while blur is off: the drops are drawn and nothing is
  // logged.
  if (row.drawn) {
    EXPECT_EQ(drop_draws().size(), 2u);
    EXPECT_TRUE(log.lines().empty());
    return;
  }
  // Not even a copy is recorded; passing the picture on is the layer's part.
  EXPECT_TRUE(command.commands().empty()) << "nothing drawn, nothing taken";
  ASSERT_EQ(log.lines().size(), 1u) << "said once, not every frame";
  EXPECT_NE(log.lines()[0].find(row.shader), std::string::npos) << log.lines()[0];
  if (row.broken) {
    // The build error itself has to reach the log, not just the shader's name.
    EXPECT_NE(log.lines()[0].find("syntax error"), std::string::npos) << log.lines()[0];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ShaderFault,
    ::testing::Values(ShaderFaultRow{"DropShaderMissing", "Hidden/RealisticRainDrop", false, false, false},
                      ShaderFaultRow{"DropShaderBroken", "Hidden/RealisticRainDrop", true, false, false},
                      ShaderFaultRow{"BlurShaderMissingWithBlur", "Hidden/RealisticRainBlur", false, true, false},
                      ShaderFaultRow{"BlurShaderBrokenWithBlur", "Hidden/RealisticRainBlur", true, true, false},
                      ShaderFaultRow{"BlurShaderMissingWithoutBlur", "Hidden/RealisticRainBlur", false, false, true}),
    test::RowName{});

TEST_F(RainDropFrame, ReleaseForgetsBothShaders) {
  // With blur on, so that the frame uses both shaders before Release().
  record({.blur = true});
  // Without this check the null after Release() could be one that was there all along.
  ASSERT_NE(renderer.shader, nullptr);
  renderer.Release();
  EXPECT_EQ(renderer.shader, nullptr);
  EXPECT_EQ(renderer.srb, nullptr);
}

// --- settings out of range ---
struct ClampRow {
  const char* name;
  // Functions, so that one row type serves both int and float settings; the int rows cast their
  // value to float for the comparison.
  std::function<void(RealisticRainDrop&)> set;
  std::function<float(const RealisticRainDrop&)> get;
  float kept;
  const char* line;  ///< empty: in range, nothing said
};
CITYBUS_ROWS_PRINT_AS_NAME(ClampRow)
class SettingRange : public ::testing::TestWithParam<ClampRow> {};

TEST_P(SettingRange, ClampsWithALogLine) {
  const ClampRow& row = GetParam();
  RealisticRainDrop s;
  LogCapture log;
  // The capture is in place before the change, as the message is written by set() itself.
  row.set(s);
  EXPECT_FLOAT_EQ(row.get(s), row.kept);
  if (*row.line) {
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], row.line);
  } else {
    EXPECT_TRUE(log.lines().empty());
  }
}

// The limits belong to the range: 20, the top of the spread, is kept and logs nothing.
INSTANTIATE_TEST_SUITE_P(
    Rows, SettingRange,
    ::testing::Values(
        ClampRow{"QualityAboveFour", [](RealisticRainDrop& s) { s.rtQuality.set(9); },
                 [](const RealisticRainDrop& s) { return float(s.rtQuality.value()); }, 4.0f,
                 "RealisticRainDrop.rtQuality 9 is outside 1 to 4: 4 is used"},
        ClampRow{"QualityZero", [](RealisticRainDrop& s) { s.rtQuality.set(0); },
                 [](const RealisticRainDrop& s) { return float(s.rtQuality.value()); }, 1.0f,
                 "RealisticRainDrop.rtQuality 0 is outside 1 to 4: 1 is used"},
        ClampRow{"IntensityTooLow", [](RealisticRainDrop& s) { s.intensity.set(0.1f); },
                 [](const RealisticRainDrop& s) { return s.intensity.value(); }, 0.2f,
                 "RealisticRainDrop.intensity 0.1 is outside 0.2 to 4: 0.2 is used"},
        ClampRow{"FadeNegative", [](RealisticRainDrop& s) { s.fade.set(-1.0f); },
                 [](const RealisticRainDrop& s) { return s.fade.value(); }, 0.0f,
                 "RealisticRainDrop.fade -1 is outside 0 to 1: 0 is used"},
        ClampRow{"IterationsAboveEight", [](RealisticRainDrop& s) { s.blurIterations.set(20); },
                 [](const RealisticRainDrop& s) { return float(s.blurIterations.value()); }, 8.0f,
                 "RealisticRainDrop.blurIterations 20 is outside 0 to 8: 8 is used"},
        ClampRow{"DownSampleNegative", [](RealisticRainDrop& s) { s.blurDownSampleNum.set(-2); },
                 [](const RealisticRainDrop& s) { return float(s.blurDownSampleNum.value()); }, 0.0f,
                 "RealisticRainDrop.blurDownSampleNum -2 is outside 0 to 6: 0 is used"},
        ClampRow{"SpreadAtItsTopIsKept", [](RealisticRainDrop& s) { s.blurSpreadSize.set(20.0f); },
                 [](const RealisticRainDrop& s) { return s.blurSpreadSize.value(); }, 20.0f, ""}),
    test::RowName{});

}  // namespace
}  // namespace cb
