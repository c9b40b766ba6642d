/*
 * Paints the garage's pictures by formula, with no image files. Each painter takes an index and a
 * point (u, v) and returns a colour; `paint` runs it over the pixels. `build_garage_art` registers
 * the painters with the art library under generated names, to be painted later, and
 * `declare_sprites` marks sprite ids as painted using the same name functions and counts. The two
 * must stay in step, or an id is declared with no picture behind it.
 */
#include "scenes/garage_art.h"

#include "garage/garage_catalogue.h"
#include "platform/art_library.h"
#include "platform/sprite_art.h"
#include "scenes/bus_specs.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace cb::scenes::garage_art {

namespace {

constexpr int kSize = 128;
constexpr float kPi = std::numbers::pi_v<float>;

// `f` maps (u, v) in 0..1, v up, to a colour with alpha.
template <class F>
ArtImage paint(int size, const F& f) {
  ArtImage img(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Samples are taken at pixel centres, and row 0 is the top of the picture: at size 128 the
      // first pixel gives u = 0.0039 and v = 0.9961. A painter therefore never sees exactly 0 or
      // 1.
      const glm::vec2 uv{(static_cast<float>(x) + 0.5f) / static_cast<float>(size),
                         1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(size)};
      // The clamp must come before the conversion to bytes, since converting an out-of-range float
      // is undefined. Adding 0.5 rounds to nearest: 0.5 becomes 128.
      const glm::vec4 c = glm::clamp(f(uv), glm::vec4(0.0f), glm::vec4(1.0f));
      std::uint8_t* p = img.at(x, y);
      for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(c[i] * 255.0f + 0.5f);
    }
  return img;
}

glm::vec4 rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }
const glm::vec4 kWhite = rgb(0.97f, 0.97f, 0.97f);
const glm::vec4 kClear{0.0f};

// Accent of each livery: far apart in hue and lightness so the tiles tell apart at a glance.
const std::array<glm::vec4, 16> kAccent{
    rgb(0.9f, 0.9f, 0.9f),   rgb(0.85f, 0.1f, 0.12f), rgb(0.1f, 0.35f, 0.85f), rgb(0.1f, 0.6f, 0.25f),
    rgb(0.05f, 0.05f, 0.08f), rgb(0.95f, 0.5f, 0.05f), rgb(0.55f, 0.15f, 0.7f), rgb(0.0f, 0.7f, 0.75f),
    rgb(0.95f, 0.85f, 0.1f), rgb(0.9f, 0.3f, 0.6f),   rgb(0.35f, 0.2f, 0.1f), rgb(0.6f, 0.85f, 0.2f),
    rgb(0.2f, 0.2f, 0.5f),   rgb(0.75f, 0.75f, 0.8f), rgb(1.0f, 0.35f, 0.2f), rgb(0.1f, 0.45f, 0.45f)};

// Height on the bus side: the texture repeats every tile and the body's middle sits on the tile's
// edge, so a band centred on h = 0 runs along the middle of the body.
float side_height(glm::vec2 uv) { return uv.y < 0.5f ? uv.y : uv.y - 1.0f; }

// `half` is half the band's width, and both edges belong to the band.
bool in_band(float h, float centre, float half) { return std::abs(h - centre) <= half; }

// The livery's accent, or the next one in the table that stands out from the bus's own colour.
glm::vec4 accent(const glm::vec4& base, int skin) {
  // A stride of 5 shares no factor with 16, so sixteen steps visit each table entry once: skin 3
  // tries 3, 8, 13, 2 and so on. White is the fallback when none is far enough from the base
  // colour.
  for (int step = 0; step < 16; ++step) {
    const glm::vec4 a = kAccent[static_cast<std::size_t>((skin + step * 5) % 16)];
    if (glm::distance(glm::vec3(a), glm::vec3(base)) > 0.55f) return a;
  }
  return kWhite;
}

