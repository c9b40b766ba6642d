/*
 * Checks which props block a line of sight and how far along it the first one stands. The fixture
 * builds a small street round a bus and indexes it once with refresh, naming the bus as the target
 * whose own parts are left out. clear_share then gives the clear part of a line from 0 to 1, where
 * 1 means nothing is hit, and blocked tells whether a point or a small sphere touches a prop. The
 * last test changes the scene between casts to see what is followed without another refresh.
 */
#include "support/engine_fixture.h"

#include "platform/physics.h"
#include "platform/render.h"
#include "platform/sight_lines.h"

#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>

using cb::GameObject;
using cb::MeshRenderer;
using cb::Shape;
using cb::SightLines;

namespace {

// Sizes are full extents centred on the position: a wall at z -12 that is 0.5 deep has its near
// face at -11.75.
MeshRenderer& prop(cb::Scene& s, const char* name, Shape shape, const glm::vec3& at, const glm::vec3& size,
                   float alpha = 1.0f) {
  GameObject& o = s.create(name);
  o.set_position(at);
  auto& mesh = o.add<MeshRenderer>();
  mesh.shape = shape;
  mesh.size = size;
  // Each prop gets a material of its own, so fading one in a test leaves the others opaque.
  mesh.shared_material = std::make_shared<cb::Material>();
  mesh.shared_material->color.a = alpha;
  return mesh;
}

// A street seen from a bus at the origin: a wall behind it, a roof over it, a tree crown to its
// left, a sign board turned across a side street, and things that must never count.
class SightLinesTest : public cb::test::EngineTest {
 protected:
  void SetUp() override {
    load([this](cb::Scene& s) {
      bus = &s.create("Bus");
      // Made a child of the bus, since that is how the index can tell it belongs to the target.
      prop(s, "Bus Body", Shape::Box, {0, 1.5f, 0}, {2.5f, 3, 12}).object().set_parent(bus);
      prop(s, "Wall", Shape::Box, {0, 2, -12}, {20, 4, 0.5f});
      prop(s, "Roof", Shape::Box, {0, 6, 0}, {10, 0.4f, 10});
      prop(s, "Crown", Shape::Sphere, {-8, 4, 0}, {4, 4, 4});
      prop(s, "Sign", Shape::Box, {10, 3, 10}, {4, 2, 0.1f})
          .object()
          .set_rotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
      prop(s, "Pole", Shape::Cylinder, {0, 2.5f, 12}, {0.2f, 5, 0.2f});
      prop(s, "Glass", Shape::Box, {12, 2, 0}, {0.5f, 4, 10}, 0.4f);
      prop(s, "Ground", Shape::Plane, {0, 0, 0}, {500, 1, 500});
      GameObject& car = prop(s, "Car", Shape::Box, {0, 1, 20}, {2, 2, 4}).object();
      car.add<cb::RigidBody>();
      prop(s, "Shed", Shape::Box, {-12, 2, -12}, {4, 4, 4}).object().set_active(false);
    });
    // Comes after the load, as the index is built from the props the scene holds at this moment.
    sight.refresh(*engine.active_scene(), bus);
  }

