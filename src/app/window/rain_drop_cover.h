#pragma once
// Where the lens drops of "Hidden/RealisticRainDrop" can be at a moment, worked out on the CPU from
// the same hashes the shader draws them with: the screen's tiles that a bead, a running drop or
// its trail may touch, merged along each row into rectangles. The drop passes draw only there:
// everywhere else the drop image is empty and the scene shows as it is, so the software
// rasteriser neither works out drops nor blends where there are none.

#include <glm/glm.hpp>

#include <vector>

namespace cb::app {

/// A rectangle in the screen's 0..1 units (x from the left, y from the bottom, as the shader's uv).
struct UvRect {
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
};

/// The drop field's integer hash, as the shader computes it: three values 0..1 for a cell.
glm::vec3 drop_hash3(glm::vec2 cell);

/// The tiles (a grid of `tiles` over the screen) that drops may cover at `time` on a screen of
/// `aspect` (width over height), each drop's reach widened by `pad` (uv units: filtering reads a
/// texel or so beyond a drop's edge). Neighbouring tiles of a row come as one rectangle, and a
/// rectangle grows up over the next row's run that lies within it when that adds at most `spare`
/// tiles no drop reaches: each rectangle costs the rasteriser about as much as a few tiles more.
std::vector<UvRect> rain_drop_cover(float time, float aspect, glm::ivec2 tiles, glm::vec2 pad, int spare = 0);

/// The pad for a cover of 4 x 4 pixel tiles: of the drop image of `image` pixels (`blend` false)
/// or of the screen of `screen` pixels that image is laid over, filtered (`blend` true). A tile
/// counts where a drop reaches one of its pixel centres, or, for the screen, where a drop reaches
/// a texel its filtered read of the image takes.
glm::vec2 rain_drop_tile_pad(glm::ivec2 screen, glm::ivec2 image, bool blend);

}  // namespace cb::app