glm::vec4 livery(int bus, int skin, glm::vec2 uv) {
  const glm::vec4 base = bus_spec(bus).colour;
  const glm::vec4 a = accent(base, skin);
  // From here on h runs from -0.5 to 0.5 with the middle of the body at 0: v = 0.25 gives 0.25,
  // and v = 0.75 gives -0.25.
  const float h = side_height(uv);
  const float u = uv.x;
  switch (skin) {
    // fmod keeps the sign of its first argument, so 2 is added to keep negative heights positive
    // and the stripes even across h = 0.
    case 1: return std::fmod(h + 2.0f, 0.12f) < 0.05f ? a : base;  // pinstripes
    // Pure accent up to h = -0.2, pure base from h = 0.2, and an even blend between them.
    case 2: return glm::mix(a, base, glm::clamp(h * 2.5f + 0.5f, 0.0f, 1.0f));  // gradient
    case 3: return h > 0.0f ? a : base;  // two-tone
    // Adding 1 keeps the row number positive. Without it the cast would round towards zero from
    // both sides and make the row around h = 0 twice as high.
    case 4: return ((static_cast<int>(u * 8.0f) + static_cast<int>((h + 1.0f) * 8.0f)) % 2 == 0) ? a : kWhite;
    case 5:  // city livery: a wide band with white lines
      // The band covers -0.2 to 0. The white lines cover 0.015 to 0.045 and -0.245 to -0.215, so a
      // thin strip of base colour separates them from it.
      if (in_band(h, -0.1f, 0.1f)) return a;
      if (in_band(h, 0.03f, 0.015f) || in_band(h, -0.23f, 0.015f)) return kWhite;
      return base;
    // The period of 0.25 fits a whole number of times into 1, so stripes meet at the tile's sides
    // and where h jumps from 0.5 to -0.5.
    case 6: return std::fmod(u + h + 4.0f, 0.25f) < 0.11f ? a : base;  // diagonal stripes
    // Two whole waves per tile, so the edge joins up when the texture repeats. It moves between h
    // = -0.18 and -0.02.
    case 7: return h < -0.1f + 0.08f * std::sin(u * 2.0f * kPi * 2.0f) ? a : base;  // wave
    case 8: {  // dots
      // Each tile holds 8 by 8 cells. Taking off 0.5 measures from the cell's centre, so the
      // radius below is in cell widths.
      const glm::vec2 cell = glm::fract(glm::vec2(u * 8.0f, (h + 1.0f) * 8.0f)) - glm::vec2(0.5f);
      return glm::length(cell) < 0.3f ? a : base;
    }
    case 9: {  // zigzag band
      // A triangle wave from 0 to 0.12 with four teeth per tile. It carries the band's centre from
      // -0.11 up to 0.01.
      const float tri = std::abs(std::fmod(u * 8.0f, 2.0f) - 1.0f) * 0.12f;
      return in_band(h, -0.05f + tri - 0.06f, 0.05f) ? a : base;
    }
    case 10: return std::fmod(u * 6.0f, 1.0f) < 0.35f ? a : base;  // vertical bars
    case 11:  // racing stripes low on the side
      if (in_band(h, -0.2f, 0.04f) || in_band(h, -0.09f, 0.04f)) return a;
      return kWhite;
    case 12: {  // chevrons
      // The absolute height mirrors the slanted bars about the middle of the body, which puts the
      // tips at h = 0, pointing towards +u.
      const float c = std::fmod(u * 4.0f + std::abs(h) * 4.0f + 8.0f, 1.0f);
      return c < 0.4f ? a : base;
    }
    case 13: {  // blotches
      // Waves of different lengths are added so the blotches look irregular. The sum is cut into
      // three levels: accent above 0.35, a half blend below -0.6, and base between.
      const float n = std::sin(u * 2.0f * kPi * 3.0f) * std::cos((h + 1.0f) * 2.0f * kPi * 4.0f) +
                      0.5f * std::sin(u * 2.0f * kPi * 7.0f + h * 11.0f);
      return n > 0.35f ? a : (n < -0.6f ? glm::mix(a, base, 0.5f) : base);
    }
    case 14: {  // flames from the bottom
      // The absolute sine gives ten tongues per tile, and the faster, smaller wave roughens them.
      // The lower test comes first, so yellow is left as a rim 0.05 high above the red.
      const float tongue = -0.28f + 0.14f * std::abs(std::sin(u * 2.0f * kPi * 5.0f)) +
                           0.05f * std::sin(u * 2.0f * kPi * 13.0f);
      if (h < tongue - 0.05f) return rgb(0.95f, 0.2f, 0.05f);
      if (h < tongue) return rgb(1.0f, 0.8f, 0.1f);
      return rgb(0.08f, 0.08f, 0.1f);
    }
    case 15:  // tricolour
      // Tested from the top down, so each line needs just its lower edge; the white band is 0.2
      // high around the middle.
      if (h > 0.1f) return a;
      if (h > -0.1f) return kWhite;
      return rgb(0.1f, 0.25f, 0.7f);
    default: return base;  // stock: the bus's plain colour
  }
}

