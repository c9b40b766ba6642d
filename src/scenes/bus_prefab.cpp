/*
 * Assembles a complete playable bus in the scene and hands back pointers to the pieces that other
 * code switches or listens to. build_bus creates the root and its physics, then passes one
 * BusParts through helpers that each hang a group of children on the bus and record them. Order
 * matters: the vehicle must exist before the body and dressing that refer to it, and the stop
 * controller is wired after the doors, seats and pick-up camera it points at. Lamps, moving
 * wipers, air conditioning and both cameras start inactive.
 */
#include "scenes/bus_prefab.h"

#include "environment/rain_drop_options.h"
#include "garage/bus_upgrades.h"
#include "garage/gameplay_bus_design.h"
#include "level/blink_light.h"
#include "level/brake_lamps.h"
#include "level/light_system.h"
#include "passengers/player_script.h"
#include "passengers/player_script_mode2.h"
#include "platform/audio.h"
#include "platform/lamp_pool.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/vehicle_controller.h"
#include "scenes/bus_cab.h"
#include "scenes/bus_model.h"
#include "scenes/bus_dressing.h"
#include "scenes/bus_looks.h"
#include "scenes/ground_shadow.h"
#include "scenes/palette.h"
#include "scenes/route_geometry.h"
#include "state/game_facts.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <string>

namespace cb::scenes {

namespace {

constexpr float kDrivingDrag = facts::kDrivingDrag;
constexpr float kTownSpeed = 45.0f;

// Each call makes a new child holding one source, so sounds can be set separately. Clips play once
// unless `loop` is passed, as the engine does.
SoundSource& sound(GameObject& parent, const char* name, const char* clip, bool loop = false) {
  auto& s = parent.add_child(name).add<SoundSource>();
  s.clip = clip;
  s.loop = loop;
  return s;
}

// Turns local +z onto `direction`. The length is free, since it is normalised here, but it must
// not be zero or vertical: a vertical one is parallel to the up vector and leaves no sideways
// axis.
glm::quat looking(const glm::vec3& direction) {
  return glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0.0f, 1.0f, 0.0f));
}

// The shell goes under "Body" while the wheels hang directly on the bus, so the body can lean
// without lifting them off the road. The cab's moving parts are tied to the same vehicle that
// turns the wheels.
void add_body(GameObject& bus, int index, const BusSpec& dims, VehicleController& vehicle, Palette& palette) {
  GameObject& body = bus.add_child("Body");
  const BusKind kind = bus_kind(index);
  const CabParts cab = add_bus_shell(body, dims, kind, palette);
  drive_cab(body, cab, vehicle);
  add_wheels(bus, dims, kind, &vehicle, palette);
}

// What the garage sold, put on as the bus first starts in a level.
void add_dressing(GameObject& bus, BusParts& parts, int index, const BusSpec& dims) {
  parts.design = &add_saved_dress(bus, dims, bus_shell(bus_kind(index), dims));
  auto& upgrades = bus.add<BusUpgrades>();
  // Needs parts.vehicle, which build_bus sets before it calls this.
  upgrades.vehicle = parts.vehicle;
  upgrades.bus = index;
  parts.upgrades = &upgrades;
}

// Both leaves are built at once and only the closed one starts active; the stop controller
// receives the pair.
void add_doors(GameObject& bus, BusParts& parts, const BusSpec& dims, Palette& palette) {
  parts.door_open = &add_front_door(bus, dims, palette, "Door Open", true, false);
  parts.door_closed = &add_front_door(bus, dims, palette, "Door Closed", false);
}

