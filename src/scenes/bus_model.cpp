#include "scenes/bus_model.h"

#include "platform/object.h"
#include "platform/render.h"
#include "scenes/bus_cab.h"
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
constexpr float kDoorHalf = 0.6f;    // half the door opening along the bus
constexpr float kArchHalf = 0.55f;   // half a wheel arch's opening, round a tyre of 0.45
constexpr float kArchTop = kWheelArchTop;

using MaterialRef = std::shared_ptr<Material>;

void box(GameObject& o, const glm::vec3& size, const glm::vec3& centre, const MaterialRef& m) {
  add_mesh(o, Shape::Box, size, centre, m);
}

// A wall along the side at `x` from z0 to z1 and y0 to y1, leaving out the door openings and the
// wheel arches.
void side_run(GameObject& o, float x, float thick, float y0, float y1, float z0, float z1,
              const std::vector<float>& doors, const MaterialRef& m, const std::vector<float>& arches = {}) {
  std::vector<std::pair<float, float>> pieces{{z0, z1}};
  auto cut = [&pieces](float d, float open) {
    std::vector<std::pair<float, float>> next;
    for (auto [a, b] : pieces) {
      if (d + open <= a || d - open >= b) {
        next.emplace_back(a, b);
        continue;
      }
      if (d - open > a) next.emplace_back(a, d - open);
      if (d + open < b) next.emplace_back(d + open, b);
    }
    pieces = std::move(next);
  };
  for (float d : doors) cut(d, kDoorHalf);
  for (float d : arches) cut(d, kArchHalf);
  for (auto [a, b] : pieces)
    if (b - a > 0.01f) box(o, {thick, y1 - y0, b - a}, {x, (y0 + y1) / 2.0f, (a + b) / 2.0f}, m);
}

// Window posts between y0 and y1 about every 1.7 m from z0 to z1, skipping the door openings; the
// one at z1 is `last` wide (slim beside the driver, so it hides little of the view).
void posts(GameObject& o, float x, float y0, float y1, float z0, float z1, const std::vector<float>& doors,
           const MaterialRef& m, float last = 0.34f) {
  const int n = std::max(1, static_cast<int>(std::round((z1 - z0) / 1.7f)));
  for (int i = 0; i <= n; ++i) {
    const float z = z0 + (z1 - z0) * static_cast<float>(i) / static_cast<float>(n);
    const bool in_door = std::any_of(doors.begin(), doors.end(), [z](float d) { return std::abs(z - d) < kDoorHalf + 0.1f; });
    if (!in_door) box(o, {kWall + 0.04f, y1 - y0, i == n ? last : 0.34f}, {x, (y0 + y1) / 2.0f, z}, m);
  }
}

