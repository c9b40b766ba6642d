#include "scenes/bus_cab.h"

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/vehicle_controller.h"
#include "scenes/palette.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace cb::scenes {

namespace {

using MaterialRef = std::shared_ptr<Material>;

constexpr float kWall = 0.08f;
constexpr float kWheelR = 0.24f;        // the steering wheel's radius
constexpr float kWheelTilt = 50.0f;     // degrees its plane leans back from upright, as in a bus
constexpr float kDialR = 0.055f;
constexpr float kDialSweep = 270.0f;    // degrees from the dial's zero to its top speed

void box(GameObject& o, const glm::vec3& size, const glm::vec3& centre, const MaterialRef& m) {
  add_mesh(o, Shape::Box, size, centre, m);
}

GameObject& part(GameObject& parent, std::string name, const glm::vec3& at, const glm::quat& turn = glm::quat(1, 0, 0, 0)) {
  GameObject& o = parent.add_child(std::move(name));
  o.set_local_position(at);
  o.set_local_rotation(turn);
  return o;
}

glm::quat about_z(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)); }

// The needle's turn about the dial's axis for `fraction` of the dial (0 at bottom left, 1 at
// bottom right, sweeping clockwise as the driver sees it).
float needle_degrees(float fraction) { return kDialSweep / 2.0f - kDialSweep * std::clamp(fraction, 0.0f, 1.0f); }

// A round dial facing the driver, with a needle on a child that turns about the dial's z.
GameObject& dial(GameObject& cab, std::string name, const glm::vec3& at, Palette& palette, const MaterialRef& needle_paint) {
  GameObject& d = part(cab, std::move(name), at);
  add_mesh(d, Shape::Cylinder, {2.0f * kDialR + 0.016f, 2.0f * kDialR + 0.016f, 0.008f}, {0.0f, 0.0f, 0.004f},
           palette.get(Role::Chrome));
  add_mesh(d, Shape::Cylinder, {2.0f * kDialR, 2.0f * kDialR, 0.008f}, {}, palette.get("dial face", {0.05f, 0.06f, 0.08f, 1.0f}));
  // White marks at the ends of the sweep and at its middle.
  const auto mark = palette.get(Role::LaneWhite);
  for (float f : {0.0f, 0.5f, 1.0f}) {
    const float a = glm::radians(needle_degrees(f) + 90.0f);
    box(d, {0.012f, 0.012f, 0.004f}, {0.8f * kDialR * std::cos(a), 0.8f * kDialR * std::sin(a), -0.006f}, mark);
  }
  GameObject& needle = part(d, "Needle", {0.0f, 0.0f, -0.008f}, about_z(needle_degrees(0.0f)));
  box(needle, {0.008f, 0.8f * kDialR, 0.004f}, {0.0f, 0.4f * kDialR, 0.0f}, needle_paint);
  return needle;
}

// The wheel: a low-poly rim of eight pieces, three spokes and a hub, on a child that turns about
// its column (the child's z).
GameObject& steering_wheel(GameObject& cab, const glm::vec3& centre, Palette& palette) {
  const auto grip = palette.get("steering wheel", {0.07f, 0.07f, 0.08f, 1.0f});
  GameObject& column = part(cab, "Cab Column", centre, glm::angleAxis(glm::radians(kWheelTilt), glm::vec3(1.0f, 0.0f, 0.0f)));
  add_mesh(column, Shape::Cylinder, {0.06f, 0.06f, 0.4f}, {0.0f, 0.0f, 0.2f}, palette.get(Role::Metal));
  GameObject& wheel = part(column, "Cab Wheel", {});
  add_mesh(wheel, Shape::Cylinder, {0.11f, 0.11f, 0.06f}, {}, grip);
  add_mesh(wheel, Shape::Cylinder, {0.05f, 0.05f, 0.062f}, {}, palette.get(Role::Chrome));  // the horn's badge
  box(wheel, {kWheelR, 0.045f, 0.025f}, {-kWheelR / 2.0f, 0.0f, 0.0f}, grip);
  box(wheel, {kWheelR, 0.045f, 0.025f}, {kWheelR / 2.0f, 0.0f, 0.0f}, grip);
  box(wheel, {0.045f, kWheelR, 0.025f}, {0.0f, -kWheelR / 2.0f, 0.0f}, grip);
  // A bright band at the top of the rim shows how far the wheel is turned.
  box(wheel, {0.07f, 0.055f, 0.055f}, {0.0f, kWheelR, 0.0f}, palette.get(Role::UiAccent));
  const float piece = 2.0f * kWheelR * std::tan(glm::radians(22.5f)) + 0.01f;
  for (int k = 0; k < 4; ++k) {  // opposite pieces share a turn
    GameObject& rim = part(wheel, "Rim " + std::to_string(k), {}, about_z(45.0f * static_cast<float>(k)));
    for (float side : {-1.0f, 1.0f}) box(rim, {0.045f, piece, 0.045f}, {side * kWheelR, 0.0f, 0.0f}, grip);
  }
  return wheel;
}

