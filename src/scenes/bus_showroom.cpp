/*
 * Builds a display stage out of plain meshes: a fixed camera, a turntable disc and one model per
 * bus, sized from bus_spec. The models all stand on the same spot, so just the first starts
 * active, and the caller switches between them through the returned list.
 */
#include "scenes/bus_showroom.h"

#include "platform/object.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "scenes/bus_specs.h"
#include "scenes/palette.h"

#include <string>

namespace cb::scenes {

namespace {
constexpr glm::vec4 kGlass{0.55f, 0.75f, 0.85f, 1.0f};
constexpr glm::vec4 kTyre{0.08f, 0.08f, 0.08f, 1.0f};
constexpr glm::vec4 kFloor{0.30f, 0.32f, 0.36f, 1.0f};
}  // namespace

std::vector<GameObject*> build_bus_showroom(Scene& scene) {
  Palette palette;
  GameObject& camera = scene.create("MenuCamera");
  camera.set_position({13.0f, 3.5f, 0.0f});
  camera.set_euler({12.0f, -90.0f, 0.0f});  // from the door side, looking slightly down
  camera.add<Camera>().far_clip = 100.0f;

  GameObject& stage = scene.create("BusShowroom");
  // The disc is 0.2 thick and centred at -0.1, so its top lies at y 0, the road level from which
  // the bus heights are measured.
  mesh_child(stage, "Turntable", Shape::Cylinder, {14.0f, 0.2f, 14.0f}, {0.0f, -0.1f, 0.0f},
             palette.get("showroom_floor", kFloor));

  std::vector<GameObject*> models;
  for (int i = 0; i < kBusCount; ++i) {
    const BusSpec& dims = bus_spec(i);
    GameObject& model = stage.add_child("BusModel" + std::to_string(i), i == 0);
    const float clearance = 0.35f;
    // The clearance lifts the underside but leaves the roof at full height: the city bus, 3.1
    // high, gets a box 2.75 tall centred at 1.725.
    mesh_child(model, "Body", Shape::Box, {dims.width, dims.height - clearance, dims.length},
               {0.0f, clearance + (dims.height - clearance) / 2.0f, 0.0f},
               palette.get("bus_body_" + std::to_string(i), dims.colour));
    // Slightly wider than the body, so the glass stands 0.01 proud of each side instead of sharing
    // its plane.
    mesh_child(model, "Windows", Shape::Box, {dims.width + 0.02f, 0.9f, dims.length - 1.0f},
               {0.0f, dims.height - 1.0f, 0.0f}, palette.get("bus_glass", kGlass));
    for (const float side : {-1.0f, 1.0f})
      for (const float end : {-1.0f, 1.0f})
        mesh_child(model, "Wheel", Shape::Cylinder, {1.0f, 0.3f, 1.0f},
                   {side * dims.width / 2.0f, 0.5f, end * (dims.length / 2.0f - 1.8f)},
                   palette.get("bus_tyre", kTyre));
    models.push_back(&model);
  }
  return models;
}

}  // namespace cb::scenes
