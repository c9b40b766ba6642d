#include "support/engine_fixture.h"

#include "platform/vehicle_camera.h"

#include <algorithm>
#include <vector>

using cb::CameraView;
using cb::VehicleCamera;
using cb::VehicleHooks;

namespace {

class VehicleCameraTest : public cb::test::EngineTest {
 protected:
  void SetUp() override {
    load([this](cb::Scene& s) {
      bus = &s.create("Bus");
      bus->set_position({10.0f, 0.0f, 20.0f});
      camera = &s.create("Camera").add<VehicleCamera>();
      camera->set_target(bus);
    });
  }

  cb::GameObject* bus = nullptr;
  VehicleCamera* camera = nullptr;
};

TEST_F(VehicleCameraTest, HookHearsEveryChangeAfterTheCameraMoved) {
  struct Seen {
    CameraView view;
    CameraView camera_view;
    glm::vec3 position;
  };
  std::vector<Seen> seen;
  VehicleHooks::camera_view_changed = [&](CameraView v) {
    seen.push_back({v, camera->view(), camera->object().position()});
  };
  for (int i = 0; i < 6; ++i) camera->next_view();
  const CameraView order[] = {CameraView::Top,   CameraView::Hood,      CameraView::Wheel,
                              CameraView::Fixed, CameraView::Cinematic, CameraView::Chase};
  ASSERT_EQ(seen.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(seen[i].view, order[i]) << i;
    EXPECT_EQ(seen[i].camera_view, order[i]) << "view already switched when the hook runs";
  }
  EXPECT_EQ(seen[0].position, bus->position() + glm::vec3(0.0f, camera->top_height, 0.0f));

  camera->set_view(CameraView::Chase);  // no change, no report
  EXPECT_EQ(seen.size(), 6u);
  camera->set_view(CameraView::Wheel);
  ASSERT_EQ(seen.size(), 7u);
  EXPECT_EQ(seen.back().view, CameraView::Wheel);
}

TEST_F(VehicleCameraTest, ChaseViewFollowsBehindTheTargetAndUnsetHookIsHarmless) {
  engine.run_for(2.0);
  const glm::vec3 behind = bus->position() - bus->forward() * camera->chase_distance;
  EXPECT_NEAR(camera->object().position().x, behind.x, 1e-3f);
  EXPECT_NEAR(camera->object().position().z, behind.z, 1e-3f);
  EXPECT_GT(glm::dot(camera->object().forward(), bus->forward()), 0.9f) << "looks the way the bus goes";
  bus->set_position({10.0f, 0.0f, 40.0f});
  engine.run_for(3.0);
  EXPECT_NEAR(camera->object().position().z, 40.0f - camera->chase_distance, 0.01f);
  camera->next_view();  // no hook installed
  EXPECT_EQ(camera->view(), CameraView::Top);
}

TEST_F(VehicleCameraTest, DestroyedTargetLeavesTheCameraWhereItWas) {
  engine.destroy(*bus);
  engine.frame(1.0 / 60);
  EXPECT_EQ(camera->target(), nullptr);
  const glm::vec3 p = camera->object().position();
  engine.run_for(1.0);
  camera->next_view();
  EXPECT_EQ(camera->object().position(), p);
}

TEST_F(VehicleCameraTest, AShakeWobblesTheViewAndDiesAwayOnGameTimeLeavingThePlacementAlone) {
  // A twin camera on the same target, never shaken, shows where the view belongs.
  auto& twin = engine.active_scene()->create("Twin").add<VehicleCamera>();
  twin.set_target(bus);
  engine.run_for(1.0);
  camera->shake(1.0f);
  float widest = 0.0f;
  for (int i = 0; i < 12; ++i) {  // the bus drives off meanwhile: the chase keeps easing after it
    bus->set_position(bus->position() + glm::vec3(0.0f, 0.0f, 0.3f));
    engine.frame(1.0 / 60);
    widest = std::max(widest, glm::length(camera->object().position() - twin.object().position()));
  }
  EXPECT_GT(widest, 0.05f);
  EXPECT_LE(widest, camera->shake_metres + 1e-4f);
  engine.run_for(camera->shake_seconds);
  EXPECT_NEAR(glm::length(camera->object().position() - twin.object().position()), 0.0f, 1e-4f);
  camera->shake(0.0f);  // nothing to shake
  engine.frame(1.0 / 60);
  EXPECT_NEAR(glm::length(camera->object().position() - twin.object().position()), 0.0f, 1e-4f);
}

}  // namespace
