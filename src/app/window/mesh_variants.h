#pragma once
// The variants of the mesh program's fragment stage. The software rasteriser runs both sides of
// a branch for every pixel, so instead of one stage that asks each pixel what it is, every mesh
// part is drawn by the variant of its kind: a plain lit colour (most parts) pays for no texture
// read, only textured surfaces read their texture, only pictures cut out their clear pixels,
// only water moves and only lit windows glow.

#include <array>
#include <string_view>

namespace cb::app {

enum class MeshVariant : unsigned char { Plain, Textured, Picture, Water, TexturedWater, Windows, TexturedWindows };
inline constexpr int kMeshVariantCount = 7;

/// The variant for a part with surface `effect` (effect::k*) and texture flag `texture_flag`
/// (0 none, 1 a tiled surface texture, 2 a picture on a quad).
MeshVariant mesh_variant(float effect, float texture_flag);

/// The "#define" lines that pick `variant` from the mesh program's source.
std::string_view mesh_variant_defines(MeshVariant variant);

}  // namespace cb::app
