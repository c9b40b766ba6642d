#pragma once
// What weather and lamps do to the ground the mesh program draws: how much lying snow each
// surface takes (the program whitens faces turned to the sky by it), how dark the scene is, and
// the bus's lamps nearest the eye that light the road at night.

#include <glm/glm.hpp>

#include <array>
#include <string>
#include <string_view>

namespace cb {
class GameObject;
class LampPool;
struct Material;
}  // namespace cb

namespace cb::app {

/// How much of the lying snow a surface of material `m` with surface effect `effect` takes:
/// the whole of it on the faces turned up of ground, pavements and roofs, and on foliage some on
/// every face as well (a cover above 1: the share over 1), a grey slush on the road so it still
/// reads as a road, none on water, lamps, glass and painted markings.
float snow_cover(const Material& m, float effect);

/// How dark a scene lit by a sun of colour `light` is: 0 by day, at sunset and in rain, towards
/// 1 at night.
float darkness(const glm::vec3& light);

/// The snow lying after `dt` seconds when it is `now` and falling snow makes it `target`: it
/// settles and melts over a few seconds rather than at once.
float settle_snow(float now, float target, float dt);

/// The "#define" line that adds the headlights to a variant of the mesh program.
inline constexpr std::string_view kLampsDefine = "#define LAMPS\n";

/// The lamps of a frame that light the ground: each one met, the two nearest the eye kept (the
/// bus's headlights and its brake glow).
class LampPools {
 public:
  void clear() { count_ = 0; }
  void add(const LampPool& lamp, const GameObject& object);
  static constexpr int kDrawn = 2;  ///< lamps the mesh program takes
  /// Keeps the kDrawn lamps nearest `eye`; false when there is none.
  bool pick(const glm::vec3& eye);
  /// Sets the program's lamp uniforms, positions relative to `eye`, brightness `strength`, on a
  /// ground lit by `night_light` (ambient and sun together) before the lamps.
  void set_uniforms(unsigned program, const glm::vec3& eye, float strength, const glm::vec3& night_light) const;

  struct Lamp {
    glm::vec3 at, aim, color;
    float range, cos_edge;
  };
  const Lamp& lamp(int i) const { return lamps_[static_cast<std::size_t>(i)]; }
  int count() const { return count_; }

 private:
  static constexpr int kKept = 8;
  std::array<Lamp, kKept> lamps_{};
  int count_ = 0;
};

}  // namespace cb::app
