/*
 * Steps the engine at a fixed 60 frames per second until the bus stands still near a marker 600 m
 * down the z axis. One behaviour turns the distance to the marker into throttle and brake, while
 * another, on the bus itself, changes its top speed as it enters and leaves a trigger box. The
 * stopped flag set by the driving behaviour ends the loop and decides the exit status.
 */
#include "app/demo_scene.h"

#include "platform/physics.h"
#include "platform/vehicle_controller.h"

#include <cmath>
#include <ostream>

namespace cb::app {

namespace {

// Drives the bus with the player's inputs: full throttle until the marker is near, then brakes.
class DemoDriver : public Behaviour {
 public:
  VehicleController* bus = nullptr;
  GameObject* marker = nullptr;
  std::ostream* out = nullptr;
  bool in_zone = false;
  bool stopped = false;

  void on_update() override {
    const float distance = marker->position().z - bus->object().position().z;
    DrivingInput& in = engine().input();
    in.throttle = distance > 25.0f ? 1.0f : 0.0f;
    in.brake = distance > 25.0f ? 0.0f : 1.0f;
    // The distance test keeps the standing start, 600 m away at speed zero, from counting as a
    // stop. The flag limits the report to one line.
    if (!stopped && distance < 25.0f && bus->speed_kmh() < 0.5f) {
      stopped = true;
      *out << "stopped " << std::lround(distance) << " m before the marker after "
           << std::lround(engine().time().time) << " s\n";
    }
  }
};

// Reports the bus entering and leaving the speed zone, as the level's stop controller will.
class ZoneReporter : public Behaviour {
 public:
  std::ostream* out = nullptr;
  VehicleController* bus = nullptr;
  void on_trigger_enter(BoxCollider& other) override {
    if (other.object().tag() != "maxSpeed") return;
    bus->max_speed = 90.0f;
    *out << "entered the highway at " << std::lround(bus->speed_kmh()) << " km/h: limit 90\n";
  }
  void on_trigger_exit(BoxCollider& other) override {
    if (other.object().tag() != "maxSpeed") return;
    bus->max_speed = 45.0f;
    *out << "left the highway at " << std::lround(bus->speed_kmh()) << " km/h: limit 45\n";
  }
};

}  // namespace

int run_demo(Engine& engine, std::ostream& out) {
  DemoDriver* driver = nullptr;
  engine.register_scene(0, "Demo", [&](Scene& s) {
    auto& bus = s.create("Bus");
    bus.set_tag("Player");
    auto& body = bus.add<RigidBody>();
    body.drag = 0.01f;
    bus.add<BoxCollider>().size = {2.5f, 3.0f, 11.0f};
    auto& vehicle = bus.add<VehicleController>();
    auto& reporter = bus.add<ZoneReporter>();
    reporter.out = &out;
    reporter.bus = &vehicle;

    auto& zone = s.create("Highway");
    zone.set_tag("maxSpeed");
    zone.set_position({0, 0, 250});
    auto& zone_box = zone.add<BoxCollider>();
    zone_box.trigger = true;
    // Centred on z = 250, a length of 300 covers z = 100 to 400, so the bus leaves the zone well
    // before braking starts at 575.
    zone_box.size = {12, 5, 300};

    auto& marker = s.create("Marker");
    marker.set_position({0, 0, 600});

    driver = &s.create("Driver").add<DemoDriver>();
    driver->bus = &vehicle;
    driver->marker = &marker;
    driver->out = &out;
  });
  engine.load_scene(0);
  out << "demo: a bus drives 600 m through a highway zone (headless, fake clock)\n";
  // 60 * 120 is 7200 frames, or 120 s of game time; a bus still moving by then gives status 1.
  for (int frame = 0; frame < 60 * 120 && !(driver && driver->stopped); ++frame) engine.frame(1.0 / 60);
  return driver && driver->stopped ? 0 : 1;
}

}  // namespace cb::app
