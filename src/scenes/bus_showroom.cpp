#include "scenes/bus_showroom.h"

#include "garage/gameplay_bus_design.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "scenes/bus_dressing.h"
#include "scenes/bus_looks.h"
#include "scenes/bus_model.h"
#include "scenes/bus_seats.h"
#include "scenes/bus_specs.h"
#include "scenes/palette.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>

namespace cb::scenes {

namespace {

constexpr glm::vec4 kFloor{0.30f, 0.32f, 0.36f, 1.0f};
constexpr float kStartDegrees = 35.0f;
constexpr float kPitch = 14.0f;  // a three-quarter view of the front and the door side

// Bus `index` as the level builds it, less what only driving needs.
GameObject& add_model(GameObject& stage, int index, Palette& palette) {
  const BusSpec& dims = bus_spec(index);
  const BusKind kind = bus_kind(index);
  const BusShell shell = bus_shell(kind, dims);
  const BusMaterialSet& looks = bus_look(index);
  palette.put(paint_name(dims), looks.body);
  palette.put(role_colour(Role::Seat).name, looks.seat);
  GameObject& model = stage.add_child("BusModel" + std::to_string(index), index == 0);
  add_bus_shell(model.add_child("Body"), dims, kind, palette);
  add_wheels(model, dims, kind, nullptr, palette);
  add_front_door(model, dims, palette, "Door", false);
  add_seat_furniture(model, dims, looks.seat, palette);
  model.add<ShowroomDress>().design = &add_saved_dress(model, dims, shell);
  return model;
}

}  // namespace

BusShowroom build_bus_showroom(Scene& scene) {
  Palette palette;
  GameObject& camera = scene.create("MenuCamera");
  camera.set_position(ShowroomCamera::eye_for(0));
  camera.set_euler({kPitch, -90.0f, 0.0f});  // from the door side, looking slightly down
  camera.add<Camera>().far_clip = 100.0f;
  auto& framing = camera.add<ShowroomCamera>();

  BusShowroom out;
  GameObject& stage = scene.create("BusShowroom");
  out.stage = &stage;
  auto& turn = stage.add<Turntable>();
  turn.degrees = kStartDegrees;
  stage.set_local_rotation(glm::angleAxis(glm::radians(turn.degrees), glm::vec3(0.0f, 1.0f, 0.0f)));
  mesh_child(stage, "Turntable", Shape::Cylinder, {14.0f, 0.2f, 14.0f}, {0.0f, -0.1f, 0.0f},
             palette.get("showroom_floor", kFloor));
  for (int i = 0; i < kBusCount; ++i) out.models.push_back(&add_model(stage, i, palette));
  framing.models = out.models;
  return out;
}

glm::vec3 ShowroomCamera::eye_for(int bus) {
  // The turning bus sweeps a circle as long as it is: the camera stands back in proportion, so
  // every bus fills the same middle of the screen.
  const BusSpec& dims = bus_spec(bus);
  return {1.25f * dims.length + 1.0f, 1.6f + 0.55f * dims.height, 0.0f};
}

int ShowroomCamera::shown() const {
  for (std::size_t i = 0; i < models.size(); ++i)
    if (models[i] && models[i]->active_self()) return static_cast<int>(i);
  return 0;
}

void ShowroomCamera::on_start() { object().set_position(eye_for(shown())); }

void ShowroomCamera::on_update() {
  const float dt = static_cast<float>(engine().time().unscaled_delta);
  const float k = 1.0f - std::exp(-glide_per_second * dt);
  object().set_position(glm::mix(object().position(), eye_for(shown()), k));
}

void Turntable::on_update() {
  degrees = std::fmod(degrees + degrees_per_second * static_cast<float>(engine().time().delta), 360.0f);
  object().set_local_rotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)));
}

void ShowroomDress::on_enabled() {
  // The first showing is dressed by the design's own start.
  if (design && design->started()) design->on_start();
}

}  // namespace cb::scenes
