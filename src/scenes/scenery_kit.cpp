/*
 * Assembles trees, street furniture and buildings from boxes, cylinders and spheres hung on a
 * GameObject that the caller supplies. Every piece is laid out in that object's own frame, with
 * the ground at y = 0 and the road towards -x, so the caller places it by moving the object.
 * Materials are fetched from the Palette by role or by name, except leaves and walls, which the
 * caller passes in. Parts that touch are overlapped or offset by a few centimetres on purpose, so
 * that no two visible faces share a plane.
 */
#include "scenes/scenery_kit.h"

#include "passengers/light_script.h"
#include "platform/contact_shadow.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "scenes/ground_shadow.h"
#include "scenes/palette.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cb::scenes {

namespace {

using MaterialRef = std::shared_ptr<Material>;

void box(GameObject& o, const glm::vec3& size, const glm::vec3& centre, const MaterialRef& m) {
  add_mesh(o, Shape::Box, size, centre, m);
}

// A gabled roof over a block `depth` across and `length` along, its eaves at `eaves`: a square
// prism turned on its edge and flattened to `pitch`.
void gable(GameObject& o, float depth, float length, float eaves, float pitch, float x, const MaterialRef& m) {
  // The flattening sits on the parent and the turn on the child, so the prism is turned first and
  // squashed afterwards. With both on one object the scale would act along the box's own edges and
  // the slopes would stay at 45 degrees.
  GameObject& roof = o.add_child("Roof");
  roof.set_local_position({x, eaves, 0.0f});
  roof.set_local_scale({1.0f, pitch, 1.0f});
  GameObject& turned = roof.add_child("Ridge");
  turned.set_local_rotation(glm::angleAxis(std::numbers::pi_v<float> / 4.0f, glm::vec3(0.0f, 0.0f, 1.0f)));
  // A square's diagonal is its side times the root of two, so this side makes the roof 0.8 m wider
  // than the block, 0.4 m of overhang at each eave. For a depth of 9 and a pitch of 0.7 the side
  // is 6.93, half the diagonal is 4.9, and the ridge stands 4.9 * 0.7 = 3.43 m above the eaves.
  const float a = (depth + 0.8f) / std::numbers::sqrt2_v<float>;
  add_mesh(turned, Shape::Box, {a, a, length + 0.4f}, {}, m);
}

}  // namespace

