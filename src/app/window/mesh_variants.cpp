/*
 * Maps a mesh part's effect number and texture flag to a fragment-stage variant, and a variant to
 * the defines that switch its features on.
 */
#include "app/window/mesh_variants.h"

#include "app/window/shaders.h"

#include <cmath>

namespace cb::app {

MeshVariant mesh_variant(float effect, float texture_flag) {
  // The limits lie halfway between the flag values 0, 1 and 2, so small float errors do no harm. A
  // picture wins over its effect.
  if (texture_flag > 1.5f) return MeshVariant::Picture;
  const bool textured = texture_flag > 0.5f;
  // Lamps and glow are unlit, which the vertex stage already says: they need no variant.
  if (std::abs(effect - effect::kWater) < 0.5f) return textured ? MeshVariant::TexturedWater : MeshVariant::Water;
  if (std::abs(effect - effect::kWindowsLit) < 0.5f) return textured ? MeshVariant::TexturedWindows : MeshVariant::Windows;
  return textured ? MeshVariant::Textured : MeshVariant::Plain;
}

std::string_view mesh_variant_defines(MeshVariant variant) {
  switch (variant) {
    case MeshVariant::Plain: return {};
    case MeshVariant::Textured: return "#define TEXTURED\n";
    case MeshVariant::Picture: return "#define PICTURE\n";
    case MeshVariant::Water: return "#define WATER\n";
    case MeshVariant::TexturedWater: return "#define TEXTURED\n#define WATER\n";
    case MeshVariant::Windows: return "#define WINDOWS\n";
    case MeshVariant::TexturedWindows: return "#define TEXTURED\n#define WINDOWS\n";
  }
  // Reached only by a value outside the enum, which is treated as Plain.
  return {};
}

}  // namespace cb::app
