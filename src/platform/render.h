#pragma once
// What the renderer reads: materials, mesh and sprite renderers, cameras, scene-wide light, fog
// and sky, and the quality level. The game only sets values; the window front end draws them.

#include "platform/component.h"
#include "platform/sprite_art.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <set>
#include <string>

namespace cb {

struct Material {
  std::string name;
  std::string main_texture;
  glm::vec4 color{1.0f};
  std::map<std::string, glm::vec4, std::less<>> colors;    ///< colour properties by name
  std::map<std::string, glm::vec2, std::less<>> offsets;   ///< texture offsets by name
  std::set<std::string, std::less<>> keywords;
  /// Tiles of the main texture per tile on an ordinary surface: above 1 for small parts (seats)
  /// that should show the whole pattern.
  float texture_scale = 1.0f;
  glm::vec4 get_color(std::string_view property) const;
  void set_color(std::string_view property, const glm::vec4& c);
  glm::vec2 get_offset(std::string_view property) const;
  void set_offset(std::string_view property, const glm::vec2& o);
  void enable_keyword(std::string_view k) { keywords.emplace(k); }
  void disable_keyword(std::string_view k);
};

/// Primitive shapes the front end knows how to draw; models are built from several.
enum class Shape { Box, Cylinder, Sphere, Plane, Capsule };

class MeshRenderer : public Component {
 public:
  Shape shape = Shape::Box;
  glm::vec3 offset{0.0f};  ///< local to the object
  glm::vec3 size{1.0f};
  /// Materials are shared between objects unless one asks for its own instance.
  std::shared_ptr<Material> shared_material;
  /// This renderer's own copy, made on first use (changes then stop reaching other objects).
  Material& material();

 private:
  bool owns_instance_ = false;
};

class SpriteRenderer : public Component {
 public:
  std::string sprite;
  glm::vec4 color{1.0f};
};

class Camera : public Component {
 public:
  float far_clip = 1000.0f;
  float near_clip = 0.3f;
  float field_of_view = 60.0f;
  int depth = 0;  ///< the highest enabled, active camera draws to the screen
  /// Picture-in-picture rectangle in normalised screen units (mirror, minimap).
  glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};
};

/// A directional light: it shines along its object's forward axis, in `color` (the sun, the moon).
/// The renderer lights every mesh with the first active, enabled one it meets.
class Light : public Component {
 public:
  glm::vec4 color{1.0f, 0.96f, 0.9f, 1.0f};
  float intensity = 1.0f;
};

struct RenderSettings {
  /// The sky material: its name picks the sky's kind when it holds no colours; "_SkyTint" (zenith),
  /// "_HorizonColor", "_GroundColor", "_SunDisc" (rgb colour, a size) and "_Stars" (a density)
  /// when it does. None: the day sky.
  std::shared_ptr<Material> skybox;
  glm::vec4 fog_color{0.7f, 0.75f, 0.8f, 1.0f};
  bool fog = true;
  float fog_density = 0.004f;
  /// The light when the scene holds no Light.
  glm::vec4 light_color{1.0f, 0.96f, 0.9f, 1.0f};
  glm::vec3 light_direction{-0.3f, -1.0f, -0.4f};
  /// What each sprite id shows; the scenes declare it, the front end draws from it.
  SpriteTable sprites;
};

struct QualitySettings {
  int level = 3;  ///< 0..5
  int last_applied_with_expensive = -1;
  /// The level the player picked in the graphics settings; -1: the device's memory decides.
  int chosen = -1;
  /// A level picked by the player stays in force whatever a scene start asks for.
  void set_level(int l, bool apply_expensive_changes) {
    level = chosen >= 0 ? chosen : l;
    if (apply_expensive_changes) last_applied_with_expensive = level;
  }
  /// The player's pick (-1: back to the device's memory, which then sets `level` itself).
  void choose(int l) {
    chosen = l;
    if (l >= 0) set_level(l, true);
  }
};

}  // namespace cb
