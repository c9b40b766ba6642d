#include "scenes/bus_model.h"

#include "platform/object.h"
#include "platform/render.h"
#include "scenes/palette.h"
#include "scenes/wheel_spin.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace cb::scenes {

namespace {

constexpr float kWall = 0.08f;       // shell thickness
constexpr float kGround = 0.3f;      // clearance under the skirt
constexpr float kWheelRadius = 0.45f;
constexpr float kDoorHalf = 0.6f;    // half the door opening along the bus

using MaterialRef = std::shared_ptr<Material>;

void box(GameObject& o, const glm::vec3& size, const glm::vec3& centre, const MaterialRef& m) {
  add_mesh(o, Shape::Box, size, centre, m);
}

// A wall along the side at `x` from z0 to z1 and y0 to y1, leaving out the door openings.
void side_run(GameObject& o, float x, float thick, float y0, float y1, float z0, float z1,
              const std::vector<float>& doors, const MaterialRef& m) {
  std::vector<std::pair<float, float>> pieces{{z0, z1}};
  for (float d : doors) {
    std::vector<std::pair<float, float>> next;
    for (auto [a, b] : pieces) {
      if (d + kDoorHalf <= a || d - kDoorHalf >= b) {
        next.emplace_back(a, b);
        continue;
      }
      if (d - kDoorHalf > a) next.emplace_back(a, d - kDoorHalf);
      if (d + kDoorHalf < b) next.emplace_back(d + kDoorHalf, b);
    }
    pieces = std::move(next);
  }
  for (auto [a, b] : pieces)
    if (b - a > 0.01f) box(o, {thick, y1 - y0, b - a}, {x, (y0 + y1) / 2.0f, (a + b) / 2.0f}, m);
}

// Window posts between y0 and y1 every `pitch` metres, skipping the door openings.
void posts(GameObject& o, float x, float y0, float y1, float z0, float z1, const std::vector<float>& doors,
           const MaterialRef& m) {
  const int n = std::max(1, static_cast<int>(std::round((z1 - z0) / 1.7f)));
  for (int i = 0; i <= n; ++i) {
    const float z = z0 + (z1 - z0) * static_cast<float>(i) / static_cast<float>(n);
    const bool in_door = std::any_of(doors.begin(), doors.end(), [z](float d) { return std::abs(z - d) < kDoorHalf + 0.1f; });
    if (!in_door) box(o, {kWall + 0.04f, y1 - y0, 0.34f}, {x, (y0 + y1) / 2.0f, z}, m);
  }
}

// One deck's window band: glass, posts, and the interior light strip under its ceiling.
void window_band(GameObject& o, const BusSpec& bus, float y0, float y1, float z0, float z1,
                 const std::vector<float>& right_doors, Palette& palette, const MaterialRef& paint) {
  const float half = bus.width / 2.0f - kWall / 2.0f;
  const auto glass = palette.get(Role::Glass);
  for (float side : {-1.0f, 1.0f}) {
    const std::vector<float> doors = side > 0.0f ? right_doors : std::vector<float>{};
    side_run(o, side * half, 0.03f, y0, y1, z0, z1, doors, glass);
    posts(o, side * half, y0, y1, z0, z1, doors, paint);
    // Light strips along the ceiling, seen lit through the glass.
    box(o, {0.12f, 0.04f, z1 - z0 - 0.6f}, {side * (half - 0.35f), y1 - 0.05f, (z0 + z1) / 2.0f},
        palette.get(Role::CabinLight));
  }
}

// A row of decorative seats (cushion and back) on a deck floor at `y`.
void seat_rows(GameObject& o, const BusSpec& bus, float y, float z0, float z1, Palette& palette) {
  const auto seat = palette.get(Role::Seat);
  for (float z = z1; z > z0; z -= 0.9f)
    for (float x : {-0.8f, -0.35f, 0.35f, 0.8f}) {
      const float sx = x * (bus.width / 2.5f);
      box(o, {0.42f, 0.12f, 0.42f}, {sx, y + 0.45f, z}, seat);
      box(o, {0.42f, 0.55f, 0.08f}, {sx, y + 0.75f, z - 0.22f}, seat);
    }
}

struct Axle {
  float z;
  bool steers;
};

// The minibus has its front wheels under the cab; the coach a tag axle behind the driven one.
std::vector<Axle> axles(BusKind kind, const BusSpec& bus) {
  const float l = bus.length;
  if (kind == BusKind::Mini) return {{l / 2.0f - 0.65f, true}, {-l / 2.0f + 1.3f, false}};
  std::vector<Axle> a{{l / 2.0f - 2.7f, true}, {-l / 2.0f + 2.9f, false}};
  if (kind == BusKind::Coach) a.push_back({-l / 2.0f + 1.75f, false});
  return a;
}

}  // namespace

