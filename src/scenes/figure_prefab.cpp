#include "scenes/figure_prefab.h"

#include "platform/animator.h"
#include "platform/object.h"
#include "scenes/palette.h"

#include <array>
#include <functional>

namespace cb::scenes {

GameObject& add_figure(GameObject& parent, std::string name, Palette& palette, const glm::vec4& clothes, FigurePose pose,
                       bool active) {
  GameObject& figure = parent.add_child(std::move(name), active);
  const std::string cloth = "cloth " + std::to_string(static_cast<int>(clothes.r * 255)) + "," +
                            std::to_string(static_cast<int>(clothes.g * 255)) + "," +
                            std::to_string(static_cast<int>(clothes.b * 255));
  const bool seated = pose == FigurePose::Seated;
  const float body = seated ? 0.9f : 1.3f;
  add_mesh(figure, Shape::Capsule, {0.45f, body, 0.3f}, {0.0f, (seated ? 0.35f : 0.1f) + body / 2.0f, 0.0f},
           palette.get(cloth, clothes));
  mesh_child(figure, "Head", Shape::Sphere, glm::vec3(0.25f), {0.0f, seated ? 1.4f : 1.55f, 0.0f},
             palette.get("skin", {0.87f, 0.70f, 0.55f, 1.0f}));
  auto& animator = figure.add<Animator>();
  animator.set_bool("walk", pose == FigurePose::Walking);
  animator.set_bool("idle", pose != FigurePose::Walking);
  animator.set_bool("sit", seated);
  return figure;
}

glm::vec4 clothes_for(const std::string& name) {
  static constexpr std::array<glm::vec4, 6> kClothes{{{0.80f, 0.25f, 0.45f, 1.0f},
                                                      {0.35f, 0.30f, 0.75f, 1.0f},
                                                      {0.20f, 0.55f, 0.60f, 1.0f},
                                                      {0.75f, 0.55f, 0.20f, 1.0f},
                                                      {0.30f, 0.35f, 0.40f, 1.0f},
                                                      {0.55f, 0.20f, 0.20f, 1.0f}}};
  return kClothes[std::hash<std::string>{}(name) % kClothes.size()];
}

}  // namespace cb::scenes
