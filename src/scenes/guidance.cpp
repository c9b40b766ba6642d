/*
 * Tells the player what to do next: one objective line and one notice with an icon. on_start
 * gathers the water colliders; each on_update then reads the stop controller, the panels and the
 * bus into a Facts record, turns that into the objective, and lets four candidate notices compete
 * for a single slot. The candidates share since_, which remembers when each began to be wanted, so
 * the newest wins. Edge flags such as was_boarding_ carry state from one update to the next and
 * are written only after they have been compared.
 */
#include "scenes/guidance.h"

#include "menu/main_menu.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/scene_refs.h"
#include "platform/ui.h"
#include "platform/vehicle_controller.h"
#include "scenes/number_text.h"
#include "scenes/route_geometry.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>
#include <cmath>

namespace cb::scenes {

namespace {

// A null object counts as off, and so does one whose parent is inactive.
bool on(const GameObject* o) { return o && o->active_in_hierarchy(); }

// The objective line, in the order the cases take precedence; null for the boarding count.
const char* fixed_objective(const Guidance::Facts& f) {
  // A camera sequence shows the way itself; the line only names a road block.
  if (f.road_blocked) return "Road blocked ahead";
  // An empty line makes show() hide the whole card.
  if (f.sequence) return "";
  if (!f.engine_on && !f.at_finish) return "Start the engine";
  if (f.toll_held) return "Pay the toll";
  if (f.door_button) return "Open the doors";
  // At the finish the same boarding state means passengers leaving, so this has to be tested
  // before the plain boarding case.
  if (f.boarding && f.at_finish) return "Passengers getting off";
  if (f.boarding) return nullptr;
  if (f.at_finish) return "";
  return f.bay_ahead ? "Drive to the bus stop" : "Drive to the finish";
}

}  // namespace

std::string Guidance::objective_for(const Facts& f) {
  std::string line;
  objective_into(f, line);
  return line;
}

// Writes into the caller's string, so on_update can reuse line_. With 3 seated of 12 it gives
// "Passengers boarding 3/12"; a negative finish_metres leaves the distance off.
void Guidance::objective_into(const Facts& f, std::string& out) {
  if (const char* line = fixed_objective(f)) {
    out = line;
    // After boarding the line also says how far the finish is.
    if (f.finish_metres >= 0.0f && !f.bay_ahead && out == "Drive to the finish") {
      // The test above matches the full text, so rewording that line in fixed_objective means
      // rewording it here.
      out += ": ";
      distance_into(f.finish_metres, out);
    }
    return;
  }
  out = "Passengers boarding ";
  append_number(out, f.seated);
  out += '/';
  append_number(out, f.boarding_target);
}

// Tests points every 2 metres along the heading, which must have unit length: ahead 5 tries 0, 2
// and 4. Working in the box's own space handles turned boxes, and height is ignored, so water
// below the road still counts.
bool Guidance::heads_into(const BoxCollider& water, glm::vec3 from, glm::vec3 heading, float ahead) {
  const GameObject& o = water.object();
  const glm::mat4 to_local = o.inverse_world_matrix();
  const glm::vec3 half = glm::abs(water.size) * 0.5f;
  for (float d = 0.0f; d <= ahead; d += 2.0f) {
    const glm::vec3 p = glm::vec3(to_local * glm::vec4(from + heading * d, 1.0f)) - water.center;
    if (std::abs(p.x) <= half.x && std::abs(p.z) <= half.z) return true;
  }
  return false;
}

// Dividing by 3.6 turns km/h into metres per second: at 72 km/h the bus covers 20 metres a second
// for kWaterSeconds. kWaterLookAhead is the least distance at low speed.
float Guidance::water_look_ahead(float kmh) { return std::max(kWaterLookAhead, kmh / 3.6f * kWaterSeconds); }

void Guidance::on_start() {
  water_.clear();
  object().scene().for_each([&](GameObject& o) {
    if (o.tag() == "water")
      if (auto* c = o.get<BoxCollider>()) water_.push_back(c);
  });
}

void Guidance::show(Text* text, const std::string& line) {
  if (!text) return;
  if (text->text != line) text->text = line;
  if (GameObject* card = text->object().parent()) card->set_active(!line.empty());
}

// -1 marks a candidate as not wanted. The first time is kept while it stays wanted: wanted at 10
// and still at 12, it keeps 10.
void Guidance::want(Candidate c, bool now, double t) {
  if (!now) since_[c] = -1.0;
  else if (since_[c] < 0.0) since_[c] = t;
}

// Levels count from 1. Level 0 wraps to a huge index and fails the size test, giving null, as does
// a route of fewer than two points.
const RoutePlan* Guidance::plan() const {
  if (!level) return nullptr;
  const auto i = static_cast<std::size_t>(*level - 1);
  return i < plans.size() && plans[i].route.size() >= 2 ? &plans[i] : nullptr;
}

void Guidance::on_update() {
  const StopController* controller = stop.running ? stop.running() : nullptr;
  GameObject* bus = scene_refs::entry(buses, MainMenu::carNumber);
  const VehicleController* drive = bus ? bus->get<VehicleController>() : nullptr;
  const RoutePlan* route = plan();
  // Stays negative when there is no route or no active bus; the distance and the road marks below
  // are then left out.
  float along = -1.0f;
  if (route && bus && on(bus)) along = locate_on_route(route->route, bus->position()).distance;

  Facts f;
  f.engine_on = engine_on && *engine_on;
  f.toll_held = on(toll_panel);
  f.door_button = controller && on(controller->DoorOpenBtn);
  f.boarding = controller && on(controller->pickcam) && !f.door_button;
  // Latched: a later false in *stop.complete does not undo it.
  if (stop.complete && *stop.complete) finished_ = true;
  f.at_finish = finished_;
  f.bay_ahead = level && on(scene_refs::entry(park, *level - 1));
  f.seated = stop.seated ? *stop.seated : 0;
  f.boarding_target = stop.target ? *stop.target : 0;
  for (const GameObject* n : notices) f.road_blocked = f.road_blocked || on(n);
  // Inferred: the controls are hidden and none of the other known reasons applies. The facts it
  // reads must therefore be set first.
  f.sequence = controller && controller->ControlerButtons && !on(controller->ControlerButtons) && !f.door_button &&
               !f.boarding && !f.at_finish && !f.toll_held;
  // Clamped, because a negative value would mean no distance at all.
  if (along >= 0.0f) f.finish_metres = std::max(0.0f, route->length - along);
  objective_into(f, line_);
  show(objective, line_);

  const double now = engine().time().unscaled_time;
  const bool boarding_at_stop = f.boarding && !f.at_finish;
  // Fires on the update where boarding ends, and so must run before was_boarding_ is overwritten.
  if (was_boarding_ && !boarding_at_stop && !f.at_finish) message_until_ = now + kMessageTime;
  was_boarding_ = boarding_at_stop;
  want(kBoarded, now < message_until_, now);
  // The road block's arrow stands once its view is over: the way is told at once, with its side.
  const bool detour_up = on(detour_arrow);
  if (detour_up && !detour_was_up_) detour_until_ = now + kDetourTime;
  detour_was_up_ = detour_up;
  want(kDetour, now < detour_until_, now);

  // Water anywhere on the bus's way within the distance it needs to stop.
  const float kmh = drive ? std::abs(drive->speed_kmh()) : 0.0f;
  bool wet = false;
  if (bus && on(bus) && controller) {
    glm::vec3 heading = bus->forward();
    heading.y = 0.0f;
    // A heading that is almost vertical has no direction on the ground, and normalising a zero
    // vector would give NaN.
    if (glm::length(heading) > 1e-3f) {
      heading = glm::normalize(heading);
      const float ahead = water_look_ahead(kmh);
      for (const BoxCollider* w : water_)
        if (on(&w->object()) && heads_into(*w, bus->position(), heading, ahead)) wet = true;
    }
  }
  want(kWater, wet, now);

  // The next toll, fuel stop or bend within the distance the road's speed needs.
  const RouteMark* next = nullptr;
  if (along >= 0.0f && !f.sequence && !f.toll_held && !f.at_finish) {
    const float road_kmh = drive && drive->max_speed > 0.0f ? drive->max_speed : 45.0f;
    // Relies on marks sorted by distance, as only the first one at least 5 metres ahead is
    // considered. With the bus at 100 and marks at 90, 103 and 140, that is the one at 140.
    for (const RouteMark& m : route->marks) {
      const float left = m.at - along;
      if (left < 5.0f) continue;
      if (left <= announce_distance(road_kmh)) next = &m;
      break;
    }
  }
  // Compared before ahead_ and its icon are overwritten. The icon decides, since the text changes
  // with the distance.
  const bool ahead_changed = next && (ahead_.empty() || ahead_icon_ != announcement_icon(*next));
  if (next) {
    announcement_into(*next, next->at - along, ahead_);
    ahead_icon_ = announcement_icon(*next);
  } else {
    ahead_.clear();
  }
  if (ahead_changed) since_[kAhead] = -1.0;  // a new mark is news again
  want(kAhead, next != nullptr, now);

  // The slot: the scene's own notices first while they show, then the newest of ours.
  bool slot_taken = f.road_blocked;
  for (const GameObject* n : works) slot_taken = slot_taken || on(n);
  int pick = -1;
  // The latest start wins, and on a tie the later candidate in index order.
  for (int c = 0; c < kCandidates; ++c)
    if (since_[c] >= 0.0 && (pick < 0 || since_[c] >= since_[pick])) pick = c;
  // since_ is left alone, so a notice still wanted comes back when the slot is free.
  if (slot_taken) pick = -1;
  notice_line_.clear();
  if (pick == kAhead) notice_line_ = ahead_;
  if (pick == kWater) notice_line_ = "Water ahead!";
  if (pick == kBoarded) notice_line_ = "Boarding done";
  if (pick == kDetour) notice_line_ = "Detour: turn right ahead";
  show(notice, notice_line_);
  if (notice_icon) {
    // Person serves both for the boarding message and for no pick, when the empty line has already
    // hidden the card.
    notice_icon->kind = pick == kAhead    ? ahead_icon_
                        : pick == kWater  ? IconKind::Water
                        : pick == kDetour ? IconKind::ArrowRight
                                          : IconKind::Person;
    GameObject* card = notice ? notice->object().parent() : nullptr;
    const glm::vec4 colour = pick == kWater ? glm::vec4(0.7f, 0.12f, 0.1f, 0.92f)
                             : pick == kBoarded ? glm::vec4(0.12f, 0.45f, 0.2f, 0.92f)
                                                : glm::vec4(0.08f, 0.09f, 0.12f, 0.85f);
    if (UiRect* r = card ? card->get<UiRect>() : nullptr) r->color = colour;
  }
}

}  // namespace cb::scenes