// `height` scales the whole of a round or cone tree, but only the trunk and the level of the
// fronds on a palm. A potted tree has fixed sizes, and there `height` reaches nothing but the
// ground shadow.
void add_tree(GameObject& o, TreeKind kind, float height, const MaterialRef& leaves, Palette& palette) {
  const auto trunk = palette.get(Role::Trunk);
  // The crown's shade, soft and wide, rather than a hard disc at the trunk.
  add_ground_shadow(o, glm::vec2(std::max(1.6f, height * 0.5f)), false, 0.45f);
  switch (kind) {
    case TreeKind::Round:
      // At a height of 10 the trunk ends at 5 m while the crown, 5.5 m across and centred at 6.8
      // m, begins at 4.05 m, so the trunk's top is hidden. The smaller ball reaches 10.7 m, a
      // little over the nominal height.
      add_mesh(o, Shape::Cylinder, {0.3f, height * 0.5f, 0.3f}, {0.0f, height * 0.25f, 0.0f}, trunk);
      add_mesh(o, Shape::Sphere, glm::vec3(height * 0.55f), {0.0f, height * 0.68f, 0.0f}, leaves);
      add_mesh(o, Shape::Sphere, glm::vec3(height * 0.38f), {height * 0.15f, height * 0.88f, height * 0.1f}, leaves);
      break;
    case TreeKind::Cone:
      add_mesh(o, Shape::Cylinder, {0.25f, height * 0.3f, 0.25f}, {0.0f, height * 0.15f, 0.0f}, trunk);
      // Three tiers narrow upwards: 5.5, 4.1 and 2.7 m across at a height of 10. Each is a quarter
      // of the height thick but only a fifth above the last, so neighbours overlap and no gap
      // shows.
      for (int i = 0; i < 3; ++i) {
        const float w = height * (0.55f - 0.14f * static_cast<float>(i));
        add_mesh(o, Shape::Cylinder, {w, height * 0.25f, w}, {0.0f, height * (0.38f + 0.2f * static_cast<float>(i)), 0.0f}, leaves);
      }
      break;
    case TreeKind::Palm: {
      add_mesh(o, Shape::Cylinder, {0.28f, height, 0.28f}, {0.0f, height / 2.0f, 0.0f}, trunk);
      for (int i = 0; i < 5; ++i) {
        GameObject& frond = o.add_child("Frond");
        frond.set_local_position({0.0f, height, 0.0f});
        // The tilt about x is applied first and the turn about y second, so all five fronds get
        // the same tilt and stand 72 degrees apart. In the other order each would lean
        // differently.
        frond.set_local_rotation(glm::angleAxis(2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / 5.0f, glm::vec3(0, 1, 0)) *
                                 glm::angleAxis(glm::radians(-20.0f), glm::vec3(1, 0, 0)));
        // Centred at 1.1 with a length of 2.4, a frond starts 0.1 m behind the trunk's axis, which
        // closes the joint at the top.
        add_mesh(frond, Shape::Box, {0.5f, 0.08f, 2.4f}, {0.0f, 0.0f, 1.1f}, leaves);
      }
      break;
    }
    case TreeKind::Potted:
      add_mesh(o, Shape::Box, {0.9f, 0.7f, 0.9f}, {0.0f, 0.35f, 0.0f}, palette.get(Role::Concrete));
      // The stem spans 0.6 to 1.8 m, so it starts inside the 0.7 m pot and ends inside the
      // foliage.
      add_mesh(o, Shape::Cylinder, {0.15f, 1.2f, 0.15f}, {0.0f, 1.2f, 0.0f}, trunk);
      add_mesh(o, Shape::Sphere, glm::vec3(1.3f), {0.0f, 2.2f, 0.0f}, leaves);
      break;
  }
}

std::shared_ptr<Material> street_light_pool(Palette& palette) {
  return palette.get("street light pool glow", {1.0f, 0.86f, 0.5f, 0.2f});
}

void add_lamp_post(GameObject& o, Palette& palette) {
  // First child the light the street light switches: the lit lamp and its pool on the road.
  add_ground_shadow(o, {0.9f, 0.9f}, false, 0.5f, kPavementTop);
  GameObject& light = o.add_child("Light", false);
  // The glowing box is 1 cm larger on each side than the lantern shade below and hangs 3 cm lower,
  // so it shows around the shade instead of being buried in it.
  box(light, {0.47f, 0.1f, 0.27f}, {-1.05f, 5.38f, 0.0f}, palette.get("street lamp glow", {1.0f, 0.9f, 0.6f, 1.0f}));
  // Three discs stacked, each smaller: the pool is brightest under the lamp and fades outwards.
  for (int ring = 0; ring < 3; ++ring) {
    // The discs are 7.0, 4.8 and 2.6 m across. Each lies 4 mm above the last, because discs at one
    // height would flicker against each other.
    const float across = 7.0f - 2.2f * static_cast<float>(ring);
    add_mesh(light, Shape::Cylinder, {across, 0.01f, across}, {-2.6f, 0.05f + 0.004f * static_cast<float>(ring), 0.0f},
             street_light_pool(palette));
  }
  const auto metal = palette.get("lamp post", {0.22f, 0.26f, 0.30f, 1.0f});
  add_mesh(o, Shape::Cylinder, {0.14f, 5.5f, 0.14f}, {0.0f, 2.75f, 0.0f}, metal);
  add_mesh(o, Shape::Box, {1.2f, 0.1f, 0.12f}, {-0.55f, 5.5f, 0.0f}, metal);
  add_mesh(o, Shape::Box, {0.45f, 0.12f, 0.25f}, {-1.05f, 5.42f, 0.0f}, palette.get("lantern shade", {0.78f, 0.76f, 0.68f, 1.0f}));
  // Over both lanes and a lamp pitch's stretch either way, so it is lit before the bus arrives.
  auto& volume = o.add<BoxCollider>();
  volume.trigger = true;
  // With the centre below, this covers x from -8.95 to 0.55, the ground up to 4 m, and 13 m of
  // road each way.
  volume.size = {9.5f, 4.0f, 26.0f};
  volume.center = {-4.2f, 2.0f, 0.0f};
  o.add<Light_Script>();
}

