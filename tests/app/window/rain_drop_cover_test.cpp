#include "app/window/rain_drop_cover.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace cb::app {
namespace {

// The drop shader's field, line for line in C++: how much of a point a drop covers (its z).
float fract(float x) { return x - std::floor(x); }
float wave(float x) { return std::abs(fract(x) - 0.5f) * 4.0f - 1.0f; }

glm::vec3 bead(glm::vec2 p, glm::vec2 c, float r) {
  const glm::vec2 d = (p - c) / r;
  const float cover = std::clamp((1.0f - glm::dot(d, d)) * 2.8f, 0.0f, 1.0f);
  return {d * cover, cover};
}

glm::vec3 beads(glm::vec2 p, float t) {
  const glm::vec2 g = p * 26.0f;
  const glm::vec2 cell = glm::floor(g);
  const glm::vec3 h = drop_hash3(cell);
  if (h.z < 0.42f) return glm::vec3(0.0f);
  const float life = fract(t * (0.05f + 0.1f * h.x) + h.y);
  const float show = std::clamp(life * 12.0f, 0.0f, 1.0f) * std::clamp((1.0f - life) * 2.5f, 0.0f, 1.0f);
  const glm::vec2 c = cell + 0.5f + (glm::vec2(h) - 0.5f) * 0.55f;
  return bead(g, c, (0.1f + 0.16f * h.z) * show);
}

glm::vec3 runners(glm::vec2 p, float t) {
  const float cols = 11.0f;
  glm::vec2 g{p.x * cols, p.y * cols / 3.0f};
  const float col = std::floor(g.x);
  g.y += drop_hash3({col, 77.0f}).x * 7.0f;
  const glm::vec2 cell = glm::floor(g);
  const glm::vec2 local = g - cell;
  const glm::vec3 h = drop_hash3(cell + glm::vec2(0.0f, col * 13.0f));
  if (h.x < 0.45f) return glm::vec3(0.0f);
  const float s = fract(t * (0.16f + 0.2f * h.y) + h.z);
  const float y = 1.0f - (s + 0.05f * wave(s * 3.0f + h.x)) * 0.92f;
  const float x = 0.5f + (h.z - 0.5f) * 0.45f + wave(local.y * 1.4f + h.x) * 0.05f + wave(local.y * 3.7f + h.z) * 0.02f;
  const glm::vec2 q{local.x, local.y * 3.0f};
  const glm::vec2 c{x, y * 3.0f};
  glm::vec2 d = q - c;
  d.y *= d.y > 0.0f ? 0.75f : 1.15f;
  const glm::vec3 drop = bead(c + d, c, 0.2f + 0.08f * h.y);
  const float above = q.y - c.y;
  if (above < 0.25f) return drop;
  const float fade = std::clamp(1.0f - above * 0.66f, 0.0f, 1.0f);
  const glm::vec3 trail = bead({q.x, fract(q.y * 4.0f) * 0.25f}, {x, 0.125f}, 0.06f * fade + 0.001f);
  const float across = (q.x - x) * 11.0f;
  const float track = std::clamp(1.0f - across * across, 0.0f, 1.0f) * fade * 0.22f;
  const glm::vec3 wet = trail.z * fade > track ? trail * fade : glm::vec3(across * track * 1.6f, 0.0f, track);
  return drop.z > wet.z ? drop : wet;
}

float drop_cover(glm::vec2 uv, float t, float aspect) {
  const glm::vec2 p{uv.x * aspect, uv.y};
  return std::max(beads(p, t).z, runners(p, t).z);
}

bool inside(const std::vector<UvRect>& rects, glm::vec2 uv) {
  for (const UvRect& r : rects)
    if (uv.x >= r.x0 && uv.x <= r.x1 && uv.y >= r.y0 && uv.y <= r.y1) return true;
  return false;
}

double area_of(const std::vector<UvRect>& rects) {
  double a = 0.0;
  for (const UvRect& r : rects) a += static_cast<double>((r.x1 - r.x0) * (r.y1 - r.y0));
  return a;
}

struct Screen {
  const char* name;
  int width, height;
};

class RainDropCover : public testing::TestWithParam<Screen> {};

// Every pixel a drop covers lies in the cover, at many moments (a drop being born, sliding,
// wrapping round to the top), and the cover leaves most of the screen out.
TEST_P(RainDropCover, HoldsEveryDropPixelAndLeavesMostOfTheScreenOut) {
  const Screen s = GetParam();
  const float aspect = static_cast<float>(s.width) / static_cast<float>(s.height);
  const glm::ivec2 tiles{(s.width + 1) / 2, (s.height + 1) / 2};
  double share = 0.0;
  int moments = 0;
  for (float t : {0.0f, 0.37f, 1.0f, 2.5f, 7.3f, 19.9f, 60.0f, 123.456f, 600.0f}) {
    const std::vector<UvRect> rects = rain_drop_cover(t, aspect, tiles, glm::vec2(0.0f));
    int covered = 0, missed = 0;
    for (int y = 0; y < s.height; y += 2)
      for (int x = 0; x < s.width; x += 2) {
        const glm::vec2 uv{(static_cast<float>(x) + 0.5f) / static_cast<float>(s.width),
                           (static_cast<float>(y) + 0.5f) / static_cast<float>(s.height)};
        if (drop_cover(uv, t, aspect) <= 0.0f) continue;
        ++covered;
        if (!inside(rects, uv)) ++missed;
      }
    EXPECT_EQ(missed, 0) << "at " << t << " s, of " << covered << " drop pixels";
    EXPECT_GT(covered, 0) << "at " << t << " s";
    share += area_of(rects);
    ++moments;
  }
  EXPECT_LT(share / moments, 0.4) << "the cover is most of the screen";
}

INSTANTIATE_TEST_SUITE_P(Screens, RainDropCover,
                         testing::Values(Screen{"wide_720p", 1280, 720}, Screen{"square", 600, 600},
                                         Screen{"tall", 480, 800}),
                         [](const testing::TestParamInfo<Screen>& i) { return std::string(i.param.name); });

// Tiles of 4 x 4 pixels on an image a whole number of tiles across, each pulled in by half a
// pixel (to its pixel centres): every pixel centre a drop covers still lies in the cover, and the
// cover is smaller than with the tiles' own edges.
TEST(RainDropCoverRects, TilesPulledInToTheirPixelCentresHoldEveryDropPixel) {
  constexpr int kW = 640, kH = 360;
  const float aspect = 16.0f / 9.0f;
  const glm::vec2 pull = -0.5f / glm::vec2(kW, kH);
  for (float t : {0.0f, 2.5f, 19.9f, 123.456f}) {
    const std::vector<UvRect> pulled = rain_drop_cover(t, aspect, {kW / 4, kH / 4}, pull);
    const std::vector<UvRect> edges = rain_drop_cover(t, aspect, {kW / 4, kH / 4}, glm::vec2(0.0f));
    int covered = 0, missed = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const glm::vec2 uv{(static_cast<float>(x) + 0.5f) / kW, (static_cast<float>(y) + 0.5f) / kH};
        if (drop_cover(uv, t, aspect) <= 0.0f) continue;
        ++covered;
        if (!inside(pulled, uv)) ++missed;
      }
    EXPECT_EQ(missed, 0) << "at " << t << " s, of " << covered << " drop pixels";
    EXPECT_LT(area_of(pulled), area_of(edges)) << "at " << t << " s";
  }
}

