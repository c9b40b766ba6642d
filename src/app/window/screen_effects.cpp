#include "app/window/screen_effects.h"

#include "app/window/gl.h"
#include "app/window/rain_drop_shaders.h"
#include "platform/log.h"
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

bool ScreenEffects::init(unsigned empty_vao, std::string& error) {
  copy_program_ = compile(post_copy_shader(), error);
  if (!copy_program_) return false;
  device_ = std::make_unique<GlPostDevice>(shaders_, empty_vao, copy_program_);
  runner_ = std::make_unique<PostRunner>(*device_);
  return true;
}

PostProcessLayer* ScreenEffects::layer_for(const Camera& camera) {
  if (broken_ || !runner_) return nullptr;
  PostProcessLayer* layer = camera.object().get<PostProcessLayer>();
  if (!layer || !layer->enabled()) return nullptr;
  return layer->update() ? layer : nullptr;
}

bool ScreenEffects::begin(glm::ivec2 size) {
  if (broken_ || !runner_) return false;
  size_ = size;
  source_ = runner_->pool().acquire({size.x, size.y, true, TargetFormat::Rgba8});
  device_->bind(source_);
  if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    debug_log("Screen effects are off: the driver cannot draw into a " + std::to_string(size.x) + "x" +
              std::to_string(size.y) + " target");
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    runner_->pool().release(source_);
    broken_ = true;
    return false;
  }
  return true;
}

void ScreenEffects::finish(PostProcessLayer& layer, const glm::ivec4& viewport, float time) {
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_BLEND);
  gl::Disable(GL_CULL_FACE);
  gl::Disable(GL_SCISSOR_TEST);
  gl::DepthMask(GL_TRUE);
  command_.clear();
  layer.render(command_, sheets_, shaders_, size_.x, size_.y, TargetFormat::Rgba8);
  device_->set_screen(viewport);
  device_->set_time(time);
  runner_->run(command_, source_, GlPostDevice::kScreen);
  runner_->pool().release(source_);
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl::BindVertexArray(0);
  gl::UseProgram(0);
}

void ScreenEffects::end_frame() {
  if (runner_) runner_->end_frame();
}

int ScreenEffects::targets_made() const { return runner_ ? runner_->pool().created() : 0; }

}  // namespace cb::app
