/*
 * Assembles people from a common root, a drawn figure and, for those who walk, a path follower.
 * The three kinds differ in what starts them: a waiting passenger is visible with its follower
 * disabled, a leaving one is wholly inactive but has its path ready, and a pedestrian is active
 * from the start.
 */
#include "scenes/passenger_prefab.h"

#include "passengers/character_move.h"
#include "passengers/character_move_m2.h"
#include "passengers/dropstop.h"
#include "platform/animator.h"
#include "platform/object.h"
#include "platform/path_follower.h"
#include "platform/physics.h"
#include "scenes/figure_prefab.h"
#include "scenes/route_geometry.h"

namespace cb::scenes {

namespace {

constexpr float kWalkSpeed = 1.4f;  // m/s, an unhurried passenger

// A person's root: the collider (a trigger, so people never shove the bus) on a kinematic body
// that only its path follower moves.
GameObject& person(GameObject& parent, const std::string& name, const glm::vec3& position, bool trigger) {
  GameObject& o = parent.add_child(name);
  o.set_position(position);
  auto& body = o.add<RigidBody>();
  body.kinematic = true;
  body.use_gravity = false;
  body.freeze_rotation = true;
  auto& collider = o.add<BoxCollider>();
  collider.trigger = trigger;
  collider.size = kPersonSize;
  // The box is raised by half its height, 0.85, so that it reaches from the feet at 0 to 1.7.
  collider.center = {0.0f, kPersonSize.y / 2.0f, 0.0f};
  return o;
}

}  // namespace

GameObject& add_waiting_passenger(GameObject& parent, const std::string& name, const glm::vec3& position,
                                  float heading, std::vector<std::vector<glm::vec3>> paths,
                                  std::vector<BusRelativePath::Leg> legs, Palette& palette,
                                  LayoutMode mode) {
  GameObject& o = person(parent, name, position, true);
  o.set_rotation(heading_rotation(heading));
  GameObject& figure = add_figure(o, "Figure", palette, clothes_for(name));
  auto& follower = o.add<PathFollower>();
  follower.speed = kWalkSpeed;
  follower.set_enabled(false);  // the passenger waits until the conductor releases it
  // The two mode classes are different types, so one branch is cast to their shared base to give
  // the conditional a common type; the wiring below then serves both.
  WaitingPassenger& walker = mode == LayoutMode::One ? static_cast<WaitingPassenger&>(o.add<CharacterMove>())
                                                     : o.add<CharacterMoveM2>();
  walker.Character = &figure;
  // The animator is looked up on the figure, not on the root, so the figure has to be built first.
  walker.Char = figure.get<Animator>();
  walker.VM = &follower;
  walker.BuswaypointsHolder = std::move(paths);
  // The same walks are stored twice on this object: world paths in the walker, and legs in the
  // bus's frame here.
  o.add<BusRelativePath>().legs = std::move(legs);
  return o;
}

GameObject& add_leaving_passenger(GameObject& parent, const std::string& name, const glm::vec3& position,
                                  std::vector<glm::vec3> path, Palette& palette) {
  GameObject& o = person(parent, name, position, true);
  o.set_active(false);
  add_figure(o, "Figure", palette, clothes_for(name), FigurePose::Walking);
  auto& follower = o.add<PathFollower>();
  follower.speed = kWalkSpeed;
  // Unlike a waiting passenger's, this follower stays enabled and already has its route, so
  // activating the object is enough to start the walk.
  follower.set_path(std::move(path));
  o.add<dropstop>();
  return o;
}

GameObject& add_pedestrian(GameObject& parent, const std::string& name, const glm::vec3& a, const glm::vec3& b,
                           bool walking, Palette& palette) {
  // A solid collider: the bus meets pedestrians (and knocks them over) instead of passing them.
  GameObject& o = person(parent, name, a, false);
  // The tag tells walkers from standing people, who get no follower at all.
  o.set_tag(walking ? "population" : "population1");
  add_figure(o, "Figure", palette, clothes_for(name), walking ? FigurePose::Walking : FigurePose::Standing);
  if (walking) {
    auto& follower = o.add<PathFollower>();
    follower.speed = 1.2f;
    follower.loop = true;
    // The person already stands at `a`, so the route begins with `b`; looping over b, a gives the
    // walk to and fro.
    follower.set_path({b, a});
  } else {
    // For a standing person `b` is only a point to face.
    o.set_rotation(heading_rotation(heading_of(b - a)));
  }
  return o;
}

}  // namespace cb::scenes
