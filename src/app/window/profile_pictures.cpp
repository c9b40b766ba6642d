/*
 * Paints small square pictures from formulas: flags, portraits, logos, avatars and a pointing
 * hand. make_profile_picture picks the painter by kind and checks the variant number; the painter
 * builds a Design, a function that gives the colour at a point, and render samples it into Pixels.
 * Designs share one coordinate square of [-1, 1] with y up and answer kNone where the picture is
 * clear. Within a design the tests run from front to back and the first hit gives the colour, so
 * their order is the layering.
 */
#include "app/window/profile_pictures.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

namespace cb::app {

namespace {

constexpr int kSize = 128;
using Colour = glm::vec4;  // alpha 0: transparent
using Design = std::function<Colour(glm::vec2)>;

constexpr Colour kNone{0.0f};
constexpr Colour rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }

constexpr Colour kRed = rgb(0.80f, 0.12f, 0.16f);
constexpr Colour kWhite = rgb(0.97f, 0.97f, 0.97f);
constexpr Colour kBlue = rgb(0.10f, 0.25f, 0.62f);
constexpr Colour kSky = rgb(0.38f, 0.68f, 0.92f);
constexpr Colour kGreen = rgb(0.05f, 0.52f, 0.28f);
constexpr Colour kYellow = rgb(0.99f, 0.82f, 0.10f);
constexpr Colour kBlack = rgb(0.08f, 0.08f, 0.09f);
constexpr Colour kOrange = rgb(0.96f, 0.50f, 0.10f);
constexpr Colour kMaroon = rgb(0.50f, 0.08f, 0.16f);

// Four samples per pixel on [-1, 1]² (y up), averaged with their alpha.
Pixels render(const Design& design) {
  Pixels p(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      glm::vec4 sum{0.0f};
      for (int s = 0; s < 4; ++s) {
        // The samples sit at a quarter and three quarters of the pixel each way: for x = 0 that is
        // -1 + 2 * 0.25 / 128 = -0.996 and -0.988. Rows count down while the design's y goes up,
        // hence the 1 - for y.
        const glm::vec2 q{(static_cast<float>(x) + 0.25f + 0.5f * static_cast<float>(s % 2)) / kSize * 2.0f - 1.0f,
                          1.0f - (static_cast<float>(y) + 0.25f + 0.5f * static_cast<float>(s / 2)) / kSize * 2.0f};
        const Colour c = design(q);
        // Colour is weighted by alpha and the sum divided by the total alpha below, so clear
        // samples cannot darken an edge: two kRed and two clear ones give full kRed with alpha
        // 0.5, stored as 127 since the cast cuts 127.5 down.
        sum += glm::vec4(glm::vec3(c) * c.a, c.a);
      }
      std::uint8_t* px = p.at(x, y);
      const float a = sum.a / 4.0f;
      const glm::vec3 colour = sum.a > 0.0f ? glm::vec3(sum) / sum.a : glm::vec3(0.0f);
      for (int i = 0; i < 3; ++i) px[i] = static_cast<std::uint8_t>(std::clamp(colour[i], 0.0f, 1.0f) * 255.0f);
      px[3] = static_cast<std::uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f);
    }
  return p;
}

bool in_disc(glm::vec2 q, glm::vec2 c, float r) { return glm::length(q - c) <= r; }
bool in_box(glm::vec2 q, glm::vec2 half) { return std::abs(q.x) <= half.x && std::abs(q.y) <= half.y; }

// --- flags: a 3:2 field on the square, with a thin dark edge so white fields read on white ---

constexpr glm::vec2 kFlagHalf{0.96f, 0.64f};

// u across 0..1 from the hoist, v down 0..1 from the top.
struct FlagDesign {
  std::function<Colour(float u, float v)> field;
};

Colour three(float t, Colour a, Colour b, Colour c) { return t < 1.0f / 3 ? a : (t < 2.0f / 3 ? b : c); }

