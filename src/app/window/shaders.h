#pragma once
// The front end's GLSL 330 programs: lit flat-shaded meshes with fog and the 2D layer (panels,
// sprites, text); the sky's and the weather's live beside their drawing (sky.cpp,
// weather_draw.cpp). compile() builds one program.

#include <string>
#include <string_view>

namespace cb::app {

/// Attribute slots shared by the sources and the vertex-array setup.
namespace attrib {
inline constexpr unsigned kPosition = 0;
inline constexpr unsigned kModel0 = 1;  ///< model matrix columns 0..3 take slots 1..4
inline constexpr unsigned kColor = 5;
inline constexpr unsigned kParams = 6;  ///< texture offset xy, effect z, texture flag w
inline constexpr unsigned kSize = 7;
inline constexpr unsigned kNormal = 8;
inline constexpr unsigned kUv = 1;      ///< 2D layer
inline constexpr unsigned kUiColor = 2; ///< 2D layer
inline constexpr unsigned kMode = 3;    ///< 2D layer: 0 solid, 1 colour texture, 2 alpha texture
}  // namespace attrib

/// Surface effects a mesh instance can ask for (params.z).
namespace effect {
inline constexpr float kLit = 0.0f;
inline constexpr float kWater = 1.0f;
inline constexpr float kEmissive = 2.0f;
/// Lit, with the glass of its texture (alpha below one; all of it untextured) glowing: windows
/// at night.
inline constexpr float kWindowsLit = 3.0f;
}  // namespace effect

struct ShaderSource {
  const char* vertex;
  const char* fragment;
};

ShaderSource mesh_shader();
ShaderSource ui_shader();

/// Compiles and links; 0 on failure with the compiler's log in `error`. `defines` (lines of
/// "#define NAME") pick a variant of the fragment stage.
unsigned compile(const ShaderSource& source, std::string& error, std::string_view defines = {});

}  // namespace cb::app
