/*
 * Builds a bus's conductor as one standing figure plus an inactive group, whose StopConductor
 * component is given its two walkers, a waiting figure and a home marker. Their places come from
 * conductor_home and conductor_walk, in the bus's frame. Each walker pairs a disabled PathFollower
 * with a BusRelativePath, which keeps the path up to date in world points until the follower is
 * enabled.
 */
#include "scenes/conductor_prefab.h"

#include "passengers/conductor.h"
#include "passengers/conductor_m2.h"
#include "platform/object.h"
#include "platform/path_follower.h"
#include "scenes/bus_relative_path.h"
#include "scenes/figure_prefab.h"
#include "scenes/palette.h"
#include "scenes/route_geometry.h"

namespace cb::scenes {

namespace {

constexpr glm::vec4 kUniform{0.10f, 0.20f, 0.45f, 1.0f};

// A conductor who walks out of the door; his walk is kept on the bus until he sets off.
GameObject& walker(GameObject& group, GameObject& bus, const char* name, const BusSpec& dims, Palette& palette,
                   bool active) {
  GameObject& o = group.add_child(name, active);
  o.set_local_position(conductor_home(dims));
  add_figure(o, "Figure", palette, kUniform);
  auto& follower = o.add<PathFollower>();
  follower.speed = 1.2f;
  // Must start disabled: BusRelativePath leaves the path alone once the follower is enabled, so it
  // would never be set.
  follower.set_enabled(false);
  // With a single leg the walk stays with this bus, whichever bus is selected.
  o.add<BusRelativePath>().legs = {BusRelativePath::Leg{&bus, conductor_walk(dims)}};
  return o;
}

}  // namespace

ConductorParts add_conductor(GameObject& bus, const BusSpec& dims, Palette& palette, LayoutMode mode) {
  ConductorParts parts;
  GameObject& standing = add_figure(bus, "Standing Conductor", palette, kUniform);
  standing.set_local_position(conductor_home(dims));
  parts.standing = &standing;

  GameObject& group = bus.add_child("Conductor", false);
  // The cast gives both branches the common type StopConductor, so the wiring below serves either
  // mode.
  StopConductor& conductor =
      mode == LayoutMode::One ? static_cast<StopConductor&>(group.add<Conductor>()) : group.add<ConductorM2>();
  conductor.BusConductor = &walker(group, bus, "BusConductor", dims, palette, true);
  conductor.BusConductordrop = &walker(group, bus, "BusConductordrop", dims, palette, false);
  GameObject& dummy = add_figure(group, "Conductordummy", palette, kUniform, FigurePose::Standing, false);
  // Stands on the last point of the walk, where a walker ends up: x 2.85, z 3.1 on the city bus.
  dummy.set_local_position(conductor_walk(dims).back());
  dummy.set_local_rotation(heading_rotation(270.0f));  // facing the door
  conductor.Conductordummy = &dummy;
  GameObject& home = group.add_child("ConductorPos");
  home.set_local_position(conductor_home(dims));
  conductor.ConductorPos = &home;
  parts.group = &group;
  return parts;
}

}  // namespace cb::scenes
