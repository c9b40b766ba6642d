#pragma once
// The screen effects on OpenGL 3.3: targets are framebuffers with a colour texture (and a depth
// buffer when asked), effect shaders are built from rain_drop_shaders.h on first look-up, and the
// screen is a target of its own whose rectangle is the camera's viewport.

#include "app/window/rain_drop_cover.h"
#include "platform/post_device.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace cb::app {

/// Builds each effect shader's passes the first time it is asked for; one that is missing or does
/// not build stays so (asked again, it answers the same reason without building again).
class GlShaderLibrary : public PostShaderLibrary {
 public:
  ~GlShaderLibrary() override;
  const PostShader* find(std::string_view name, std::string& why) override;
  /// The program of `pass`, or 0.
  unsigned program(const PostShader& shader, int pass) const;
  /// The program of `pass` for drawing over the scene (see post_shader_over_scene_pass), or 0.
  unsigned over_scene_program(const PostShader& shader, int pass) const;

 private:
  struct Built {
    std::unique_ptr<PostShader> shader;
    std::vector<unsigned> programs;
    std::vector<unsigned> over_scene;  ///< per pass, 0 where there is no such form
    std::string failure;
  };
  std::map<std::string, Built, std::less<>> built_;
};

class GlPostDevice : public PostDevice {
 public:
  /// The screen's handle.
  static constexpr unsigned kScreen = 0xFFFFFFFFu;
  GlPostDevice(GlShaderLibrary& shaders, unsigned copy_program);
  ~GlPostDevice() override;

  /// Where the screen target lies in the window, in GL pixels (x, y from the bottom left, w, h).
  /// The screen holds the camera's scene from now until something draws into it.
  void set_screen(const glm::ivec4& rect);
  void set_time(float seconds) { time_ = seconds; }
  /// Works out the drop rectangles of this moment ahead of the passes, for the drop image sizes
  /// of the last frame (a frame at other sizes works them out when its passes ask).
  void prepare_drops();
  /// Binds `target` for drawing the scene into it, over its whole size.
  void bind(unsigned target);

  unsigned create_target(const TargetDesc& desc) override;
  void destroy_target(unsigned target) override;
  void set_bilinear(unsigned target) override;
  void copy(unsigned from, unsigned to) override;
  void draw(unsigned from, unsigned to, const PostShader& shader, int pass, const SheetValues& values,
            const std::vector<std::pair<std::string, unsigned>>& textures) override;
  void plain_copy(unsigned from, unsigned to) override;

 private:
  struct Target {
    unsigned fbo = 0, texture = 0, depth = 0;
    int width = 0, height = 0;
  };
  /// Framebuffer and rectangle of a target (the screen's is the camera's viewport).
  Target target(unsigned handle) const;
  glm::ivec4 rect(unsigned handle) const;
  /// How a pass covers its target: all of it, or only the drop rectangles (into a target cleared
  /// first, or blended over the scene).
  enum class Area { Whole, DropsCleared, DropsBlended };
  void run(unsigned program, unsigned from, unsigned to, const SheetValues* values,
           const std::vector<std::pair<std::string, unsigned>>& textures, Area area = Area::Whole);
  /// The drop rectangles of the moment for the drop image (`blend` false) or for laying it over
  /// the scene, for a drop image of `drops` pixels; worked out once a frame, kept in their buffer.
  struct DropRects {
    unsigned vbo = 0;
    int corners = 0;
    float time = -1.0f;
    glm::ivec4 sizes{0};  ///< screen and drop image sizes they were found for
  };
  DropRects& find_drops(bool blend, glm::ivec2 drops);
  /// A texture holding the screen's scene, copied once the first time a pass reads it.
  unsigned screen_texture();
  void blit(unsigned from, unsigned to);
  /// Makes the scene copy into `target` that was put off until a pass reads it: `half` fills only
  /// its lower left quarter, at half its size across and up.
  void make_copy(unsigned target, bool half);
  /// Makes every scene copy still put off, whole: the screen is about to change.
  void make_copies();
  /// Before a pass reads `handle` through `location`: its scene copy is made, or made whole if
  /// only a quarter of it was and the scene still is in the screen. True if it holds a quarter.
  bool ready_to_read(unsigned handle, int location, bool half_will_do);

  GlShaderLibrary& shaders_;
  unsigned copy_program_;
  unsigned vao_ = 0, whole_vbo_ = 0;
  DropRects drop_image_, drop_blend_;
  std::vector<glm::vec2> corners_;  ///< scratch for the rectangles' triangles
  std::map<unsigned, Target> targets_;
  unsigned next_ = 1;
  glm::ivec4 screen_{0};
  float time_ = 0.0f;
  bool screen_is_scene_ = false;     ///< nothing has drawn over the scene in the screen yet
  unsigned screen_copy_ = 0;         ///< full-size copy of the screen's scene, made on demand
  bool screen_copy_fresh_ = false;
  std::set<unsigned> scene_copies_;  ///< targets that hold (a reduced copy of) the screen's scene
  std::set<unsigned> put_off_;       ///< scene copies not made yet: the first reader says how big
  std::set<unsigned> quarter_;       ///< scene copies made at half size, in the lower left quarter
  bool half_source_ok_ = false;      ///< the pass being run reads "_SrcTex" through "_SrcTex_Half"
};

}  // namespace cb::app
