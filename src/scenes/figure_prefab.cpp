/*
 * Builds a person from boxes and a sphere, with the name's hash choosing the build and the
 * trousers, so one name gives one build throughout a run. Heights are measured up from an origin
 * on the floor: the hip, then the torso, then the shoulder that places the head and arms. Each
 * limb is a pivot object with its meshes on it, and a figure that is not seated hands these pivots
 * to its FigureGait. The Animator flags record the starting pose.
 */
#include "scenes/figure_prefab.h"

#include "platform/animator.h"
#include "platform/object.h"
#include "scenes/figure_gait.h"
#include "scenes/ground_shadow.h"
#include "scenes/palette.h"

#include <glm/gtc/quaternion.hpp>

#include <array>
#include <functional>

namespace cb::scenes {

namespace {

// A few builds, so a crowd is not a row of twins.
struct Build {
  float height;     // head top, standing
  float shoulders;  // torso width
  float girth;      // torso depth
};
constexpr std::array<Build, 4> kBuilds{{{1.72f, 0.42f, 0.24f}, {1.62f, 0.38f, 0.22f}, {1.80f, 0.48f, 0.28f}, {1.68f, 0.46f, 0.32f}}};

std::shared_ptr<Material> cloth(Palette& palette, const glm::vec4& colour) {
  // The name carries the colour cut to whole numbers: {0.80, 0.25, 0.45} becomes "cloth
  // 204,63,114". Alpha is left out, so colours that differ only in alpha share a name.
  const std::string name = "cloth " + std::to_string(static_cast<int>(colour.r * 255)) + "," +
                           std::to_string(static_cast<int>(colour.g * 255)) + "," +
                           std::to_string(static_cast<int>(colour.b * 255));
  return palette.get(name, colour);
}

}  // namespace

GameObject& add_figure(GameObject& parent, std::string name, Palette& palette, const glm::vec4& clothes, FigurePose pose,
                       bool active) {
  // Must come before add_child below, which is given the name by move.
  const std::size_t h = std::hash<std::string>{}(name);
  const Build& b = kBuilds[h % kBuilds.size()];
  GameObject& figure = parent.add_child(std::move(name), active);
  const bool seated = pose == FigurePose::Seated;
  const auto shirt = cloth(palette, clothes);
  const auto skin = palette.get(Role::Skin);
  // Dividing by 7 first keeps this choice from following the build: hashes 5 and 9 both give build
  // 1, but 5 / 7 is even and gives darkened clothes, while 9 / 7 is odd and gives Trousers.
  const auto legs_colour = (h / 7) % 2 ? palette.get(Role::Trousers) : cloth(palette, glm::vec4(glm::vec3(clothes) * 0.55f, 1.0f));
  const auto shoes = palette.get(Role::Shoes);
  const float scale = b.height / 1.72f;
  // A seated hip does not scale, because the seated leg boxes have fixed sizes: the sole lies 0.46
  // + 0.035 = 0.495 below the hip, just above the floor.
  const float hip = seated ? 0.5f : 0.88f * scale;
  const float torso = 0.58f * scale;
  const float shoulder = hip + torso;

  // A seated figure sits in the bus, which has a shadow of its own.
  if (!seated) add_ground_shadow(figure, {0.95f * scale, 0.8f * scale}, true, 0.6f, kPavementTop);
  // Torso, neck and head; the "Head" child is the face the camera looks for.
  add_mesh(figure, Shape::Box, {b.shoulders, torso, b.girth}, {0.0f, hip + torso / 2.0f, 0.0f}, shirt);
  add_mesh(figure, Shape::Box, {b.shoulders * 0.8f, 0.12f, b.girth * 0.95f}, {0.0f, hip + 0.05f, 0.0f}, legs_colour);
  GameObject& head = mesh_child(figure, "Head", Shape::Sphere, glm::vec3(0.24f), {0.0f, shoulder + 0.17f, 0.0f}, skin);
  add_mesh(head, Shape::Box, {0.22f, 0.08f, 0.23f}, {0.0f, shoulder + 0.27f, -0.01f}, palette.get(Role::Hair));
  add_mesh(figure, Shape::Box, {0.09f, 0.06f, 0.09f}, {0.0f, shoulder + 0.02f, 0.0f}, skin);

  // Legs and arms hang from pivots at the hips and the shoulders, so the gait can swing them.
  std::array<GameObject*, 2> legs{}, arms{};
  const char* sides[2] = {"Left", "Right"};
  for (int i = 0; i < 2; ++i) {
    const float x = (i == 0 ? -1.0f : 1.0f);
    GameObject& leg = figure.add_child(std::string("Leg ") + sides[i]);
    leg.set_local_position({x * b.shoulders * 0.24f, hip, 0.0f});
    if (seated) {
      // Thigh along the seat, shin down to the floor.
      add_mesh(leg, Shape::Box, {0.15f, 0.15f, 0.46f}, {0.0f, 0.0f, 0.2f}, legs_colour);
      add_mesh(leg, Shape::Box, {0.14f, 0.46f, 0.15f}, {0.0f, -0.24f, 0.4f}, legs_colour);
      add_mesh(leg, Shape::Box, {0.14f, 0.07f, 0.24f}, {0.0f, -0.46f, 0.45f}, shoes);
    } else {
      // Centred half its length below the pivot, so the leg swings from its top end. With the hip
      // at 0.88 the box is 0.82 long and ends at 0.06, a centimetre inside the shoe, which reaches
      // 0.07.
      add_mesh(leg, Shape::Box, {0.15f, hip - 0.06f, 0.16f}, {0.0f, -(hip - 0.06f) / 2.0f, 0.0f}, legs_colour);
      add_mesh(leg, Shape::Box, {0.14f, 0.07f, 0.25f}, {0.0f, -hip + 0.035f, 0.04f}, shoes);
    }
    GameObject& arm = figure.add_child(std::string("Arm ") + sides[i]);
    arm.set_local_position({x * (b.shoulders / 2.0f + 0.06f), shoulder - 0.05f, 0.0f});
    // A negative turn about x brings the hanging arm towards +z, the side the thighs point to.
    if (seated) arm.set_local_rotation(glm::angleAxis(glm::radians(-35.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    add_mesh(arm, Shape::Box, {0.11f, 0.52f * scale, 0.13f}, {0.0f, -0.26f * scale, 0.0f}, shirt);
    add_mesh(arm, Shape::Box, glm::vec3(0.1f), {0.0f, -0.55f * scale, 0.0f}, skin);
    legs[static_cast<std::size_t>(i)] = &leg;
    arms[static_cast<std::size_t>(i)] = &arm;
  }
  if (!seated) {
    // Index 0 is left and 1 is right in both arrays. A seated figure gets no gait here, so its
    // limbs keep the pose built above.
    auto& gait = figure.add<FigureGait>();
    gait.legs = legs;
    gait.arms = arms;
  }
  auto& animator = figure.add<Animator>();
  animator.set_bool("walk", pose == FigurePose::Walking);
  // Seated counts as not walking, so a seated figure starts with both "idle" and "sit" set.
  animator.set_bool("idle", pose != FigurePose::Walking);
  animator.set_bool("sit", seated);
  return figure;
}

glm::vec4 clothes_for(const std::string& name) {
  static constexpr std::array<glm::vec4, 8> kClothes{{{0.80f, 0.25f, 0.45f, 1.0f},
                                                      {0.35f, 0.30f, 0.75f, 1.0f},
                                                      {0.20f, 0.55f, 0.60f, 1.0f},
                                                      {0.75f, 0.55f, 0.20f, 1.0f},
                                                      {0.30f, 0.35f, 0.40f, 1.0f},
                                                      {0.55f, 0.20f, 0.20f, 1.0f},
                                                      {0.92f, 0.90f, 0.85f, 1.0f},
                                                      {0.25f, 0.55f, 0.30f, 1.0f}}};
  // Different names can share a colour, and reordering or resizing the table gives names new
  // colours.
  return kClothes[std::hash<std::string>{}(name) % kClothes.size()];
}

}  // namespace cb::scenes
