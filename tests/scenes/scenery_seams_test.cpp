// The scenery a player drives through holds together: pavements meet at every bend, each finish
// has its station or depot with its name on it, direction signs name places in letters that face
// the driver, bridges stand over water, and the traffic's cars are cars of several kinds.
#include "scenes/car_model.h"
#include "scenes/depot_prefab.h"
#include "scenes/level_layout.h"
#include "scenes/mode_one_scene.h"
#include "scenes/mode_two_scene.h"
#include "scenes/place_names.h"
#include "scenes/river_crossing.h"
#include "scenes/road_plan.h"
#include "scenes/roadside_life.h"
#include "scenes/route_geometry.h"

#include "level/gameplay.h"
#include "level/mode_two.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "scenes/mode_scene_fixture.h"
#include "support/named_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace cb::scenes {
namespace {

// A mesh's footprint on the ground: a rectangle turned with its object, and its height range.
struct Footprint {
  // World ground coordinates, with z kept in the vector's y. ux and uz are the unit directions of
  // the mesh's own x and z axes on the ground.
  glm::vec2 centre, ux, uz;
  // Half the extent along ux and uz, with the object's scale already applied.
  float hx, hz;
  // World heights; the two are equal for a plane.
  float bottom, top;
  // Projects the offset from the centre on both axes, so a turned rectangle is tested exactly and
  // not by its bounding box. Edges count as inside, and the margin widens every side: with hx = 2
  // and a margin of 0.01, a point 2.005 along ux is still in.
  bool contains(glm::vec2 p, float margin = 0.0f) const {
    const glm::vec2 d = p - centre;
    return std::abs(glm::dot(d, ux)) <= hx + margin && std::abs(glm::dot(d, uz)) <= hz + margin;
  }
};

// Takes the axes from the columns of the world matrix. The length of a flattened column is the
// scale along that axis, so a size.x of 4 under a scale of 2 gives hx = 4. The object must stand
// level: an x or z axis pointing straight up would leave a zero length to divide by.
Footprint footprint(const GameObject& o, const MeshRenderer& m) {
  const glm::mat4& w = o.world_matrix();
  const glm::vec3 c = glm::vec3(w * glm::vec4(m.offset, 1.0f));
  const glm::vec3 x = glm::vec3(w[0]), z = glm::vec3(w[2]);
  const float sx = glm::length(glm::vec2(x.x, x.z)), sz = glm::length(glm::vec2(z.x, z.z));
  const float half_y = m.size.y / 2.0f * glm::length(glm::vec3(w[1]));
  return {{c.x, c.z}, glm::vec2(x.x, x.z) / sx, glm::vec2(z.x, z.z) / sz, m.size.x * sx / 2.0f, m.size.z * sz / 2.0f,
          m.shape == Shape::Plane ? c.y : c.y - half_y, m.shape == Shape::Plane ? c.y : c.y + half_y};
}

// A mesh may have no material, so the pointer is tested before the name is read.
std::string material_of(const MeshRenderer& m) { return m.shared_material ? m.shared_material->name : std::string(); }

// Visits the root first and then its descendants, so a mesh on the root itself, such as one on the
// depot, is found too.
void under(GameObject& root, const std::function<void(GameObject&)>& fn) {
  fn(root);
  for (const auto& c : root.children()) under(*c, fn);
}

// The footprints of the meshes under `root` whose material is `material`.
std::vector<Footprint> footprints(GameObject& root, const std::string& material) {
  std::vector<Footprint> out;
  under(root, [&](GameObject& o) {
    // Goes through the component list because one object can carry several meshes, and a single
    // lookup by type would yield just one of them.
    for (const auto& c : o.components())
      if (const auto* m = dynamic_cast<const MeshRenderer*>(c.get()); m && material_of(*m) == material)
        out.push_back(footprint(o, *m));
  });
  return out;
}

// One footprint has to hold the point by itself. An empty list covers nothing, so a missing
// material shows up as a gap and not as a pass.
bool covered(const std::vector<Footprint>& pieces, glm::vec2 p, float margin = 0.0f) {
  return std::any_of(pieces.begin(), pieces.end(), [&](const Footprint& f) { return f.contains(p, margin); });
}

// The result's y is world z; code that turns it back into three dimensions has to put it there.
glm::vec2 flat(const glm::vec3& v) { return {v.x, v.z}; }

class SceneryTest : public ModeSceneTest {
 protected:
  // The base set-up comes first because it provides roots and layouts. The tests index both lists
  // with one counter, and a fatal failure here keeps the test body from running.
  void SetUp() override {
    ModeSceneTest::SetUp();
    ASSERT_EQ(roots.size(), layouts->levels.size());
  }

