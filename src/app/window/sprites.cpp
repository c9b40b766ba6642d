/*
 * Computes sprites and material textures pixel by pixel when the art library has no picture to
 * give. make_sprite() picks a shape test by the declared kind and hands it to paint(), which turns
 * it into colour and coverage. make_texture() instead picks a grey pattern by words in the name
 * and seeds its noise from that name, so a name gives the same picture each time. Both end in a
 * plain pattern if nothing fits.
 */
#include "app/window/sprites.h"

#include "app/window/profile_pictures.h"
#include "platform/art_library.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <string>

namespace cb::app {

namespace {

constexpr int kSprite = 128;
constexpr int kTexture = 64;

// Coverage of a shape given as "inside" on [-1, 1]², 4 samples per pixel; colour from `shade`.
using Inside = std::function<bool(glm::vec2)>;
using Shade = std::function<glm::vec3(glm::vec2)>;

// Shapes see x to the right and y upwards, both from -1 to 1, whereas pixel rows run downwards;
// hence the `1.0f -` in the y terms. Colour is taken once at the pixel's centre and is not
// multiplied by alpha, so edge pixels keep their full colour and need ordinary alpha blending.
// Without `shade` the shape is white.
Pixels paint(const Inside& inside, const Shade& shade = nullptr) {
  Pixels p(kSprite, kSprite);
  for (int y = 0; y < kSprite; ++y)
    for (int x = 0; x < kSprite; ++x) {
      int hits = 0;
      for (int s = 0; s < 4; ++s) {
        // The samples sit at 0.25 and 0.75 of the pixel on both axes: s = 0 is (0.25, 0.25), s = 3
        // is (0.75, 0.75).
        const glm::vec2 q{(static_cast<float>(x) + 0.25f + 0.5f * static_cast<float>(s % 2)) / kSprite * 2.0f - 1.0f,
                          1.0f - (static_cast<float>(y) + 0.25f + 0.5f * static_cast<float>(s / 2)) / kSprite * 2.0f};
        hits += inside(q) ? 1 : 0;
      }
      const glm::vec2 c{(static_cast<float>(x) + 0.5f) / kSprite * 2.0f - 1.0f,
                        1.0f - (static_cast<float>(y) + 0.5f) / kSprite * 2.0f};
      const glm::vec3 colour = shade ? shade(c) : glm::vec3(1.0f);
      std::uint8_t* px = p.at(x, y);
      px[0] = static_cast<std::uint8_t>(std::clamp(colour.r, 0.0f, 1.0f) * 255.0f);
      px[1] = static_cast<std::uint8_t>(std::clamp(colour.g, 0.0f, 1.0f) * 255.0f);
      px[2] = static_cast<std::uint8_t>(std::clamp(colour.b, 0.0f, 1.0f) * 255.0f);
      // Coverage in five steps: 2 hits of 4 give 510 / 4 = 127.
      px[3] = static_cast<std::uint8_t>(hits * 255 / 4);
    }
  return p;
}

// A signed distance to the box, at most 0 inside. `r` must not exceed the smaller half size. With
// half sizes of 0.98 and r = 0.25, the corner (0.98, 0.98) gives d = (0.25, 0.25), length 0.354,
// which is more than 0.25 and so outside: the corner is cut round.
bool rounded_box(glm::vec2 q, glm::vec2 half, float r) {
  const glm::vec2 d = glm::abs(q) - half + glm::vec2(r);
  return glm::length(glm::max(d, glm::vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f) - r <= 0.0f;
}

// A triangle pointing left (x < 0) or right, as for indicators and steering buttons.
bool arrow(glm::vec2 q, float dir) {
  // The shape is drawn pointing right and mirrored by the sign, so `dir` must be 1 or -1; another
  // value would also stretch it. Head and shaft overlap between 0.05 and 0.1, which leaves no gap.
  q.x *= dir;
  const bool head = q.x >= 0.05f && q.x <= 0.85f && std::abs(q.y) <= (0.85f - q.x) * 1.0f;
  const bool shaft = q.x >= -0.8f && q.x < 0.1f && std::abs(q.y) <= 0.25f;
  return head || shaft;
}

bool wheel(glm::vec2 q) {
  const float r = glm::length(q);
  if (r <= 0.95f && r >= 0.75f) return true;
  if (r <= 0.22f) return true;
  // What gets here lies between hub and rim or outside the rim; dropping the latter stops the
  // spokes from running on to the picture's edge.
  if (r > 0.78f) return false;
  // Three spokes: left, right and down.
  return (std::abs(q.y) <= 0.09f) || (q.y < 0.0f && std::abs(q.x) <= 0.09f);
}

// The body spans y from -0.75 to 0.15. The shackle is a half ring standing on its top edge, and
// the legs carry it 0.2 down into the body so that no seam shows. The keyhole is cut from the body
// alone.
bool lock(glm::vec2 q) {
  const bool body = rounded_box(q - glm::vec2(0.0f, -0.3f), {0.6f, 0.45f}, 0.1f);
  const glm::vec2 s = q - glm::vec2(0.0f, 0.15f);
  const float r = glm::length(s);
  const bool shackle = s.y >= 0.0f && r <= 0.45f && r >= 0.28f;
  const bool legs = s.y < 0.0f && s.y > -0.2f && std::abs(s.x) >= 0.28f && std::abs(s.x) <= 0.45f;
  const bool keyhole = glm::length(q - glm::vec2(0.0f, -0.22f)) < 0.1f || (std::abs(q.x) < 0.04f && q.y < -0.22f && q.y > -0.5f);
  return (body && !keyhole) || shackle || legs;
}

bool pedal(glm::vec2 q) {
  if (!rounded_box(q, {0.55f, 0.9f}, 0.2f)) return false;
  // Grip ridges cut across the pad.
  const float band = std::fmod(q.y + 2.0f, 0.3f);
  return !(std::abs(q.x) < 0.4f && band > 0.2f && std::abs(q.y) < 0.75f);
}

// A band 0.07 wide between two rounded boxes, about 4.5 pixels of the 128.
bool frame_ring(glm::vec2 q) { return !rounded_box(q, {0.93f, 0.93f}, 0.12f) && rounded_box(q, {1.0f, 1.0f}, 0.15f); }

// Unsigned overflow wraps by design here. The cast keeps bytes above 127 from being sign-extended
// where char is signed, which would change the hash between platforms.
std::uint32_t name_hash(std::string_view s) {
  std::uint32_t h = 2166136261u;
  for (char c : s) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
  return h;
}

// A value from 0 to 1 that depends on nothing but its arguments. Passing x / 8 and y / 8 therefore
// gives one flat shade per 8 x 8 block.
float noise(int x, int y, std::uint32_t seed) {
  std::uint32_t h = seed ^ (static_cast<std::uint32_t>(x) * 73856093u) ^ (static_cast<std::uint32_t>(y) * 19349663u);
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffffu) / 65535.0f;
}

bool contains(std::string_view name, std::string_view word) { return name.find(word) != std::string_view::npos; }

// A picture the game painted itself, when it has one of that name.
bool from_library(std::string_view name, Pixels& out) {
  // The picture keeps its own size, and `out` is left alone when there is none.
  const ArtImage* art = ArtLibrary::shared().find(name);
  if (!art) return false;
  out = Pixels(art->width, art->height);
  out.rgba = art->rgba;
  return true;
}

}  // namespace

Pixels make_sprite(std::string_view id, const SpriteArt* declared) {
  const SpriteArt art = declared ? *declared : SpriteArt{};
  switch (art.kind) {
    case SpriteKind::Arrow:
      // A negative variant points left, zero or more points right.
      return paint([dir = art.variant < 0 ? -1.0f : 1.0f](glm::vec2 q) { return arrow(q, dir); });
    case SpriteKind::SteeringWheel: return paint(wheel);
    case SpriteKind::Pedal: return paint(pedal);
    case SpriteKind::Lock: return paint(lock);
    case SpriteKind::Coin:
      // A gold coin: a disc with a raised rim and a darker inner ring.
      return paint([](glm::vec2 q) { return glm::length(q) <= 0.92f; },
                   [](glm::vec2 q) {
                     // The rim and the inner ring share the darker gold. The shine grows towards
                     // the upper left, +0.08 at (-0.5, 0.5); sums above 1 are clamped in paint().
                     const float r = glm::length(q);
                     const float shine = 0.08f * (q.y - q.x);
                     if (r > 0.78f || (r > 0.52f && r < 0.6f)) return glm::vec3(0.80f, 0.56f, 0.10f) + shine;
                     return glm::vec3(1.0f, 0.80f, 0.25f) + shine;
                   });
    case SpriteKind::FrameRing: return paint(frame_ring);
    case SpriteKind::Ring:
      return paint([](glm::vec2 q) { const float r = glm::length(q); return r <= 0.9f && r >= 0.65f; });
    case SpriteKind::CabinOverlay:
      // Dark grey, from 0.17 at the lower edge to 0.33 at the upper one.
      return paint([](glm::vec2 q) { return rounded_box(q, {1.0f, 0.8f}, 0.5f); },
                   [](glm::vec2 q) { return glm::vec3(0.25f + 0.1f * q.y); });
    case SpriteKind::Painted:
      // A kind whose picture cannot be had leaves the switch and gets the plain tile at the end.
      if (Pixels art_pixels; from_library(id, art_pixels)) return art_pixels;
      break;
    case SpriteKind::Flag:
    case SpriteKind::Portrait:
    case SpriteKind::CompanyLogo:
    case SpriteKind::Avatar:
    case SpriteKind::PointingHand:
      if (std::optional<Pixels> picture = make_profile_picture(art)) return std::move(*picture);
      break;
    case SpriteKind::Tile: break;
  }
  return paint([](glm::vec2 q) { return rounded_box(q, {0.98f, 0.98f}, 0.25f); });
}

Pixels make_texture(std::string_view name) {
  // The library is asked with the name as given; lowering the case is for the pattern words below.
  if (Pixels art; from_library(name, art)) return art;
  std::string n(name);
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const std::uint32_t seed = name_hash(n);
  Pixels p(kTexture, kTexture);
  for (int y = 0; y < kTexture; ++y)
    for (int x = 0; x < kTexture; ++x) {
      float v = 1.0f;
      std::uint8_t alpha = 255;
      // The first word found wins, so the order matters: "windows" is tested before "brick" so
      // that a brick wall with windows keeps its windows.
      if (contains(n, "road") || contains(n, "asphalt")) {
        v = 0.8f + 0.2f * noise(x, y, seed);
      } else if (contains(n, "water")) {
        v = 0.85f + 0.15f * std::sin((static_cast<float>(x) + 4.0f * std::sin(static_cast<float>(y) * 0.3f)) * 0.4f);
      } else if (contains(n, "grass")) {
        // Soft patches rather than per-pixel speckle: reads as a lawn, stays calm when mipmapped.
        v = 0.84f + 0.10f * noise(x / 8, y / 8, seed) + 0.06f * noise(x / 2, y / 2, seed + 1u);
      } else if (contains(n, "pavement")) {
        // Paving slabs half a metre square with thin joints.
        const bool joint = x % 8 == 0 || y % 8 == 0;
        // At 4 m to the tile of 64 pixels, 8 pixels are half a metre. The noise takes the slab's
        // indices, so a slab has one shade throughout.
        v = joint ? 0.78f : 0.95f + 0.05f * noise(x / 8, y / 8, seed);
      } else if (contains(n, "windows")) {
        // A wall with two windows a floor, four metres to the tile: frames, glass, a sill.
        const int wx = x % 32, wy = y;
        const bool glass = wx >= 8 && wx < 26 && wy >= 14 && wy < 44;
        const bool frame = wx >= 6 && wx < 28 && wy >= 12 && wy < 46;
        float wall = 0.95f;
        if (contains(n, "brick")) {
          // Bricks of 8 x 4 pixels, with odd rows shifted by half a brick: in row 1 a joint falls
          // at x = 4, since (4 + 4) % 8 is 0.
          const int row = y / 4;
          wall = (y % 4 == 0 || (x + (row % 2) * 4) % 8 == 0) ? 0.72f : 0.9f + 0.1f * noise((x + (row % 2) * 4) / 8, row, seed);
        }
        v = glass ? (wy < 28 ? 0.42f : 0.36f) : frame ? 1.0f : wall;
        // The mesh shader reads 1 - alpha as the amount of glass, so 0 here glows fully and 255
        // not at all.
        alpha = glass ? 0 : 255;  // the glass, for windows that light up at night
      } else if (contains(n, "brick") || contains(n, "building") || contains(n, "wall")) {
        const int row = y / 8;
        // The same shift for larger bricks of 16 x 8; the joint test and the shade's column must
        // use the same offset, or shades would change in the middle of a brick.
        const int col = (x + (row % 2) * 8) / 16;
        const bool mortar = y % 8 == 0 || (x + (row % 2) * 8) % 16 == 0;
        v = mortar ? 0.6f : 0.85f + 0.15f * noise(col, row, seed);
      } else {
        // Eight squares fit across the tile, an even number, so the checker continues unbroken
        // where tiles meet.
        v = ((x / 8 + y / 8) % 2 == 0) ? 1.0f : 0.82f;
      }
      std::uint8_t* px = p.at(x, y);
      const auto c = static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f);
      px[0] = px[1] = px[2] = c;
      px[3] = alpha;
    }
  return p;
}

}  // namespace cb::app
