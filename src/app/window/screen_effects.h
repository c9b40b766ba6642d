#pragma once
// The renderer's door to the screen post-processing stack: a camera whose layer has an effect
// on draws its scene into its rectangle of the window as usual, and the effects read it from
// there and draw over it. Everything is made on first use and kept from frame to frame.

#include "app/window/gl_post_device.h"
#include "platform/post_device.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace cb {
class Camera;
class PostProcessLayer;
}  // namespace cb

namespace cb::app {

class ScreenEffects {
 public:
  ScreenEffects();
  ~ScreenEffects();
  ScreenEffects(const ScreenEffects&) = delete;
  ScreenEffects& operator=(const ScreenEffects&) = delete;

  /// Builds the plain-copy program; false with the reason when even that fails.
  bool init(std::string& error);
  /// The camera's layer when one of its effects is on this frame, else nullptr.
  PostProcessLayer* layer_for(const Camera& camera);
  /// Starts a camera of `size` whose effects are on; false when the stack could not be made.
  bool begin(glm::ivec2 size);
  /// Runs `layer`'s effects from the scene into `viewport` of the window (GL pixels from the
  /// bottom left) and gives the scene's target back.
  void finish(PostProcessLayer& layer, const glm::ivec4& viewport, float time);
  /// Once a frame, after the last camera: targets nobody used for a while go.
  void end_frame();
  /// Targets made since start (the pool reuses them from frame to frame).
  int targets_made() const;

 private:
  GlShaderLibrary shaders_;
  std::unique_ptr<GlPostDevice> device_;
  std::unique_ptr<PostRunner> runner_;  // after the device: its pool gives targets back to it
  PropertySheetCache sheets_;
  PostCommandBuffer command_;
  unsigned copy_program_ = 0;
  glm::ivec2 size_{0};
};

}  // namespace cb::app