  // Every sign text under `root`.
  static std::vector<std::pair<GameObject*, std::string>> texts(GameObject& root) {
    std::vector<std::pair<GameObject*, std::string>> out;
    under(root, [&](GameObject& o) {
      if (const Text* t = o.get<Text>()) out.emplace_back(&o, t->text);
    });
    return out;
  }
};

// Where a point lies across the road: its distance from the route and the side it is on.
struct Across {
  // along is measured from the first point of the polyline that was passed in; off is a distance
  // without sign, so the side is told by right alone.
  float along, off;
  bool right;
};
// Finds the point's place on the route, then takes the side from the sign of the offset against
// the road's right-hand direction. A point exactly on the route counts as left.
Across across(const Polyline& route, glm::vec2 p) {
  const RouteFix fix = locate_on_route(route, {p.x, 0.0f, p.y});
  const glm::vec3 d = glm::vec3(p.x, 0.0f, p.y) - fix.spot.position;
  return {fix.distance, fix.off_route, glm::dot(d, right_of(fix.spot.direction)) > 0.0f};
}

// Samples the ground round each bend and asks of every sample where it lies across the road. That
// place says whether it must be covered by road or pavement, and whether a pavement there would be
// on the carriageway.
TEST_P(SceneryTest, PavementsMeetAtEveryBendWithoutAGapAndKeepOffTheRoad) {
  const ModeCase c = GetParam();
  int bends = 0;
  for (std::size_t i = 0; i < roots.size(); ++i) {
    const LevelLayout& level = layouts->levels[i];
    SCOPED_TRACE("level " + std::to_string(level.number));
    GameObject* road = roots[i]->find("Road");
    ASSERT_NE(road, nullptr);
    // A running sum: starts[k] is how far along the route point k lies. Legs of 100 m and 50 m
    // give 0, 100, 150.
    std::vector<float> starts{0.0f};  // of each segment along the route
    for (std::size_t k = 1; k < level.route.size(); ++k)
      starts.push_back(starts.back() + glm::distance(level.route[k], level.route[k - 1]));
    // Where a side street or a yard crosses the pavement it is open on purpose.
    std::vector<std::pair<RouteRange, bool>> mouths;
    // Both ends of a traffic range open a side street centred on them. The flag is the side of the
    // road: false for the left, true for the right.
    for (const TrafficLayout& t : level.traffic)
      for (float s : {t.range.from, t.range.to})
        mouths.push_back({{s - kBackStreetWidth / 2.0f, s + kBackStreetWidth / 2.0f}, false});
    // Yards open on the right, 3 m each way from their spot.
    for (float s : yard_spots(level, c.mode)) mouths.push_back({{s - 3.0f, s + 3.0f}, true});
    // The side must match, or a yard on the right would excuse a gap in the left pavement. The 0.1
    // m at each end allows for samples that fall just beside the opening.
    auto in_mouth = [&](const Across& a) {
      return std::any_of(mouths.begin(), mouths.end(), [&](const auto& m) {
        return m.second == a.right && a.along > m.first.from - 0.1f && a.along < m.first.to + 0.1f;
      });
    };
    // The first and last points are left out, as a bend needs a segment on each side.
    for (std::size_t k = 1; k + 1 < level.route.size(); ++k) {
      if (heading_gap(heading_of(level.route[k] - level.route[k - 1]), heading_of(level.route[k + 1] - level.route[k])) < 0.5f)
        continue;
      ++bends;
      // Round the bend's point, every half degree and every 15 cm out to beyond the pavements: the
      // road and its pavements cover it all, and no pavement lies on the road.
      const glm::vec2 corner = flat(level.route[k]);
      // Takes up to three route points on either side of the bend: for k = 5 that is points 2 to
      // 8. Locating samples on this stretch alone keeps a distant part of the route that passes
      // close by from claiming them.
      const std::size_t first = k < 3 ? 0 : k - 3, last = std::min(level.route.size(), k + 4);
      const Polyline near(level.route.begin() + static_cast<long>(first), level.route.begin() + static_cast<long>(last));
      std::vector<Footprint> pavement, asphalt;  // of the segments about the bend
      // Segment n runs from point n to point n + 1, so the last one taken still has both ends in
      // the stretch.
      for (std::size_t seg = first; seg + 1 < last; ++seg) {
        GameObject* piece = road->find("Segment " + std::to_string(seg));
        ASSERT_NE(piece, nullptr);
        for (const Footprint& f : footprints(*piece, "pavement")) pavement.push_back(f);
        for (const Footprint& f : footprints(*piece, "asphalt")) asphalt.push_back(f);
      }
      // Samples are counted and judged once per bend; 720 angles by 57 radii would otherwise bring
      // up to about 41,000 separate messages.
      int gaps = 0, over_road = 0;
      for (int a = 0; a < 720; ++a) {
        const float angle = glm::radians(0.5f * static_cast<float>(a));
        const glm::vec2 ray{std::sin(angle), std::cos(angle)};
        for (float r = 1.0f; r < 9.5f; r += 0.15f) {
          const glm::vec2 p = corner + ray * r;
          Across at = across(near, p);
          // The stretch measures from its own first point, while mouths and level.length use the
          // whole route. If the stretch starts 200 m in, a sample 30 m along it is at 230 m.
          at.along += starts[first];
          // The last metre at each end of the route and the openings are not judged.
          if (at.along < 1.0f || at.along > level.length - 1.0f || in_mouth(at)) continue;
          // Left offsets are negative, but off has no sign, so the left kerb is negated before
          // they are compared.
          const float kerb = at.right ? kRightKerb : -kLeftKerb;
          const float back = kerb + kPavementWidth;
          // A gap is judged only more than 2 cm inside the pavement's back edge, and pieces get 1
          // cm of slack, so rounding along a shared edge does not count as bare ground.
          if (at.off < back - 0.02f && !covered(pavement, p, 0.01f) && !covered(asphalt, p, 0.01f)) ++gaps;
          // No slack for the pieces here: widening the pavement would push it over the kerb in the
          // figures alone.
          if (at.off < kerb - 0.02f && covered(pavement, p)) ++over_road;
        }
      }
      EXPECT_EQ(gaps, 0) << "bare ground by the road at the bend at " << corner.x << ", " << corner.y;
      EXPECT_EQ(over_road, 0) << "a pavement reaches over the kerb at the bend at " << corner.x << ", " << corner.y;
    }
  }
  // Without any bend the checks above would never run and the test would pass on nothing.
  EXPECT_GT(bends, 0);
}

TEST_P(SceneryTest, EveryFinishHasItsStationWithItsNameFacingTheRoadAndAForecourtToIt) {
  const ModeCase c = GetParam();
  for (std::size_t i = 0; i < roots.size(); ++i) {
    const LevelLayout& level = layouts->levels[i];
    SCOPED_TRACE("level " + std::to_string(level.number));
    GameObject* depot = roots[i]->find("Depot");
    ASSERT_NE(depot, nullptr);
    const BoxCollider* solid = depot->get<BoxCollider>();
    ASSERT_NE(solid, nullptr);
    EXPECT_FALSE(solid->trigger);
    EXPECT_EQ(depot->get<RigidBody>(), nullptr) << "the building stands still";
    // It stands across the road's end, far enough beyond the line that a stopping bus stays clear.
    const glm::vec3 forward = route_at(level.route, level.length).direction;
    // The middle of the box's face on its local -z side, taken into the world. Its distance past
    // the finish is then measured along the road's direction.
    const glm::vec3 front = depot->world_matrix() * glm::vec4(solid->center - glm::vec3(0.0f, 0.0f, solid->size.z / 2.0f), 1.0f);
    EXPECT_GE(glm::dot(front - level.finish, forward), kDepotFront - 0.5f);
    // The road runs on into the forecourt: asphalt all the way from the line to the building.
    const std::vector<Footprint> asphalt = footprints(*depot, "asphalt");
    // Steps of half a metre, starting on the line itself, so a break between road and forecourt is
    // found too.
    for (float ahead = 0.0f; ahead < kDepotFront; ahead += 0.5f)
      EXPECT_TRUE(covered(asphalt, flat(level.finish + forward * ahead))) << ahead << " m beyond the line";
    // Its name, in letters facing the bus that comes down the road.
    const std::vector<std::string> name = depot_sign_lines(c.mode, level.number);
    bool named = false;
    for (const auto& [o, text] : texts(*depot))
      if (text == name[0]) {
        named = true;
        // Opposite directions give -1; -0.99 allows about 8 degrees of turn.
        EXPECT_LT(glm::dot(o->forward(), forward), -0.99f) << "the name faces away from the road";
      }
    EXPECT_TRUE(named) << "no board reads " << name[0];
  }
}

TEST_P(SceneryTest, DirectionSignsNameTheLevelsPlacesAndFaceTheDriver) {
  const ModeCase c = GetParam();
  std::set<std::string> destinations;
  for (std::size_t i = 0; i < roots.size(); ++i) {
    const LevelLayout& level = layouts->levels[i];
    SCOPED_TRACE("level " + std::to_string(level.number));
    const std::string destination = level_places(c.mode, level.number).destination;
    // A set drops repeats, so its size at the end shows whether two levels share a destination.
    destinations.insert(destination);
    GameObject* sign = roots[i]->find("Direction Sign");
    ASSERT_NE(sign, nullptr);
    bool names_it = false;
    for (const auto& [o, text] : texts(*sign)) {
      // rfind from position 0 means "starts with": the place comes first on the line and the
      // distance may follow. One such line is enough for the sign.
      names_it = names_it || text.rfind(destination, 0) == 0;
      EXPECT_NE(text.find(" km"), std::string::npos) << text << ": how far";
      // Readable: facing the driver who comes down the road, not stretched.
      const glm::vec3 road = route_at(level.route, locate_on_route(level.route, o->position()).distance).direction;
      EXPECT_LT(glm::dot(o->forward(), road), -0.99f) << text;
      // The object's scale must be eight times as wide as it is high, for example 4 by 0.5.
      EXPECT_NEAR(o->local_scale().x, 8.0f * o->local_scale().y, 1e-4f) << text;
    }
    EXPECT_TRUE(names_it);
    // Before every highway, the blue sign; where it starts, the places it leads to.
    int highway_signs = 0, highway_starts = 0;
    under(*roots[i], [&](GameObject& o) {
      // A post or panel of the same name without any text does not count as a sign.
      if (o.name() == "Highway Sign" && !texts(o).empty()) ++highway_signs;
      // The start of a highway is known by the parent's tag. Lines are counted here, not signs, so
      // each start must show the destination exactly once.
      if (o.name() == "Sign" && o.parent() && o.parent()->tag() == "maxSpeed")
        for (const auto& [t, text] : texts(o)) highway_starts += text.rfind(destination, 0) == 0;
    });
    EXPECT_EQ(highway_signs, static_cast<int>(level.highways.size()));
    EXPECT_EQ(highway_starts, static_cast<int>(level.highways.size()));
  }
  EXPECT_EQ(destinations.size(), roots.size()) << "every level leads somewhere of its own";
}

TEST_P(SceneryTest, EveryBridgeHasADeckRailingsAndWaterBelowIt) {
  int bridges = 0;
  for (std::size_t i = 0; i < roots.size(); ++i) {
    const LevelLayout& level = layouts->levels[i];
    SCOPED_TRACE("level " + std::to_string(level.number));
    std::vector<GameObject*> found;
    under(*roots[i], [&](GameObject& o) {
      if (o.name() == "Bridge") found.push_back(&o);
    });
    // found[b] is read beside level.bridges[b] below, so the counts must match, and the scene must
    // hold its bridges in the layout's order.
    ASSERT_EQ(found.size(), level.bridges.size());
    GameObject* ground = roots[i]->find("Ground");
    ASSERT_NE(ground, nullptr);
    // The ground's material carries the level number, as in "ground 3".
    const std::vector<Footprint> grass = footprints(*ground, "ground " + std::to_string(level.number));
    // With no ground pieces at all, the check for grass under the bridge would pass without
    // testing anything.
    ASSERT_FALSE(grass.empty());
    for (std::size_t b = 0; b < found.size(); ++b) {
      ++bridges;
      GameObject& bridge = *found[b];
      const float length = level.bridges[b].to - level.bridges[b].from;
      const glm::vec3 along = bridge.forward(), side = bridge.right();
      const std::vector<Footprint> water = footprints(bridge, "water");
      const std::vector<Footprint> stone = footprints(bridge, "concrete");
      // Under the deck and beside it: open ground, water well below the road.
      for (float lateral : {0.0f, kRightKerb + kPavementWidth + 2.0f, kLeftKerb - kPavementWidth - 2.0f}) {
        // Offsets are taken from the bridge's own position, which is treated as the middle of the
        // deck; the two outer points lie 2 m past the pavements.
        const glm::vec2 p = flat(bridge.position() + side * lateral);
        EXPECT_FALSE(covered(grass, p)) << "grass under the bridge at " << lateral << " m";
        EXPECT_TRUE(std::any_of(water.begin(), water.end(), [&](const Footprint& f) { return f.contains(p) && f.top < -1.0f; }))
            << "no water below the bridge at " << lateral << " m";
      }
      // The deck carries the road and both pavements, just under them.
      const bool deck = std::any_of(stone.begin(), stone.end(), [&](const Footprint& f) {
        // The top must be within 5 cm below height zero and the slab reach down past half a metre.
        // The two points 0.1 m outside the pavements show that one piece spans the full width, and
        // hz that it spans the length.
        return f.top > -0.05f && f.top < 0.0f && f.bottom < -0.5f && f.hz >= length / 2.0f - 0.01f &&
               f.contains(flat(bridge.position() + side * (kRightKerb + kPavementWidth + 0.1f))) &&
               f.contains(flat(bridge.position() + side * (kLeftKerb - kPavementWidth - 0.1f)));
      });
      EXPECT_TRUE(deck);
      // A railing the whole length of each edge, beyond the pavements and above a person's waist.
      int left = 0, right = 0;
      under(bridge, [&](GameObject& o) {
        for (const auto& comp : o.components())
          if (const auto* m = dynamic_cast<const MeshRenderer*>(comp.get())) {
            const Footprint f = footprint(o, *m);
            // Signed distance from the bridge's centre line, positive to the right.
            const float x = glm::dot(glm::vec3(f.centre.x, 0.0f, f.centre.y) - bridge.position(), side);
            // The absolute value accepts a rail turned either way round, since both lie along the
            // bridge.
            const bool lengthwise = std::abs(glm::dot(glm::vec2(along.x, along.z), f.uz)) > 0.99f;
            const bool rail = f.top > 1.0f && f.hz >= length / 2.0f - 0.01f && lengthwise;
            // Between the outer edge of the pavement and the river's edge; a rail on the pavement
            // or beyond that edge is not counted.
            right += rail && x > kRightKerb + kPavementWidth && x < kRiverEdge;
            left += rail && x < kLeftKerb - kPavementWidth && x > -kRiverEdge;
          }
      });
      EXPECT_GE(left, 1) << "no railing on the left";
      EXPECT_GE(right, 1) << "no railing on the right";
      // Each railing is solid its whole length, so a bus cannot slip through it into the river.
      int solid_left = 0, solid_right = 0;
      under(bridge, [&](GameObject& o) {
        const BoxCollider* box = o.get<BoxCollider>();
        // Leaves out triggers, boxes shorter than the bridge and low ones. A box centred at 0.4
        // and 0.8 high tops out at 0.8 and is skipped; one at 0.6 and 1.2 high reaches 1.2 and
        // stays. Sizes are read in the object's own units.
        if (!box || box->trigger || box->size.z < length - 0.01f || box->center.y + box->size.y / 2.0f < 1.0f) return;
        // The zero in the fourth place drops the matrix's homogeneous 1, leaving the plain
        // distance along side.
        const float x = glm::dot(o.world_matrix() * glm::vec4(box->center, 1.0f), glm::vec4(side, 0.0f));
        const float from_centre = x - glm::dot(bridge.position(), side);
        solid_right += from_centre > kRightKerb + kPavementWidth && from_centre < kRiverEdge;
        solid_left += from_centre < kLeftKerb - kPavementWidth && from_centre > -kRiverEdge;
      });
      EXPECT_GE(solid_left, 1) << "the left railing is not solid";
      EXPECT_GE(solid_right, 1) << "the right railing is not solid";
    }
  }
  // Mode one may have no bridges; mode two needs at least one, or its run would have checked
  // nothing.
  if (GetParam().mode == LayoutMode::Two) {
    EXPECT_GT(bridges, 0);
  }
}

TEST_P(SceneryTest, TrafficCarsAreCarsOfAtLeastThreeBodiesAndColours) {
  std::vector<GameObject*> cars;
  engine.active_scene()->for_each([&](GameObject& o) {
    // The tag alone is not enough: an object must also have a rigid body to be taken as traffic.
    if (o.tag() == "Car" && o.get<RigidBody>()) cars.push_back(&o);
  });
  ASSERT_FALSE(cars.empty());
  // Length and the distance from tail to cabin, in tenths of a metre. A car 4.2 m long whose cabin
  // ends 0.3 m from the tail becomes (42, 3); rounding keeps tiny float differences from passing
  // as new body types.
  std::set<std::pair<int, int>> bodies;
  std::set<std::string> paints;
  for (GameObject* car : cars) {
    GameObject* body = car->child(0);
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->name(), "Body");
    int wheels = 0;
    // Starts beyond any real size, so the first matching part sets each value and later ones can
    // only widen the span.
    float nose = -1e9f, tail = 1e9f, cabin_front = -1e9f, cabin_back = 1e9f;
    std::string paint;
    for (const auto& comp : body->components()) {
      const auto* m = dynamic_cast<const MeshRenderer*>(comp.get());
      if (!m) continue;
      // A wheel: a disc turned across the car, standing on the ground at a corner.
      if (m->shape == Shape::Cylinder && m->size.y == m->size.z && m->size.x < m->size.y && material_of(*m) == "tyre") {
        ++wheels;
        // The centre sits one radius above the ground: a wheel 0.64 across must have its centre at
        // 0.32.
        EXPECT_NEAR(m->offset.y, m->size.y / 2.0f, 1e-3f);
        EXPECT_GT(std::abs(m->offset.z), 0.8f);
        EXPECT_GT(std::abs(m->offset.x), 0.6f);
      }
      // The material need only begin with "car paint", so each colour can have its own name. The
      // height limit leaves out painted parts higher up, which would not belong to the lower
      // body's length.
      if (material_of(*m).rfind("car paint", 0) == 0 && m->offset.y < 0.7f) {  // the lower body
        nose = std::max(nose, m->offset.z + m->size.z / 2.0f);
        tail = std::min(tail, m->offset.z - m->size.z / 2.0f);
        paint = material_of(*m);
      }
      if (material_of(*m) == "car glass") {
        cabin_front = std::max(cabin_front, m->offset.z + m->size.z / 2.0f);
        cabin_back = std::min(cabin_back, m->offset.z - m->size.z / 2.0f);
        EXPECT_GT(m->offset.y - m->size.y / 2.0f, 0.6f) << "the cabin sits on the body";
      }
    }
    EXPECT_EQ(wheels, 4);
    // Also shows that a lower body was found, without which nose and tail would still hold their
    // starting values.
    ASSERT_FALSE(paint.empty());
    paints.insert(paint);
    // A nose at 2.1 and a cabin front at 1.0 leave 1.1 m of bonnet, which passes.
    EXPECT_GT(nose - cabin_front, 0.8f) << "a bonnet ahead of the cabin";
    EXPECT_GE(cabin_back, tail) << "the cabin stays on the body";
    EXPECT_LE(nose - tail, 4.4f) << "inside the car's solid box";
    // A body type by its silhouette: how long it is and where the cabin ends.
    bodies.insert({static_cast<int>(std::lround((nose - tail) * 10.0f)),
                   static_cast<int>(std::lround((cabin_back - tail) * 10.0f))});
  }
  EXPECT_GE(bodies.size(), 3u) << "body types";
  EXPECT_GE(paints.size(), 3u) << "colours";
}