const std::array<glm::vec4, 8> kSeatColour{rgb(0.35f, 0.4f, 0.5f), rgb(0.8f, 0.12f, 0.12f), rgb(0.15f, 0.45f, 0.2f),
                                           rgb(0.1f, 0.3f, 0.8f),  rgb(0.45f, 0.26f, 0.12f), rgb(0.95f, 0.75f, 0.1f),
                                           rgb(0.9f, 0.9f, 0.9f),  rgb(0.55f, 0.15f, 0.6f)};

glm::vec4 seat(int n, glm::vec2 uv) {
  // The index is not checked, so `n` must be 0 to 7; a new seat needs a colour here as well as a
  // pattern below.
  const glm::vec4 c = kSeatColour[static_cast<std::size_t>(n)];
  // Scaling the colour scales its alpha too. The added 0.55 brings alpha back to 1, since 0.45 +
  // 0.55 = 1; the other shaded colours use the same trick.
  const glm::vec4 dark = c * 0.45f + glm::vec4(0.0f, 0.0f, 0.0f, 0.55f);
  switch (n) {
    case 1: return std::abs(uv.x - 0.5f) < 0.06f ? kWhite : c;  // centre piping
    case 2: {  // tartan
      // Each band fills 30 percent of its cell. Where two bands cross the cloth is dark, and where
      // one runs alone it is lightened.
      const bool a = std::fmod(uv.x * 6.0f, 1.0f) < 0.3f, b = std::fmod(uv.y * 6.0f, 1.0f) < 0.3f;
      return a && b ? dark : (a || b ? glm::mix(c, kWhite, 0.3f) : c);
    }
    case 3: return std::fmod(uv.y * 8.0f, 1.0f) < 0.5f ? c : kWhite;  // stripes
    case 4: return (std::fmod(uv.x * 4.0f, 1.0f) < 0.06f || std::fmod(uv.y * 4.0f, 1.0f) < 0.06f) ? dark : c;  // quilted
    case 5: return glm::length(glm::fract(uv * 6.0f) - glm::vec2(0.5f)) < 0.25f ? dark : c;  // dots
    // The inner sine shifts the stripes sideways by up to 0.15 as v changes, which bends them.
    case 6: return std::sin((uv.x + 0.15f * std::sin(uv.y * 12.0f)) * 18.0f) > 0.0f ? rgb(0.1f, 0.1f, 0.1f) : c;  // zebra
    case 7: return ((static_cast<int>(uv.x * 4.0f) + static_cast<int>(uv.y * 4.0f)) % 2 == 0) ? c : dark;
    default: return std::fmod(uv.y * 16.0f, 1.0f) < 0.15f ? c * 0.85f + glm::vec4(0, 0, 0, 0.15f) : c;  // plain weave
  }
}

