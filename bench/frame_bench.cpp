// One engine frame of a level-sized scene: 2,000 objects, 300 behaviours with a trivial frame
// update, 200 static trigger volumes spread over 2 km x 2 km, and 20 moving bodies that drive in
// circles through (or inside) some of the volumes. Each frame is 0.02 s: exactly one physics step.
// Target: at most 25 us per frame (median) on one core.
#include "platform/engine.h"
#include "platform/physics.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>

namespace {

using cb::GameObject;
using glm::vec3;

constexpr int kObjects = 2000;
constexpr int kBehaviours = 300;
constexpr int kTriggers = 200;
constexpr int kMovers = 20;
constexpr float kArea = 2000.0f;

std::uint64_t g_events = 0;
std::uint64_t g_steering_steps = 0;  // physics-step callbacks of the movers
class Circler;
std::vector<Circler*> g_circlers;  // of the last city built

class Ticker : public cb::Behaviour {
 public:
  void on_update() override { ++ticks; }
  void on_trigger_enter(cb::BoxCollider&) override { ++g_events; }
  void on_trigger_exit(cb::BoxCollider&) override { ++g_events; }
  int ticks = 0;
};

// Steers its body round a circle, as a driven bus would, through its velocity.
class Circler : public cb::Behaviour {
 public:
  float speed = 12.0f;   // m/s
  float radius = 20.0f;  // m
  float phase = 0.0f;
  void on_update() override { ++ticks; }
  void on_physics_step() override {
    ++g_steering_steps;
    const float dt = static_cast<float>(engine().time().fixed_delta);
    phase += speed / radius * dt;
    body->velocity = speed * vec3(-std::sin(phase), 0.0f, std::cos(phase));
  }
  cb::RigidBody* body = nullptr;
  int ticks = 0;
};

void build_city(cb::Scene& s) {
  g_circlers.clear();
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> jitter(-30.0f, 30.0f);
  std::uniform_real_distribution<float> extent(8.0f, 30.0f);
  int objects = 0, behaviours = 0;

  // Trigger volumes on a jittered 15 x 14 lattice; every other one has a behaviour (stops, tolls).
  std::vector<vec3> trigger_at, trigger_size;
  auto& zones = s.create("Zones");
  ++objects;
  for (int i = 0; i < kTriggers; ++i) {
    auto& z = zones.add_child("Zone" + std::to_string(i));
    ++objects;
    const vec3 at{(i % 15) * (kArea / 15) + jitter(rng), 0.0f, (i / 15) * (kArea / 14) + jitter(rng)};
    const vec3 size{extent(rng), 6.0f, extent(rng)};
    z.set_position(at);
    z.set_euler({0.0f, jitter(rng) * 3.0f, 0.0f});
    auto& c = z.add<cb::BoxCollider>();
    c.trigger = true;
    c.size = size;
    trigger_at.push_back(at);
    trigger_size.push_back(size);
    if (i % 2 == 0) {
      z.add<Ticker>();
      ++behaviours;
    }
  }

  // Moving bodies: most circle across a volume's edge, a few circle well inside a volume.
  auto& traffic = s.create("Traffic");
  ++objects;
  for (int i = 0; i < kMovers; ++i) {
    auto& bus = traffic.add_child("Bus" + std::to_string(i));
    ++objects;
    const int zone = i * 7 % kTriggers;
    const bool inside = i % 5 == 0;
    auto& circler = bus.add<Circler>();
    g_circlers.push_back(&circler);
    ++behaviours;
    circler.radius = inside ? 1.0f : std::max(trigger_size[zone].x, trigger_size[zone].z) * 0.5f + 4.0f;
    circler.speed = inside ? 2.0f : 12.0f;
    circler.phase = static_cast<float>(i);
    // Centre of the circle at the volume's centre: a circle whose radius passes the edge.
    const vec3 centre = trigger_at[zone];
    bus.set_position(centre + circler.radius * vec3(std::cos(circler.phase), 0.0f, std::sin(circler.phase)));
    auto& body = bus.add<cb::RigidBody>();
    circler.body = &body;
    auto& c = bus.add<cb::BoxCollider>();
    c.size = {2.5f, 3.0f, 12.0f};
    c.center = {0.0f, 1.5f, 0.0f};
    auto& seats = bus.add_child("Seats");  // a little hierarchy under each body
    seats.set_local_position({0, 1, 0});
    ++objects;
  }

  // Props: blocks of 20 objects, some with a trivial behaviour, to make up the totals.
  int block = 0;
  GameObject* parent = nullptr;
  while (objects < kObjects) {
    if (!parent || parent->child_count() == 19) {
      parent = &s.create("Block" + std::to_string(block++));
      parent->set_position({(block % 10) * 200.0f, 0.0f, (block / 10) * 200.0f});
      ++objects;
      continue;
    }
    auto& prop = parent->add_child("Prop");
    prop.set_local_position({jitter(rng), 0.0f, jitter(rng)});
    ++objects;
    if (behaviours < kBehaviours) {
      prop.add<Ticker>();
      ++behaviours;
    }
  }
}

struct City {
  cb::Engine engine;
  int objects = 0;
  City() {
    engine.register_scene(0, "City", build_city);
    engine.load_scene(0);
    engine.frame(0.0);  // applies the load, runs starts
    engine.active_scene()->for_each([this](GameObject&) { ++objects; });
    for (int i = 0; i < 200; ++i) engine.frame(0.02);  // settle: every pair seen once
  }
  bool as_specified() {
    return objects == kObjects && engine.behaviour_count() == kBehaviours &&
           engine.physics().collider_count() == kTriggers + kMovers;
  }
};

void BM_Frame(benchmark::State& state) {
  City city;
  if (!city.as_specified()) state.SkipWithError("the scene does not have the specified counts");
  g_events = 0;
  g_steering_steps = 0;
  for (auto _ : state) city.engine.frame(0.02);
  const auto frames = static_cast<double>(state.iterations());
  state.counters["events/frame"] = static_cast<double>(g_events) / frames;
  state.counters["steps/frame"] = static_cast<double>(g_steering_steps) / kMovers / frames;
  state.counters["pairs"] = static_cast<double>(city.engine.physics().contact_count());
  state.counters["behaviours"] = static_cast<double>(city.engine.behaviour_count());
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The physics step alone, with the movers' steering but no other behaviour callback.
void BM_PhysicsStep(benchmark::State& state) {
  City city;
  for (auto _ : state) {
    for (Circler* c : g_circlers) c->on_physics_step();
    city.engine.physics().step(0.02f);
  }
  state.counters["colliders"] = static_cast<double>(city.engine.physics().collider_count());
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