BusKind bus_kind(int index) {
  switch (std::clamp(index, 0, kBusCount - 1)) {
    case 1: return BusKind::Mini;
    case 2: return BusKind::Coach;
    case 3: return BusKind::DoubleDecker;
    default: return BusKind::City;
  }
}

BusShell bus_shell(BusKind kind, const BusSpec& bus) {
  const float h = bus.height;
  switch (kind) {
    case BusKind::City: return {0.3f, 1.2f, h - 0.58f, 0.0f, 0.0f, 0.0f};
    case BusKind::Mini: return {0.3f, 1.25f, h - 0.5f, 0.0f, 0.0f, 0.9f};
    // Seats stay where the boarding walk leads; the coach's height shows in its roofline and bays.
    case BusKind::Coach: return {0.3f, 1.45f, h - 0.55f, 0.0f, 0.0f, 0.0f};
    case BusKind::DoubleDecker: return {0.3f, 1.1f, 2.0f, 2.55f, h - 0.4f, 0.0f};
  }
  return {0.3f, 1.2f, h - 0.58f, 0.0f, 0.0f, 0.0f};
}

std::string paint_name(const BusSpec& bus) { return std::string(bus.name) + " paint"; }

void add_bus_shell(GameObject& body, const BusSpec& bus, BusKind kind, Palette& palette) {
  const float w = bus.width, h = bus.height, l = bus.length;
  const BusShell s = bus_shell(kind, bus);
  const auto paint = palette.get(paint_name(bus), bus.colour);
  const auto stripe = palette.get(Role::Stripe);
  const auto rubber = palette.get(Role::Rubber);
  const auto glass = palette.get(Role::Glass);
  const auto chrome = palette.get(Role::Chrome);
  const float front = l / 2.0f - s.bonnet;  // the cab's front face
  const float rear = -l / 2.0f;
  const float half = w / 2.0f - kWall / 2.0f;
  const float door = door_z(bus);
  std::vector<float> doors{door};
  if (kind == BusKind::City) doors.push_back(-0.6f);  // the middle door
  const float top_band = kind == BusKind::DoubleDecker ? s.upper_high : s.window_high;

  // Skirt: side walls under the windows (open at the doors), the front under the windscreen, the
  // rear wall up to the roof.
  for (float side : {-1.0f, 1.0f})
    side_run(body, side * half, kWall, kGround, s.window_low, rear, front, side > 0.0f ? doors : std::vector<float>{},
             paint);
  box(body, {w, s.window_low - kGround - 0.25f, kWall}, {0.0f, kGround + (s.window_low - kGround - 0.25f) / 2.0f, front - kWall / 2.0f},
      paint);
  box(body, {w, h - kGround, kWall}, {0.0f, kGround + (h - kGround) / 2.0f, rear + kWall / 2.0f}, paint);
  // Rear window and the engine grille under it.
  box(body, {w - 0.5f, 0.55f, 0.02f}, {0.0f, top_band - 0.45f, rear - 0.01f}, palette.get("rear glass", {0.12f, 0.16f, 0.2f, 1.0f}));
  box(body, {w - 0.8f, 0.35f, 0.02f}, {0.0f, 0.85f, rear - 0.01f}, rubber);

  // Windows: one band, or two with a painted band between them.
  window_band(body, bus, s.window_low, s.window_high, rear + 0.5f, front - 0.4f, doors, palette, paint);
  if (kind == BusKind::DoubleDecker) {
    for (float side : {-1.0f, 1.0f})
      box(body, {kWall, s.upper_low - s.window_high, l - s.bonnet}, {side * half, (s.window_high + s.upper_low) / 2.0f, (rear + front) / 2.0f},
          paint);
    window_band(body, bus, s.upper_low, s.upper_high, rear + 0.5f, front - 0.2f, {}, palette, paint);
    // The upper deck's floor, its seats and the stairs up at the back.
    box(body, {w - 2.0f * kWall, 0.1f, l - 1.6f}, {0.0f, s.upper_low - 0.3f, 0.8f}, palette.get(Role::Floor));
    box(body, {w - 2.0f * kWall, 0.1f, 0.4f}, {0.0f, s.upper_low - 0.3f, rear + 0.3f}, palette.get(Role::Floor));
    seat_rows(body, bus, s.upper_low - 0.3f, rear + 1.4f, front - 0.8f, palette);
    for (int step = 0; step < 7; ++step)
      box(body, {0.7f, 0.12f, 0.26f}, {-w / 2.0f + 0.5f, s.floor + 0.3f * static_cast<float>(step + 1), rear + 0.9f + 0.26f * static_cast<float>(step)},
          palette.get(Role::Metal));
    // The front of the upper deck: a wide windscreen above the cab.
    box(body, {w - 0.16f, s.upper_high - s.upper_low, 0.03f}, {0.0f, (s.upper_low + s.upper_high) / 2.0f, front - 0.02f}, glass);
    box(body, {w, s.upper_low - s.window_high, kWall}, {0.0f, (s.window_high + s.upper_low) / 2.0f, front - kWall / 2.0f}, paint);
  }
  // Windscreen: lower on the city bus, deep on the coach.
  const float screen_low = kind == BusKind::Mini ? s.window_low - 0.1f : s.window_low - 0.25f;
  box(body, {w - 0.16f, s.window_high - screen_low, 0.03f}, {0.0f, (screen_low + s.window_high) / 2.0f, front - 0.02f}, glass);
  for (float side : {-1.0f, 1.0f})
    box(body, {0.1f, s.window_high - screen_low, 0.1f}, {side * (w / 2.0f - 0.05f), (screen_low + s.window_high) / 2.0f, front - 0.05f}, paint);

  // Roof with a softer, narrower cap; a destination board in the front of it.
  box(body, {w, h - top_band, l - s.bonnet}, {0.0f, (top_band + h) / 2.0f, (rear + front) / 2.0f}, paint);
  box(body, {w - 0.3f, 0.08f, l - s.bonnet - 0.4f}, {0.0f, h + 0.04f, (rear + front) / 2.0f}, paint);
  box(body, {w - 0.7f, std::min(0.26f, h - top_band - 0.06f), 0.03f}, {0.0f, (top_band + h) / 2.0f, front + 0.01f},
      palette.get("destination board", {1.0f, 0.72f, 0.15f, 1.0f}));
  if (kind == BusKind::Coach) box(body, {w - 0.8f, 0.25f, 3.5f}, {0.0f, h + 0.17f, -l / 4.0f}, palette.get(Role::Metal));

  // Livery stripe under the windows, bumpers, mirrors.
  for (float side : {-1.0f, 1.0f})
    side_run(body, side * (w / 2.0f + 0.005f), 0.02f, s.window_low - 0.25f, s.window_low - 0.11f, rear + 0.15f, front - 0.15f,
             side > 0.0f ? doors : std::vector<float>{}, stripe);
  box(body, {w + 0.04f, 0.32f, 0.22f}, {0.0f, 0.45f, l / 2.0f + 0.06f}, rubber);
  box(body, {w + 0.04f, 0.32f, 0.22f}, {0.0f, 0.45f, rear - 0.06f}, rubber);
  for (float side : {-1.0f, 1.0f}) {
    box(body, {0.35f, 0.04f, 0.04f}, {side * (w / 2.0f + 0.17f), s.window_high - 0.15f, front - 0.15f}, rubber);
    box(body, {0.08f, 0.42f, 0.22f}, {side * (w / 2.0f + 0.34f), s.window_high - 0.35f, front - 0.15f}, rubber);
  }
  // Lamp lenses, unlit: the lit lamps glow over them.
  for (float side : {-1.0f, 1.0f}) {
    box(body, {0.42f, 0.26f, 0.03f}, {side * (w / 2.0f - 0.3f), 0.9f, l / 2.0f + 0.005f}, palette.get(Role::HeadLamp));
    box(body, {0.36f, 0.26f, 0.03f}, {side * (w / 2.0f - 0.3f), 0.9f, rear - 0.005f}, palette.get(Role::TailLamp));
  }

  // The minibus's bonnet and grille ahead of the cab.
  if (s.bonnet > 0.0f) {
    box(body, {w - 0.06f, 1.05f - kGround, s.bonnet}, {0.0f, (kGround + 1.05f) / 2.0f, l / 2.0f - s.bonnet / 2.0f}, paint);
    box(body, {w - 0.9f, 0.25f, 0.02f}, {0.0f, 0.72f, l / 2.0f + 0.01f}, chrome);
  }
  // The coach's luggage bays: flaps between the axles with chrome handles.
  if (kind == BusKind::Coach) {
    const auto flap = palette.get("Coach bay", glm::vec4(glm::vec3(bus.colour) * 0.78f, 1.0f));
    for (float side : {-1.0f, 1.0f})
      for (int bay = 0; bay < 3; ++bay) {
        const float z = -2.4f + 1.75f * static_cast<float>(bay);
        box(body, {0.02f, s.window_low - 0.75f, 1.6f}, {side * (w / 2.0f + 0.01f), 0.35f + (s.window_low - 0.75f) / 2.0f + 0.1f, z}, flap);
        box(body, {0.03f, 0.05f, 0.3f}, {side * (w / 2.0f + 0.02f), 0.6f, z}, chrome);
      }
  }
  // The city bus's middle door: closed leaves in the opening.
  if (kind == BusKind::City)
    for (float dz : {-0.3f, 0.3f}) {
      box(body, {0.05f, s.window_high - kGround - 0.1f, 0.58f}, {w / 2.0f + 0.01f, (kGround + s.window_high) / 2.0f, -0.6f + dz}, rubber);
      box(body, {0.06f, s.window_high - s.window_low - 0.1f, 0.42f}, {w / 2.0f + 0.015f, (s.window_low + s.window_high) / 2.0f, -0.6f + dz}, glass);
    }
  // Wheel arches: dark hollows over the wheels.
  for (float side : {-1.0f, 1.0f})
    for (const Axle& a : axles(kind, bus)) box(body, {0.02f, 0.3f, 1.2f}, {side * (w / 2.0f + 0.006f), kGround + 0.55f, a.z}, rubber);

  // Inside: the floor and the driver's place.
  box(body, {w - 2.0f * kWall, 0.06f, l - s.bonnet - 0.2f}, {0.0f, s.floor, (rear + front) / 2.0f}, palette.get(Role::Floor));
  box(body, {w - 0.3f, 0.35f, 0.5f}, {0.0f, s.window_low - 0.3f, front - 0.35f}, rubber);  // dashboard
  box(body, {0.5f, 0.5f, 0.5f}, {-w / 2.0f + 0.65f, s.floor + 0.25f, front - 1.3f}, palette.get(Role::Seat));
}