// The drop image laid over a screen, filtered: every screen pixel whose read takes a wet texel
// (one whose centre a drop covers) with any weight lies in the screen's cover, on a screen
// exactly twice the image (a read three quarters of a texel wide) and on one that is not.
struct Overlay {
  const char* name;
  glm::ivec2 screen, image;
};

class RainDropBlendCover : public testing::TestWithParam<Overlay> {};

TEST_P(RainDropBlendCover, HoldsEveryPixelThatReadsAWetTexel) {
  const Overlay o = GetParam();
  const glm::ivec2 sc = o.screen, im = o.image;
  const float aspect = static_cast<float>(sc.x) / static_cast<float>(sc.y);
  const glm::vec2 pad = rain_drop_tile_pad(sc, im, true);
  for (float t : {0.0f, 2.5f, 19.9f, 123.456f}) {
    std::vector<char> wet(static_cast<std::size_t>(im.x * im.y));
    for (int y = 0; y < im.y; ++y)
      for (int x = 0; x < im.x; ++x)
        wet[static_cast<std::size_t>(y * im.x + x)] =
            drop_cover({(x + 0.5f) / static_cast<float>(im.x), (y + 0.5f) / static_cast<float>(im.y)}, t, aspect) > 0.0f;
    const std::vector<UvRect> rects = rain_drop_cover(t, aspect, {(sc.x + 3) / 4, (sc.y + 3) / 4}, pad, 3);
    // The texels a pixel's filtered read takes with a weight above zero, along one axis.
    auto taps = [](int pixel, int screen, int image) {
      const float u = (static_cast<float>(pixel) + 0.5f) * static_cast<float>(image) / static_cast<float>(screen) - 0.5f;
      const int first = static_cast<int>(std::floor(u));
      const bool second = u - static_cast<float>(first) > 0.0f;
      return glm::ivec2(std::clamp(first, 0, image - 1), std::clamp(first + (second ? 1 : 0), 0, image - 1));
    };
    int reading = 0, missed = 0;
    for (int y = 0; y < sc.y; ++y) {
      const glm::ivec2 ty = taps(y, sc.y, im.y);
      for (int x = 0; x < sc.x; ++x) {
        const glm::ivec2 tx = taps(x, sc.x, im.x);
        bool reads = false;
        for (int j : {ty.x, ty.y})
          for (int i : {tx.x, tx.y}) reads = reads || wet[static_cast<std::size_t>(j * im.x + i)];
        if (!reads) continue;
        ++reading;
        const glm::vec2 uv{(x + 0.5f) / static_cast<float>(sc.x), (y + 0.5f) / static_cast<float>(sc.y)};
        if (!inside(rects, uv)) ++missed;
      }
    }
    EXPECT_EQ(missed, 0) << "at " << t << " s, of " << reading << " pixels reading a drop";
    EXPECT_GT(reading, 0) << "at " << t << " s";
  }
}