INSTANTIATE_TEST_SUITE_P(Modes, SceneryTest,
                         ::testing::Values(ModeCase{"mode_one", LayoutMode::One, "mode1.json"},
                                           ModeCase{"mode_two", LayoutMode::Two, "mode2.json"}),
                         test::RowName{});

// The ground round a river's hole: the rectangles cover everything but the hole, once.
TEST(GroundAround, CoversTheBoundsLessTheHolesWithoutOverlap) {
  struct Case {
    const char* name;
    std::vector<GroundRect> holes;
  };
  // In the order x0, x1, z0, z1: 200 m by 100 m about the origin.
  const GroundRect bounds{-100.0f, 100.0f, -50.0f, 50.0f};
  // The last hole is wider than the bounds, so it cuts the ground in two and leaves strips only
  // before and behind it.
  const Case cases[] = {{"one hole", {{-20.0f, 30.0f, -10.0f, 10.0f}}},
                        {"two holes one behind the other", {{-20.0f, 30.0f, -30.0f, -20.0f}, {-10.0f, 10.0f, 5.0f, 20.0f}}},
                        {"a hole reaching past the edge", {{-150.0f, 150.0f, -5.0f, 5.0f}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<GroundRect> pieces = ground_around(bounds, c.holes);
    // Samples lie at half metres while the bounds and holes have whole-number edges, so no sample
    // falls on one of those edges and the strict comparisons are never in doubt.
    for (float x = -99.5f; x < 100.0f; x += 1.0f)
      for (float z = -49.5f; z < 50.0f; z += 1.0f) {
        const auto in = [&](const GroundRect& r) { return x > r.x0 && x < r.x1 && z > r.z0 && z < r.z1; };
        // Counted, not just looked for: two pieces over one point are an overlap and must fail as
        // surely as none.
        const long cover = std::count_if(pieces.begin(), pieces.end(), in);
        const bool hole = std::any_of(c.holes.begin(), c.holes.end(), in);
        // Stops at the first bad point, as one wrong rectangle would fail at thousands of the
        // 20,000 samples.
        ASSERT_EQ(cover, hole ? 0 : 1) << "at " << x << ", " << z;
      }
  }
}

TEST(PlaceNames, EveryLevelsPlacesFitASignLineAndDistancesReadInTenthsOfAKilometre) {
  // Levels are numbered from 1, and each mode has its own count.
  for (LayoutMode mode : {LayoutMode::One, LayoutMode::Two})
    for (int n = 1; n <= (mode == LayoutMode::One ? kModeOneLevels : kModeTwoLevels); ++n) {
      const LevelPlaces& p = level_places(mode, n);
      // size() counts bytes, so a letter outside ASCII would use up more than one of the 14.
      EXPECT_LE(std::string(p.through).size(), 14u);
      EXPECT_LE(std::string(p.destination).size(), 14u);
      EXPECT_STRNE(p.through, p.destination);
    }
  struct Case {
    float metres;
    const char* text;
  };
  // Rounds to the nearest tenth but never below 0.1: 149 m stays 0.1 km and 151 m becomes 0.2,
  // while zero and a negative distance both read 0.1 km.
  for (const Case& c : {Case{0.0f, "0.1 km"}, Case{40.0f, "0.1 km"}, Case{149.0f, "0.1 km"}, Case{151.0f, "0.2 km"},
                        Case{1234.0f, "1.2 km"}, Case{-5.0f, "0.1 km"}})
    EXPECT_EQ(sign_distance(c.metres), c.text) << c.metres;
}

}  // namespace
}  // namespace cb::scenes