void add_bench(GameObject& o, Palette& palette, const glm::vec3& at) {
  const auto wood = palette.get(Role::Wood);
  const auto metal = palette.get(Role::Metal);
  // The shadow would otherwise stay at the origin of `o`, so a bench placed at `at` has to move it
  // along, raised to the pavement's surface.
  add_ground_shadow(o, {1.1f, 2.2f}, false, 0.5f).offset = at + glm::vec3(0.0f, kPavementTop, 0.0f);
  add_mesh(o, Shape::Box, {0.45f, 0.07f, 1.7f}, at + glm::vec3(0.0f, 0.45f, 0.0f), wood);
  add_mesh(o, Shape::Box, {0.07f, 0.45f, 1.7f}, at + glm::vec3(0.22f, 0.75f, 0.0f), wood);
  for (float z : {-0.7f, 0.7f}) add_mesh(o, Shape::Box, {0.4f, 0.45f, 0.06f}, at + glm::vec3(0.0f, 0.22f, z), metal);
}

void add_bin(GameObject& o, Palette& palette) {
  add_ground_shadow(o, {1.0f, 1.0f}, false, 0.55f, kPavementTop);
  add_mesh(o, Shape::Cylinder, {0.5f, 0.85f, 0.5f}, {0.0f, 0.42f, 0.0f}, palette.get("litter bin", {0.16f, 0.38f, 0.24f, 1.0f}));
  add_mesh(o, Shape::Cylinder, {0.54f, 0.06f, 0.54f}, {0.0f, 0.87f, 0.0f}, palette.get(Role::Metal));
}

std::vector<MaterialRef> kit_glass_materials(Palette& palette) {
  // The order is a contract: add_building_look picks these by index, 0 for shed windows, 1 for lit
  // tower bands and 2 for plain ones.
  return {palette.get("window", {0.32f, 0.42f, 0.52f, 1.0f}), palette.get("lit window", {0.95f, 0.88f, 0.62f, 1.0f}),
          palette.get("tower glass", {0.35f, 0.55f, 0.72f, 1.0f})};
}

