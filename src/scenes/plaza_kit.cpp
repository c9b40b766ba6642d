#include "scenes/plaza_kit.h"

#include "platform/object.h"
#include "scenes/barrier_arm.h"
#include "scenes/palette.h"
#include "scenes/road_plan.h"
#include "scenes/road_signs.h"

namespace cb::scenes {

namespace {

using MaterialRef = std::shared_ptr<Material>;

void box(GameObject& o, const glm::vec3& size, const glm::vec3& centre, const MaterialRef& m) {
  add_mesh(o, Shape::Box, size, centre, m);
}

// A small building: walls, a band of windows, a door and a flat roof with an overhang.
void kiosk(GameObject& o, const glm::vec3& at, const glm::vec3& size, const MaterialRef& wall, const MaterialRef& roof,
           Palette& palette) {
  box(o, size, at + glm::vec3(0.0f, size.y / 2.0f, 0.0f), wall);
  box(o, {size.x + 0.4f, 0.2f, size.z + 0.4f}, at + glm::vec3(0.0f, size.y + 0.1f, 0.0f), roof);
  const auto glass = palette.get("lit window", {0.95f, 0.88f, 0.62f, 1.0f});
  box(o, {0.04f, size.y * 0.35f, size.z * 0.7f}, at + glm::vec3(-size.x / 2.0f - 0.01f, size.y * 0.6f, 0.0f), glass);
  box(o, {size.x * 0.6f, size.y * 0.35f, 0.04f}, at + glm::vec3(0.0f, size.y * 0.6f, size.z / 2.0f + 0.01f), glass);
}

}  // namespace

void add_toll_booth(GameObject& root, Palette& palette) {
  GameObject& booth = root.add_child("Booth");
  const auto wall = palette.get("toll booth", {0.92f, 0.90f, 0.84f, 1.0f});
  const auto roof = palette.get("toll canopy", {0.16f, 0.32f, 0.62f, 1.0f});
  const auto white = palette.get(Role::SignWhite);
  // The island the booth stands on, with a striped nose facing the traffic.
  box(booth, {2.4f, 0.2f, 8.0f}, {kRightPavement, 0.1f, 0.0f}, palette.get(Role::Concrete));
  box(booth, {2.4f, 0.5f, 0.6f}, {kRightPavement, 0.25f, -4.3f}, palette.get(Role::Warning));
  kiosk(booth, {kRightPavement, 0.2f, 0.0f}, {1.8f, 2.4f, 2.6f}, wall, roof, palette);
  // The canopy over both lanes on four posts, a fascia and the "TOLL" board over the lane.
  const float span = kRoadWidth + 2.0f * kPavementWidth;
  box(booth, {span, 0.5f, 9.0f}, {kRoadCentre, 5.75f, 0.0f}, roof);
  box(booth, {span + 0.1f, 0.35f, 9.1f}, {kRoadCentre, 5.35f, 0.0f}, white);
  for (const float x : {kRightKerb + kPavementWidth - 0.3f, kLeftKerb - kPavementWidth + 0.3f})
    for (const float z : {-3.8f, 3.8f}) add_mesh(booth, Shape::Cylinder, {0.35f, 5.3f, 0.35f}, {x, 2.65f, z}, roof);
  box(booth, {2.8f, 0.8f, 0.1f}, {0.0f, 6.4f, -4.4f}, palette.get("toll sign", {0.1f, 0.45f, 0.22f, 1.0f}));
  add_sign_text(booth, "TOLL", {0.0f, 6.4f, -4.47f}, 0.62f);
  // A green lamp over the lane (shown lit: the way through the plaza).
  add_mesh(booth, Shape::Sphere, glm::vec3(0.35f), {0.0f, 5.0f, -4.3f}, palette.get("go lamp", {0.2f, 0.95f, 0.3f, 1.0f}));
}

void add_barrier_arm(GameObject& barrier, Animator& lift, Palette& palette) {
  const float hinge = kLaneWidth / 2.0f + 0.35f;
  const auto red = palette.get(Role::Barrier);
  const auto white = palette.get(Role::SignWhite);
  // The post with its motor housing beside the lane.
  add_mesh(barrier, Shape::Box, {0.45f, 1.1f, 0.45f}, {hinge + 0.1f, 0.55f, 0.0f}, palette.get(Role::Warning));
  add_mesh(barrier, Shape::Box, {0.5f, 0.15f, 0.5f}, {hinge + 0.1f, 1.15f, 0.0f}, palette.get(Role::Metal));
  GameObject& arm = barrier.add_child("Arm");
  arm.set_local_position({hinge, 1.0f, 0.0f});
  constexpr int kStripes = 6;
  const float length = kLaneWidth + 0.2f, piece = length / kStripes;
  for (int i = 0; i < kStripes; ++i)
    add_mesh(arm, Shape::Box, {piece, 0.14f, 0.12f}, {-piece * (static_cast<float>(i) + 0.5f), 0.0f, 0.0f}, i % 2 ? white : red);
  // A lamp at the tip, lit red while the arm is down.
  add_mesh(arm, Shape::Sphere, glm::vec3(0.16f), {-length, 0.0f, 0.0f}, palette.get("stop lamp", {1.0f, 0.15f, 0.1f, 1.0f}));
  auto& motion = barrier.add<BarrierArm>();
  motion.lift = &lift;
  motion.arm = &arm;
}

void add_fuel_station(GameObject& root, Palette& palette) {
  GameObject& station = root.add_child("Pumps");
  const auto pump = palette.get(Role::FuelRed);
  const auto white = palette.get(Role::SignWhite);
  const auto roof = palette.get("fuel canopy", {0.96f, 0.96f, 0.94f, 1.0f});
  const auto screen = palette.get("pump display", {0.55f, 0.95f, 0.70f, 1.0f});
  // The island and its pumps, each with a display, a hose and a nozzle holster.
  box(station, {1.4f, 0.2f, 12.0f}, {kRightPavement - 0.4f, 0.1f, 0.0f}, palette.get(Role::Concrete));
  for (const float z : {-3.0f, 3.0f}) {
    const glm::vec3 at{kRightPavement - 0.4f, 0.2f, z};
    box(station, {0.6f, 1.7f, 0.9f}, at + glm::vec3(0.0f, 0.85f, 0.0f), pump);
    box(station, {0.64f, 0.3f, 0.94f}, at + glm::vec3(0.0f, 1.75f, 0.0f), white);
    box(station, {0.04f, 0.35f, 0.5f}, at + glm::vec3(-0.31f, 1.25f, 0.0f), screen);
    box(station, {0.06f, 0.9f, 0.06f}, at + glm::vec3(-0.34f, 0.65f, 0.3f), palette.get(Role::Rubber));
    box(station, {0.12f, 0.2f, 0.12f}, at + glm::vec3(-0.36f, 1.05f, 0.3f), palette.get(Role::Metal));
  }
  // The canopy over the lane and the pumps, with a lit red fascia, on two columns.
  box(station, {kLaneWidth + kPavementWidth + 1.5f, 0.4f, 14.0f}, {kRightKerb - 0.2f, 5.2f, 0.0f}, roof);
  box(station, {kLaneWidth + kPavementWidth + 1.6f, 0.45f, 14.1f}, {kRightKerb - 0.2f, 4.85f, 0.0f},
      palette.get("fuel fascia", {0.95f, 0.25f, 0.18f, 1.0f}));
  for (const float z : {-5.5f, 5.5f}) box(station, {0.4f, 4.7f, 0.4f}, {kRightPavement - 0.4f, 2.35f, z}, roof);
  // The shop behind the pumps and the tall price sign at the entry.
  kiosk(station, {kRightPavement + 6.5f, 0.0f, 2.0f}, {6.0f, 3.2f, 9.0f}, palette.get(Role::Plaster),
        palette.get("fuel fascia", {0.95f, 0.25f, 0.18f, 1.0f}), palette);
  // Its board faces the traffic coming in, its words on it, over its pole.
  box(station, {0.3f, 5.4f, 0.3f}, {kRightPavement + 1.5f, 2.7f, -9.0f}, palette.get(Role::Metal));
  const glm::vec3 board{kRightPavement + 1.5f, 6.4f, -9.0f};
  box(station, {1.6f, 2.2f, 0.2f}, board, pump);
  add_sign_text(station, "FUEL", board + glm::vec3(0.0f, 0.42f, -0.12f), 0.4f);
  box(station, {1.3f, 0.06f, 0.02f}, board + glm::vec3(0.0f, -0.05f, -0.11f), white);
  add_sign_text(station, "SHOP", board + glm::vec3(0.0f, -0.5f, -0.12f), 0.32f);
}

}  // namespace cb::scenes