// Round pictures: q in -1..1 from the centre.
glm::vec2 centred(glm::vec2 uv) { return uv * 2.0f - glm::vec2(1.0f); }

// Uses kWhite, so it must stay below it: these constants are initialised in the order they are
// written. `tyre` indexes the table unchecked with 0 to 6.
const std::array<glm::vec4, 7> kTyreMark{rgb(0.1f, 0.1f, 0.1f), kWhite, rgb(0.85f, 0.1f, 0.1f), rgb(0.15f, 0.4f, 0.95f),
                                         rgb(0.25f, 0.25f, 0.25f), rgb(1.0f, 0.8f, 0.1f), rgb(0.2f, 0.75f, 0.3f)};

glm::vec4 tyre(int n, glm::vec2 uv) {
  const glm::vec2 q = centred(uv);
  const float r = glm::length(q), angle = std::atan2(q.y, q.x);
  if (r > 0.98f) return kClear;
  // The tyre starts at radius 0.58 while the rim picture reaches 0.6, so the two overlap slightly
  // when laid over each other and no gap shows.
  if (r < 0.58f) return kClear;  // the rim sits in the middle
  const glm::vec4 rubber = rgb(0.09f, 0.09f, 0.1f);
  const glm::vec4 mark = kTyreMark[static_cast<std::size_t>(n)];
  switch (n) {
    case 1: return r < 0.75f ? mark : rubber;                                  // white wall
    case 2: return std::abs(r - 0.72f) < 0.05f ? mark : rubber;                // red line
    case 3: return std::abs(r - 0.66f) < 0.04f || std::abs(r - 0.8f) < 0.03f ? mark : rubber;
    // The scaled angle runs from -8 to 8. Adding 16 makes it positive for fmod, and the whole
    // number of steps gives 16 treads that join where the angle jumps.
    case 4: return r > 0.82f && std::fmod(angle * 8.0f / kPi + 16.0f, 1.0f) < 0.5f ? mark : rubber;  // chunky tread
    case 5: return r > 0.7f && r < 0.84f && std::fmod(angle * 6.0f / kPi + 12.0f, 1.0f) < 0.35f ? mark : rubber;
    case 6: return r < 0.7f ? mark : (r > 0.9f ? mark * 0.8f + glm::vec4(0, 0, 0, 0.2f) : rubber);
    default: return r > 0.9f ? rgb(0.14f, 0.14f, 0.15f) : rubber;
  }
}

glm::vec4 rim(int n, glm::vec2 uv) {
  const glm::vec2 q = centred(uv);
  const float r = glm::length(q), angle = std::atan2(q.y, q.x);
  if (r > 0.6f) return kClear;
  auto spokes = [&](int count, float width) {
    // Splits the circle into `count` equal sectors, with a from 0 to 1 across each. The added
    // whole number keeps the argument positive without moving the spokes. `width` is half a spoke
    // as a share of its sector: 5 spokes at 0.12 are about 17 degrees wide each.
    const float a = std::fmod(angle / (2.0f * kPi) * static_cast<float>(count) + 8.0f * static_cast<float>(count), 1.0f);
    return std::abs(a - 0.5f) < width;
  };
  // Hub and lip take the spokes' colour in most designs, which ties the wheel together.
  const bool hub = r < 0.14f, lip = r > 0.52f;
  switch (n) {
    case 1: return hub || lip || spokes(5, 0.12f) ? rgb(0.88f, 0.9f, 0.95f) : rgb(0.2f, 0.2f, 0.22f);  // chrome
    case 2: return hub || lip || spokes(12, 0.18f) ? rgb(0.95f, 0.75f, 0.2f) : rgb(0.3f, 0.22f, 0.05f);  // gold
    case 3: return hub || lip || spokes(6, 0.1f) ? rgb(0.1f, 0.1f, 0.12f) : rgb(0.65f, 0.65f, 0.7f);  // black star
    case 4: return hub || lip || spokes(3, 0.22f) ? rgb(0.85f, 0.12f, 0.1f) : rgb(0.15f, 0.15f, 0.15f);  // red turbine
    case 5: {  // blue mesh
      // Adding 10 keeps the argument positive, because q goes down to -0.6 inside the rim and q *
      // 6 to -3.6.
      const bool grid = std::fmod(q.x * 6.0f + 10.0f, 1.0f) < 0.3f || std::fmod(q.y * 6.0f + 10.0f, 1.0f) < 0.3f;
      return hub || lip || grid ? rgb(0.15f, 0.45f, 0.95f) : rgb(0.05f, 0.1f, 0.25f);
    }
    case 6: return r < 0.45f ? kWhite : rgb(0.7f, 0.7f, 0.72f);  // white dish
    default: {  // stock steel wheel with bolt holes
      const bool hole = r > 0.28f && r < 0.36f && spokes(8, 0.15f);
      return hole ? rgb(0.2f, 0.2f, 0.2f) : rgb(0.55f, 0.56f, 0.58f);
    }
  }
}

