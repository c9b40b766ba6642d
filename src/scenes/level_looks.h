#pragma once
// Each level's own look: what stands on its plots (terraced brick rows, houses with gardens, barns
// and fields, beach huts, towers, sheds), its ground, trees and street furniture, and what lines its
// highways and shores, so no two levels open alike.

#include "scenes/scenery_kit.h"

#include <array>

namespace cb {
class GameObject;
}

namespace cb::scenes {

class Palette;
struct LevelLayout;

enum class Theme { OldTown, Suburb, Countryside, Coast, City, Industrial };

struct LevelLook {
  Theme theme;
  BuildingStyle style;      ///< most plots
  BuildingStyle other;      ///< every third plot
  std::array<glm::vec4, 3> walls;
  bool brick;               ///< walls textured with brick rows
  float low, high;          ///< building heights, m
  glm::vec4 ground;
  TreeKind tree;
  glm::vec4 leaves;
  float tree_pitch;         ///< m between trees along the road; 0: none
  float lamp_pitch;         ///< m between lamp posts
  bool fences;              ///< field fences behind the pavements
};

/// The look of level `number` (1 to 10).
const LevelLook& level_look(int number);

/// Trees, lamp posts, benches, bins, fences, highway rails and shore dressing along the level.
void add_street_furniture(GameObject& level_root, const LevelLayout& level, Palette& palette);

}  // namespace cb::scenes
