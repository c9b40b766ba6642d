#include "app/window/rain_drop_cover.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace cb::app {

namespace {

std::uint32_t mix_bits(std::uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}

float fract(float x) { return x - std::floor(x); }
float wave(float x) { return std::abs(fract(x) - 0.5f) * 4.0f - 1.0f; }

// The GPU rounds a little differently: every reach gets this much more, and a drop whose cycle
// is about to wrap is taken at both ends of it.
constexpr float kSlack = 0.02f;
constexpr float kWrap = 0.004f;

std::uint64_t word(const std::uint8_t* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

class Grid {
 public:
  Grid(glm::ivec2 tiles, glm::vec2 pad)
      : n_(glm::max(tiles, glm::ivec2(1))), pad_(pad), on_(static_cast<std::size_t>(n_.x * n_.y), 0) {}

  /// Marks, row of tiles by row, what a shape reaches between heights y_lo and y_hi (uv): for
  /// each row, `span(y0, y1)` gives the shape's reach across (x0 <= x1, uv) over the row's heights
  /// widened by the pad, or an empty span (x0 > x1); that reach is widened by the pad too.
  template <class Span>
  void mark_rows(float y_lo, float y_hi, Span span) {
    const float ny = static_cast<float>(n_.y), nx = static_cast<float>(n_.x);
    const int ay = std::clamp(static_cast<int>(std::floor((y_lo - pad_.y) * ny)), 0, n_.y - 1);
    const int by = std::clamp(static_cast<int>(std::floor((y_hi + pad_.y) * ny)), 0, n_.y - 1);
    if (y_hi + pad_.y < 0.0f || y_lo - pad_.y > 1.0f) return;
    for (int y = ay; y <= by; ++y) {
      const glm::vec2 across = span(static_cast<float>(y) / ny - pad_.y, static_cast<float>(y + 1) / ny + pad_.y);
      if (across.x > across.y) continue;
      const float x0 = across.x - pad_.x, x1 = across.y + pad_.x;
      if (x1 < 0.0f || x0 > 1.0f) continue;
      const int ax = std::clamp(static_cast<int>(std::floor(x0 * nx)), 0, n_.x - 1);
      const int bx = std::clamp(static_cast<int>(std::floor(x1 * nx)), 0, n_.x - 1);
      std::uint8_t* row = on_.data() + static_cast<std::ptrdiff_t>(y) * n_.x;
      std::fill(row + ax, row + bx + 1, std::uint8_t{1});
    }
  }

  /// The marked tiles as rectangles that do not overlap: runs along each row, and a run that
  /// lies within a rectangle of the row below, with at most `spare` unmarked tiles of this row
  /// beside it and no other run there, grows that rectangle upwards instead of starting anew.
  /// (0: only a run that repeats the rectangle's exactly.)
  std::vector<UvRect> rects(int spare) const {
    std::vector<UvRect> out;
    std::vector<glm::ivec2> across;  // each rectangle's first and past-the-last tile
    const glm::vec2 k = 1.0f / glm::vec2(n_);
    std::vector<std::size_t> open, still_open;  // rectangles that reach the row below, by x
    for (int y = 0; y < n_.y; ++y) {
      still_open.clear();
      std::size_t next_open = 0;
      const std::uint8_t* row = on_.data() + static_cast<std::ptrdiff_t>(y) * n_.x;
      auto clear = [row](int a, int b) { return std::find(row + a, row + b, std::uint8_t{1}) == row + b; };
      for (int x = 0; x < n_.x;) {
        // Eight tiles at a time through the long empty and full stretches.
        if (!row[x]) {
          while (x + 8 <= n_.x && word(row + x) == 0) x += 8;
          while (x < n_.x && !row[x]) ++x;
          continue;
        }
        const int from = x;
        while (x + 8 <= n_.x && word(row + x) == 0x0101010101010101ull) x += 8;
        while (x < n_.x && row[x]) ++x;
        while (next_open < open.size() && across[open[next_open]].y <= from) ++next_open;
        if (next_open < open.size()) {
          const glm::ivec2 r = across[open[next_open]];
          if (r.x <= from && r.y >= x && (r.y - r.x) - (x - from) <= spare && clear(r.x, from) && clear(x, r.y)) {
            out[open[next_open]].y1 = static_cast<float>(y + 1) * k.y;
            still_open.push_back(open[next_open++]);
            continue;
          }
        }
        still_open.push_back(out.size());
        across.emplace_back(from, x);
        out.push_back({static_cast<float>(from) * k.x, static_cast<float>(y) * k.y, static_cast<float>(x) * k.x,
                       static_cast<float>(y + 1) * k.y});
      }
      open.swap(still_open);
    }
    return out;
  }

 private:
  glm::ivec2 n_;
  glm::vec2 pad_;
  std::vector<std::uint8_t> on_;  // bytes, not bits: marked and scanned a row at a time
};

// Small beads on a grid of 26 cells per screen height: each sits in its own cell.
void mark_beads(Grid& grid, float t, float aspect) {
  constexpr float kCells = 26.0f;
  const int across = static_cast<int>(std::ceil(aspect * kCells)), up = static_cast<int>(kCells);
  for (int cy = 0; cy < up; ++cy)
    for (int cx = 0; cx < across; ++cx) {
      const glm::vec3 h = drop_hash3({static_cast<float>(cx), static_cast<float>(cy)});
      if (h.z < 0.42f) continue;
      const float life = fract(t * (0.05f + 0.1f * h.x) + h.y);
      float show = std::clamp(life * 12.0f, 0.0f, 1.0f) * std::clamp((1.0f - life) * 2.5f, 0.0f, 1.0f);
      if (life < kWrap || life > 1.0f - kWrap) show = kWrap * 12.0f;
      const float r = (0.1f + 0.16f * h.z) * std::min(show + kSlack, 1.0f) + kSlack;
      const glm::vec2 c = glm::vec2(cx, cy) + 0.5f + (glm::vec2(h.x, h.y) - 0.5f) * 0.55f;
      // Row by row, the bead's own width at the row's nearest height: a round drop fills only
      // some three quarters of its square, and the tiles at its corners are left out.
      const float y0 = std::max(c.y - r, static_cast<float>(cy)), y1 = std::min(c.y + r, static_cast<float>(cy + 1));
      grid.mark_rows(y0 / kCells, y1 / kCells, [&](float a, float b) {
        const float dy = std::max({a * kCells - c.y, c.y - b * kCells, 0.0f});
        if (dy >= r) return glm::vec2(1.0f, 0.0f);
        const float half = std::sqrt(r * r - dy * dy);
        const float x0 = std::max(c.x - half, static_cast<float>(cx)), x1 = std::min(c.x + half, static_cast<float>(cx + 1));
        return glm::vec2(x0, x1) / kCells / aspect;
      });
    }
}

// Big drops sliding down columns a drop wide, each column's cells three times as tall as wide and
// shifted up by the column's own amount; above each drop its trail, up to where it fades out.
void mark_runners(Grid& grid, float t, float aspect) {
  constexpr float kCols = 11.0f;
  const float rows = kCols / 3.0f;  // cells per screen height
  const int columns = static_cast<int>(std::ceil(aspect * kCols));
  for (int col = 0; col < columns; ++col) {
    const float shift = drop_hash3({static_cast<float>(col), 77.0f}).x * 7.0f;
    const int first = static_cast<int>(std::floor(shift)), last = static_cast<int>(std::floor(shift + rows));
    for (int cy = first; cy <= last; ++cy) {
      const glm::vec3 h = drop_hash3({static_cast<float>(col), static_cast<float>(cy) + static_cast<float>(col) * 13.0f});
      if (h.x < 0.45f) continue;
      const float s = fract(t * (0.16f + 0.2f * h.y) + h.z);
      auto drop_y = [&](float at) { return (1.0f - (at + 0.05f * wave(at * 3.0f + h.x)) * 0.92f) * 3.0f; };
      float low = drop_y(s), high = low;
      if (s < kWrap || s > 1.0f - kWrap) {
        low = std::min(drop_y(0.0f), drop_y(1.0f));
        high = std::max(drop_y(0.0f), drop_y(1.0f));
      }
      // In the cell's own units (one column width across, three up): the drop, a little longer
      // above its centre than below, then its trail, a track narrower than the drop, up to where
      // it fades out. Both wobble sideways with the height in the cell; taken a row of tiles at a
      // time, the wobble's own slope bounds how far it strays from the row's middle, and the
      // drop is as wide as its round shape is at the row's nearest height.
      const float r = 0.2f + 0.08f * h.y + kSlack;
      const float x0 = 0.5f + (h.z - 0.5f) * 0.45f;
      const float drop_from = low - r / 1.15f - kSlack, drop_to = high + r / 0.75f + kSlack;
      const float trail_from = low + 0.25f - kSlack, trail_to = high + 1.0f / 0.66f + kSlack;
      constexpr float kSlope = (0.05f * 1.4f + 0.02f * 3.7f) * 4.0f / 3.0f;  // wobble per unit of height
      const float base = static_cast<float>(cy) - shift;  // the cell's foot, in cells of the screen
      const float from = std::max(drop_from, 0.0f), to = std::min(trail_to, 3.0f);
      if (from >= to) continue;
      grid.mark_rows((base + from / 3.0f) / rows, (base + to / 3.0f) / rows, [&](float a, float b) {
        const float q0 = std::max((a * rows - base) * 3.0f, 0.0f), q1 = std::min((b * rows - base) * 3.0f, 3.0f);
        float half = q0 < trail_to && q1 > trail_from ? 1.0f / 11.0f : -1.0f;
        if (q0 < drop_to && q1 > drop_from) {
          const float below = (low - q1) * 1.15f, above = (q0 - high) * 0.75f;
          const float dy = std::max({below, above, 0.0f}) - kSlack;
          half = std::max(half, dy > 0.0f ? std::sqrt(std::max(r * r - dy * dy, 0.0f)) : r);
        }
        if (half < 0.0f || q0 >= q1) return glm::vec2(1.0f, 0.0f);
        const float mid = (q0 + q1) * 0.5f / 3.0f;  // the shader's local.y
        const float x = x0 + wave(mid * 1.4f + h.x) * 0.05f + wave(mid * 3.7f + h.z) * 0.02f;
        const float side = half + kSlope * (q1 - q0) * 0.5f + kSlack;
        const float gx0 = static_cast<float>(col) + std::max(x - side, 0.0f);
        const float gx1 = static_cast<float>(col) + std::min(x + side, 1.0f);
        return glm::vec2(gx0, gx1) / kCols / aspect;
      });
    }
  }
}

}  // namespace

glm::vec3 drop_hash3(glm::vec2 cell) {
  const auto ix = static_cast<std::uint32_t>(static_cast<int>(cell.x) + 8192);
  const auto iy = static_cast<std::uint32_t>(static_cast<int>(cell.y) + 8192);
  const std::uint32_t h = mix_bits(ix * 0x9e3779b1u ^ iy * 0x85ebca77u);
  return glm::vec3(static_cast<float>(h & 1023u), static_cast<float>((h >> 10) & 1023u),
                   static_cast<float>((h >> 20) & 1023u)) /
         1023.0f;
}

glm::vec2 rain_drop_tile_pad(glm::ivec2 screen, glm::ivec2 image, bool blend) {
  // Pixel centres lie half a pixel inside a tile's edges when the target is a whole number of
  // tiles across. The drop image needs the texels whose centres a drop covers; laid over the
  // screen, its filtered read reaches up to a texel further, and only three quarters of one when
  // the screen is exactly twice the image (its pixel centres fall a quarter texel off the
  // texels'). A twentieth of a texel, or a quarter of a screen pixel, more covers the rounding.
  const glm::vec2 s(glm::max(screen, glm::ivec2(1))), i(glm::max(image, glm::ivec2(1)));
  const glm::ivec2 target = blend ? screen : image;
  const glm::vec2 inside(target.x % 4 == 0 ? -0.5f : 0.5f, target.y % 4 == 0 ? -0.5f : 0.5f);
  if (!blend) return (inside + 0.05f) / i;
  const glm::vec2 reach(screen.x == 2 * image.x ? 0.75f : 1.0f, screen.y == 2 * image.y ? 0.75f : 1.0f);
  return reach / i + (inside + 0.25f) / s;
}

std::vector<UvRect> rain_drop_cover(float time, float aspect, glm::ivec2 tiles, glm::vec2 pad, int spare) {
  Grid grid(tiles, pad);
  aspect = std::max(aspect, 1e-3f);
  mark_beads(grid, time, aspect);
  mark_runners(grid, time, aspect);
  return grid.rects(spare);
}

}  // namespace cb::app