bool star(glm::vec2 q, int points, float outer, float inner) {
  // The arguments are swapped on purpose: the angle is then measured from straight up, so one
  // point of the star faces upwards.
  const float angle = std::atan2(q.x, q.y);
  const float sector = 2.0f * kPi / static_cast<float>(points);
  // Folds the angle into one sector centred on a point. With 5 points a sector is 72 degrees: an
  // angle of 72 folds to 0 and gets the outer radius, while 36 folds to the sector's edge and gets
  // the inner one.
  const float a = std::fmod(angle + 2.0f * kPi + sector / 2.0f, sector) - sector / 2.0f;
  const float edge = glm::mix(outer, inner, std::abs(a) / (sector / 2.0f));
  return glm::length(q) < edge;
}

// The garage logos: emblem shapes, each its own colour.
glm::vec4 logo(int n, glm::vec2 uv) {
  const glm::vec2 q = centred(uv);
  const float r = glm::length(q);
  switch (n) {
    case 0: return star(q, 5, 0.95f, 0.4f) ? rgb(1.0f, 0.82f, 0.1f) : kClear;  // gold star
    case 1: {  // shield
      // The lower edge rises with the distance from the middle, from -0.95 at the centre to about
      // -0.28 at the sides, which makes the shield's tip.
      const bool body = std::abs(q.x) < 0.75f && q.y < 0.8f && q.y > -0.95f + std::abs(q.x) * 0.9f;
      if (!body) return kClear;
      return std::abs(q.x) < 0.15f || std::abs(q.y - 0.2f) < 0.12f ? kWhite : rgb(0.1f, 0.3f, 0.85f);
    }
    case 2: {  // lightning bolt in a ring
      if (r > 0.95f) return kClear;
      // Two slanted strokes, the lower one set 0.2 to the left, and a short bar that joins them
      // around q.y = 0.
      const bool bolt = (q.y > 0.0f && std::abs(q.x + q.y * 0.3f - 0.1f) < 0.17f && q.y < 0.75f) ||
                        (q.y <= 0.05f && q.y > -0.75f && std::abs(q.x + q.y * 0.3f + 0.1f) < 0.17f) ||
                        (std::abs(q.y) < 0.1f && std::abs(q.x) < 0.3f);
      return bolt ? rgb(1.0f, 0.9f, 0.1f) : (r > 0.8f ? rgb(1.0f, 0.9f, 0.1f) : rgb(0.1f, 0.1f, 0.12f));
    }
    case 3: {  // crown
      const bool band = q.y > -0.6f && q.y < -0.25f && std::abs(q.x) < 0.8f;
      // Zero at the centre and 0.75 at q.x = 0.5 either way. The crown thus has a full peak of 0.6
      // in the middle, gaps down to the band, and rising halves that the sides cut off.
      const float tri = std::abs(std::fmod(q.x * 1.5f + 3.0f + 0.75f, 1.5f) - 0.75f);
      const bool points = q.y >= -0.25f && q.y < 0.6f - tri * 1.4f && std::abs(q.x) < 0.8f;
      return band || points ? rgb(0.7f, 0.15f, 0.75f) : kClear;
    }
    case 4: {  // leaf
      // Turns the point by 45 degrees so that a plain upright ellipse test draws a slanted leaf;
      // its vein is then just the line p.y = 0.
      const glm::vec2 p{q.x * 0.7071f - q.y * 0.7071f, q.x * 0.7071f + q.y * 0.7071f};
      const bool leaf = (p.x * p.x) / 0.85f + (p.y * p.y) / 0.2f < 1.0f;
      if (!leaf) return kClear;
      return std::abs(p.y) < 0.05f ? rgb(0.8f, 1.0f, 0.7f) : rgb(0.15f, 0.7f, 0.25f);
    }
    default: return kClear;
  }
}

