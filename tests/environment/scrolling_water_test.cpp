// LivingOcean drifts with the real time, Scrollwater with the game time, each on its own copy of
// the material.
#include "environment/living_ocean.h"
#include "environment/rotation.h"
#include "environment/scrollwater.h"

#include "platform/object.h"
#include "platform/render.h"
#include "support/engine_fixture.h"
#include "support/named_rows.h"

#include <memory>

namespace cb {
namespace {

// The name given here is the base of "water (Instance)", which a later test expects on a
// scroller's own copy.
std::shared_ptr<Material> water_asset() {
  auto m = std::make_shared<Material>();
  m->name = "water";
  return m;
}

enum class Scroller { Ocean, River };

struct ScrollCase {
  const char* name;
  Scroller kind;
  double time_scale;
  double real_seconds;  // run after the scene's first frame
  glm::vec2 offset;     // of "_MainTex" afterwards
};
CITYBUS_ROWS_PRINT_AS_NAME(ScrollCase)

class ScrollingWaterTest : public test::EngineTest, public ::testing::WithParamInterface<ScrollCase> {
 protected:
  // Made anew for every test, because GoogleTest builds a fresh fixture each time, so an offset
  // written in one test cannot reach the next.
  std::shared_ptr<Material> asset = water_asset();
  MeshRenderer* surface = nullptr;

