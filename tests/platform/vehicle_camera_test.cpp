/*
 * Runs vehicle cameras inside a small engine scene and checks where the lens ends up after view
 * switches, frames and shakes. The first fixture has a bare bus and covers the view hook, the
 * chase easing, a lost target and the shake. The second gives the bus a solid body and adds props
 * that start inactive, so a case can put a wall, roof or house in the way and then ask the
 * camera's own sight lines whether the lens is free and the bus visible. Following a moving target
 * takes time, so those tests run the engine before they measure.
 */
#include "support/engine_fixture.h"

#include "platform/render.h"
#include "platform/vehicle_camera.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using cb::CameraView;
using cb::VehicleCamera;
using cb::VehicleHooks;

namespace {

class VehicleCameraTest : public cb::test::EngineTest {
 protected:
  // The bus stands away from the origin, so a camera that ignored its target's position would fail
  // the position checks.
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
  // Holds what the hook was told beside what the camera itself said at that moment, so the order
  // of "switch, move, report" can be checked afterwards.
  struct Seen {
    CameraView view;
    CameraView camera_view;
    glm::vec3 position;
  };
  std::vector<Seen> seen;
  VehicleHooks::camera_view_changed = [&](CameraView v) {
    seen.push_back({v, camera->view(), camera->object().position()});
  };
  // Six steps go once round the ring: the camera starts in Chase, so the first report is Top and
  // the sixth is Chase again.
  for (int i = 0; i < 6; ++i) camera->next_view();
  const CameraView order[] = {CameraView::Top,   CameraView::Hood,      CameraView::Wheel,
                              CameraView::Fixed, CameraView::Cinematic, CameraView::Chase};
  ASSERT_EQ(seen.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(seen[i].view, order[i]) << i;
    EXPECT_EQ(seen[i].camera_view, order[i]) << "view already switched when the hook runs";
  }
  // No frame has run since the switch, so the lens can stand exactly above the bus only if the
  // switch itself moved it before calling the hook.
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
  // A dot product of 0.9 allows about 26 degrees between the two directions, which leaves room for
  // the camera to look down at the bus.
  EXPECT_GT(glm::dot(camera->object().forward(), bus->forward()), 0.9f) << "looks the way the bus goes";
  // The target jumps 20 m along z, from 20 to 40; after 3 s the eased lens must have closed that
  // gap to within 1 cm.
  bus->set_position({10.0f, 0.0f, 40.0f});
  engine.run_for(3.0);
  EXPECT_NEAR(camera->object().position().z, 40.0f - camera->chase_distance, 0.01f);
  camera->next_view();  // no hook installed
  EXPECT_EQ(camera->view(), CameraView::Top);
}

TEST_F(VehicleCameraTest, DestroyedTargetLeavesTheCameraWhereItWas) {
  engine.destroy(*bus);
  // The camera is given one frame after the destruction before its target is expected to read as
  // null; the position taken next is the one that must then hold through more frames and a view
  // switch.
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
  // Both cameras settle first, so any later distance between them comes from the shake and not
  // from a different start.
  engine.run_for(1.0);
  camera->shake(1.0f);
  float widest = 0.0f;
  for (int i = 0; i < 12; ++i) {  // the bus drives off meanwhile: the chase keeps easing after it
    // The bus moves before the frame, 0.3 m each time or 18 m/s, so both cameras chase the same
    // new position and the difference still isolates the shake.
    bus->set_position(bus->position() + glm::vec3(0.0f, 0.0f, 0.3f));
    engine.frame(1.0 / 60);
    widest = std::max(widest, glm::length(camera->object().position() - twin.object().position()));
  }
  EXPECT_GT(widest, 0.05f);
  // At full strength the wobble may reach shake_metres but not pass it; the extra 1e-4 is for
  // rounding.
  EXPECT_LE(widest, camera->shake_metres + 1e-4f);
  // The twelve frames above have already used 0.2 s of the shake, so this run ends well after it
  // should have died away.
  engine.run_for(camera->shake_seconds);
  EXPECT_NEAR(glm::length(camera->object().position() - twin.object().position()), 0.0f, 1e-4f);
  camera->shake(0.0f);  // nothing to shake
  engine.frame(1.0 / 60);
  EXPECT_NEAR(glm::length(camera->object().position() - twin.object().position()), 0.0f, 1e-4f);
}

}  // namespace