  GameObject* bus = nullptr;
  SightLines sight;
};

TEST_F(SightLinesTest, CastsStopAtTheFirstOpaqueProp) {
  const glm::vec3 pivot{0, 1.5f, 0};
  struct Case {
    const char* what;
    glm::vec3 to;
    float radius;
    // For example, the wall's face is 11.75 along a 22 long line, giving 0.534; a sphere of radius
    // 0.5 stops at 11.25, giving 0.511. The roof's underside is at 5.8, which is 4.3 above the
    // pivot.
    float share;  // expected within 0.02; below 0: only that something is hit
  };
  // The line through the crown's middle is about 16.76 long and enters the ball at about 0.381 of
  // it; the 0.375 given here measures along x alone and is within the tolerance.
  const Case cases[] = {
      {"the wall behind: stops at its face", {0, 1.5f, -22}, 0.0f, 11.75f / 22.0f},
      {"a sphere stops its radius earlier", {0, 1.5f, -22}, 0.5f, 11.25f / 22.0f},
      {"the roof overhead", {0, 11.5f, 0}, 0.0f, 4.3f / 10.0f},
      {"the tree crown", {-16, 4, 0}, 0.0f, -1.0f},
      {"through the crown's middle", {-16, 6.5f, 0}, 0.0f, (8.0f - 2.0f) / 16.0f},
      {"the turned sign board", {20, 4.5f, 20}, 0.0f, -1.0f},
      {"the thin pole hides nothing", {0, 2.5f, 24}, 0.0f, 1.0f},
      {"see-through glass hides nothing", {24, 1.5f, 0}, 0.0f, 1.0f},
      {"a moving car hides nothing", {0, 1.0f, 30}, 0.0f, 1.0f},
      {"an inactive shed hides nothing", {-12, 2, -12}, 0.0f, 1.0f},
      {"the target's own body hides nothing", {0, 1.5f, 5}, 0.0f, 1.0f},
      {"a clear line", {10, 1.5f, -5}, 0.0f, 1.0f},
  };
  for (const Case& c : cases) {
    const float share = sight.clear_share(pivot, c.to, c.radius);
    if (c.share >= 0.0f)
      EXPECT_NEAR(share, c.share, 0.02f) << c.what;
    else
      EXPECT_LT(share, 0.95f) << c.what;
  }
  // The crown is a ball: a line through its box's corner but past the ball is clear.
  EXPECT_FLOAT_EQ(sight.clear_share({-6.2f, 1.5f, -1.8f}, {-6.2f, 6.5f, -1.8f}, 0.0f), 1.0f);
}

TEST_F(SightLinesTest, PointsInsidePropsAreBlockedAndCastsFromInsidePassThrough) {
  struct Case {
    const char* what;
    glm::vec3 point;
    float radius;
    bool blocked;
  };
  // The lens at z -11.5 is 0.25 from the wall's face, less than its radius of 0.45; at -11 the gap
  // is 0.75. Under the roof the gap is 0.8.
  const Case cases[] = {
      {"inside the wall", {0, 2, -12}, 0.0f, true},
      {"a lens touching the wall", {0, 2, -11.5f}, 0.45f, true},
      {"clear of the wall", {0, 2, -11}, 0.45f, false},
      {"inside the roof", {3, 6, 3}, 0.0f, true},
      {"under the roof", {3, 5, 3}, 0.45f, false},
      {"inside the crown", {-8, 4, 0}, 0.0f, true},
      {"inside the glass", {12, 2, 0}, 0.0f, false},
  };
  for (const Case& c : cases) EXPECT_EQ(sight.blocked(c.point, c.radius), c.blocked) << c.what;
  // From inside the wall the wall itself does not count.
  EXPECT_FLOAT_EQ(sight.clear_share({0, 2, -12}, {0, 2, -30}, 0.0f), 1.0f);
}

TEST_F(SightLinesTest, FollowsPropsThatMoveOrChangeAndObjectsMadeLater) {
  // The line runs 22 units straight along z, so each expected share is the distance to a near face
  // divided by 22.
  const glm::vec3 pivot{0, 1.5f, 0}, behind{0, 1.5f, -22};
  find("Wall").set_active(false);
  EXPECT_FLOAT_EQ(sight.clear_share(pivot, behind, 0.0f), 1.0f) << "an inactive wall";
  find("Wall").set_active(true);
  // No refresh comes between these changes and the casts: activity, alpha and position must be
  // taken as they are at the time of the cast.
  find("Wall").get<MeshRenderer>()->shared_material->color.a = 0.5f;
  EXPECT_FLOAT_EQ(sight.clear_share(pivot, behind, 0.0f), 1.0f) << "a wall faded out";
  find("Wall").get<MeshRenderer>()->shared_material->color.a = 1.0f;
  find("Wall").set_position({0, 2, -6});
  EXPECT_NEAR(sight.clear_share(pivot, behind, 0.0f), 5.75f / 22.0f, 0.02f) << "a wall moved nearer";

  prop(*engine.active_scene(), "New Wall", Shape::Box, {0, 2, -3}, {20, 4, 0.5f});
  // Brings in the new wall. Its face is 2.75 from the pivot, nearer than the moved wall's 5.75, so
  // it is the one that must be hit.
  sight.refresh(*engine.active_scene(), bus);
  EXPECT_NEAR(sight.clear_share(pivot, behind, 0.0f), 2.75f / 22.0f, 0.02f) << "a wall made after the first look";
  const std::size_t props = sight.size();
  sight.refresh(*engine.active_scene(), bus);
  EXPECT_EQ(sight.size(), props) << "an unchanged scene is not indexed twice over";
}

}  // namespace