// A mirror head facing back, its glass towards the driver.
void mirror(GameObject& cab, const glm::vec3& at, const glm::vec2& size, const MaterialRef& frame, const MaterialRef& glass) {
  box(cab, {size.x, size.y, 0.06f}, at, frame);
  box(cab, {size.x - 0.04f, size.y - 0.04f, 0.006f}, at - glm::vec3(0.0f, 0.0f, 0.033f), glass);
}

}  // namespace

glm::vec3 driver_eye(BusKind kind, const BusSpec& bus) {
  const BusShell s = bus_shell(kind, bus);
  // Low enough under the windscreen's top for the sky and the road to fill the view.
  return {-(bus.width / 2.0f - 0.7f), std::min(s.floor + 1.75f, s.window_high - 0.45f), bus.length / 2.0f - s.bonnet - 1.25f};
}

CabParts add_cab(GameObject& body, const BusSpec& bus, BusKind kind, Palette& palette) {
  const BusShell s = bus_shell(kind, bus);
  const float w = bus.width, front = bus.length / 2.0f - s.bonnet;
  const glm::vec3 eye = driver_eye(kind, bus);
  const float top = eye.y - 0.5f;  // the console's top, under the wheel
  const auto console = palette.get("dashboard", {0.33f, 0.35f, 0.39f, 1.0f});
  const auto trim = palette.get(Role::Rubber);
  const auto glass = palette.get("mirror glass", {0.62f, 0.72f, 0.8f, 1.0f});
  GameObject& cab = body.add_child("Cab");

  // The console: high in front of the driver, a lower shelf across to the door side (short where
  // the door opens right behind the windscreen, as on the minibus).
  // Over the wheels where they stand under the cab (the minibus), down to the floor elsewhere.
  const float inner = w / 2.0f - kWall;
  const float split = eye.x + 0.45f;
  const float low = s.bonnet > 0.0f ? kWheelArchTop : s.floor;
  box(cab, {split + inner, top - low, 0.46f}, {(split - inner) / 2.0f, (low + top) / 2.0f, front - 0.27f}, console);
  const float shelf_depth = std::clamp(front - (door_z(bus) + 0.6f) - 0.02f, 0.08f, 0.46f);
  // Low on the door side, so the driver sees the kerb through the bottom of the windscreen.
  const float shelf_top = std::min(top - 0.2f, windscreen_low(kind, s) + 0.12f);
  box(cab, {inner - split, shelf_top - low, shelf_depth},
      {(split + inner) / 2.0f, (low + shelf_top) / 2.0f, front - 0.04f - shelf_depth / 2.0f}, console);

  // The dials in their hood, seen through the top of the wheel.
  box(cab, {0.56f, 0.26f, 0.19f}, {eye.x, top + 0.13f, front - 0.145f}, console);
  const float dial_y = top + 0.15f, dial_z = front - 0.245f;
  CabParts parts;
  parts.speed_needle = &dial(cab, "Speedometer", {eye.x - 0.19f, dial_y, dial_z}, palette, palette.get(Role::Warning));
  GameObject& fuel = dial(cab, "Fuel Dial", {eye.x + 0.19f, dial_y, dial_z}, palette, palette.get(Role::Warning));
  fuel.set_local_rotation(about_z(needle_degrees(0.75f)));
  // A strip of warning lamps between them.
  for (int i = 0; i < 3; ++i)
    box(cab, {0.03f, 0.02f, 0.004f}, {eye.x - 0.05f + 0.05f * static_cast<float>(i), dial_y - 0.02f, dial_z + 0.002f},
        palette.get(i == 1 ? Role::Success : Role::Warning));

  parts.steering_wheel = &steering_wheel(cab, eye + glm::vec3(0.0f, -0.33f, 0.8f), palette);

  // The windscreen's frame inside.
  const float screen_low = windscreen_low(kind, s);
  box(cab, {w - 0.16f, 0.09f, 0.05f}, {0.0f, s.window_high - 0.03f, front - 0.06f}, trim);
  for (float side : {-1.0f, 1.0f})
    box(cab, {0.07f, s.window_high - screen_low, 0.05f},
        {side * (w / 2.0f - 0.13f), (screen_low + s.window_high) / 2.0f, front - 0.06f}, trim);

  // The inside mirror over the windscreen, on the door side of the driver.
  box(cab, {0.02f, 0.07f, 0.02f}, {eye.x + 0.5f, s.window_high - 0.1f, front - 0.1f}, trim);
  mirror(cab, {eye.x + 0.5f, s.window_high - 0.17f, front - 0.1f}, {0.3f, 0.09f}, trim, glass);
  // The outside mirrors hang on arms from the roof ahead of the windscreen's corners, where the
  // driver sees them through the glass.
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * (w / 2.0f - 0.06f), arm_y = s.window_high + 0.04f;
    box(cab, {0.05f, 0.05f, 0.5f}, {x, arm_y, front + 0.25f}, trim);
    box(cab, {0.035f, 0.2f, 0.035f}, {x, arm_y - 0.1f, front + 0.48f}, trim);
    mirror(cab, {x, s.window_high - 0.3f, front + 0.48f}, {0.22f, 0.38f}, trim, glass);
  }

  // The driver's seat on its pedestal, under the eye.
  const float cushion = eye.y - 1.05f;
  const float seat_z = eye.z - 0.1f;
  box(cab, {0.3f, cushion - s.floor, 0.3f}, {eye.x, (s.floor + cushion) / 2.0f, seat_z}, palette.get(Role::Metal));
  const auto cover = palette.get(Role::Seat);
  box(cab, {0.5f, 0.1f, 0.48f}, {eye.x, cushion + 0.05f, seat_z}, cover);
  box(cab, {0.5f, 0.72f, 0.09f}, {eye.x, cushion + 0.46f, seat_z - 0.28f}, cover);
  return parts;
}

