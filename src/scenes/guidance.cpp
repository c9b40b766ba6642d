#include "scenes/guidance.h"

#include "menu/main_menu.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/scene_refs.h"
#include "platform/ui.h"
#include "scenes/number_text.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <cmath>

namespace cb::scenes {

namespace {

bool on(const GameObject* o) { return o && o->active_in_hierarchy(); }

// The objective line, in the order the cases take precedence; null for the boarding count.
const char* fixed_objective(const Guidance::Facts& f) {
  // A camera sequence shows the way itself; the line only names a road block.
  if (f.road_blocked) return "Road blocked ahead";
  if (f.sequence) return "";
  if (!f.engine_on && !f.at_finish) return "Start the engine";
  if (f.toll_held) return "Pay the toll";
  if (f.door_button) return "Open the doors";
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

void Guidance::objective_into(const Facts& f, std::string& out) {
  if (const char* line = fixed_objective(f)) {
    out = line;
    return;
  }
  out = "Passengers boarding ";
  append_number(out, f.seated);
  out += '/';
  append_number(out, f.boarding_target);
}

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

void Guidance::on_start() {
  water_.clear();
  object().scene().for_each([&](GameObject& o) {
    if (o.tag() == "water")
      if (auto* c = o.get<BoxCollider>()) water_.push_back(c);
  });
}

void Guidance::show(Text* text, const std::string& line) {
  if (!text) return;
  text->text = line;
  if (GameObject* card = text->object().parent()) card->set_active(!line.empty());
}

void Guidance::on_update() {
  const StopController* controller = stop.running ? stop.running() : nullptr;
  Facts f;
  f.engine_on = engine_on && *engine_on;
  f.toll_held = on(toll_panel);
  f.door_button = controller && on(controller->DoorOpenBtn);
  f.boarding = controller && on(controller->pickcam) && !f.door_button;
  if (stop.complete && *stop.complete) finished_ = true;
  f.at_finish = finished_;
  f.bay_ahead = level && on(scene_refs::entry(park, *level - 1));
  f.seated = stop.seated ? *stop.seated : 0;
  f.boarding_target = stop.target ? *stop.target : 0;
  for (const GameObject* n : notices) f.road_blocked = f.road_blocked || on(n);
  f.sequence = controller && controller->ControlerButtons && !on(controller->ControlerButtons) && !f.door_button &&
               !f.boarding && !f.at_finish && !f.toll_held;
  objective_into(f, line_);
  show(objective, line_);

  const double now = engine().time().unscaled_time;
  const bool boarding_at_stop = f.boarding && !f.at_finish;
  if (was_boarding_ && !boarding_at_stop && !f.at_finish) message_until_ = now + kMessageTime;
  was_boarding_ = boarding_at_stop;
  show(message, now < message_until_ ? "Boarding done" : "");

  bool wet = false;
  GameObject* bus = scene_refs::entry(buses, MainMenu::carNumber);
  if (bus && on(bus) && controller) {
    glm::vec3 heading = bus->forward();
    heading.y = 0.0f;
    if (glm::length(heading) > 1e-3f) {
      heading = glm::normalize(heading);
      for (const BoxCollider* w : water_)
        if (on(&w->object()) && heads_into(*w, bus->position(), heading, kWaterLookAhead)) wet = true;
    }
  }
  show(warning, wet ? "Water ahead!" : "");
}

}  // namespace cb::scenes
