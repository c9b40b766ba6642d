#pragma once
// Rain drops running down the camera's view, optionally over a blurred copy of the scene: a
// screen effect of the post-processing stack. RealisticRainDrop holds the settings, the renderer
// records the frame's passes, and RealisticRainBlur is the blur stage the renderer owns.

#include "platform/post_stack.h"

namespace cb {

class RealisticRainDrop : public PostEffectSettings {
 public:
  static constexpr const char* kMenuName = "Custom/RealisticRainDrop";
  RealisticRainDrop();

  /// The drop buffers are the screen size divided by 5 - rtQuality (3: half size).
  PostParameter<int> rtQuality{"RealisticRainDrop.rtQuality", 3, 1, 4};
  PostParameter<float> fade{"RealisticRainDrop.fade", 1.0f, 0.0f, 1.0f};
  PostParameter<float> intensity{"RealisticRainDrop.intensity", 1.75f, 0.2f, 4.0f};
  /// Shows the drops over a blurred copy of the scene.
  PostParameter<bool> blur{"RealisticRainDrop.blur", false};
  PostParameter<int> blurDownSampleNum{"RealisticRainDrop.blurDownSampleNum", 2, 0, 6};
  PostParameter<float> blurSpreadSize{"RealisticRainDrop.blurSpreadSize", 3.0f, 0.0f, 20.0f};
  PostParameter<int> blurIterations{"RealisticRainDrop.blurIterations", 3, 0, 8};

  std::vector<PostParameterBase*> parameters() override;
};

class RealisticRainBlur {
 public:
  static constexpr const char* kShaderName = "Hidden/RealisticRainBlur";
  /// Looks the blur shader up.
  explicit RealisticRainBlur(PostShaderLibrary& shaders);

  const PostShader* shader = nullptr;
  std::string missing;  ///< why the shader is not there
  int blurDownSampleNum = 2;
  float blurSpreadSize = 3.0f;
  int blurIterations = 3;

  /// Blurs the context's source into `target` (the screen size).
  void Render(PostRenderContext& context, TargetId target);
};

class RealisticRainDropRenderer : public PostEffectRenderer<RealisticRainDrop> {
 public:
  static constexpr const char* kShaderName = "Hidden/RealisticRainDrop";

  const PostShader* shader = nullptr;
  std::unique_ptr<RealisticRainBlur> srb;

  /// Creates the blur stage.
  void Init() override;
  void Render(PostRenderContext& context) override;
  /// Forgets both shaders and drops the blur stage.
  void Release() override;

 private:
  bool said_off_ = false;
};

/// Registers the effect with the stack (done by the first RealisticRainDrop made).
void register_realistic_rain_drop();

}  // namespace cb