void add_wheels(GameObject& bus, const BusSpec& size, BusKind kind, VehicleController& vehicle, Palette& palette) {
  GameObject& wheels = bus.add_child("Wheels");
  const auto tyre = palette.get(Role::Tyre);
  const auto hub = palette.get(Role::Hub);
  const char* names[2] = {"Left", "Right"};
  const std::vector<Axle> all = axles(kind, size);
  for (std::size_t i = 0; i < all.size(); ++i)
    for (int s = 0; s < 2; ++s) {
      const float side = s == 0 ? -1.0f : 1.0f;
      GameObject& wheel = wheels.add_child("Wheel " + std::to_string(i + 1) + " " + names[s]);
      wheel.set_local_position({side * (size.width / 2.0f - 0.2f), kWheelRadius, all[i].z});
      add_mesh(wheel, Shape::Cylinder, {0.3f, 2.0f * kWheelRadius, 2.0f * kWheelRadius}, {}, tyre);
      add_mesh(wheel, Shape::Cylinder, {0.32f, 0.5f, 0.5f}, {}, hub);
      // A bar across the hub shows the wheel turning.
      add_mesh(wheel, Shape::Box, {0.34f, 0.1f, 0.46f}, {}, palette.get(Role::Rubber));
      auto& spin = wheel.add<WheelSpin>();
      spin.vehicle = &vehicle;
      spin.radius = kWheelRadius;
      spin.steers = all[i].steers;
    }
}

}  // namespace cb::scenes