void add_lights(GameObject& bus, BusParts& parts, const BusSpec& dims, Palette& palette) {
  const float front = dims.length / 2.0f + 0.02f, rear = -dims.length / 2.0f - 0.02f;
  // Lamp centres, 0.3 in from the side: a 2.5 m wide bus gives 0.95, so a 0.4 m headlamp spans
  // 0.75 to 1.15. The 0.02 added to front and rear keeps the lamps proud of the body's ends.
  const float side = dims.width / 2.0f - 0.3f;
  GameObject& head = bus.add_child("Head Light", false);
  const auto beam = palette.get("head light", {1.0f, 0.98f, 0.85f, 1.0f});
  for (float s : {-1.0f, 1.0f}) add_mesh(head, Shape::Box, {0.4f, 0.25f, 0.05f}, {s * side, 0.9f, front}, beam);
  parts.head_light = &head;
  // The pool the two headlamps throw together on the road ahead, seen once it is dark.
  auto& pool = bus.add_child("Lamp Pool").add<LampPool>();
  pool.offset = {0.0f, 0.9f, front};
  // From 0.9 m up, falling 0.1 per metre, the beam's axis meets the road about 9 m ahead.
  pool.aim = {0.0f, -0.1f, 1.0f};
  pool.range = 38.0f;
  pool.cone = 0.72f;
  pool.color = {1.7f, 1.6f, 1.25f};

  const auto amber = palette.get("indicator", {1.0f, 0.6f, 0.05f, 1.0f});
  const char* names[2] = {"Indicator Left", "Indicator Right"};
  for (int i = 0; i < 2; ++i) {
    const float s = i == 0 ? -1.0f : 1.0f;
    GameObject& lamp = bus.add_child(names[i], false);
    lamp.add<BlinkLight>();  // blinks its first child
    // Front and rear boxes share this one child because BlinkLight blinks only the first; a box
    // hung beside it would stay out of step.
    GameObject& lit = lamp.add_child("Lamp");
    add_mesh(lit, Shape::Box, {0.2f, 0.2f, 0.05f}, {s * (dims.width / 2.0f - 0.1f), 1.2f, front}, amber);
    add_mesh(lit, Shape::Box, {0.2f, 0.2f, 0.05f}, {s * (dims.width / 2.0f - 0.1f), 1.2f, rear}, amber);
    parts.indicators[static_cast<std::size_t>(i)] = &lamp;
  }

  GameObject& brakes = bus.add_child("Brake Lights", false);
  const auto red = palette.get("brake light", {1.0f, 0.05f, 0.05f, 1.0f});
  for (float s : {-1.0f, 1.0f}) add_mesh(brakes, Shape::Box, {0.35f, 0.25f, 0.05f}, {s * side, 0.9f, rear}, red);
  // At night the lit brake lights redden the road behind the bus.
  auto& glow = brakes.add_child("Brake Glow").add<LampPool>();
  glow.offset = {0.0f, 0.9f, rear};
  // Steeper than the headlamps: 0.9 / 0.45 puts the centre of the glow about 2 m behind the lamps.
  glow.aim = {0.0f, -0.45f, -1.0f};
  glow.color = {1.0f, 0.12f, 0.06f};
  glow.range = 8.0f;
  glow.cone = 1.0f;
  parts.brake_lights = &brakes;
}

void add_cabin(GameObject& bus, BusParts& parts, int index, const BusSpec& dims, Palette& palette) {
  const BusShell shell = bus_shell(bus_kind(index), dims);
  // Wipers rest along the bottom of the windscreen.
  const float top = shell.window_low + 1.4f, front = dims.length / 2.0f - shell.bonnet;
  parts.ac = &mesh_child(bus, "AC Effect", Shape::Box, {1.4f, 0.15f, 2.0f}, {0.0f, top - 0.2f, 0.0f},
                         palette.get("cool air", {0.6f, 0.85f, 1.0f, 0.4f}), false);
  const auto blade = palette.get("wiper", {0.05f, 0.05f, 0.05f, 1.0f});
  // Moving, the two blades sweep together from where they rest over the windscreen.
  GameObject& on = bus.add_child("Wipers On", false);
  for (float pivot : {-0.9f, 0.1f}) {
    GameObject& arm = on.add_child("Wiper Arm");
    // The arm's origin is the blade's lower end, as the 0.8 m box is centred 0.4 above it, so
    // turning the arm swings the blade about its foot.
    arm.set_local_position({pivot, top - 1.55f, front + 0.05f});
    add_mesh(arm, Shape::Box, {0.03f, 0.8f, 0.03f}, {0.0f, 0.4f, 0.0f}, blade);
  }
  on.add<WiperSweep>().rest();
  parts.wipers_on = &on;
  // The resting blades lie flat from -0.9 to -0.1 and from 0.1 to 0.9, so their left ends match
  // the pivots of the moving arms.
  parts.wipers_off = &mesh_child(bus, "Wipers Off", Shape::Box, {0.8f, 0.05f, 0.03f},
                                 {-0.5f, top - 1.55f, front + 0.05f}, blade);
  parts.wipers_off1 = &mesh_child(bus, "Wipers Off 2", Shape::Box, {0.8f, 0.05f, 0.03f},
                                  {0.5f, top - 1.55f, front + 0.05f}, blade);

  GameObject& rear = bus.add_child("Rear Cam", false);
  rear.set_local_position({0.0f, dims.height + 0.3f, -dims.length / 2.0f});
  rear.set_local_rotation(looking({0.0f, -0.25f, -1.0f}));
  auto& mirror = rear.add<Camera>();
  mirror.depth = 5;
  mirror.viewport = {0.36f, 0.7f, 0.28f, 0.14f};  // a strip at the top centre, under the objective line
  parts.rear_cam = &rear;
}

