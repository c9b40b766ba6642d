#pragma once
// Draws the 3D world: every enabled MeshRenderer of the active objects as instanced flat-shaded
// primitives, seen through the scene's cameras in depth order (each camera over the ones before
// it, a picture-in-picture camera in its viewport), with the sky, fog and sun of the render
// settings and its light, rain or snow falling around a camera whose "Rain" or "Snow" child is
// active, and the minimap's routes
// and bus marker over the minimap camera's view.

#include "app/window/contact_shadows.h"
#include "app/window/ground_light.h"
#include "app/window/mesh_variants.h"
#include "app/window/meshes.h"
#include "app/window/pass_clock.h"
#include "app/window/pixels.h"
#include "app/window/weather_draw.h"
#include "platform/graphics_detail.h"

#include <glm/glm.hpp>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cb {
class Camera;
class Engine;
class Light;
class GameObject;
class PostProcessLayer;
class Scene;
struct Material;
struct RenderSettings;
class SpriteTable;
}  // namespace cb

namespace cb::app {

class Font;
class ScreenEffects;
class UiBatch;

/// What the last frame drew, for the frame-time report and tests.
struct RenderStats {
  int cameras = 0;
  int instances = 0;  ///< mesh parts in the scene
  int drawn = 0;      ///< parts drawn over all cameras, after culling
  int draw_calls = 0;
};

/// The camera's view matrix for OpenGL: the object's inverse pose with z flipped, as the game's
/// frame looks along +z.
glm::mat4 view_matrix(const GameObject& camera);

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Compiles the programs and uploads the shapes; false with a reason on failure.
  bool init(std::string& error);
  /// Draws `scenes` into a window of `size` pixels; minimap lines go through `ui`.
  void draw(Engine& engine, const std::vector<const Scene*>& scenes, glm::ivec2 size, UiBatch& ui);
  const RenderStats& stats() const { return stats_; }
  /// The detail the last frame was drawn at (from the engine's quality level).
  const GraphicsDetail& detail() const { return detail_; }
  /// Books each pass of the frame to `clock` (--pass-times); null: no clock, no waiting.
  void set_pass_clock(PassClock* clock) { clock_ = clock; }

 private:
  GraphicsDetail detail_;
  void mark(const char* pass) {
    if (clock_) clock_->mark(pass);
  }
  struct Instance {
    glm::mat4 model;
    glm::vec4 colour;
    glm::vec4 params;  // texture offset xy, effect z, textured w (2: a picture on a quad)
    glm::vec3 size;
    float snow = 0.0f;  // how much lying snow the part takes (read with size as one vec4)
  };
  struct Group {
    UnitShape shape;
    unsigned texture;
    bool transparent;
    MeshVariant variant;
    auto operator<=>(const Group&) const = default;
  };
  struct Item {
    Instance instance;
    glm::vec3 centre;
    float radius;
  };
  struct CameraPass {
    const Camera* camera;
    bool rain;
    bool snow;
    PostProcessLayer* effects = nullptr;  ///< set when a screen effect of the camera is on
  };
  struct Placed {
    Instance instance;
    float distance;  ///< from the eye to the part's bounding sphere
  };
  struct Batch {
    const Group* group;
    std::vector<Placed> instances;
    float nearest;
  };
  struct MaterialLook {
    std::string name, main_texture;
    std::size_t keywords = 0;
    unsigned texture = 0;
    bool textured = false;
    bool ready = false;
    float effect = 0.0f;
    float snow = 0.0f;
  };

  void collect(const std::vector<const Scene*>& scenes, const Font* font, const SpriteTable* sprites);
  /// `moving`: the object is part of something that moves (it carries no lying snow).
  void collect_object(const GameObject& o, const Font* font, const SpriteTable* sprites, bool moving = false);
  /// Eases the lying snow towards what falls in this frame's cameras; a new scene starts as it is.
  void settle_ground(const Scene* scene, double time);
  /// The mesh programs to draw with: the ground's with the headlights when they light it.
  const std::array<unsigned, kMeshVariantCount>& lit_programs(float lamps);
  /// `with_effects`: the camera's screen effects draw over its picture afterwards (the falling
  /// rain and snow draw either way: drops on the lens are another thing).
  void draw_camera(const CameraPass& pass, const RenderSettings& settings, glm::ivec2 size, double time,
                   bool with_effects = false);
  void draw_minimap(const GameObject& camera, const glm::mat4& view_proj, glm::ivec4 viewport, glm::ivec2 size,
                    UiBatch& ui);
  /// The texture `make` paints for `name`, uploaded once.
  unsigned cached(std::map<std::string, unsigned>& cache, const std::string& name,
                  const std::function<Pixels(std::string_view)>& make, bool repeat);
  unsigned texture_for(const std::string& name);
  const MaterialLook& look_of(const Material& m);
  void point_instances(std::size_t first);
  /// The picture of sprite `name` as `table` declares it.
  unsigned sprite_for(const std::string& name, const SpriteTable& table);
  /// `text` painted white with a dark outline on clear, as large as fits a picture eight times as
  /// wide as it is tall.
  unsigned text_for(const std::string& text, const Font* font);
  void add_picture(const GameObject& o, unsigned texture, const glm::vec4& colour);

  std::array<unsigned, kMeshVariantCount> mesh_programs_{};
  /// The sky program for a set of sky parts, built when first drawn; 0 when it did not build.
  unsigned sky_program(int parts);
  std::array<unsigned, 8> sky_programs_{};
  std::array<bool, 8> sky_tried_{};
  WeatherDraw weather_;
  ContactShadows shadows_;
  LampPools lamps_;
  unsigned lamp_program_ = 0;  ///< the textured ground with the lamps, built on the first night
  std::array<unsigned, kMeshVariantCount> night_programs_{};
  bool lamps_tried_ = false;
  float snow_ = 0.0f;             ///< snow lying on the world now, 0..1
  const Scene* snow_scene_ = nullptr;
  double snow_time_ = 0.0;
  const Light* sun_ = nullptr;  ///< the first active light met this frame
  unsigned empty_vao_ = 0;
  struct GpuShape {
    unsigned vao = 0, vbo = 0, nbo = 0, ibo = 0;
    int count = 0;
  };
  std::array<GpuShape, kUnitShapeCount> shapes_{};
  unsigned instance_vbo_ = 0;
  std::size_t instance_capacity_ = 0;
  unsigned white_ = 0;
  std::map<std::string, unsigned> textures_;
  std::map<std::string, unsigned> sprites_;
  std::map<std::string, unsigned> texts_;

  std::map<Group, std::vector<Item>> groups_;
  std::vector<CameraPass> cameras_;
  std::vector<const GameObject*> route_objects_;
  std::vector<const GameObject*> marker_objects_;
  std::vector<Instance> scratch_;
  std::vector<Batch> order_;
  std::map<const Material*, MaterialLook> looks_;
  RenderStats stats_;
  std::unique_ptr<ScreenEffects> effects_;
  PassClock* clock_ = nullptr;
};

}  // namespace cb::app
