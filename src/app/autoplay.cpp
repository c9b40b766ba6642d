/*
 * Drives a bus through one level as a small state machine that after_frame() advances once per
 * engine frame. Each call first checks for failure and timeout, then reports new events, then lets
 * the current phase write throttle, brake and steering for the next frame or press a button. In
 * the two driving phases roadside_stops() goes first, and drive_to() runs only when no toll or
 * fuel panel holds the bus. Scene objects are looked up anew on each use and may be null before
 * the level runs. The toll and fuel code share video_asked_at_, where -1 means no video is
 * pending.
 */
#include "app/autoplay.h"

#include "app/scene_lookup.h"

#include "level/fuelbar.h"
#include "level/level_controller.h"
#include "level/running_level.h"
#include "level/tool_plaza_controller.h"
#include "passengers/stop_controller.h"
#include "platform/ui.h"
#include "platform/vehicle_controller.h"
#include "scenes/bay_geometry.h"
#include "scenes/bus_specs.h"
#include "scenes/route_geometry.h"
#include "score/drive_weights.h"
#include "score/score_card.h"
#include "state/money_facts.h"
#include "state/saved_keys.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>

namespace cb::app {

namespace {

constexpr float kComfortDecel = 1.6f;    // m/s², plans the speed so braking stays gentle
constexpr float kCornerSpeed = 6.0f;     // m/s through a sharp bend
constexpr float kSharpBend = 25.0f;      // degrees of heading change that count as a bend
constexpr float kStopWindow = 0.4f;      // metres: close enough to the target to hold the brake

LevelController* running_game() { return running_level::controller(); }

GameObject* selected_bus() { return running_game() ? running_game()->selected_bus() : nullptr; }

// The running stop controller's handshake flags, read only to report and to time the buttons.
const StopHandshake* handshake() {
  StopController* stop = running_level::stop_controller();
  return stop ? &stop->handshake() : nullptr;
}

// False covers three cases: no stop controller is running, the handshake holds a null pointer for
// this flag, or the flag itself is false.
bool flag(bool* StopHandshake::*member) {
  const StopHandshake* h = handshake();
  return h && h->*member && *(h->*member);
}

// Gives 0 when there is no controller or the pointer is null, so 0 does not prove that a count
// exists.
int number(int* StopHandshake::*member) {
  const StopHandshake* h = handshake();
  return h && h->*member ? *(h->*member) : 0;
}

bool active(const GameObject* o) { return o && o->active_in_hierarchy(); }

// The point `distance` metres along the route, carried straight on past its end.
glm::vec3 point_along(const scenes::Polyline& route, float distance, float length) {
  // Past the end the last direction is extended, so steering still has a point to aim at near the
  // finish. With a 100 m route, distance 107 gives the point 7 m beyond the end.
  if (distance <= length) return scenes::route_at(route, distance).position;
  const scenes::RouteSpot end = scenes::route_at(route, length);
  return end.position + end.direction * (distance - length);
}

}  // namespace

// Keeps references to the engine and the level, so both must outlive this object. The bus length
// has to be set first: the parked pose depends on it, and that pose projected onto the route gives
// the distance at which drive_to() stops for the bay.
Autoplay::Autoplay(Engine& engine, const scenes::LevelLayout& level, int bus, std::ostream* out)
    : engine_(engine), level_(level), bus_(bus), out_(out) {
  bus_length_ = scenes::bus_spec(bus).length;
  const scenes::StartPose parked = scenes::parked_pose(level.stop, bus_length_);
  bay_distance_ = scenes::locate_on_route(level.route, parked.position).distance;
}

// Until the Start phase records started_at_, this is the engine's whole clock rather than the
// level's time.
double Autoplay::game_seconds() const { return engine_.time().time - started_at_; }

void Autoplay::say(const std::string& line) {
  if (!out_) return;
  // Rounding once to whole tenths keeps the two printed parts consistent: 12.96 s becomes 130 and
  // prints as 13.0, not 12.10.
  const long tenths = std::lround(game_seconds() * 10.0);
  *out_ << "[level " << level_.number << ", " << tenths / 10 << "." << tenths % 10 << " s] " << line << "\n";
}

// Clears the inputs so the last throttle or steering does not stay applied, and sets the phase
// that makes later after_frame() calls return false at once.
void Autoplay::fail(const std::string& why) {
  failure_ = why;
  phase_ = Phase::Failed;
  engine_.input().clear();
  say("failed: " + why);
}

// False for a null object, an object without a Button, or a click the button refuses; callers stay
// in their phase and try again next frame.
bool Autoplay::click(GameObject* object) {
  Button* b = object ? object->get<Button>() : nullptr;
  return b && b->click();
}

bool Autoplay::click_named(std::string_view name) { return lookup_.press_button(name); }

// Steers along the route and keeps a speed that lets the bus stop at `target_distance`.
void Autoplay::drive_to(float target_distance, bool stop_there) {
  GameObject* bus = selected_bus();
  VehicleController* vehicle = bus ? bus->get<VehicleController>() : nullptr;
  DrivingInput& in = engine_.input();
  if (!vehicle) return;

  const glm::vec3 pos = bus->position();
  const scenes::RouteFix fix = scenes::locate_on_route(level_.route, pos);
  const float speed = vehicle->forward_speed();
  const float length = level_.length;

  // Pure pursuit on a point ahead on the route.
  const float lookahead = std::max(7.0f, std::abs(speed) * 1.1f);
  // The aim point lies 1.1 s ahead at the current speed, 11 m at 10 m/s, with a floor of 7 m that
  // applies below about 6.4 m/s.
  const glm::vec3 aim = point_along(level_.route, fix.distance + lookahead, length);
  glm::vec3 to_aim = aim - pos;
  // Height is dropped from both vectors so that a slope does not change the steering angle.
  to_aim.y = 0.0f;
  glm::vec3 fwd = bus->forward();
  fwd.y = 0.0f;
  const glm::vec3 right = scenes::right_of(glm::normalize(fwd));
  // Positive when the aim point lies to the right of the bus. The gain of 2.5 below reaches full
  // steering at 0.4 rad, about 23 degrees.
  const float angle = std::atan2(glm::dot(to_aim, right), glm::dot(to_aim, glm::normalize(fwd)));
  in.steer = std::clamp(angle * 2.5f, -1.0f, 1.0f);

  // Speed plan: the limit, slower for bends ahead and for the stop at the target.
  float wanted = vehicle->max_speed / 3.6f;
  const scenes::RouteSpot here = scenes::route_at(level_.route, fix.distance);
  // Samples the heading every 5 m up to 60 m ahead and allows the speed from which gentle braking
  // still reaches corner speed at the sample. A bend seen 20 m ahead permits sqrt(36 + 2 * 1.6 *
  // 20) = 10 m/s. The lowest limit wins.
  for (float ahead = 5.0f; ahead <= 60.0f; ahead += 5.0f) {
    if (fix.distance + ahead > length) break;
    const scenes::RouteSpot there = scenes::route_at(level_.route, fix.distance + ahead);
    const float bend = scenes::heading_gap(scenes::heading_of(here.direction), scenes::heading_of(there.direction));
    if (bend > kSharpBend) wanted = std::min(wanted, std::sqrt(kCornerSpeed * kCornerSpeed + 2.0f * kComfortDecel * ahead));
  }
  // Holds corner speed while the bus itself still points well away from its aim, even if the route
  // ahead no longer shows a sharp bend.
  if (std::abs(angle) > 0.5f) wanted = std::min(wanted, kCornerSpeed);
  // The slow zones before the stop line and each toll barrier, as a careful driver keeps them.
  const float zone_speed = (score::kSlowZoneKmh - 2.0f) / 3.6f;
  // Before the zone the limit falls along the comfort-braking curve; inside it, to_zone is
  // negative and clamps to 0, leaving zone_speed; past its end there is no limit. Because it only
  // lowers wanted, the order of the calls does not matter.
  auto slow_before = [&](float zone_end, float zone_length) {
    const float to_zone = zone_end - zone_length - fix.distance;
    if (fix.distance > zone_end) return;
    wanted = std::min(wanted, std::sqrt(zone_speed * zone_speed + 2.0f * kComfortDecel * std::max(0.0f, to_zone)));
  };
  slow_before(level_.stop.distance + 6.0f, score::kStopApproach);
  for (float barrier : level_.toll_plazas) slow_before(barrier, score::kTollApproach);
  const float remaining = target_distance - fix.distance;
  // Braking curve to the target, ending at the edge of the stop window: with 20.4 m remaining the
  // limit is sqrt(2 * 1.6 * 20) = 8 m/s.
  if (stop_there) wanted = std::min(wanted, std::sqrt(2.0f * kComfortDecel * std::max(0.0f, remaining - kStopWindow)));

  // Also holds after an overshoot, when remaining is negative: the bus brakes where it is and does
  // not try to back up.
  if (stop_there && remaining < kStopWindow) {
    in.throttle = 0.0f;
    in.brake = speed > 0.05f ? 1.0f : 0.0f;
    return;
  }
  // The band from -0.8 to 0.2 m/s gets a light steady throttle, which keeps the pedals from
  // alternating around the wanted speed. Outside it the response is proportional: 1 m/s too slow
  // gives throttle 0.6, 2 m/s too fast gives brake 0.5.
  const float error = wanted - speed;
  if (error > 0.2f) {
    in.throttle = std::clamp(error * 0.6f, 0.15f, 1.0f);
    in.brake = 0.0f;
  } else if (error < -0.8f) {
    in.throttle = 0.0f;
    in.brake = std::clamp(-error * 0.25f, 0.05f, 1.0f);
  } else {
    in.throttle = 0.1f;
    in.brake = 0.0f;
  }
}

// A true result means the inputs are already set for holding the bus, so the caller must not call
// drive_to() in that frame. The toll is handled before fuel.
bool Autoplay::roadside_stops() {
  LevelController* game = running_game();
  ToolPlazaController* toll = ToolPlazaController::Instance;
  DrivingInput& in = engine_.input();
  const double now = engine_.time().time;
  const int coins = engine_.store().GetInt(keys::coins);
  constexpr double kVideoRetry = 8.0;  // a video that did not load is asked for again

  // Toll booth: the bus is held while the toll panel shows.
  if (toll && active(toll->Toolpanel)) {
    in.clear();
    in.brake = 1.0f;
    // Coins are tried once per hold, on the first frame the panel is seen. If they are too few or
    // the click is refused, the code goes on to the video request below.
    if (!held_at_toll_) {
      held_at_toll_ = true;
      video_asked_at_ = -1.0;
      if (coins >= money::kTollPrice && click_named("Plazacoins")) {
        ++tolls_;
        say("toll paid with coins (balance " + std::to_string(engine_.store().GetInt(keys::coins)) + ")");
        return true;
      }
    }
    if (toll->nocoins && active(toll->nocoins)) click_named("TollNoCoinsOk");
    if ((video_asked_at_ < 0 || now - video_asked_at_ > kVideoRetry) && click_named("ShowRewarded")) {
      // The message has to come before the timestamp is stored, since a negative value is what
      // marks the first request; retries stay quiet.
      if (video_asked_at_ < 0) say("toll: " + std::to_string(coins) + " coins is too little, watching a rewarded video");
      video_asked_at_ = now;
    }
    return true;
  }
  if (held_at_toll_) {
    held_at_toll_ = false;
    // Counts tolls for which a video was requested; a coin payment was counted at its click.
    if (video_asked_at_ >= 0) {
      ++tolls_;
      say("toll paid by video: the barrier opens");
    }
    // Resets the shared timestamp, or the fuel code would take the toll's video for one of its
    // own.
    video_asked_at_ = -1.0;
  }

  // Fuel: top up at a fuel stop as a careful driver does, and buy whenever the panel opens.
  constexpr float kTopUpBelow = 90.0f;
  GameObject* fuel_button = lookup_.first_in_running_scene("FuelPanelActive");
  if (!active(fuel_button)) topped_up_here_ = false;  // left the fuel stop
  // The click comes last in the condition, so the button is pressed only when all the other tests
  // pass. topped_up_here_ keeps the panel from being opened again at the same stop.
  if (game && !active(game->Fuelpanel) && !topped_up_here_ && fuelbar::health < kTopUpBelow &&
      click_named("FuelPanelActive"))
    say("fuel stop: tank at " + std::to_string(std::lround(fuelbar::health)) + " %, opening the fuel panel");
  if (game && active(game->Fuelpanel)) {
    in.clear();
    in.brake = 1.0f;
    if (game->nocoins && active(game->nocoins)) click_named("FuelNoCoinsOk");
    // Takes the first offer the coins cover, in this order. Null means none is affordable and
    // leads to the video branch.
    const char* offer = coins >= money::kFuel500Price   ? "Fuel500"
                        : coins >= money::kFuel300Price ? "Fuel300"
                        : coins >= money::kFuel100Price ? "Fuel100"
                                                        : nullptr;
    // Nothing is bought with coins while a video request is pending.
    if (offer && video_asked_at_ < 0 && click_named(offer)) {
      ++fuel_buys_;
      topped_up_here_ = true;
      say(std::string("bought fuel: ") + offer + " (balance " + std::to_string(engine_.store().GetInt(keys::coins)) +
          ")");
      click_named("FuelPanelClose");
      return true;
    }
    if (!offer) {
      // A video is judged by its effect: the tank must stand more than 1 above its level at the
      // first request, so one asked for at 40 counts once the tank passes 41. Retries leave that
      // starting level unchanged.
      if (video_asked_at_ >= 0 && fuelbar::health > fuel_before_video_ + 1.0f) {
        ++fuel_buys_;
        topped_up_here_ = true;
        say("fuel filled by video");
        video_asked_at_ = -1.0;
        click_named("FuelPanelClose");
      } else if ((video_asked_at_ < 0 || now - video_asked_at_ > kVideoRetry) && click_named("ShowRewarded1")) {
        if (video_asked_at_ < 0) {
          say("fuel: too few coins, watching a rewarded video");
          fuel_before_video_ = fuelbar::health;
        }
        video_asked_at_ = now;
      }
    }
    return true;
  }
  return false;
}

void Autoplay::watch_events() {
  // A careful driver never bumps into anything: each hit is reported (and counted in the summary).
  if (GameObject* bus = selected_bus())
    if (const VehicleController* vehicle = bus->get<VehicleController>(); vehicle && static_cast<int>(vehicle->bumps()) != bumps_seen_) {
      // The first look only records the baseline, so bumps counted before it are not charged to
      // this drive.
      if (bumps_seen_ >= 0) {
        bumps_ += static_cast<int>(vehicle->bumps()) - bumps_seen_;
        say("bumped into something (strength " + std::to_string(std::lround(vehicle->last_bump() * 100.0f)) + " %)");
      }
      bumps_seen_ = static_cast<int>(vehicle->bumps());
    }
  if (flag(&StopHandshake::ConductorMove) && !conductor_seen_) {
    conductor_seen_ = true;
    say("conductor steps out");
  }
  const int count = number(&StopHandshake::seated);
  if (count != last_count_) {
    const int target = number(&StopHandshake::target);
    // A lower count means a new round has begun, so the rest of the old round is added to the new
    // count. With target 5, a change from 4 to 1 gives 5 - 4 + 1 = 2 newly seated.
    const int newly = count > last_count_ ? count - last_count_ : target - last_count_ + count;
    for (int i = 0; i < newly; ++i) say("passenger seated (" + std::to_string(++seated_) + "/" + std::to_string(target) + ")");
    last_count_ = count;
  }
}

// Call it after each engine frame until it returns false. The inputs it leaves behind act on the
// following frame.
bool Autoplay::after_frame() {
  if (phase_ == Phase::Done || phase_ == Phase::Failed) return false;
  LevelController* game = running_game();
  StopController* stop = running_level::stop_controller();
  if (!game || !stop) return true;  // the level scene has not started yet
  const double now = engine_.time().time;

  // Takes the baselines for time, coins and seated passengers, then goes on into ToBay within the
  // same call.
  if (phase_ == Phase::Start) {
    started_at_ = now;
    phase_since_ = now;
    coins_at_start_ = engine_.store().GetInt(keys::coins);
    last_count_ = number(&StopHandshake::seated);
    click_named("Engine");
    say("level " + std::to_string(level_.number) + " with bus " + std::to_string(bus_) + ": driving to the stop");
    phase_ = Phase::ToBay;
  }
  if (active(game->FailPanel)) {
    fail("the level failed");
    return false;
  }
  if (game_seconds() > time_limit) {
    fail("out of time in phase " + std::to_string(static_cast<int>(phase_)));
    return false;
  }
  // Must run before the switch: Boarding reads seated_, which has to include passengers who sat
  // down in this frame.
  watch_events();

  DrivingInput& in = engine_.input();
  // A camera sequence takes the controls away while the bus is on the road: hands off until they
  // come back, as a player would.
  const bool driving_phase = phase_ == Phase::ToBay || phase_ == Phase::ToFinish;
  // A visible door button does not count as lost controls, because it is the signal for arrival in
  // ToBay. The complete flag is excluded below for a similar reason: ToFinish has to see it.
  const bool controls_gone =
      active(game->DrivingCanvas) && !active(stop->ControlerButtons) && !active(stop->DoorOpenBtn);
  if (driving_phase && controls_gone && !flag(&StopHandshake::complete)) {
    if (!watching_) say("the controls are away: watching the camera sequence");
    watching_ = true;
    in.clear();
    // Skips the phase logic but not the time limit, which is checked earlier and keeps running
    // during a sequence.
    return true;
  }
  if (watching_) {
    watching_ = false;
    say("controls back: driving on");
  }
  switch (phase_) {
    case Phase::ToBay:
      if (roadside_stops()) break;
      // Arrival is recognised by the door button appearing, not by the bus's distance along the
      // route.
      if (active(stop->DoorOpenBtn)) {
        in.clear();
        in.brake = 1.0f;
        say("arrival: parked in the bay");
        phase_ = Phase::AtBay;
        phase_since_ = now;
        break;
      }
      drive_to(bay_distance_, true);
      break;
    case Phase::AtBay:
      in.clear();
      in.brake = 1.0f;
      // Waits half a second after parking; a refused click leaves the phase unchanged and is
      // repeated next frame.
      if (now - phase_since_ > 0.5 && click(stop->DoorOpenBtn)) {
        say("doors open");
        phase_ = Phase::Boarding;
        phase_since_ = now;
      }
      break;
    case Phase::Boarding:
      in.clear();
      in.brake = 1.0f;
      // The controls stay hidden from the arrival until the last passenger sits down. Passengers
      // who sit in the same frame can hide a count from watch_events: then all have boarded.
      if (!flag(&StopHandshake::Move) && active(stop->ControlerButtons) && now - phase_since_ > 5.0) {
        // Fills in the total only when no passenger was seen at all; a partial count stays as it
        // is.
        if (seated_ == 0) seated_ = number(&StopHandshake::target);
        say("boarding done: doors closed, driving to the finish");
        phase_ = Phase::ToFinish;
        phase_since_ = now;
      }
      break;
    case Phase::ToFinish:
      // Once the level is complete, roadside panels are skipped so they cannot delay the finish.
      if (!flag(&StopHandshake::complete) && roadside_stops()) break;
      if (flag(&StopHandshake::complete)) {
        in.clear();
        in.brake = 1.0f;
        const int coins = engine_.store().GetInt(keys::coins);
        say("finish: +" + std::to_string(gained(coins)) + " coins (balance " + std::to_string(coins) + ")");
        was_complete_ = true;
        phase_ = Phase::AtFinish;
        phase_since_ = now;
        break;
      }
      // Aims 10 m beyond the route with no planned stop, so the bus keeps rolling until the
      // complete flag is raised instead of slowing short of the finish.
      drive_to(level_.length + 10.0f, false);
      break;
    case Phase::AtFinish:
      in.clear();
      in.brake = 1.0f;
      if (now - phase_since_ > 0.5 && click(stop->DoorOpenBtn)) {
        say("doors open at the finish");
        // Rearms the report in watch_events() so the conductor's move at the finish is announced
        // too.
        conductor_seen_ = false;
        phase_ = Phase::DropOff;
        phase_since_ = now;
      }
      break;
    case Phase::DropOff:
      in.clear();
      in.brake = 1.0f;
      // The complete flag dropping again marks the start of the drop-off; was_complete_ limits the
      // report to one.
      if (was_complete_ && !flag(&StopHandshake::complete)) {
        was_complete_ = false;
        say("drop-off: passengers get off");
      }
      if (active(game->CompletePanel)) {
        say("completion panel shown");
        if (const std::string line = score::ScoreCard::last_line(); !line.empty()) {
          say(line);
          say("deductions: " + score::ScoreCard::last_deductions());
        }
        phase_ = Phase::Done;
        in.clear();
        return false;
      }
      break;
    // Start has already become ToBay, and Done and Failed returned at the top, so none of them
    // reaches the switch.
    default: break;
  }
  return true;
}

// Time and coins are read at the moment of the call, so running more frames after the end changes
// the reported duration. A loss prints its own minus sign; the plus is added by hand.
std::string Autoplay::summary() const {
  std::ostringstream s;
  const int coins = engine_.store().GetInt(keys::coins);
  s << "level " << level_.number << ", bus " << bus_ << ": "
    << (completed() ? "completed" : "not completed" + (failure_.empty() ? std::string() : " (" + failure_ + ")"))
    << " in " << std::lround(game_seconds()) << " s of game time, " << seated_ << " passengers carried, "
    << tolls_ << " tolls, " << fuel_buys_ << " fuel stops, " << bumps_ << " bumps, coins "
    << (gained(coins) >= 0 ? "+" : "") << gained(coins) << " (balance " << coins << ")";
  return s.str();
}

}  // namespace cb::app