// One deck's window band: glass, posts, and the interior light strip under its ceiling.
// With `glass_to` past z1 the band reaches the windscreen: on the driver's side as glass (the cab's
// side window, a slim post at z1), on the door side as a painted corner.
void window_band(GameObject& o, const BusSpec& bus, float y0, float y1, float z0, float z1,
                 const std::vector<float>& right_doors, Palette& palette, const MaterialRef& paint, float glass_to = 0.0f) {
  const float half = bus.width / 2.0f - kWall / 2.0f;
  const auto glass = palette.get(Role::Glass);
  const bool cab = glass_to > z1;
  for (float side : {-1.0f, 1.0f}) {
    const std::vector<float> doors = side > 0.0f ? right_doors : std::vector<float>{};
    const bool driver_side = cab && side < 0.0f;
    side_run(o, side * half, 0.03f, y0, y1, z0, driver_side ? glass_to : z1, doors, glass);
    posts(o, side * half, y0, y1, z0, z1, doors, paint, driver_side ? 0.12f : 0.34f);
    if (cab && !driver_side)
      box(o, {kWall + 0.04f, y1 - y0, glass_to - z1}, {side * half, (y0 + y1) / 2.0f, (z1 + glass_to) / 2.0f}, paint);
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

// Inside, each axle's wheels sit under a housing: a podium the seats above it stand on, wide
// enough for both seats of its side so the twin tyres never show through the floor.
constexpr float kHousingTop = 0.98f;      // over the tyres' top at 2 x 0.45
constexpr float kHousingHalf = 0.6f;      // half its length along the bus, as the arch outside
constexpr float kHousingReach = 1.05f;    // from the side of the bus towards the aisle
constexpr float kFloorTop = 0.33f;

struct Span {
  float z0, z1;
};

std::vector<Span> housings(BusKind kind, const BusSpec& bus) {
  const BusShell s = bus_shell(kind, bus);
  const float front = bus.length / 2.0f - s.bonnet - kWall;
  const float rear = -bus.length / 2.0f + kWall;
  std::vector<Span> spans;
  for (const Axle& a : axles(kind, bus)) {
    if (a.z > front - 0.1f) continue;  // under the bonnet, ahead of the cab: nothing inside to cover
    Span next{std::max(rear, a.z - kHousingHalf), std::min(front, a.z + kHousingHalf)};
    if (next.z1 - next.z0 < 0.05f) continue;
    bool merged = false;
    for (Span& sp : spans)
      if (next.z0 < sp.z1 + 0.3f && next.z1 > sp.z0 - 0.3f) {  // close axles share one housing
        sp = {std::min(sp.z0, next.z0), std::max(sp.z1, next.z1)};
        merged = true;
      }
    if (!merged) spans.push_back(next);
  }
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.z0 < b.z0; });  // rear first
  return spans;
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

BusKind bus_kind(const BusSpec& bus) {
  for (int i = 0; i < kBusCount; ++i)
    if (bus_spec(i).name == bus.name) return bus_kind(i);
  return BusKind::City;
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

float windscreen_low(BusKind kind, const BusShell& shell) {
  return kind == BusKind::Mini ? shell.window_low - 0.1f : shell.window_low - 0.25f;
}

std::string paint_name(const BusSpec& bus) { return std::string(bus.name) + " paint"; }

CabParts add_bus_shell(GameObject& body, const BusSpec& bus, BusKind kind, Palette& palette) {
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

  // Skirt: side walls under the windows (open at the doors and over the wheels, with a panel
  // above each arch), the front under the windscreen, the rear wall up to the roof.
  std::vector<float> arches;
  for (const Axle& a : axles(kind, bus)) arches.push_back(a.z);
  for (float side : {-1.0f, 1.0f}) {
    const std::vector<float> side_doors = side > 0.0f ? doors : std::vector<float>{};
    side_run(body, side * half, kWall, kGround, s.window_low, rear, front, side_doors, paint, arches);
    for (float z : arches)
      side_run(body, side * half, kWall, kArchTop, s.window_low, std::max(rear, z - kArchHalf), std::min(front, z + kArchHalf),
               side_doors, paint);
  }
  if (s.bonnet > 0.0f) {  // the front wheels stand either side of it under the bonnet
    box(body, {w, s.window_low - 0.25f - kArchTop, kWall}, {0.0f, (kArchTop + s.window_low - 0.25f) / 2.0f, front - kWall / 2.0f},
        paint);
    box(body, {w - 1.3f, kArchTop - kGround, kWall}, {0.0f, (kGround + kArchTop) / 2.0f, front - kWall / 2.0f}, paint);
  } else {
    box(body, {w, s.window_low - kGround - 0.25f, kWall}, {0.0f, kGround + (s.window_low - kGround - 0.25f) / 2.0f, front - kWall / 2.0f},
        paint);
  }
  box(body, {w, h - kGround, kWall}, {0.0f, kGround + (h - kGround) / 2.0f, rear + kWall / 2.0f}, paint);
  // Rear window and the engine grille under it.
  box(body, {w - 0.5f, 0.55f, 0.02f}, {0.0f, top_band - 0.45f, rear - 0.01f}, palette.get("rear glass", {0.12f, 0.16f, 0.2f, 1.0f}));
  box(body, {w - 0.8f, 0.35f, 0.02f}, {0.0f, 0.85f, rear - 0.01f}, rubber);

  // Windows: one band, or two with a painted band between them.
  // The lower band runs up to the windscreen's pillars.
  window_band(body, bus, s.window_low, s.window_high, rear + 0.5f, front - 0.4f, doors, palette, paint, front - 0.06f);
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
  const float screen_low = windscreen_low(kind, s);
  box(body, {w - 0.16f, s.window_high - screen_low, 0.03f}, {0.0f, (screen_low + s.window_high) / 2.0f, front - 0.02f}, glass);
  for (float side : {-1.0f, 1.0f})
    box(body, {0.1f, s.window_high - screen_low, 0.1f}, {side * (w / 2.0f - 0.05f), (screen_low + s.window_high) / 2.0f, front - 0.05f}, paint);

  // Roof with a softer, narrower cap; a destination board in the front of it.
  box(body, {w, h - top_band, l - s.bonnet}, {0.0f, (top_band + h) / 2.0f, (rear + front) / 2.0f}, paint);
  box(body, {w - 0.3f, 0.08f, l - s.bonnet - 0.4f}, {0.0f, h + 0.04f, (rear + front) / 2.0f}, paint);
  box(body, {w - 0.7f, std::min(0.26f, h - top_band - 0.06f), 0.03f}, {0.0f, (top_band + h) / 2.0f, front + 0.01f},
      palette.get("destination board", {1.0f, 0.72f, 0.15f, 1.0f}));
  if (kind == BusKind::Coach) box(body, {w - 0.8f, 0.25f, 3.5f}, {0.0f, h + 0.17f, -l / 4.0f}, palette.get(Role::Metal));

  // Livery stripe under the windows (broken over the arches where it runs that low), bumpers.
  const bool stripe_over_arches = s.window_low - 0.25f < kArchTop;
  for (float side : {-1.0f, 1.0f}) {
    side_run(body, side * (w / 2.0f + 0.005f), 0.02f, s.window_low - 0.25f, s.window_low - 0.11f, rear + 0.15f, front - 0.15f,
             side > 0.0f ? doors : std::vector<float>{}, stripe, stripe_over_arches ? arches : std::vector<float>{});
  }
  box(body, {w + 0.04f, 0.32f, 0.22f}, {0.0f, 0.45f, l / 2.0f + 0.06f}, rubber);
  box(body, {w + 0.04f, 0.32f, 0.22f}, {0.0f, 0.45f, rear - 0.06f}, rubber);
  // Lamp lenses, unlit: the lit lamps glow over them.
  for (float side : {-1.0f, 1.0f}) {
    box(body, {0.42f, 0.26f, 0.03f}, {side * (w / 2.0f - 0.3f), 0.9f, l / 2.0f + 0.005f}, palette.get(Role::HeadLamp));
    box(body, {0.36f, 0.26f, 0.03f}, {side * (w / 2.0f - 0.3f), 0.9f, rear - 0.005f}, palette.get(Role::TailLamp));
  }

  // The minibus's bonnet and grille ahead of the cab.
  if (s.bonnet > 0.0f) {
    // Over the front wheels, the nose in front of them and the block between them.
    box(body, {w - 0.06f, 1.05f - kArchTop, s.bonnet}, {0.0f, (kArchTop + 1.05f) / 2.0f, l / 2.0f - s.bonnet / 2.0f}, paint);
    box(body, {w - 0.06f, kArchTop - kGround, 0.15f}, {0.0f, (kGround + kArchTop) / 2.0f, l / 2.0f - 0.075f}, paint);
    box(body, {w - 1.3f, kArchTop - kGround, s.bonnet}, {0.0f, (kGround + kArchTop) / 2.0f, l / 2.0f - s.bonnet / 2.0f}, paint);
    box(body, {w - 0.9f, 0.25f, 0.02f}, {0.0f, 0.72f, l / 2.0f + 0.01f}, chrome);
  }
  // The coach's luggage bays: flaps between the axles with chrome handles.
  if (kind == BusKind::Coach) {
    const auto flap = palette.get("Coach bay", glm::vec4(glm::vec3(bus.colour) * 0.78f, 1.0f));
    for (float side : {-1.0f, 1.0f})
      for (int bay = 0; bay < 3; ++bay) {
        const float z = -1.65f + 1.75f * static_cast<float>(bay);  // between the arches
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

  // Inside: the floor, open over the wheels, the wheel housings and the driver's cab.
  const auto floor = palette.get(Role::Floor);
  const std::vector<Span> over_wheels = housings(kind, bus);
  float from = rear + 0.1f;
  auto floor_piece = [&](float z0, float z1, float width) {
    if (z1 - z0 > 0.01f) box(body, {width, 0.06f, z1 - z0}, {0.0f, s.floor, (z0 + z1) / 2.0f}, floor);
  };
  for (const Span& sp : over_wheels) {
    floor_piece(from, sp.z0, w - 2.0f * kWall);
    floor_piece(sp.z0, sp.z1, w - 2.0f * kHousingReach);
    from = sp.z1;
  }
  float floor_end = front - 0.1f;
  for (const Axle& a : axles(kind, bus))
    if (a.z > front - 0.1f) floor_end = std::min(floor_end, a.z - kWheelRadius - 0.05f);
  floor_piece(from, floor_end, w - 2.0f * kWall);
  // Each housing is hollow, so the wheel shows through its arch from outside: a top the seats
  // stand on, a face towards the aisle and its two ends.
  const auto housing = palette.get("wheel housing", {0.27f, 0.28f, 0.31f, 1.0f});
  const float reach = kHousingReach - kWall, tall = kHousingTop - s.floor;
  for (const Span& sp : over_wheels)
    for (float side : {-1.0f, 1.0f}) {
      const float mid_x = side * (w / 2.0f - kWall - reach / 2.0f), mid_z = (sp.z0 + sp.z1) / 2.0f;
      box(body, {reach, 0.06f, sp.z1 - sp.z0}, {mid_x, kHousingTop - 0.03f, mid_z}, housing);
      box(body, {0.06f, tall, sp.z1 - sp.z0}, {side * (w / 2.0f - kHousingReach + 0.03f), s.floor + tall / 2.0f, mid_z}, housing);
      for (float z : {sp.z0 + 0.03f, sp.z1 - 0.03f}) box(body, {reach, tall, 0.06f}, {mid_x, s.floor + tall / 2.0f, z}, housing);
    }
  return add_cab(body, bus, kind, palette);
}

float seat_lift(const BusSpec& bus, const glm::vec3& seat) {
  constexpr float kHalf = 0.22f, kBack = 0.28f;  // the seat's cushion and back, as bus_seats builds them
  if (std::abs(seat.x) + kHalf <= bus.width / 2.0f - kHousingReach) return 0.0f;
  for (const Span& sp : housings(bus_kind(bus), bus))
    if (seat.z - kBack < sp.z1 && seat.z + kHalf > sp.z0) return kHousingTop - kFloorTop;
  return 0.0f;
}

GameObject& add_front_door(GameObject& bus, const BusSpec& dims, Palette& palette, std::string name, bool open,
                           bool active) {
  // Glazed leaves in a painted frame; open, they stand slid out and back along the side.
  const float top = std::min(dims.height - 0.45f, 2.75f);
  const glm::vec3 at{dims.width / 2.0f + 0.03f, (0.3f + top) / 2.0f, door_z(dims)};
  const glm::vec3 leaf{0.05f, top - 0.3f, 1.15f};
  const glm::vec3 centre = open ? at + glm::vec3(0.22f, 0.0f, -1.05f) : at;
  GameObject& door = mesh_child(bus, std::move(name), Shape::Box, leaf, centre, palette.get(paint_name(dims), dims.colour),
                                active);
  const auto glass = palette.get(Role::Glass);
  add_mesh(door, Shape::Box, {0.06f, leaf.y - 0.9f, 0.42f}, centre + glm::vec3(0.0f, 0.25f, 0.28f), glass);
  add_mesh(door, Shape::Box, {0.06f, leaf.y - 0.9f, 0.42f}, centre + glm::vec3(0.0f, 0.25f, -0.28f), glass);
  return door;
}

std::vector<WheelPlace> wheel_places(BusKind kind, const BusSpec& bus) {
  std::vector<WheelPlace> out;
  const std::vector<Axle> all = axles(kind, bus);
  const float x = bus.width / 2.0f - 0.2f;
  for (std::size_t i = 0; i < all.size(); ++i)
    for (const bool left : {true, false})
      out.push_back({{left ? -x : x, kWheelRadius, all[i].z}, static_cast<int>(i) + 1, left, false, all[i].steers});
  // Two axles: the rear one has twin tyres, the inner pair just inside the outer one.
  if (all.size() == 2)
    for (const bool left : {true, false})
      out.push_back({{left ? -(x - 0.29f) : x - 0.29f, kWheelRadius, all[1].z}, 2, left, true, false});
  return out;
}

GameObject& add_wheel(GameObject& wheels, std::string name, const WheelPlace& place, Palette& palette) {
  GameObject& wheel = wheels.add_child(std::move(name));
  wheel.set_local_position(place.at);
  add_mesh(wheel, Shape::Cylinder, {0.28f, 2.0f * kWheelRadius, 2.0f * kWheelRadius}, {}, palette.get(Role::Tyre));
  add_mesh(wheel, Shape::Cylinder, {0.30f, 0.5f, 0.5f}, {}, palette.get(Role::Hub));
  // A bar across the hub shows the wheel turning.
  add_mesh(wheel, Shape::Box, {0.32f, 0.1f, 0.46f}, {}, palette.get(Role::Rubber));
  return wheel;
}

void add_wheels(GameObject& bus, const BusSpec& size, BusKind kind, VehicleController* vehicle, Palette& palette) {
  GameObject& wheels = bus.add_child("Wheels");
  for (const WheelPlace& place : wheel_places(kind, size)) {
    const std::string name = "Wheel " + std::to_string(place.axle) + (place.left ? " Left" : " Right") +
                             (place.inner ? " Inner" : "");
    GameObject& wheel = add_wheel(wheels, name, place, palette);
    if (!vehicle) continue;
    auto& spin = wheel.add<WheelSpin>();
    spin.vehicle = vehicle;
    spin.radius = kWheelRadius;
    spin.steers = place.steers;
  }
}

}  // namespace cb::scenes