namespace {

using cb::GameObject;

// Adds an inactive box whose mesh is centred on `at`: a wall at z = -9 that is 0.5 m thick has its
// near face at -8.75. The limits in the cases below are worked out from such faces.
GameObject& block(cb::Scene& s, const char* name, const glm::vec3& at, const glm::vec3& size) {
  GameObject& o = s.create(name, false);
  o.set_position(at);
  auto& mesh = o.add<cb::MeshRenderer>();
  mesh.size = size;
  return o;
}

// A bus at the origin heading +z among props that each view may run into, all switched off
// until a case needs them.
class CameraInTheWayTest : public cb::test::EngineTest {
 protected:
  void SetUp() override {
    load([this](cb::Scene& s) {
      // The body spans z from -6 to 6 and y from 0 to 3.2. The roof's underside is therefore at
      // 6.8, well above it, and the wall ahead has its face at 6.25, a mere 0.25 m from the nose.
      bus = &s.create("Bus");
      auto& body = bus->add_child("Body").add<cb::MeshRenderer>();
      body.size = {2.5f, 3.2f, 12.0f};
      body.offset = {0.0f, 1.6f, 0.0f};
      block(s, "Wall Behind", {0, 4, -9}, {30, 8, 0.5f});
      block(s, "Roof", {0, 7, 0}, {30, 0.4f, 40});
      block(s, "Wall Ahead", {0, 4, 6.5f}, {30, 8, 0.5f});
      block(s, "Roadside House", {6, 4, 22}, {10, 8, 10});
      camera = &s.create("Camera").add<VehicleCamera>();
      camera->set_target(bus);
    });
  }

  glm::vec3 lens() const { return camera->object().position(); }
  // The point of the bus that must stay visible; the sight checks run from the lens to here.
  glm::vec3 look() const { return bus->position() + glm::vec3(0, camera->look_height, 0); }

