#pragma once
// The direction signs along a level's road, on the verge right of the road: one a little after
// the start with the places ahead, and before each highway a blue highway sign and, where the
// highway starts, a green sign with the places it leads to.

#include "scenes/level_layout.h"

#include <vector>

namespace cb {
class GameObject;
}

namespace cb::scenes {

class Palette;
struct SignLine;

/// Metres from the lane centre to the middle of a roadside sign: on the verge behind the pavement.
inline constexpr float kSignLateral = 7.6f;
/// Board width of the roadside signs; the plots by them stay free of buildings and trees.
inline constexpr float kSignWidth = 4.8f;

/// Distances along the route of the level's roadside signs; trees, fences and buildings keep off.
std::vector<float> sign_spots(const LevelLayout& level);

/// What a direction sign at `s` metres says: the place halfway along while it is still ahead,
/// then the destination, each with its distance.
std::vector<SignLine> places_ahead(const LevelLayout& level, LayoutMode mode, float s);

/// The start's direction sign and the blue sign before each highway.
void add_level_signs(GameObject& level_root, const LevelLayout& level, LayoutMode mode, Palette& palette);

}  // namespace cb::scenes