FlagDesign flag_design(int n) {
  switch (n) {
    case 1: return {[](float u, float) { return three(u, kBlue, kWhite, kRed); }};
    case 2: return {[](float u, float) { return three(u, kGreen, kWhite, kOrange); }};
    case 3: return {[](float, float v) { return three(v, kBlack, kRed, kYellow); }};
    case 4: return {[](float, float v) { return three(v, kWhite, kBlue, kRed); }};
    case 5: return {[](float, float v) { return three(v, kRed, kWhite, kGreen); }};
    case 6: return {[](float, float v) { return v < 0.5f ? kSky : kYellow; }};
    case 7: return {[](float, float v) { return v < 0.5f ? kWhite : kRed; }};
    case 8:  // a Nordic cross
      // The upright arm is 0.16 of the width and the flat arm 0.22 of the height; with the width
      // 1.5 times the height that is 0.24 against 0.22, nearly equal.
      return {[](float u, float v) { return (std::abs(u - 0.36f) < 0.08f || std::abs(v - 0.5f) < 0.11f) ? kWhite : kRed; }};
    case 9:
      return {[](float u, float v) {
        // The blue cross is tested first, so the wider white one shows only as its border.
        if (std::abs(u - 0.36f) < 0.05f || std::abs(v - 0.5f) < 0.07f) return kBlue;
        return (std::abs(u - 0.36f) < 0.10f || std::abs(v - 0.5f) < 0.13f) ? kWhite : kRed;
      }};
    case 10:  // a disc on a plain field
      // The offset across is scaled by 1.5, the ratio of kFlagHalf, so lengths are in flag heights
      // and the disc comes out round.
      return {[](float u, float v) { return glm::length(glm::vec2((u - 0.5f) * 1.5f, v - 0.5f)) < 0.3f ? kRed : kWhite; }};
    case 11:
      return {[](float u, float v) { return glm::length(glm::vec2((u - 0.45f) * 1.5f, v - 0.5f)) < 0.3f ? kRed : kGreen; }};
    case 12:  // a saltire
      return {[](float u, float v) {
        const float x = (u - 0.5f) * 1.5f, y = v - 0.5f;
        return (std::abs(x - y) < 0.1f || std::abs(x + y) < 0.1f) ? kWhite : kBlue;
      }};
    case 13: return {[](float u, float) { return three(u, kBlack, kYellow, kRed); }};
    case 14: return {[](float u, float) { return three(u, kGreen, kWhite, kRed); }};
    case 15:  // a triangle at the hoist over two bands
      return {[](float u, float v) {
        // The triangle is widest at mid-height, 0.45 of the width, and shrinks to nothing at the
        // top and bottom; at v = 0.25 it reaches 0.225.
        if (u < 0.45f * (1.0f - std::abs(v - 0.5f) * 2.0f)) return kBlue;
        return v < 0.5f ? kWhite : kRed;
      }};
    case 16:  // a diagonal band
      return {[](float u, float v) {
        // d is zero on a line from the lower hoist corner (u 0, v 1) to v = 0.34 at the far edge,
        // positive below it and negative above.
        const float d = u * 0.66f - (1.0f - v);
        return std::abs(d) < 0.09f ? kYellow : (d > 0.0f ? kBlack : kGreen);
      }};
    case 17:  // five stripes
      return {[](float, float v) { return static_cast<int>(v * 5.0f) % 2 == 0 ? kBlue : kWhite; }};
    case 18: return {[](float, float v) { return three(v, kOrange, kWhite, kGreen); }};
    case 19:  // a star-like disc on a band
      return {[](float u, float v) {
        if (glm::length(glm::vec2((u - 0.5f) * 1.5f, v - 0.5f)) < 0.16f) return kYellow;
        return (v > 0.25f && v < 0.75f) ? kMaroon : kSky;
      }};
    default:  // 20: quarters
      return {[](float u, float v) { return (u < 0.5f) == (v < 0.5f) ? kWhite : kBlue; }};
  }
}

Pixels flag(int n) {
  const FlagDesign d = flag_design(n);
  return render([d](glm::vec2 q) {
    if (!in_box(q, kFlagHalf)) return kNone;
    if (!in_box(q, kFlagHalf - glm::vec2(0.03f))) return rgb(0.15f, 0.15f, 0.18f);
    const float u = (q.x + kFlagHalf.x) / (2.0f * kFlagHalf.x);
    // v is flipped, as q.y grows upwards: q.y = 0.32 gives (0.64 - 0.32) / 1.28 = 0.25.
    const float v = (kFlagHalf.y - q.y) / (2.0f * kFlagHalf.y);
    return d.field(u, v);
  });
}

// --- portraits: a head and shoulders on a coloured disc ---

struct Portrait {
  Colour backdrop, skin, hair, shirt;
  int hair_style;  ///< 0 short, 1 long, 2 cap, 3 bald with beard
};

