#pragma once
// GLSL of the screen effects, by the names the effects look them up with: one program per pass.
// "Hidden/RealisticRainDrop": pass 0 turns the scene into a drop image (the scene as the drops
// bend it, their cover in alpha), pass 1 lays the drops over "_SrcTex". "Hidden/RealisticRainBlur":
// pass 0 halves while it averages, passes 1 and 2 blur along y and x by "_DownSampleValue" texels.

#include "app/window/shaders.h"

#include <string>
#include <string_view>
#include <vector>

namespace cb::app {

/// The passes of the effect shader `name`; empty for a name we have no shader for.
std::vector<ShaderSource> post_shader_passes(std::string_view name);
/// A cheaper form of `pass` of `name` for drawing over a target that already shows the scene
/// (blended one, one minus alpha); both null when the pass has none.
ShaderSource post_shader_over_scene_pass(std::string_view name, int pass);
/// Draws a texture over the whole target (the stack's plain copy).
ShaderSource post_copy_shader();
/// True when `pass` of `name` draws nothing but where rain_drop_cover says drops are: pass 0
/// (the drop image, into a cleared target) and pass 1's over-scene form may then be drawn over
/// those rectangles alone. False for a replaced source.
bool post_shader_drawn_where_drops_are(std::string_view name, int pass);

/// Replaces the passes `name` builds from, for the rest of the process (tests: a broken source).
/// An empty list makes the shader missing.
void replace_post_shader_passes(std::string name, std::vector<ShaderSource> passes);

}  // namespace cb::app