void CabInstruments::on_update() {
  if (!vehicle) return;
  // Turning right swings the top of the wheel to the right (the driver looks along +z).
  if (steering_wheel) steering_wheel->set_local_rotation(about_z(-wheel_lock_degrees * vehicle->steering()));
  if (speed_needle) speed_needle->set_local_rotation(about_z(needle_degrees(vehicle->speed_kmh() / dial_top_kmh)));
}

void WiperSweep::rest() {
  phase_ = 0.0;
  pose(-90.0f);
}

void WiperSweep::on_update() {
  constexpr double kTurn = 6.283185307179586;
  phase_ = std::fmod(phase_ + engine().time().delta / period_seconds, 1.0);
  pose(-90.0f + sweep_degrees * 0.5f * (1.0f - static_cast<float>(std::cos(kTurn * phase_))));
}

void WiperSweep::pose(float degrees) {
  for (const auto& arm : object().children()) arm->set_local_rotation(about_z(degrees));
}

CabInstruments& drive_cab(GameObject& body, const CabParts& cab, VehicleController& vehicle) {
  auto& instruments = body.add<CabInstruments>();
  instruments.vehicle = &vehicle;
  instruments.steering_wheel = cab.steering_wheel;
  instruments.speed_needle = cab.speed_needle;
  return instruments;
}

}  // namespace cb::scenes
