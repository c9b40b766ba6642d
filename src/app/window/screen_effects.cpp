#include "app/window/screen_effects.h"

#include "app/window/gl.h"
#include "app/window/rain_drop_shaders.h"
#include "platform/object.h"
#include "platform/post_stack.h"
#include "platform/render.h"

namespace cb::app {

ScreenEffects::ScreenEffects() = default;

ScreenEffects::~ScreenEffects() {
  runner_.reset();
  device_.reset();
  if (copy_program_) gl::DeleteProgram(copy_program_);
}

bool ScreenEffects::init(std::string& error) {
  copy_program_ = compile(post_copy_shader(), error);
  if (!copy_program_) return false;
  device_ = std::make_unique<GlPostDevice>(shaders_, copy_program_);
  runner_ = std::make_unique<PostRunner>(*device_);
  return true;
}

PostProcessLayer* ScreenEffects::layer_for(const Camera& camera) {
  if (!runner_) return nullptr;
  PostProcessLayer* layer = camera.object().get<PostProcessLayer>();
  if (!layer || !layer->enabled()) return nullptr;
  return layer->update() ? layer : nullptr;
}

bool ScreenEffects::begin(glm::ivec2 size) {
  // The scene goes straight into the window: the effects read it from there (a reduced copy by a
  // scaled blit, a full copy only for a pass that asks for one) and draw over it.
  if (!runner_) return false;
  size_ = size;
  return true;
}

void ScreenEffects::finish(PostProcessLayer& layer, const glm::ivec4& viewport, float time) {
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_BLEND);
  gl::Disable(GL_CULL_FACE);
  gl::Disable(GL_SCISSOR_TEST);
  gl::DepthMask(GL_TRUE);
  // The scene starts rasterising now, on the driver's threads, while this thread records the
  // effects' plan and works out where the drops are; the first pass that reads the scene waits.
  gl::Flush();
  command_.clear();
  layer.render(command_, sheets_, shaders_, size_.x, size_.y, TargetFormat::Rgba8);
  device_->set_screen(viewport);
  device_->set_time(time);
  device_->prepare_drops();
  runner_->run(command_, GlPostDevice::kScreen, GlPostDevice::kScreen);
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl::BindVertexArray(0);
  gl::UseProgram(0);
}

void ScreenEffects::end_frame() {
  if (runner_) runner_->end_frame();
}

int ScreenEffects::targets_made() const { return runner_ ? runner_->pool().created() : 0; }

}  // namespace cb::app