// Design decals: long shapes on a clear ground, drawn along the bus's side.
glm::vec4 decal(int d, glm::vec2 uv) {
  const glm::vec2 q = centred(uv);
  switch (d) {
    case 0: {  // swoosh
      const float y = 0.5f * std::sin(q.x * 2.0f) - 0.1f;
      // The stroke widens to the right: its half thickness grows from 0.12 at the left end to 0.32
      // at the right.
      return std::abs(q.y - y) < 0.12f + 0.1f * (q.x + 1.0f) ? rgb(0.95f, 0.3f, 0.1f) : kClear;
    }
    case 1: {  // star trail
      for (int i = 0; i < 4; ++i) {
        // Dividing the offset by `s` scales the star, so the four grow from 0.12 to 0.30 as they
        // move right.
        const float x = -0.75f + 0.5f * static_cast<float>(i), s = 0.12f + 0.06f * static_cast<float>(i);
        if (star((q - glm::vec2(x, 0.0f)) / s, 5, 1.0f, 0.45f)) return rgb(1.0f, 0.9f, 0.2f);
      }
      return kClear;
    }
    case 2: {  // checkered flag strip
      if (std::abs(q.y) > 0.35f) return kClear;
      return ((static_cast<int>((q.x + 1.0f) * 8.0f) + static_cast<int>((q.y + 1.0f) * 8.0f)) % 2 == 0)
                 ? rgb(0.05f, 0.05f, 0.05f)
                 : kWhite;
    }
    case 3: {  // city skyline
      // Rounding down gives each of the twelve columns one number, so each building has a flat
      // roof. The heights come from fixed waves of that number, so the skyline is the same on each
      // painting.
      const float col = std::floor((q.x + 1.0f) * 6.0f);
      const float top = -0.5f + 0.25f * std::abs(std::sin(col * 1.7f)) + 0.45f * std::abs(std::cos(col * 0.9f));
      if (q.y > top || q.y < -0.8f) return kClear;
      const bool window = std::fmod((q.x + 1.0f) * 24.0f, 1.0f) < 0.4f && std::fmod((q.y + 1.0f) * 12.0f, 1.0f) < 0.4f;
      return window ? rgb(1.0f, 0.9f, 0.5f) : rgb(0.1f, 0.15f, 0.3f);
    }
    case 4: {  // speed lines
      for (int i = 0; i < 3; ++i) {
        const float y = -0.4f + 0.4f * static_cast<float>(i);
        // Each higher line starts 0.3 further to the right.
        if (std::abs(q.y - y) < 0.08f && q.x > -0.9f + 0.3f * static_cast<float>(i)) return rgb(0.1f, 0.8f, 0.9f);
      }
      return kClear;
    }
    default: return kClear;
  }
}