  GameObject* bus = nullptr;
  VehicleCamera* camera = nullptr;
};

TEST_F(CameraInTheWayTest, EveryViewStaysOutOfWallsAndRoofsWithTheBusInSight) {
  struct Case {
    CameraView view;
    std::vector<const char*> props;
    const char* what;
    std::function<bool(const glm::vec3&)> where;  // where the lens must be
  };
  // The predicates use world coordinates, which work as bus coordinates because the bus sits
  // unrotated at the origin. Behind the bus means z below -6, and the wall case leaves the lens
  // the strip from -8.35 to -6.
  const Case cases[] = {
      {CameraView::Chase, {}, "the chase view, nothing in the way, at its full boom",
       [](const glm::vec3& p) { return std::abs(p.z + 14.0f) < 0.05f && std::abs(p.y - 5.0f) < 0.05f; }},
      {CameraView::Chase, {"Wall Behind"}, "the chase view in front of the wall behind",
       [](const glm::vec3& p) { return p.z > -8.75f + 0.4f && p.z < -6.0f; }},
      {CameraView::Chase, {"Roof"}, "the chase view under a roof",
       [](const glm::vec3& p) { return p.y < 6.8f - 0.4f && p.z < -3.0f; }},
      {CameraView::Chase, {"Wall Behind", "Roof"}, "the chase view under a roof before a wall",
       [](const glm::vec3& p) { return p.y < 6.4f && p.z > -8.4f; }},
      {CameraView::Top, {"Roof"}, "the top view under a roof drops behind the bus",
       [](const glm::vec3& p) { return p.y < 6.4f && p.z < -6.0f; }},
      {CameraView::Hood, {"Wall Ahead"}, "the hood view with the nose at a wall",
       [](const glm::vec3& p) { return p.z < 6.25f - 0.4f && std::abs(p.y - 2.8f) < 0.05f; }},
      {CameraView::Wheel, {"Wall Ahead"}, "the wheel view with the nose at a wall",
       [](const glm::vec3& p) { return p.z < 6.25f - 0.4f; }},
      {CameraView::Fixed, {"Roadside House"}, "the fixed view's roadside camera beside the house",
       [](const glm::vec3& p) { return p.x < 0.0f && p.z > 15.0f; }},
      {CameraView::Cinematic, {"Wall Behind", "Roof"}, "the cinematic view under the roof",
       [](const glm::vec3& p) { return p.y < 6.4f; }},
  };
  for (const Case& c : cases) {
    // Switching everything off first keeps a prop from the previous case from standing in this
    // one.
    for (const char* name : {"Wall Behind", "Roof", "Wall Ahead", "Roadside House"}) find(name).set_active(false);
    for (const char* name : c.props) find(name).set_active(true);
    // Going through Chase makes the other views a real switch. In the Chase cases neither call
    // changes the view, so the lens has the 1.5 s run to adjust to the new props.
    camera->set_view(CameraView::Chase);
    camera->set_view(c.view);
    engine.run_for(1.5);
    cb::SightLines& sight = camera->sight_lines();
    // Testing with nine tenths of the lens radius lets the lens rest against a surface without
    // counting as inside it.
    EXPECT_FALSE(sight.blocked(lens(), camera->lens_radius * 0.9f)) << c.what << ": the lens is inside a prop";
    EXPECT_GT(sight.clear_share(lens(), look(), 0.0f), 0.999f) << c.what << ": a prop hides the bus";
    EXPECT_TRUE(c.where(lens())) << c.what << ": the lens is at " << lens().x << ", " << lens().y << ", " << lens().z;
  }
}

// The bus drives a bend at 8 m/s past a house on the outside of it: the chase view moves in
// as the house comes between and back out after, and never jumps on the way.
TEST_F(CameraInTheWayTest, ChaseViewRoundsABendPastAHouseWithoutJumps) {
  GameObject& house = find("Roadside House");
  // 6 m square, its near wall 2.5 m out from the bus's line, a quarter of the way round; facing in.
  house.set_position({-20.0f + 25.5f * std::cos(0.8f), 4.0f, 25.5f * std::sin(0.8f)});
  house.set_rotation(glm::angleAxis(-0.8f, glm::vec3(0, 1, 0)));
  // The prop is 10 m wide and deep, so 0.6 makes it 6 m. Its centre is 25.5 m from the bend's
  // centre, which puts the near wall at 22.5 m, 2.5 m outside the 20 m line.
  house.set_local_scale({0.6f, 1.0f, 0.6f});
  house.set_active(true);
  const float radius = 20.0f, speed = 8.0f;
  auto pose_at = [&](float s) {  // a left-hand bend round (-radius, 0, 0), starting heading +z
    // Arc length over radius gives the angle. Turning by -a about y points +z along (-sin a, 0,
    // cos a), the tangent of the circle, so the bus faces the way it moves.
    const float a = s / radius;
    bus->set_position({-radius + radius * std::cos(a), 0.0f, radius * std::sin(a)});
    bus->set_rotation(glm::angleAxis(-a, glm::vec3(0, 1, 0)));
  };
  pose_at(0.0f);
  // The detour through Top makes the return to Chase a real switch, so `last` starts from a
  // freshly placed lens and not from one still easing.
  camera->set_view(CameraView::Top);
  camera->set_view(CameraView::Chase);
  glm::vec3 last = lens();
  float longest_step = 0.0f, shortest_boom = 1e9f, boom_at_end = 0.0f;
  int blocked = 0, hidden = 0;
  // Eight seconds at 8 m/s is 64 m or 3.2 rad; the house at 0.8 rad is passed after about 2 s,
  // which leaves the lens time to go back out.
  for (int frame = 1; frame <= 60 * 8; ++frame) {
    pose_at(speed * static_cast<float>(frame) / 60.0f);
    engine.frame(1.0 / 60);
    longest_step = std::max(longest_step, glm::length(lens() - last));
    last = lens();
    boom_at_end = glm::length(lens() - look());
    shortest_boom = std::min(shortest_boom, boom_at_end);
    blocked += camera->sight_lines().blocked(lens(), camera->lens_radius * 0.9f);
    hidden += camera->sight_lines().clear_share(lens(), look(), 0.0f) < 0.999f;
  }
  // The unobstructed boom, from the look point to the lens: the horizontal distance and the height
  // difference are the two sides of a right triangle.
  const float full = std::hypot(camera->chase_distance, camera->chase_height - camera->look_height);
  EXPECT_EQ(blocked, 0) << "frames with the lens inside the house";
  EXPECT_EQ(hidden, 0) << "frames with the house between the lens and the bus";
  EXPECT_LT(shortest_boom, full * 0.8f) << "the house came between, the lens moved in";
  EXPECT_GT(boom_at_end, full * 0.97f) << "past the house the lens went back out";
  // The bus moves 0.13 m a frame; the lens moves in faster, but glides over a few frames where a
  // cut would take it most of the boom's length in one.
  EXPECT_LT(longest_step, 1.0f) << "the lens jumped";
}

}  // namespace