Pixels portrait(const Portrait& p) {
  return render([p](glm::vec2 q) {
    if (!in_disc(q, {0.0f, 0.0f}, 0.96f)) return kNone;
    const glm::vec2 head{0.0f, 0.18f};
    const bool face = glm::length((q - head) * glm::vec2(1.0f, 0.85f)) < 0.38f;
    const bool shoulders = q.y < -0.35f && glm::length((q - glm::vec2(0.0f, -1.05f)) * glm::vec2(0.75f, 1.0f)) < 0.75f;
    const bool eye = in_disc(q, {-0.14f, 0.24f}, 0.05f) || in_disc(q, {0.14f, 0.24f}, 0.05f);
    bool hair = false;
    // The hair is a slightly larger disc than the face, kept only above a line. Long hair adds two
    // strands beside the face; the cap adds a peak that sticks out to x = 0.62 on one side. The
    // beard is a low band of the face, less a disc that leaves the mouth area as skin.
    switch (p.hair_style) {
      case 0: hair = glm::length(q - head) < 0.42f && q.y > 0.36f; break;
      case 1:
        hair = (glm::length(q - head) < 0.44f && q.y > 0.33f) ||
               (std::abs(q.x) > 0.28f && std::abs(q.x) < 0.46f && q.y > -0.25f && q.y < 0.4f);
        break;
      case 2:
        hair = (glm::length(q - head) < 0.42f && q.y > 0.40f) || (q.y > 0.36f && q.y < 0.44f && q.x > -0.42f && q.x < 0.62f);
        break;
      default: hair = face && q.y < 0.05f && q.y > -0.22f && glm::length(q - glm::vec2(0.0f, 0.05f)) > 0.14f; break;
    }
    // Hair has to be asked before the face, as beard and fringe lie on it, and the eyes before
    // both.
    if (eye && face) return kBlack;
    if (hair) return p.hair;
    if (face) return p.skin;
    if (shoulders) return p.shirt;
    return p.backdrop;
  });
}

// Variant n takes entry n - 1, so moving an entry changes the picture a variant number stands for.
const std::array<Portrait, 8> kDrivers{{
    {kSky, rgb(0.96f, 0.80f, 0.66f), rgb(0.35f, 0.22f, 0.10f), kBlue, 0},
    {rgb(0.95f, 0.75f, 0.35f), rgb(0.55f, 0.36f, 0.22f), kBlack, kRed, 1},
    {rgb(0.55f, 0.80f, 0.55f), rgb(0.85f, 0.64f, 0.48f), rgb(0.90f, 0.75f, 0.30f), rgb(0.25f, 0.25f, 0.30f), 2},
    {rgb(0.85f, 0.55f, 0.65f), rgb(0.36f, 0.24f, 0.16f), rgb(0.20f, 0.15f, 0.12f), kGreen, 3},
    {rgb(0.60f, 0.60f, 0.90f), rgb(0.98f, 0.86f, 0.74f), rgb(0.75f, 0.30f, 0.10f), kOrange, 1},
    {rgb(0.40f, 0.75f, 0.78f), rgb(0.70f, 0.50f, 0.34f), rgb(0.85f, 0.85f, 0.85f), kMaroon, 0},
    {rgb(0.92f, 0.60f, 0.40f), rgb(0.90f, 0.72f, 0.56f), kBlack, kSky, 2},
    {rgb(0.70f, 0.70f, 0.72f), rgb(0.45f, 0.30f, 0.20f), rgb(0.55f, 0.55f, 0.55f), kYellow, 3},
}};

// --- company logos: a badge of a shape over a ring, in the company's colours ---

struct Logo {
  Colour back, mark;
  int shape;  ///< 0 wheel, 1 chevron, 2 star-like diamond, 3 bars, 4 ring, 5 triangle, 6 cross, 7 half disc
};

const std::array<Logo, 8> kLogos{{
    {kBlue, kYellow, 0}, {kRed, kWhite, 1}, {kGreen, kWhite, 2}, {kBlack, kOrange, 3},
    {kOrange, kBlack, 4}, {kMaroon, kYellow, 5}, {kSky, kBlue, 6}, {kYellow, kRed, 7},
}};

Pixels logo(const Logo& l) {
  return render([l](glm::vec2 q) {
    const float r = glm::length(q);
    if (r > 0.96f) return kNone;
    if (r > 0.86f) return l.mark;
    bool mark = false;
    switch (l.shape) {
      case 0: mark = (r < 0.62f && r > 0.48f) || r < 0.16f || (r < 0.55f && (std::abs(q.x) < 0.06f || std::abs(q.y) < 0.06f)); break;
      case 1: mark = std::abs(q.y - (0.45f - std::abs(q.x))) < 0.16f && std::abs(q.x) < 0.6f; break;
      case 2: mark = std::abs(q.x) + std::abs(q.y) < 0.6f && !(std::abs(q.x) + std::abs(q.y) < 0.3f); break;
      // Five strips of 0.2 from y = -0.5 upwards; strips 0, 2 and 4 are drawn, giving three bars.
      case 3: mark = std::abs(q.x) < 0.55f && std::abs(q.y) < 0.5f && static_cast<int>((q.y + 0.5f) / 0.2f) % 2 == 0; break;
      case 4: mark = (r < 0.6f && r > 0.42f) || in_disc(q, {0.0f, 0.0f}, 0.18f); break;
      case 5: mark = q.y > -0.4f && q.y < 0.55f && std::abs(q.x) < (0.55f - q.y) * 0.6f; break;
      case 6: mark = (std::abs(q.x) < 0.16f || std::abs(q.y) < 0.16f) && r < 0.62f; break;
      default: mark = r < 0.6f && q.y > -0.1f; break;
    }
    return mark ? l.mark : l.back;
  });
}