glm::vec4 swatch(int color, glm::vec2 uv) {
  const glm::vec2 q = centred(uv);
  if (std::abs(q.x) > 0.9f || std::abs(q.y) > 0.9f) return kClear;
  if (color == 0) {  // no paint: a white tile struck through
    return std::abs(q.x + q.y) < 0.12f ? rgb(0.85f, 0.1f, 0.1f) : kWhite;
  }
  // The result may be empty and has to be tested before it is read further down.
  const auto t = garage::tint(color);
  if (!t) {  // colour 15 has no tint of its own: a rainbow tile
    const float a = (q.x + 1.0f) * 3.0f;
    // The three channels follow one sine wave, shifted by about a third of a turn each, so they
    // peak at different places across the tile.
    return rgb(0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::sin(a + 2.1f), 0.5f + 0.5f * std::sin(a + 4.2f));
  }
  const float shine = q.y > 0.3f && q.x < -0.2f ? 0.15f : 0.0f;
  // The shine could push a channel above 1, hence the limit. Alpha is set to 1 whatever the tint
  // holds.
  return glm::vec4(glm::min(glm::vec3(*t) + glm::vec3(shine), glm::vec3(1.0f)), 1.0f);
}

glm::vec4 coin(glm::vec2 uv) {
  const glm::vec2 q = centred(uv);
  const float r = glm::length(q);
  if (r > 0.95f) return kClear;
  if (r > 0.78f) return rgb(0.8f, 0.55f, 0.05f);
  const bool mark = std::abs(q.x) < 0.12f && std::abs(q.y) < 0.5f;
  return mark ? rgb(0.8f, 0.55f, 0.05f) : rgb(1.0f, 0.8f, 0.15f);
}

// A driver's portrait: head and shoulders, skin, hair and uniform varied by the driver.
glm::vec4 portrait(int i, glm::vec2 uv) {
  const glm::vec2 q = centred(uv);
  const std::array<glm::vec4, 4> skins{rgb(0.96f, 0.8f, 0.65f), rgb(0.8f, 0.6f, 0.42f), rgb(0.55f, 0.38f, 0.25f),
                                       rgb(0.36f, 0.24f, 0.16f)};
  const std::array<glm::vec4, 5> hair{rgb(0.1f, 0.08f, 0.05f), rgb(0.45f, 0.28f, 0.1f), rgb(0.85f, 0.7f, 0.3f),
                                      rgb(0.6f, 0.6f, 0.6f), rgb(0.55f, 0.15f, 0.05f)};
  // Gives entries 1 to 15, leaving out the pale first accent; driver 15 gets entry 1 again. The
  // lists for skin, hair and uniform have 4, 5 and 15 choices, so the combination repeats after 60
  // drivers.
  const glm::vec4 uniform = kAccent[static_cast<std::size_t>(1 + i % 15)];
  const glm::vec4 ground = rgb(0.2f, 0.24f, 0.3f);
  const glm::vec2 head = q - glm::vec2(0.0f, 0.2f);
  const bool shoulders = q.y < -0.35f && (q.x * q.x) / 0.6f + ((q.y + 1.0f) * (q.y + 1.0f)) / 0.5f < 1.0f;
  // The head is tested before the shoulders so that it covers them, and the background comes last.
  if (glm::length(head * glm::vec2(1.0f, 0.85f)) < 0.42f) {
    if (head.y > 0.18f + 0.05f * static_cast<float>(i % 3)) return hair[static_cast<std::size_t>(i % 5)];
    // The inner absolute value mirrors the test, so one condition draws both eyes, 0.15 to each
    // side.
    const bool eye = std::abs(head.y - 0.02f) < 0.05f && std::abs(std::abs(head.x) - 0.15f) < 0.05f;
    return eye ? rgb(0.1f, 0.1f, 0.1f) : skins[static_cast<std::size_t>(i % 4)];
  }
  if (shoulders) return std::abs(q.x) < 0.08f && q.y > -0.75f ? kWhite : uniform;
  return std::abs(q.x) < 0.96f && std::abs(q.y) < 0.96f ? ground : kClear;
}

template <class F>
void add(ArtLibrary& library, const std::string& name, F f) {
  // A name already in the library keeps its picture. The painter runs after this call has
  // returned, so it is captured by value, and the painters passed in must not hold references to
  // locals.
  if (!library.has(name)) library.put_later(name, [f] { return paint(kSize, f); });
}

}  // namespace

