#include "scenes/depot_prefab.h"

#include "platform/object.h"
#include "platform/physics.h"
#include "scenes/palette.h"
#include "scenes/place_names.h"
#include "scenes/road_plan.h"
#include "scenes/road_signs.h"
#include "scenes/route_geometry.h"
#include "scenes/scenery_kit.h"

#include <algorithm>
#include <cctype>

namespace cb::scenes {

namespace {

using MaterialRef = std::shared_ptr<Material>;

// The forecourt, across (x, right of the lane) and along (z, from the finish line).
constexpr float kYardLeft = -16.0f, kYardRight = 18.0f, kYardStart = -1.0f;
// The platform the passengers step down onto, on the right, and its canopy at the back of it,
// clear of the camera that watches the door from the kerb.
constexpr float kPlatformOuter = 15.0f, kPlatformLength = 22.0f, kCanopyFront = 10.0f;
constexpr float kCanopyHeight = 3.6f;
// The building across the far end.
constexpr float kHallLeft = -18.0f, kHallRight = 16.0f, kHallDepth = 13.0f, kHallHeight = 7.4f;

void box(GameObject& o, const glm::vec3& size, const glm::vec3& centre, const MaterialRef& m) {
  add_mesh(o, Shape::Box, size, centre, m);
}

std::string upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

void add_forecourt(GameObject& depot, Palette& palette) {
  const float depth = kDepotFront - kYardStart;
  box(depot, {kYardRight - kYardLeft, 0.03f, depth}, {(kYardLeft + kYardRight) / 2.0f, 0.0f, kYardStart + depth / 2.0f},
      palette.get(Role::Asphalt));
  // Parking bays for the buses that wait their turn, and hedges along the sides.
  const auto white = palette.get(Role::LaneWhite);
  for (float x : {-15.0f, -11.0f, -7.0f}) box(depot, {0.15f, 0.01f, 16.0f}, {x, 0.02f, 16.0f}, white);
  box(depot, {8.15f, 0.01f, 0.15f}, {-11.0f, 0.02f, 24.0f}, white);
  const auto hedge = palette.get("hedge", {0.22f, 0.45f, 0.2f, 1.0f});
  for (float x : {kYardLeft - 0.5f, kYardRight + 0.5f})
    box(depot, {0.9f, 1.1f, depth}, {x, 0.55f, kYardStart + depth / 2.0f}, hedge);
}

void add_platform(GameObject& depot, Palette& palette) {
  const float width = kPlatformOuter - kRightKerb;
  box(depot, {width, 0.15f, kPlatformLength}, {kRightKerb + width / 2.0f, 0.075f, kPlatformLength / 2.0f},
      palette.get("pavement", {0.62f, 0.60f, 0.57f, 1.0f}));
  // The yellow line along the platform's edge.
  box(depot, {0.3f, 0.01f, kPlatformLength}, {kRightKerb + 0.3f, 0.155f, kPlatformLength / 2.0f},
      palette.get("bay paint", {0.95f, 0.8f, 0.1f, 1.0f}));
  // The canopy: posts at the back, a roof reaching out over the platform, its edge in colour.
  const auto metal = palette.get(Role::Metal);
  const auto frame = palette.get("shelter frame", {0.18f, 0.36f, 0.62f, 1.0f});
  const float back = kPlatformOuter - 0.6f, front = kCanopyFront, z0 = 0.5f, z1 = kPlatformLength - 1.0f;
  for (float z : {z0 + 1.0f, (z0 + z1) / 2.0f, z1 - 1.0f})
    box(depot, {0.22f, kCanopyHeight, 0.22f}, {back, kCanopyHeight / 2.0f, z}, metal);
  box(depot, {back - front + 0.8f, 0.25f, z1 - z0}, {(back + front) / 2.0f + 0.2f, kCanopyHeight + 0.12f, (z0 + z1) / 2.0f},
      palette.get(Role::SignWhite));
  box(depot, {0.2f, 0.5f, z1 - z0}, {front, kCanopyHeight, (z0 + z1) / 2.0f}, frame);
  // Its name board hangs at the front end, facing the bus as it comes in.
  const float board_x = (back + front) / 2.0f;
  for (float x : {board_x - 1.2f, board_x + 1.2f}) box(depot, {0.05f, 0.35f, 0.05f}, {x, kCanopyHeight - 0.2f, z0 + 0.1f}, metal);
  box(depot, {3.2f, 0.55f, 0.08f}, {board_x, kCanopyHeight - 0.62f, z0 + 0.1f}, frame);
  add_sign_text(depot, "ARRIVALS", {board_x, kCanopyHeight - 0.62f, z0 + 0.04f}, 0.38f);
  for (float z : {6.0f, 15.0f}) add_bench(depot, palette, {back - 0.6f, 0.15f, z});
}

void add_hall(GameObject& depot, LayoutMode mode, int number, Palette& palette) {
  const float width = kHallRight - kHallLeft, mid = (kHallLeft + kHallRight) / 2.0f;
  const float front = kDepotFront, centre = kDepotFront + kHallDepth / 2.0f;
  const auto walls = mode == LayoutMode::One ? palette.get("station wall", {0.90f, 0.86f, 0.76f, 1.0f})
                                             : palette.get("depot wall", {0.66f, 0.36f, 0.28f, 1.0f});
  const auto trim = palette.get(Role::Concrete);
  box(depot, {width, kHallHeight, kHallDepth}, {mid, kHallHeight / 2.0f, centre}, walls);
  box(depot, {width + 0.4f, 0.5f, kHallDepth + 0.4f}, {mid, kHallHeight + 0.25f, centre}, trim);
  // Three bays for buses, their roller doors down; the one ahead of the lane the bus came in by.
  const auto door = palette.get("depot door", {0.38f, 0.42f, 0.48f, 1.0f});
  for (float x : {-13.0f, -7.0f, -1.0f}) {
    box(depot, {5.4f, 5.0f, 0.1f}, {x, 2.5f, front - 0.05f}, trim);
    box(depot, {5.0f, 4.7f, 0.12f}, {x, 2.35f, front - 0.08f}, door);
  }
  // The office at the right end: two floors of windows and a glass door.
  const auto glass = kit_glass_materials(palette).front();
  for (float y : {1.9f, 4.9f}) box(depot, {10.0f, 1.4f, 0.1f}, {9.6f, y, front - 0.05f}, glass);
  box(depot, {1.6f, 2.4f, 0.12f}, {5.2f, 1.2f, front - 0.06f}, glass);
  // The name on a board along the roof's front edge, on legs: high enough to show over the
  // finish line's banner from down the road.
  const std::vector<std::string> lines = depot_sign_lines(mode, number);
  const float board_x = -5.0f, board_y = kHallHeight + 2.0f;
  const auto frame = palette.get("shelter frame", {0.18f, 0.36f, 0.62f, 1.0f});
  for (float x : {board_x - 6.5f, board_x + 6.5f})
    box(depot, {0.3f, 1.4f, 0.3f}, {x, kHallHeight + 0.5f, front + 0.6f}, palette.get(Role::Metal));
  box(depot, {17.0f, 2.9f, 0.2f}, {board_x, board_y, front + 0.4f}, frame);
  add_sign_text(depot, lines[0], {board_x, board_y + 0.5f, front + 0.27f}, 1.4f);
  add_sign_text(depot, lines[1], {board_x, board_y - 0.82f, front + 0.27f}, 0.95f);
  // A band of the station's colour along the front, over the doors.
  box(depot, {width + 0.1f, 0.6f, 0.1f}, {mid, 5.6f, front - 0.05f}, frame);
}

// A tall sign at the forecourt's mouth, the bus roundel on top, read from down the road.
void add_totem(GameObject& depot, Palette& palette) {
  const glm::vec3 at{kYardRight - 1.6f, 0.0f, kYardStart - 1.0f};
  box(depot, {0.3f, 5.0f, 0.3f}, at + glm::vec3(0.0f, 2.5f, 0.0f), palette.get(Role::Metal));
  add_mesh(depot, Shape::Cylinder, {1.5f, 1.5f, 0.12f}, at + glm::vec3(0.0f, 5.3f, 0.0f),
           palette.get("bus stop sign", {0.1f, 0.55f, 0.25f, 1.0f}));
  add_mesh(depot, Shape::Cylinder, {1.1f, 1.1f, 0.16f}, at + glm::vec3(0.0f, 5.3f, 0.0f),
           palette.get("bay paint", {0.95f, 0.8f, 0.1f, 1.0f}));
  add_sign_text(depot, "BUS", at + glm::vec3(0.0f, 5.3f, -0.1f), 0.34f, {0.08f, 0.3f, 0.14f, 1.0f});
}

}  // namespace

std::vector<std::string> depot_sign_lines(LayoutMode mode, int number) {
  return {upper(level_places(mode, number).destination), mode == LayoutMode::One ? "BUS STATION" : "BUS DEPOT"};
}

GameObject& add_depot(GameObject& level_root, const LevelLayout& level, LayoutMode mode, Palette& palette) {
  const RouteSpot end = route_at(level.route, level.length);
  GameObject& depot = level_root.add_child("Depot");
  depot.set_position(level.finish);
  depot.set_rotation(heading_rotation(heading_of(end.direction)));
  // Only the building is solid. One object holds all of it: each object more is one more for
  // every search by name through the scene.
  auto& solid = depot.add<BoxCollider>();
  solid.size = {kHallRight - kHallLeft, kHallHeight, kHallDepth};
  solid.center = {(kHallLeft + kHallRight) / 2.0f, kHallHeight / 2.0f, kDepotFront + kHallDepth / 2.0f};
  add_forecourt(depot, palette);
  add_platform(depot, palette);
  add_hall(depot, mode, level.number, palette);
  add_totem(depot, palette);
  return depot;
}

}  // namespace cb::scenes
