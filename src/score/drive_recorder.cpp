/*
 * Watches the bus during a drive and adds up what happens in `record_`. on_start fixes the mode,
 * level and par time, which the later calls use to look up the level's zones, road and bay. Frames
 * then add time, distance, speeding, off-road time and door openings, physics steps detect hard
 * braking and turning, and collisions count hits. Once a frame sees the stop controller finished,
 * `finished_` ends all three kinds of counting.
 */
#include "score/drive_recorder.h"

#include "level/off_road_watch.h"
#include "menu/main_menu.h"
#include "passengers/stop_controller.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/scene_refs.h"
#include "platform/vehicle_controller.h"
#include "score/drive_weights.h"
#include "state/game_facts.h"
#include "state/saved_keys.h"

#include <algorithm>
#include <cmath>

namespace cb::score {

namespace {

constexpr float kKmh = 3.6f;
/// The same thing hit again after this long is a new hit.
constexpr double kHitAgainAfter = 2.0;
/// Metres from the start pose after which the wheels are held to the road.
constexpr float kLeaveStart = 12.0f;

// Drops the height, so the second component of the result is the world's z.
glm::vec2 flat(const glm::vec3& v) { return {v.x, v.z}; }

}  // namespace

void DriveRecorder::on_enabled() { running_ = this; }

void DriveRecorder::on_disabled() {
  // Another recorder may have been enabled since; its entry must survive this one being disabled.
  if (running_ == this) running_ = nullptr;
}

void DriveRecorder::on_start() {
  // Menu mode 0 is mode 1 here and any other value is mode 2. Each mode has its own level number,
  // counted from 1.
  mode_ = MainMenu::mode == 0 ? 1 : 2;
  level_ = mode_ == 1 ? MainMenu::LevelNumber : MainMenu::LevelNumberM2;
  coins_at_start_ = engine().store().GetInt(keys::coins);
  start_ = object().position();
  if (const LevelFacts* f = facts()) record_.par_seconds = f->par_seconds;
}

// Levels count from 1 and the entries from 0. The result can be null, and the callers check for
// that.
const DriveRecorder::LevelFacts* DriveRecorder::facts() const { return scene_refs::entry_of(levels, level_ - 1); }

// A zone is a rectangle around the line `from` to `to`, tested on the ground plane. For a zone
// from (0, 0) to (0, 50) with a half width of 5, the point (3, 20) gives t = 20 and side = 3, so
// it is inside.
bool DriveRecorder::in_slow_zone(const glm::vec3& at) const {
  const LevelFacts* f = facts();
  if (!f) return false;
  const glm::vec2 p = flat(at);
  for (std::size_t i = 0; i < f->zone_count; ++i) {
    const SlowZone& z = f->zones[i];
    const glm::vec2 a = flat(z.from), b = flat(z.to);
    const float length = glm::length(b - a);
    // A zone without length has no direction, and dividing by it would spoil the test.
    if (length <= 0.0f) continue;
    const glm::vec2 along = (b - a) / length;
    const float t = glm::dot(p - a, along);
    const float side = glm::dot(p - a, glm::vec2(along.y, -along.x));
    if (t >= 0.0f && t <= length && std::abs(side) <= z.half_width) return true;
  }
  return false;
}

bool DriveRecorder::wheels_on_road(const GameObject& bus) const {
  // Without road data for this level nothing can be judged, so the bus counts as on the road.
  if (!road) return true;
  const auto* strips = scene_refs::entry_of(road->roads, level_ - 1);
  if (!strips || strips->empty()) return true;
  const BoxCollider* box = solid_box(bus);
  if (!box) return OffRoadWatch::on_road(*strips, bus.position());
  // With a box, its four bottom corners are taken to world space, and a single one off the strips
  // is enough to fail.
  const glm::vec3 half = box->size * 0.5f;
  const glm::mat4& world = bus.world_matrix();
  for (const float x : {-half.x, half.x})
    for (const float z : {-half.z, half.z})
      if (!OffRoadWatch::on_road(*strips, glm::vec3(world * glm::vec4(box->center + glm::vec3(x, -half.y, z), 1.0f))))
        return false;
  return true;
}

void DriveRecorder::measure_parking(const GameObject& bus) {
  const LevelFacts* f = facts();
  if (!f) return;
  const BoxCollider* box = solid_box(bus);
  // Distance from the bus's origin to its front end: a box centred at z = 0.5 and 10 long reaches
  // 5.5 ahead.
  const float nose_ahead = box ? box->center.z + box->size.z * 0.5f : 0.0f;
  const glm::vec2 forward = glm::normalize(flat(f->bay_forward));
  const glm::vec2 nose = flat(bus.position()) + glm::normalize(flat(bus.forward())) * nose_ahead;
  record_.parked = true;
  // Both offsets keep their sign. Along is positive when the nose is past the stop line in the
  // bay's direction; across is taken from the bus's origin, not its nose.
  record_.park_along_m = glm::dot(nose - flat(f->stop_line), forward);
  record_.park_across_m = glm::dot(flat(bus.position()) - flat(f->bay_centre), glm::vec2(forward.y, -forward.x));
}

void DriveRecorder::on_update() {
  if (finished_) return;
  const GameObject& bus = object();
  const VehicleController* vehicle = bus.get<VehicleController>();
  const RigidBody* body = bus.get<RigidBody>();
  if (!vehicle || !body) return;
  // Checked ahead of the pause tests below, so the finish is noticed even while one of the
  // `not_driving` objects is showing.
  if (stop && stop->finished) {
    finished_ = true;
    if (const auto* count = scene_refs::entry_of(stop->lvlCount, level_ - 1)) record_.passengers = *count;
    return;
  }
  const float dt = static_cast<float>(engine().time().delta);
  if (dt <= 0.0f) return;
  // While any of these is active the frame adds nothing, and `door_was_open_` keeps its earlier
  // value too.
  for (const GameObject* o : not_driving)
    if (o && o->active_in_hierarchy()) return;

  const float v = vehicle->forward_speed();
  const float kmh = std::abs(v) * kKmh;
  record_.seconds += dt;
  record_.metres += std::abs(v) * dt;
  // A slow zone can only lower the limit, never raise it above the bus's own.
  const float limit = in_slow_zone(bus.position()) ? std::min(kSlowZoneKmh, vehicle->effective_max_speed())
                                                    : vehicle->effective_max_speed();
  // The tolerance decides only whether the frame counts; the excess is measured from the limit
  // itself.
  if (kmh > limit + kSpeedTolerance) {
    record_.over_limit_seconds += dt;
    record_.worst_excess_kmh = std::max(record_.worst_excess_kmh, kmh - limit);
  }
  // At the start the bus's tail overhangs the road's first metre: it counts once the bus is away.
  if (!left_start_ && glm::length(flat(bus.position() - start_)) > kLeaveStart) left_start_ = true;
  // A bus that is standing or barely creeping gathers no off-road time.
  if (left_start_ && kmh > 1.0f && !wheels_on_road(bus)) record_.off_road_seconds += dt;

  const bool door_open = stop && stop->door && stop->door->active_self();
  // Only the change from shut to open counts, so a door left open is one event. The first opening
  // also fixes the parking offsets, and later ones don't measure again.
  if (door_open && !door_was_open_) {
    if (kmh > kStillKmh) ++record_.doors_while_moving;
    if (!measured_bay_) {
      measured_bay_ = true;
      measure_parking(bus);
    }
  }
  door_was_open_ = door_open;
}

// How hard the bus slows and swings round is measured from one physics step to the next: the
// speed only changes in a step, and a frame may hold none.
void DriveRecorder::on_physics_step() {
  if (finished_) return;
  const GameObject& bus = object();
  const VehicleController* vehicle = bus.get<VehicleController>();
  const RigidBody* body = bus.get<RigidBody>();
  const float dt = static_cast<float>(engine().time().fixed_delta);
  if (!vehicle || !body || dt <= 0.0f) return;
  for (const GameObject* o : not_driving)
    if (o && o->active_in_hierarchy()) {
      // Forgets the last sample, so the first step after the break isn't compared with a speed
      // from before it.
      have_last_ = false;
      return;
    }
  const float v = vehicle->forward_speed();
  // The game itself holding the bus (the stop, a toll, the finish) is not the driver braking; the
  // brake pedal's own drag is.
  const bool held = body->drag >= facts::kHoldingDrag || body->kinematic;
  glm::vec3 forward = bus.forward();
  // Flattened so that slopes don't count as turning; the length check avoids normalizing a
  // near-zero vector.
  forward.y = 0.0f;
  if (glm::length(forward) > 1e-4f) forward = glm::normalize(forward);

  if (have_last_ && !held) {
    // Loss of speed in m/s², in either driving direction: from 10 to 9.9 m/s in a 0.02 s step is
    // 5.
    const float slowing = (std::abs(last_speed_) - std::abs(v)) / dt;
    if (slowing > kHardDecel && std::abs(last_speed_) * kKmh > kHardStopFromKmh) {
      hard_stop_for_ += dt;
      if (hard_stop_for_ >= kHardFor && !in_hard_stop_) {
        // Holds until the braking eases, so one long stop is counted once.
        in_hard_stop_ = true;
        ++record_.hard_stops;
      }
    } else if (slowing < kHardDecel * 0.5f) {
      // Reset only below half the threshold. In between, the time and the flag are kept, so a
      // wavering brake isn't split into several stops.
      hard_stop_for_ = 0.0f;
      in_hard_stop_ = false;
    }
    // Signed angle between the last heading and this one, from their cross and dot products.
    const float turn = std::atan2(last_forward_.x * forward.z - last_forward_.z * forward.x,
                                  glm::dot(last_forward_, forward));
    // Turn rate times speed is the sideways acceleration: 0.01 rad in 0.02 s at 10 m/s gives 5
    // m/s².
    const float lateral = std::abs(turn / dt * v);
    if (lateral > kHardLateral) {
      hard_turn_for_ += dt;
      if (hard_turn_for_ >= kHardFor && !in_hard_turn_) {
        in_hard_turn_ = true;
        ++record_.hard_turns;
      }
    } else if (lateral < kHardLateral * 0.7f) {
      hard_turn_for_ = 0.0f;
      in_hard_turn_ = false;
    }
  }
  // Stored even while the bus is held, so the first free step compares with the step just before
  // it.
  last_speed_ = v;
  last_forward_ = forward;
  have_last_ = true;
}

void DriveRecorder::on_collision(GameObject& other) {
  if (finished_ || running_ != this) return;
  const double now = engine().time().time;
  const std::string& tag = other.tag();
  const bool person = tag == "population" || tag == "population1";
  for (std::size_t i = 0; i < hit_.size(); ++i)
    if (hit_[i] == &other && (person || now - hit_at_[i] < kHitAgainAfter)) {
      // Each contact renews the time, so steady touching stays one hit: contacts at 0, 1.5 and 3 s
      // count once, and one at 5.5 s is new. A person isn't counted again while still remembered
      // here.
      hit_at_[i] = now;
      return;
    }
  hit_[next_hit_] = &other;
  hit_at_[next_hit_] = now;
  // The slots are reused in a circle, the oldest entry being overwritten first.
  next_hit_ = (next_hit_ + 1) % hit_.size();
  if (person) ++record_.hits_people;
  else ++record_.hits_traffic;
}

}  // namespace cb::score
