#include "scenes/garage_stage.h"

#include "platform/animator.h"
#include "platform/object.h"
#include "platform/pose_animator.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "scenes/bus_looks.h"
#include "scenes/bus_model.h"
#include "scenes/bus_seats.h"
#include "scenes/palette.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <string>

namespace cb::scenes {

namespace {

// Far from the menu's showroom so neither room shows in the other's camera.
constexpr glm::vec3 kRoom{400.0f, 0.0f, 0.0f};

glm::quat looking(const glm::vec3& from, const glm::vec3& at) {
  return glm::quatLookAtLH(glm::normalize(at - from), glm::vec3(0.0f, 1.0f, 0.0f));
}

PoseAnimator::Pose pose(const char* name, const glm::vec3& eye, const glm::vec3& at) {
  return {name, eye, looking(eye, at)};
}

// Inside, from the door side of the cab (the driver's seat out of the picture), looking back over
// every row of seats.
PoseAnimator::Pose cabin_pose(int bus) {
  const BusSpec& dims = bus_spec(bus);
  const BusShell shell = bus_shell(bus_kind(bus), dims);
  const glm::vec3 eye{0.6f, std::min(2.3f, shell.window_high - 0.3f), dims.length / 2.0f - shell.bonnet - 0.75f};
  // Down enough that the rows stand above the item bar along the bottom.
  const float run = eye.z + dims.length / 2.0f - 1.5f;
  return pose(kGarageViews[1], eye, {0.0f, eye.y - 0.36f * run, eye.z - run});
}

void add_room(GameObject& room, Palette& palette) {
  mesh_child(room, "Floor", Shape::Box, {40.0f, 0.2f, 40.0f}, {0.0f, -0.1f, 0.0f},
             palette.get("garage floor", {0.36f, 0.38f, 0.42f, 1.0f}));
  mesh_child(room, "Turntable", Shape::Cylinder, {16.0f, 0.1f, 16.0f}, {0.0f, 0.02f, 0.0f},
             palette.get("garage turntable", {0.22f, 0.24f, 0.28f, 1.0f}));
  const auto wall = palette.get("garage wall", {0.55f, 0.58f, 0.62f, 1.0f});
  mesh_child(room, "BackWall", Shape::Box, {40.0f, 10.0f, 0.4f}, {0.0f, 5.0f, -20.0f}, wall);
  mesh_child(room, "LeftWall", Shape::Box, {0.4f, 10.0f, 40.0f}, {-20.0f, 5.0f, 0.0f}, wall);
  mesh_child(room, "RightWall", Shape::Box, {0.4f, 10.0f, 40.0f}, {20.0f, 5.0f, 0.0f}, wall);
  const auto stripe = palette.get("garage stripe", {0.98f, 0.78f, 0.1f, 1.0f});
  for (const float x : {-9.0f, 9.0f}) mesh_child(room, "Stripe", Shape::Box, {0.3f, 0.03f, 18.0f}, {x, 0.01f, 0.0f}, stripe);
}

GameObject& add_bus(GameObject& room, int index, Palette& palette, GarageStage& stage) {
  const BusSpec& dims = bus_spec(index);
  BusMaterialSet& looks = bus_look(index);
  GameObject& bus = room.add_child("GarageBus" + std::to_string(index), false);
  // The art kit's model, in the garage's own copies of the body and seat materials.
  palette.put(paint_name(dims), looks.body_garage);
  palette.put(role_colour(Role::Seat).name, looks.seat_garage);
  const BusKind kind = bus_kind(index);
  add_bus_shell(bus.add_child("Body"), dims, kind, palette);
  add_front_door(bus, dims, palette, "Door", false);
  // The seats in the covers the SEATS tab tries on.
  add_seat_furniture(bus, dims, looks.seat_garage, palette);
  stage.dressing.push_back(add_bus_dressing(bus, dims, bus_shell(kind, dims), palette));
  return bus;
}

void add_camera(GameObject& room, GarageStage& stage) {
  GameObject& cam = room.add_child("GarageCamera");
  auto& camera = cam.add<Camera>();
  camera.depth = 20;
  camera.far_clip = 120.0f;
  auto& animator = cam.add<Animator>();
  auto& poses = cam.add<PoseAnimator>();
  poses.animator = &animator;
  poses.blend_seconds = 0.6f;
  poses.poses = {
      // Aimed a little below each bus, so it stands clear of the item bar along the bottom.
      pose(kGarageViews[0], {11.0f, 4.5f, 12.0f}, {0.0f, -1.0f, 0.0f}),  // three-quarter overview
      cabin_pose(0),                                                     // 1: inside, over the seats
      pose(kGarageViews[2], {6.0f, 1.2f, 4.0f}, {1.2f, -0.2f, 1.5f}),    // 2: the wheels
      pose(kGarageViews[3], {13.0f, 2.0f, -1.0f}, {0.0f, -0.6f, -1.0f}), // 3: the door side and its decals
      pose(kGarageViews[4], {0.0f, 2.2f, 14.0f}, {0.0f, -0.7f, 0.0f}),   // 4: the front and its logo
      pose(kGarageViews[5], {12.0f, 12.0f, -10.0f}, {0.0f, 1.0f, 0.0f}), // 5: high above
  };
  // Views 2 to 5 switch straight into one another; view 1 only from and to the overview.
  using T = PoseAnimator::Transition;
  const char* enter[5] = {"target1", "target2", "target3", "target4", "target5"};
  const char* leave[5] = {"target1Exit", "target2Exit", "target3Exit", "target4Exit", "target5Exit"};
  for (int v = 0; v < 5; ++v) poses.transitions.push_back(T{kGarageViews[0], enter[v], kGarageViews[v + 1]});
  for (int v = 1; v < 5; ++v) {
    for (int w = 1; w < 5; ++w)
      if (w != v) poses.transitions.push_back(T{kGarageViews[v + 1], enter[w], kGarageViews[w + 1]});
  }
  for (int v = 0; v < 5; ++v) poses.transitions.push_back(T{kGarageViews[v + 1], leave[v], kGarageViews[0]});
  // A view button pressed while another view is on still gets there.
  for (int v = 1; v < 5; ++v) poses.transitions.push_back(T{kGarageViews[v + 1], enter[0], kGarageViews[1]});
  for (int w = 1; w < 5; ++w) poses.transitions.push_back(T{kGarageViews[1], enter[w], kGarageViews[w + 1]});
  stage.camera = &cam;
  stage.animator = &animator;
  stage.poses = &poses;
}

}  // namespace

GarageStage build_garage_stage(Scene& scene) {
  Palette palette;
  GarageStage stage;
  GameObject& room = scene.create("GarageStage", false);
  room.set_position(kRoom);
  add_room(room, palette);
  for (int i = 0; i < kBusCount; ++i) stage.buses.push_back(&add_bus(room, i, palette, stage));
  add_camera(room, stage);
  stage.root = &room;
  return stage;
}

void fit_cabin_view(const GarageStage& stage, int bus) {
  if (!stage.poses) return;
  for (PoseAnimator::Pose& p : stage.poses->poses)
    if (p.name == kGarageViews[1]) p = cabin_pose(bus);
}

}  // namespace cb::scenes