// --- avatars: a simple figure on a square tile, in eight pairs of colours and shapes ---

Pixels avatar(int n) {
  // Entry i of both lists makes a pair, and the two must differ, or the figure would vanish into
  // its tile.
  const std::array<Colour, 8> backs{kGreen, kBlue, kRed, kOrange, kMaroon, kSky, kBlack, kYellow};
  const std::array<Colour, 8> fronts{kYellow, kWhite, kWhite, kBlack, kSky, kWhite, kOrange, kBlue};
  const int i = (n - 1) % 8;
  const Colour back = backs[static_cast<std::size_t>(i)], front = fronts[static_cast<std::size_t>(i)];
  // Head and mark repeat after four: n = 1 is a round head with a tie, 2 square with a tie, 3
  // round with a dot, 4 square with a dot, and 5 to 8 the same again in other colours.
  const bool round_head = i % 2 == 0;
  const bool tie = i % 4 < 2;
  return render([=](glm::vec2 q) {
    const glm::vec2 d = glm::abs(q) - glm::vec2(0.7f);
    // The distance to an inner square of half side 0.7, cut at 0.24, gives a tile reaching 0.94
    // with round corners.
    if (glm::length(glm::max(d, glm::vec2(0.0f))) > 0.24f) return kNone;
    const bool head = round_head ? in_disc(q, {0.0f, 0.3f}, 0.3f) : in_box(q - glm::vec2(0.0f, 0.3f), {0.26f, 0.28f});
    const bool body = q.y < -0.1f && glm::length((q - glm::vec2(0.0f, -0.95f)) * glm::vec2(0.8f, 1.0f)) < 0.75f;
    const bool neck_mark = tie ? (std::abs(q.x) < 0.07f && q.y < -0.15f && q.y > -0.6f)
                               : (in_disc(q, {0.0f, -0.35f}, 0.1f));
    if (body && neck_mark) return back;
    return head || body ? front : back;
  });
}

// A hand pointing down at the control to use next, outlined so it reads on any panel.
Pixels pointing_hand() {
  auto shape = [](glm::vec2 q, float grow) {
    const bool palm = in_box(q - glm::vec2(0.05f, 0.42f), glm::vec2(0.38f, 0.3f) + grow);
    const bool finger = in_box(q - glm::vec2(-0.12f, -0.15f), glm::vec2(0.11f, 0.45f) + grow) ||
                        in_disc(q, {-0.12f, -0.6f}, 0.11f + grow);
    const bool thumb = in_box(q - glm::vec2(0.42f, 0.2f), glm::vec2(0.09f, 0.16f) + grow);
    return palm || finger || thumb;
  };
  return render([shape](glm::vec2 q) {
    if (shape(q, 0.0f)) return rgb(1.0f, 0.86f, 0.62f);
    // Reached only outside the plain hand, so the grown shape shows as an outline 0.07 wide.
    if (shape(q, 0.07f)) return kBlack;
    return kNone;
  });
}

}  // namespace

// Variants count from 1. A number outside its kind's range, or a kind with no case of its own,
// gives nullopt; the range tests also keep the table lookups within bounds, as the painters do not
// check again.
std::optional<Pixels> make_profile_picture(SpriteArt art) {
  const int n = art.variant;
  switch (art.kind) {
    case SpriteKind::PointingHand: return pointing_hand();
    case SpriteKind::Flag:
      if (n >= 1 && n <= 20) return flag(n);
      break;
    case SpriteKind::Portrait:
      if (n >= 1 && n <= 8) return portrait(kDrivers[static_cast<std::size_t>(n - 1)]);
      break;
    case SpriteKind::CompanyLogo:
      if (n >= 1 && n <= 8) return logo(kLogos[static_cast<std::size_t>(n - 1)]);
      break;
    case SpriteKind::Avatar:
      if (n >= 1 && n <= 8) return avatar(n);
      break;
    default: break;
  }
  return std::nullopt;
}

}  // namespace cb::app