  // Loads a scene with one water surface and the chosen scroller. The surface pointer is null
  // until the load has run this lambda, so a test must call build before reading it.
  void build(Scroller kind) {
    load([this, kind](Scene& s) {
      GameObject& o = s.create("Water");
      surface = &o.add<MeshRenderer>();
      surface->shared_material = asset;
      if (kind == Scroller::Ocean)
        o.add<LivingOcean>();
      else
        o.add<Scrollwater>();
    });
  }
};

// The clocks start at the scene's first frame (1/60 s); the rows run on from there.
constexpr double kFirst = 1.0 / 60.0;

TEST_P(ScrollingWaterTest, OffsetFollowsItsOwnClock) {
  const ScrollCase c = GetParam();
  build(c.kind);
  // Set only after build, so the scene's first frame has already run at scale 1. That is why the
  // paused river row expects 0.5 × 1/60, about 0.0083, instead of zero.
  engine.time().time_scale = c.time_scale;
  engine.run_for(c.real_seconds, 60);
  // Read through the renderer, since the scroller has put its own copy in shared_material while
  // the fixture still holds the asset.
  const glm::vec2 got = surface->shared_material->get_offset("_MainTex");
  EXPECT_NEAR(got.x, c.offset.x, 1e-3f);
  EXPECT_NEAR(got.y, c.offset.y, 1e-3f);
  EXPECT_EQ(asset->get_offset("_MainTex"), glm::vec2(0.0f)) << "the shared asset never moves";
}

// The ocean moves 0.1 per real second on both axes, so 10 s gives 1.0 at scales 0, 1 and 2 alike.
// The river moves 0.5 per game second on y alone: 10 s gives 5.0, and 4 real seconds at half speed
// give 0.5 × (1/60 + 2), about 1.008.
INSTANTIATE_TEST_SUITE_P(
    Clocks, ScrollingWaterTest,
    ::testing::Values(
        ScrollCase{"ocean_real_time", Scroller::Ocean, 1.0, 10.0 - kFirst, {1.0f, 1.0f}},
        ScrollCase{"ocean_keeps_going_paused", Scroller::Ocean, 0.0, 10.0 - kFirst, {1.0f, 1.0f}},
        ScrollCase{"ocean_not_sped_up", Scroller::Ocean, 2.0, 10.0 - kFirst, {1.0f, 1.0f}},
        ScrollCase{"river_game_time_10s", Scroller::River, 1.0, 10.0 - kFirst, {0.0f, 5.0f}},
        ScrollCase{"river_stands_paused", Scroller::River, 0.0, 10.0, {0.0f, 0.5f * static_cast<float>(kFirst)}},
        ScrollCase{"river_half_speed", Scroller::River, 0.5, 4.0, {0.0f, 0.5f * static_cast<float>(kFirst + 2.0)}}),
    test::RowName{});

TEST_F(ScrollingWaterTest, SurfacesSharingOneMaterialScrollApart) {
  MeshRenderer* still = nullptr;
  MeshRenderer* slow = nullptr;
  MeshRenderer* fast = nullptr;
  load([&](Scene& s) {
    auto surface_of = [&](const char* name) -> MeshRenderer& {
      auto& r = s.create(name).add<MeshRenderer>();
      r.shared_material = asset;
      return r;
    };
    still = &surface_of("Pond");  // no scroller: keeps drawing the asset
    slow = &surface_of("Harbour");
    slow->object().add<Scrollwater>().scrollSpeed = 0.25f;
    fast = &surface_of("Sea");
    fast->object().add<LivingOcean>().scrollSpeedX = 0.3f;
  });
  // With the first frame counted, both clocks stand at 4 s: 0.25 × 4 = 1.0 for the harbour's y,
  // 0.3 × 4 = 1.2 for the sea's x, and the untouched y speed of 0.1 gives 0.4.
  engine.run_for(4.0 - kFirst, 60);
  EXPECT_EQ(still->shared_material, asset);
  ASSERT_NE(slow->shared_material, asset);
  ASSERT_NE(fast->shared_material, asset);
  ASSERT_NE(slow->shared_material, fast->shared_material);
  EXPECT_NEAR(slow->shared_material->get_offset("_MainTex").y, 1.0f, 1e-3f);
  EXPECT_NEAR(slow->shared_material->get_offset("_MainTex").x, 0.0f, 1e-6f);
  EXPECT_NEAR(fast->shared_material->get_offset("_MainTex").x, 1.2f, 1e-3f);
  EXPECT_NEAR(fast->shared_material->get_offset("_MainTex").y, 0.4f, 1e-3f);
  EXPECT_EQ(slow->shared_material->name, "water (Instance)");
}

TEST_F(ScrollingWaterTest, APausedGameKeepsOnlyTheSeaMoving) {
  load([this](Scene& s) {
    GameObject& sea = s.create("Sea");
    sea.add<MeshRenderer>().shared_material = asset;
    sea.add<LivingOcean>();
    GameObject& river = s.create("River");
    river.add<MeshRenderer>().shared_material = asset;
    river.add<Scrollwater>();
    auto& sails = s.create("Sails").add<Rotation>();
    sails.z = true;
    sails.speed = 45.0f;
  });
  // Looks the material up again on each call, so it reads whatever copy the renderer holds at that
  // moment.
  auto offset = [this](const char* name) { return find(name).get<MeshRenderer>()->shared_material->get_offset("_MainTex"); };
  // Starting values are taken by value before the pause, because the first frame has already moved
  // all three objects.
  const glm::vec2 sea = offset("Sea"), river = offset("River");
  const glm::quat sails = find("Sails").local_rotation();
  engine.time().time_scale = 0.0;
  engine.run_for(3.0, 60);
  EXPECT_NEAR(offset("Sea").x - sea.x, 0.3f, 1e-3f);
  EXPECT_NEAR(offset("Sea").y - sea.y, 0.3f, 1e-3f);
  // Exact equality is meant here: a paused frame has to add nothing at all, not merely little.
  EXPECT_EQ(offset("River"), river);
  EXPECT_EQ(find("Sails").local_rotation(), sails);
}

// Without a renderer the pointers stay null, and a full second of frames has to pass without
// either scroller using them.
TEST_F(ScrollingWaterTest, AnObjectWithoutARendererIsLeftAlone) {
  load([](Scene& s) {
    s.create("Empty").add<LivingOcean>();
    s.create("Empty Too").add<Scrollwater>();
  });
  engine.run_for(1.0, 60);
  EXPECT_EQ(find("Empty").get<LivingOcean>()->meshRenderer, nullptr);
  EXPECT_EQ(find("Empty Too").get<Scrollwater>()->rend, nullptr);
}

}  // namespace
}  // namespace cb