// Looks at the door from the kerb while passengers board; its weather copy is child 0 of child 0.
void add_pickcam(GameObject& bus, BusParts& parts, const BusSpec& dims, LayoutMode mode) {
  GameObject& cam = bus.add_child("Pick Cam", false);
  // +x is the door side. Both points are measured from the door and the side, so the view
  // direction is (-6, -1.6, -6) whatever the bus's size.
  const glm::vec3 eye{dims.width / 2.0f + 7.0f, 2.8f, door_z(dims) + 5.0f};
  const glm::vec3 door{dims.width / 2.0f + 1.0f, 1.2f, door_z(dims) - 1.0f};
  cam.set_local_position(eye);
  cam.set_local_rotation(looking(door - eye));
  cam.add<Camera>().depth = 10;
  // Mode two's weather is its snow.
  GameObject& effect = cam.add_child("Weather").add_child(mode == LayoutMode::One ? "Rain" : "Snow", false);
  if (mode == LayoutMode::One) add_rain_drops(cam, effect);
  parts.pickcam = &cam;
}

}  // namespace

BusParts build_bus(Scene& scene, int index, Palette& palette, LayoutMode mode) {
  const BusSpec& dims = bus_spec(index);
  BusParts parts;
  // Created inactive, so the references below are in place before the bus first starts.
  GameObject& bus = scene.create(std::string(dims.name), false);
  bus.set_tag("Player");
  parts.bus = &bus;

  auto& body = bus.add<RigidBody>();
  body.drag = kDrivingDrag;
  body.freeze_rotation = true;
  body.use_gravity = false;
  auto& collider = bus.add<BoxCollider>();
  collider.size = {dims.width, dims.height, dims.length};
  // Half the height up, so the box stands on the bus's origin: a 3 m bus is covered from 0 to 3.
  collider.center = {0.0f, dims.height / 2.0f, 0.0f};

  add_ground_shadow(bus, {dims.width + 0.9f, dims.length + 1.0f}, true, 0.75f, kRoadTop);
  auto& vehicle = bus.add<VehicleController>();
  vehicle.max_speed = kTownSpeed;
  vehicle.engine_torque = dims.torque;
  parts.vehicle = &vehicle;

  // The body wears the bus's own materials, the ones the garage repaints.
  const BusMaterialSet& looks = bus_look(index);
  // Must come before add_body, because the shell takes its paint from the palette by this name.
  palette.put(paint_name(dims), looks.body);
  palette.put(role_colour(Role::Seat).name, looks.seat);
  add_body(bus, index, dims, vehicle, palette);
  add_dressing(bus, parts, index, dims);
  add_doors(bus, parts, dims, palette);
  add_lights(bus, parts, dims, palette);
  add_cabin(bus, parts, index, dims, palette);
  // The shell and everything fixed to it lean in a turn; the wheels and the cameras do not.
  for (const auto& child : bus.children())
    if (child->name() != "Wheels" && child->name() != "Rear Cam") vehicle.roll_parts.push_back(child.get());
  // Added after roll_parts was filled, so the conductor, seats, pick-up camera and sounds are not
  // in that list. Moving a call across the loop changes what leans.
  parts.conductor = add_conductor(bus, dims, palette, mode);
  const SeatParts seats = add_seats(bus, dims, palette, mode, looks.seat);
  parts.seated = seats.group;
  parts.seats = seats.triggers;
  add_pickcam(bus, parts, dims, mode);

  GameObject& sounds = bus.add_child("Sounds");
  vehicle.engine_sound = &sound(sounds, "Engine Sound", "bus_engine", true);

  // Exactly one controller is added, and the other mode's pointer in parts stays null. The shared
  // fields are then set once through the base class; only mode one has the traffic horns.
  StopController* controller = nullptr;
  if (mode == LayoutMode::One) {
    auto& one = bus.add<PlayerScript>();
    one.Traffic_horn = &sound(sounds, "Traffic Horn Sound", "traffic_horn");
    one.Traffic_horn1 = &sound(sounds, "Car Horn Sound", "car_horn");
    parts.stop_one = &one;
    controller = &one;
  } else {
    parts.stop_two = &bus.add<PlayerScriptMode2>();
    controller = parts.stop_two;
  }
  StopController& stop = *controller;
  stop.door = parts.door_open;
  stop.doorclose = parts.door_closed;
  stop.pickcam = parts.pickcam;
  stop.sitchar = parts.seated;
  stop.Takeseats = &sound(sounds, "Take Seats Sound", "take_your_seats");
  stop.Safejorney = &sound(sounds, "Safe Journey Sound", "safe_journey");
  vehicle.bump_sound = &sound(sounds, "Bump Sound", "bus_bump");
  parts.stop = &stop;

  auto& brake_lamps = bus.add<BrakeLamps>();
  brake_lamps.vehicle = &vehicle;
  brake_lamps.lights = parts.brake_lights;
  auto& lights = bus.add<Light_system>();
  lights.headLight = parts.head_light;
  // Left first, the order in which add_lights filled the array.
  lights.IndicatorLights = {parts.indicators[0], parts.indicators[1]};
  parts.lights = &lights;
  return parts;
}

}  // namespace cb::scenes
