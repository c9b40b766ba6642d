#pragma once
// How one batch of the 2D layer is drawn: the batch holds triangles of plain colour (mode 0) and
// textured ones in the order they must blend. The software rasteriser makes a pixel pay for the
// texture read even when its mode ignores it, so long stretches of plain colour covering much of
// the screen (panels, strips, backdrops) are drawn by a program without the read; short or small
// ones stay with their textured neighbours, as each extra draw costs more than it saves.

#include <cstddef>
#include <vector>

namespace cb::app {

struct UiRun {
  bool solid = false;  ///< drawn by the program without a texture read
  std::size_t first = 0, count = 0;  ///< vertices
};

/// Plain-colour stretches smaller than this many square pixels are not worth a draw of their own.
inline constexpr float kSolidRunArea = 64.0f * 64.0f;

/// The draws for `vertices` (triangles of three; each vertex has x, y and mode), in order.
template <class Vertex>
std::vector<UiRun> ui_runs(const std::vector<Vertex>& vertices, float min_area = kSolidRunArea) {
  std::vector<UiRun> runs;
  auto solid = [&](std::size_t i) { return vertices[i].mode < 0.5f; };
  auto area = [&](std::size_t i) {
    const Vertex &a = vertices[i], &b = vertices[i + 1], &c = vertices[i + 2];
    const float twice = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    return (twice < 0.0f ? -twice : twice) * 0.5f;
  };
  for (std::size_t i = 0; i + 3 <= vertices.size();) {
    const bool plain = solid(i);
    std::size_t j = i;
    float covered = 0.0f;
    for (; j + 3 <= vertices.size() && solid(j) == plain; j += 3) covered += area(j);
    const bool own = plain && covered >= min_area;
    if (!runs.empty() && runs.back().solid == own)
      runs.back().count += j - i;
    else
      runs.push_back({own, i, j - i});
    i = j;
  }
  return runs;
}

}  // namespace cb::app