// `wall` is unused by the barn and the beach huts, which bring their own paint, and `size.y`
// matters only to the terrace, the tower and the shed.
void add_building_look(GameObject& o, BuildingStyle style, const glm::vec3& size, const MaterialRef& wall, Palette& palette) {
  const float face = -size.x / 2.0f;  // the side towards the road
  // This vector must stay alive for the whole function, since `glass`, `lit` and `band` are
  // references into it.
  const auto kit_glass = kit_glass_materials(palette);
  const auto& glass = kit_glass[0];
  const auto& lit = kit_glass[1];
  const auto roof = palette.get(Role::RoofTile);
  switch (style) {
    case BuildingStyle::Terrace: {
      // Whole storeys of 3.2 m, at least two: a `size.y` of 11 gives three and eaves at 10.2 m,
      // while 5 still gives two and eaves at 7 m, above the plot's height.
      const float floors = std::max(2.0f, std::floor(size.y / 3.2f));
      const float eaves = floors * 3.2f + 0.6f;
      box(o, {size.x, eaves, size.z}, {0.0f, eaves / 2.0f, 0.0f}, wall);
      // Sunk 2 cm into the wall and standing 8 cm proud of it, as are the other doors set 0.03
      // out.
      box(o, {0.1f, 2.2f, 1.2f}, {face - 0.03f, 1.1f, 0.0f}, palette.get("front door", {0.35f, 0.18f, 0.14f, 1.0f}));
      box(o, {0.3f, 0.25f, size.z + 0.1f}, {face - 0.1f, eaves - 0.1f, 0.0f}, palette.get(Role::Plaster));
      gable(o, size.x, size.z, eaves, 0.55f, 0.0f, roof);
      box(o, {0.8f, 1.6f, 0.8f}, {size.x * 0.2f, eaves + size.x * 0.3f, size.z * 0.3f}, wall);  // chimney
      break;
    }
    case BuildingStyle::House: {
      // A two-storey house at the back of its plot, a lawn, a hedge and a gate at the front.
      const float d = std::min(size.x * 0.55f, 9.0f), l = std::min(size.z * 0.6f, 11.0f);
      // Leaves 1 m between the back wall and the plot's rear edge. On a plot 16 deep, d is 8.8, x
      // is 2.6 and the house runs from -1.8 to 7.
      const float x = size.x / 2.0f - d / 2.0f - 1.0f;
      box(o, {d, 5.6f, l}, {x, 2.8f, 0.0f}, wall);
      box(o, {0.1f, 2.1f, 1.0f}, {x - d / 2.0f - 0.03f, 1.05f, -l * 0.3f}, palette.get("front door", {0.35f, 0.18f, 0.14f, 1.0f}));
      gable(o, d, l, 5.6f, 0.7f, x, roof);
      box(o, {size.x - 0.5f, 0.05f, size.z - 0.5f}, {0.0f, 0.02f, 0.0f}, palette.get("lawn", {0.42f, 0.68f, 0.32f, 1.0f}));
      const auto hedge = palette.get("hedge", {0.22f, 0.45f, 0.2f, 1.0f});
      box(o, {0.7f, 1.1f, size.z * 0.4f}, {face + 0.4f, 0.55f, -size.z * 0.3f}, hedge);
      box(o, {0.7f, 1.1f, size.z * 0.4f}, {face + 0.4f, 0.55f, size.z * 0.3f}, hedge);
      // The path shares the door's z, so the two must move together, and its top lies 2 cm above
      // the lawn's. It ends at x = 0, which reaches the front wall on plots up to 20 m deep.
      box(o, {size.x * 0.5f, 0.05f, 1.2f}, {face + size.x * 0.25f, 0.04f, -l * 0.3f}, palette.get(Role::Pavement));
      break;
    }
    case BuildingStyle::Barn: {
      // The barn is capped and centred, so its front is at -d / 2 and not at `face`: on a plot 14
      // deep they are at -5 and -7.
      const float d = std::min(size.x, 10.0f), l = std::min(size.z, 16.0f);
      const auto red = palette.get("barn red", {0.62f, 0.16f, 0.12f, 1.0f});
      const auto white = palette.get(Role::SignWhite);
      box(o, {d, 4.5f, l}, {0.0f, 2.25f, 0.0f}, red);
      box(o, {0.1f, 3.4f, 3.2f}, {-d / 2.0f - 0.03f, 1.7f, 0.0f}, white);
      // Smaller than the white panel and 3 cm further out, so the white is left as a frame round
      // the red door.
      box(o, {0.12f, 3.0f, 2.8f}, {-d / 2.0f - 0.05f, 1.55f, 0.0f}, red);
      gable(o, d, l, 4.5f, 0.85f, 0.0f, palette.get("barn roof", {0.34f, 0.34f, 0.36f, 1.0f}));
      // A field beside it and hay bales.
      box(o, {size.x + 6.0f, 0.04f, size.z}, {3.0f, 0.02f, 0.0f}, palette.get("field", {0.85f, 0.74f, 0.38f, 1.0f}));
      for (int i = 0; i < 3; ++i)
        add_mesh(o, Shape::Cylinder, {1.2f, 1.2f, 1.0f}, {d / 2.0f + 2.0f, 0.6f, -l / 2.0f + 2.0f + 2.2f * static_cast<float>(i)},
                 palette.get("hay", {0.9f, 0.78f, 0.42f, 1.0f}));
      break;
    }
    case BuildingStyle::BeachHut: {
      // A row of small striped huts on the sand.
      const auto sand = palette.get(Role::Sand);
      box(o, {size.x + 4.0f, 0.05f, size.z + 4.0f}, {0.0f, 0.03f, 0.0f}, sand);
      const int huts = std::max(2, static_cast<int>(size.z / 3.5f));
      for (int i = 0; i < huts; ++i) {
        // The middle of the hut's equal share of the plot: a `size.z` of 12 makes three huts, at
        // -4, 0 and 4.
        const float z = -size.z / 2.0f + (static_cast<float>(i) + 0.5f) * size.z / static_cast<float>(huts);
        const auto paint = i % 3 == 0   ? palette.get("hut blue", {0.45f, 0.70f, 0.90f, 1.0f})
                           : i % 3 == 1 ? palette.get("hut pink", {0.95f, 0.62f, 0.65f, 1.0f})
                                        : palette.get("hut mint", {0.60f, 0.88f, 0.72f, 1.0f});
        box(o, {2.4f, 2.6f, 2.4f}, {face + 2.0f, 1.3f, z}, paint);
        box(o, {0.08f, 1.9f, 1.0f}, {face + 0.77f, 0.95f, z}, palette.get(Role::SignWhite));
        gable(o, 2.4f, 2.4f, 2.6f, 0.6f, face + 2.0f, palette.get(Role::SignWhite));
      }
      break;
    }
    case BuildingStyle::Tower: {
      box(o, {size.x, size.y, size.z}, {0.0f, size.y / 2.0f, 0.0f}, wall);
      const float floors = std::floor(size.y / 3.6f);
      const auto& band = kit_glass[2];
      for (int f = 0; f < static_cast<int>(floors); ++f) {
        const float y = 3.6f * (static_cast<float>(f) + 0.6f);
        // Wider than the tower but 1 m shorter along the road, so a band shows on the front and
        // rear and stays inside the end walls. Every fourth floor from the second is lit: f = 1,
        // 5, 9.
        box(o, {size.x + 0.06f, 1.9f, size.z - 1.0f}, {0.0f, y, 0.0f}, f % 4 == 1 ? lit : band);
      }
      box(o, {size.x * 0.5f, 2.0f, size.z * 0.4f}, {0.0f, size.y + 1.0f, 0.0f}, palette.get(Role::Concrete));
      break;
    }
    case BuildingStyle::Shed: {
      const float h = std::min(size.y, 9.0f);
      box(o, {size.x, h, size.z}, {0.0f, h / 2.0f, 0.0f}, wall);
      box(o, {size.x + 0.3f, 0.4f, size.z + 0.3f}, {0.0f, h + 0.2f, 0.0f}, palette.get(Role::Metal));
      box(o, {0.1f, h * 0.55f, size.z * 0.35f}, {face - 0.03f, h * 0.28f, 0.0f}, palette.get("shutter", {0.55f, 0.58f, 0.6f, 1.0f}));
      box(o, {0.08f, 0.8f, size.z * 0.8f}, {face - 0.03f, h - 1.2f, 0.0f}, glass);
      // The chimney stands on the ground inside the shed and rises 8 m above its walls.
      add_mesh(o, Shape::Cylinder, {1.0f, h + 8.0f, 1.0f}, {size.x * 0.3f, (h + 8.0f) / 2.0f, size.z * 0.35f},
               palette.get("brick chimney", {0.58f, 0.32f, 0.26f, 1.0f}));
      break;
    }
  }
}

}  // namespace cb::scenes