// The separator keeps bus and skin apart: bus 1 with skin 11 is "livery_b1_11", bus 11 with skin 1
// is "livery_b11_1".
std::string skin_texture(int bus, int skin) { return "livery_b" + std::to_string(bus) + "_" + std::to_string(skin); }
std::string white_texture(int bus) { return "livery_b" + std::to_string(bus) + "_white"; }
std::string seat_texture(int seat) { return "seat_cover_" + std::to_string(seat); }
std::string tyre_sprite(int tyre) { return "tyre_" + std::to_string(tyre); }
std::string rim_sprite(int rim) { return "rim_" + std::to_string(rim); }
std::string logo_sprite(int logo) { return "garage_logo_" + std::to_string(logo); }
std::string decal_sprite(int design) { return "design_decal_" + std::to_string(design); }
std::string paint_swatch(int color) { return "paint_swatch_" + std::to_string(color); }
std::string coin_icon() { return "garage_coin"; }
std::string driver_portrait(int driver) { return "driver_portrait_" + std::to_string(driver); }

void declare_sprites(SpriteTable& table) {
  auto painted = [&table](const std::string& id) { table.set(id, {SpriteKind::Painted}); };
  // The shop's tiles show the liveries and seat covers themselves.
  for (int bus = 0; bus < kBusCount; ++bus)
    for (int skin = 0; skin < garage::kSkins; ++skin) painted(skin_texture(bus, skin));
  for (int n = 0; n < garage::kSeats; ++n) painted(seat_texture(n));
  for (int n = 0; n < garage::kTyres; ++n) painted(tyre_sprite(n));
  for (int n = 0; n < garage::kRims; ++n) painted(rim_sprite(n));
  for (int n = 0; n < garage::kLogos; ++n) painted(logo_sprite(n));
  for (int d = 0; d < garage::kDesigns; ++d) painted(decal_sprite(d));
  painted(coin_icon());
  for (int i = 0; i < garage::kDrivers; ++i) painted(driver_portrait(i));
  for (int c = 0; c < garage::kColors; ++c) painted(paint_swatch(c));
}

void build_garage_art(ArtLibrary& library) {
  for (int bus = 0; bus < kBusCount; ++bus) {
    for (int skin = 0; skin < garage::kSkins; ++skin)
      add(library, skin_texture(bus, skin), [bus, skin](glm::vec2 uv) { return livery(bus, skin, uv); });
    // Each bus gets a flat opaque white under its own name, with no entry in `declare_sprites`.
    add(library, white_texture(bus), [](glm::vec2) { return glm::vec4(1.0f); });
  }
  for (int n = 0; n < garage::kSeats; ++n) add(library, seat_texture(n), [n](glm::vec2 uv) { return seat(n, uv); });
  for (int n = 0; n < garage::kTyres; ++n) add(library, tyre_sprite(n), [n](glm::vec2 uv) { return tyre(n, uv); });
  for (int n = 0; n < garage::kRims; ++n) add(library, rim_sprite(n), [n](glm::vec2 uv) { return rim(n, uv); });
  for (int n = 0; n < garage::kLogos; ++n) add(library, logo_sprite(n), [n](glm::vec2 uv) { return logo(n, uv); });
  for (int d = 0; d < garage::kDesigns; ++d) add(library, decal_sprite(d), [d](glm::vec2 uv) { return decal(d, uv); });
  // There is a single coin, so the painter is passed as it is, with no index to bind.
  add(library, coin_icon(), coin);
  for (int i = 0; i < garage::kDrivers; ++i) add(library, driver_portrait(i), [i](glm::vec2 uv) { return portrait(i, uv); });
  for (int c = 0; c < garage::kColors; ++c) add(library, paint_swatch(c), [c](glm::vec2 uv) { return swatch(c, uv); });
}

}  // namespace cb::scenes::garage_art
