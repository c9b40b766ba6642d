/*
 * Records the passes that draw rain drops over the frame. Making the first settings object
 * registers the effect, Init() then prepares the blur stage, and Render() copies the current
 * settings into that stage before using it. The temporary targets taken in a frame are released in
 * the same frame. After Release() the drop shader is looked up again on demand, but blur needs
 * another Init().
 */
#include "environment/realistic_rain_drop.h"

#include "platform/log.h"

namespace cb {

void register_realistic_rain_drop() {
  // The static's initialiser runs once per process, so later settings objects do not register the
  // effect again.
  static const bool once = [] {
    PostEffectRegistry::instance().add<RealisticRainDrop, RealisticRainDropRenderer>(
        RealisticRainDrop::kMenuName, PostEvent::BeforeStack, /*allow_in_scene_view=*/true);
    return true;
  }();
  (void)once;
}

RealisticRainDrop::RealisticRainDrop() : PostEffectSettings("RealisticRainDrop.enabled") { register_realistic_rain_drop(); }

std::vector<PostParameterBase*> RealisticRainDrop::parameters() {
  return {&enabled, &rtQuality, &fade, &intensity, &blur, &blurDownSampleNum, &blurSpreadSize, &blurIterations};
}

RealisticRainBlur::RealisticRainBlur(PostShaderLibrary& shaders) { shader = shaders.find(kShaderName, missing); }

void RealisticRainBlur::Render(PostRenderContext& context, TargetId target) {
  PostCommandBuffer& cmd = *context.command;
  PropertySheet& sheet = context.property_sheets->get(*shader);
  // Scales the spread to the reduced size: a down-sample of 2 gives w = 1/4, so a spread of 3
  // becomes 0.75.
  const float w = 1.0f / static_cast<float>(1 << blurDownSampleNum);
  sheet.set_float("_DownSampleValue", blurSpreadSize * w);
  // Each step halves both sides: 1920x1080 with a down-sample of 2 gives 480x270.
  const int rw = context.width >> blurDownSampleNum, rh = context.height >> blurDownSampleNum;
  TargetId r = cmd.get_temporary(rw, rh, false, context.source_format);
  cmd.set_bilinear(r);
  cmd.draw_full_screen(context.source, r, sheet, 0);
  for (int i = 0; i < blurIterations; ++i) {
    // The offset widens by one each round: 0.75, 1.75, 2.75 with the defaults. With no iterations
    // the picture is only scaled down and back up.
    sheet.set_float("_DownSampleValue", blurSpreadSize * w + static_cast<float>(i));
    const TargetId vertical = cmd.get_temporary(rw, rh, false, context.source_format);
    cmd.draw_full_screen(r, vertical, sheet, 1);
    // Released only after the pass that reads it, so at most two reduced buffers are held at once.
    cmd.release_temporary(r);
    const TargetId horizontal = cmd.get_temporary(rw, rh, false, context.source_format);
    cmd.draw_full_screen(vertical, horizontal, sheet, 2);
    cmd.release_temporary(vertical);
    r = horizontal;
  }
  cmd.plain_copy(r, target);
  cmd.release_temporary(r);
}

void RealisticRainDropRenderer::Init() { srb = std::make_unique<RealisticRainBlur>(shaders()); }

void RealisticRainDropRenderer::Render(PostRenderContext& context) {
  std::string why;
  // Tried again on each frame while missing, unlike the blur shader, which is looked up once when
  // its stage is made.
  if (!shader) shader = shaders().find(kShaderName, why);
  const RealisticRainDrop& s = settings();
  // The blur is part of the picture the player asked for: without its shader the effect is off
  // rather than drawn half.
  const char* missing_name = !shader ? kShaderName : nullptr;
  if (!missing_name && s.blur && (!srb || !srb->shader)) {
    missing_name = RealisticRainBlur::kShaderName;
    why = srb ? srb->missing : "no blur stage";
  }
  if (missing_name) {
    // The flag keeps the message to one line per renderer, not one per frame; Release() does not
    // clear it.
    if (!said_off_) debug_log(std::string("Rain drops are off: shader \"") + missing_name + "\": " + why);
    said_off_ = true;
    return;
  }
  PostCommandBuffer& cmd = *context.command;
  PropertySheet& sheet = context.property_sheets->get(*shader);
  sheet.set_vector("_Params", {s.fade.value(), s.intensity.value(), 0.0f, 0.0f});
  if (srb) {
    srb->blurDownSampleNum = s.blurDownSampleNum;
    srb->blurSpreadSize = s.blurSpreadSize;
    srb->blurIterations = s.blurIterations;
  }
  // Quality 1 to 4 gives a divisor of 4 to 1, so it cannot reach zero; quality 3 turns 1920x1080
  // into 960x540.
  const int d = 5 - s.rtQuality.value();
  const TargetId a = cmd.get_temporary(context.width / d, context.height / d, false, context.source_format);
  const TargetId b = cmd.get_temporary(context.width / d, context.height / d, false, context.source_format);
  TargetId c;
  if (s.blur) {
    c = cmd.get_temporary(context.width, context.height, false, context.source_format);
    // The check above has already made sure that srb and its shader exist whenever blur is on.
    srb->Render(context, c);
  }
  cmd.copy(context.source, a);
  sheet.set_texture("_SrcTex", a);
  cmd.draw_full_screen(context.source, b, sheet, 0);
  // Without blur, _SrcTex still names the reduced copy from the first pass.
  if (s.blur) sheet.set_texture("_SrcTex", c);
  cmd.draw_full_screen(b, context.destination, sheet, 1);
  cmd.release_temporary(a);
  cmd.release_temporary(b);
  if (c.valid()) cmd.release_temporary(c);
}

void RealisticRainDropRenderer::Release() {
  shader = nullptr;
  srb.reset();
}

}  // namespace cb