INSTANTIATE_TEST_SUITE_P(Overlays, RainDropBlendCover,
                         testing::Values(Overlay{"twice_720p", {1280, 720}, {640, 360}},
                                         Overlay{"twice_1080p", {1920, 1080}, {960, 540}},
                                         Overlay{"a_third_720p", {1280, 720}, {426, 240}}),
                         [](const testing::TestParamInfo<Overlay>& i) { return std::string(i.param.name); });

TEST(RainDropCoverRects, PadWidensAndTilesOfARowMerge) {
  const std::vector<UvRect> tight = rain_drop_cover(3.0f, 16.0f / 9.0f, {40, 23}, glm::vec2(0.0f));
  const std::vector<UvRect> padded = rain_drop_cover(3.0f, 16.0f / 9.0f, {40, 23}, glm::vec2(0.05f));
  EXPECT_GT(area_of(padded), area_of(tight));
  // Within a row no two rectangles touch: neighbours are one rectangle.
  for (std::size_t i = 1; i < tight.size(); ++i)
    if (tight[i].y0 == tight[i - 1].y0) {
      EXPECT_LT(tight[i - 1].x1, tight[i].x0);
    }
  // With spare tiles a rectangle grows over runs within it: fewer rectangles over every tile of
  // the exact ones, and still none overlaps another.
  const std::vector<UvRect> grown = rain_drop_cover(3.0f, 16.0f / 9.0f, {40, 23}, glm::vec2(0.0f), 3);
  EXPECT_LT(grown.size(), tight.size());
  for (const UvRect& r : tight) EXPECT_TRUE(inside(grown, {(r.x0 + r.x1) * 0.5f, (r.y0 + r.y1) * 0.5f}));
  for (std::size_t i = 0; i < grown.size(); ++i)
    for (std::size_t j = i + 1; j < grown.size(); ++j) {
      const UvRect &a = grown[i], &b = grown[j];
      EXPECT_FALSE(a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1) << i << " and " << j << " overlap";
    }
  // One tile for the whole screen: one rectangle over all of it.
  const std::vector<UvRect> one = rain_drop_cover(3.0f, 1.0f, {1, 1}, glm::vec2(0.0f));
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].x0, 0.0f);
  EXPECT_EQ(one[0].y1, 1.0f);
}

}  // namespace
}  // namespace cb::app
