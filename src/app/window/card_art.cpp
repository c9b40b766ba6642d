/*
 * Draws the route pictures, small symbols and panel or button backgrounds from plain rectangles,
 * triangles and lines, with no image files. draw_picture clips to its box, sets up a Canvas and a
 * Dice, and hands them to one scene function, which paints from back to front in unit coordinates,
 * so the order of calls decides what covers what. draw_mark and draw_look skip the Canvas and work
 * directly in screen coordinates. Nothing is kept between calls: the same arguments give the same
 * drawing.
 */
#include "app/window/card_art.h"

#include "app/window/ui_draw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace cb::app {

namespace {

using namespace ui_colours;

glm::vec4 faded(glm::vec4 c, float alpha) {
  c.a *= alpha;
  return c;
}

// Squeezes brightness into a narrow, slightly blue range: black becomes 0.12, 0.13, 0.15 and white
// 0.67, 0.68, 0.70. Alpha is kept.
glm::vec4 grey(const glm::vec4& c) {
  const float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  return {l * 0.55f + 0.12f, l * 0.55f + 0.13f, l * 0.55f + 0.15f, c.a};
}

glm::vec4 rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

// A small deterministic generator, so a variant always draws the same picture.
struct Dice {
  std::uint32_t s;
  float next() {
    // The state wraps at 32 bits by design of unsigned arithmetic. The result takes 16 bits above
    // the lowest eight and runs from 0 to 1, both included. Each call moves the sequence on, so an
    // extra call in a scene changes everything drawn from later ones.
    s = s * 1664525u + 1013904223u;
    return static_cast<float>((s >> 8) & 0xFFFFu) / 65535.0f;
  }
};

// Draws in the picture's own coordinates: u across, v down, both 0..1; mirrored for some variants.
struct Canvas {
  UiBatch& ui;
  ScreenBox box;
  bool mirror;
  bool dim;
  float alpha;

  glm::vec2 at(float u, float v) const {
    // Mirroring turns u 0.2 into 0.8. Scenes may pass values outside 0..1, which land outside the
    // box and are left to the clip in draw_picture.
    if (mirror) u = 1.0f - u;
    return box.min + glm::vec2(u, v) * box.size();
  }
  glm::vec4 paint(const glm::vec4& c) const { return faded(dim ? grey(c) : c, alpha); }
  void rect(float u0, float v0, float u1, float v1, const glm::vec4& c) const {
    // Mirroring swaps the left and right corners, so they are sorted again before the box is
    // built.
    const glm::vec2 a = at(u0, v0), b = at(u1, v1);
    ui.rect({glm::min(a, b), glm::max(a, b)}, paint(c));
  }
  void tri(glm::vec2 a, glm::vec2 b, glm::vec2 c, const glm::vec4& col) const {
    ui.triangle(at(a.x, a.y), at(b.x, b.y), at(c.x, c.y), paint(col));
  }
  void disc(float u, float v, float r, const glm::vec4& c) const {
    // The radius is a share of the picture's height alone, which keeps discs round in a wide box.
    draw_disc(ui, at(u, v), r * box.size().y, paint(c), 16);
  }
  void line(float u0, float v0, float u1, float v1, float width, const glm::vec4& c) const {
    ui.line(at(u0, v0), at(u1, v1), width * box.size().y, paint(c));
  }
};

// Skies by time of day: top, middle and horizon bands.
constexpr std::array<std::array<glm::vec4, 3>, 4> kSkies{{
    {{{0.47f, 0.70f, 0.93f, 1}, {0.62f, 0.80f, 0.96f, 1}, {0.80f, 0.90f, 0.98f, 1}}},  // noon
    {{{0.55f, 0.66f, 0.88f, 1}, {0.86f, 0.78f, 0.80f, 1}, {0.99f, 0.84f, 0.66f, 1}}},  // morning
    {{{0.33f, 0.30f, 0.58f, 1}, {0.80f, 0.47f, 0.45f, 1}, {0.98f, 0.66f, 0.36f, 1}}},  // dusk
    {{{0.36f, 0.58f, 0.86f, 1}, {0.54f, 0.74f, 0.92f, 1}, {0.93f, 0.93f, 0.86f, 1}}},  // haze
}};

void sky(const Canvas& c, int variant, float horizon) {
  const auto& s = kSkies[static_cast<std::size_t>(variant) % kSkies.size()];
  // The bands end at 40, 75 and 100 percent of the horizon: for 0.6 that is 0.24, 0.45 and 0.6.
  // Variant 2 of each four is dusk, whose sun stands at 0.48 instead of 0.18.
  c.rect(0, 0, 1, horizon * 0.4f, s[0]);
  c.rect(0, horizon * 0.4f, 1, horizon * 0.75f, s[1]);
  c.rect(0, horizon * 0.75f, 1, horizon, s[2]);
  const bool dusk = variant % 4 == 2;
  c.disc(0.82f, horizon * (dusk ? 0.8f : 0.3f), 0.09f, dusk ? rgb(255, 196, 90) : rgb(255, 240, 170));
}

void road(const Canvas& c, float v0, float v1) {
  c.rect(0, v0, 1, v1, rgb(70, 74, 82));
  c.rect(0, v0, 1, v0 + 0.02f, rgb(180, 182, 186));
  const float mid = (v0 + v1) / 2.0f;
  // Dashes and gaps are both 0.08 long. The last dash starts at 0.98 and runs past the edge, where
  // the clip ends it.
  for (float u = 0.02f; u < 1.0f; u += 0.16f) c.rect(u, mid - 0.008f, u + 0.08f, mid + 0.008f, rgb(240, 240, 235));
}

// A low-poly bus side on: body, window band, door, wheels.
void bus(const Canvas& c, float u, float v_bottom, float length, const glm::vec4& livery) {
  // The height follows from the length: 0.5 gives h 0.21 and a height of 0.336, so a bus standing
  // at 0.9 has its top at 0.564.
  const float h = length * 0.42f;
  const float top = v_bottom - h * 1.6f;  // height in v units: the picture is wider than tall
  c.rect(u, top, u + length, v_bottom - 0.03f, livery);
  c.rect(u + length * 0.06f, top + (v_bottom - top) * 0.14f, u + length * 0.94f, top + (v_bottom - top) * 0.5f,
         rgb(48, 72, 98));
  c.rect(u + length * 0.80f, top + (v_bottom - top) * 0.14f, u + length * 0.9f, v_bottom - 0.05f, rgb(36, 52, 70));
  c.rect(u, v_bottom - 0.09f, u + length, v_bottom - 0.06f, faded(glm::vec4(1.0f), 0.7f));
  // The wheels sit on the body's lower edge and reach 0.025 below v_bottom. Their size is fixed
  // and does not follow the length. Tyres come first, hubs on top.
  c.disc(u + length * 0.2f, v_bottom - 0.03f, 0.055f, rgb(30, 30, 34));
  c.disc(u + length * 0.72f, v_bottom - 0.03f, 0.055f, rgb(30, 30, 34));
  c.disc(u + length * 0.2f, v_bottom - 0.03f, 0.022f, rgb(170, 170, 176));
  c.disc(u + length * 0.72f, v_bottom - 0.03f, 0.022f, rgb(170, 170, 176));
}

void tree(const Canvas& c, float u, float v_bottom, float size) {
  c.rect(u - size * 0.08f, v_bottom - size * 0.9f, u + size * 0.08f, v_bottom, rgb(110, 78, 50));
  // The crown spans 0.68 to 1.52 sizes above the foot, so it overlaps the trunk, which ends at
  // 0.9.
  c.disc(u, v_bottom - size * 1.1f, size * 0.42f, rgb(72, 150, 70));
}

void windows(const Canvas& c, float u0, float v0, float u1, float v1, const glm::vec4& glass) {
  // Seven equal columns alternate wall and glass, with panes in the second, fourth and sixth: a
  // wall 0.14 wide from u 0 has them at 0.02, 0.06 and 0.10. A row is drawn only if it fits with a
  // margin: from v0 0.3 to v1 0.62 there are rows at 0.34, 0.44 and 0.54.
  const float w = (u1 - u0) / 7.0f;
  for (float v = v0 + 0.04f; v + 0.06f < v1; v += 0.1f)
    for (int i = 0; i < 3; ++i) {
      const float u = u0 + w * (1.0f + 2.0f * static_cast<float>(i));
      c.rect(u, v, u + w, v + 0.05f, glass);
    }
}

void city(const Canvas& c, int variant, Dice& dice) {
  sky(c, variant, 0.62f);
  const std::array<glm::vec4, 4> walls{rgb(176, 98, 74), rgb(214, 196, 160), rgb(132, 140, 156), rgb(196, 126, 88)};
  float u = 0.0f;
  for (int i = 0; u < 1.0f; ++i) {
    // Width is drawn before height, and each step is at least 0.12, so the loop ends after nine
    // houses at the latest. The walls reach down to 0.66, past the end of the sky at 0.62, to meet
    // the road without a gap.
    const float w = 0.12f + dice.next() * 0.08f;
    const float top = 0.18f + dice.next() * 0.3f;
    c.rect(u, top, u + w - 0.01f, 0.66f, walls[static_cast<std::size_t>(i) % walls.size()]);
    windows(c, u, top, u + w - 0.01f, 0.62f, rgb(250, 228, 150));
    u += w;
  }
  road(c, 0.66f, 1.0f);
  bus(c, 0.18f, 0.9f, 0.5f, kAccent);
}

void country(const Canvas& c, int variant) {
  sky(c, variant, 0.55f);
  // The sky stops at 0.55 and the field starts at 0.6, so the two hills have to close the strip
  // between. They cross near u 0.58 at v 0.50, just high enough; moving them apart could open a
  // hole.
  c.tri({-0.1f, 0.62f}, {0.3f, 0.3f}, {0.75f, 0.62f}, rgb(104, 168, 92));
  c.tri({0.4f, 0.62f}, {0.8f, 0.34f}, {1.2f, 0.62f}, rgb(86, 150, 82));
  c.rect(0, 0.6f, 1, 1, rgb(126, 186, 96));
  for (int i = 0; i < 4; ++i) {
    const float v = 0.64f + 0.06f * static_cast<float>(i);
    c.rect(0, v, 1, v + 0.02f, rgb(168, 200, 104));
  }
  // Two triangles share the edge from 0.42, 0.62 to 1, 1 and form one road, 0.16 wide far off and
  // 0.95 wide in front.
  c.tri({0.42f, 0.62f}, {0.58f, 0.62f}, {1.0f, 1.0f}, rgb(92, 94, 100));
  c.tri({0.42f, 0.62f}, {1.0f, 1.0f}, {0.05f, 1.0f}, rgb(92, 94, 100));
  tree(c, 0.12f, 0.66f, 0.22f);
  tree(c, 0.86f, 0.7f, 0.26f);
  bus(c, 0.3f, 0.95f, 0.42f, rgb(70, 140, 210));
}

void old_town(const Canvas& c, int variant, Dice& dice) {
  sky(c, variant, 0.6f);
  float u = 0.0f;
  for (int i = 0; u < 1.0f; ++i) {
    const float w = 0.14f + dice.next() * 0.06f;
    const float top = 0.3f + dice.next() * 0.16f;
    const glm::vec4 wall = i % 2 ? rgb(168, 84, 62) : rgb(190, 110, 80);
    c.rect(u, top, u + w - 0.01f, 0.7f, wall);
    // The wall is 0.01 narrower than its step, and the roof sticks out 0.005 on both sides, so
    // neighbouring roofs touch but do not overlap.
    c.tri({u - 0.005f, top}, {u + (w - 0.01f) / 2.0f, top - 0.12f}, {u + w - 0.005f, top}, rgb(96, 56, 48));
    windows(c, u, top, u + w - 0.01f, 0.66f, rgb(244, 222, 170));
    u += w;
  }
  c.rect(0.62f, 0.08f, 0.7f, 0.32f, rgb(150, 140, 128));  // the church tower
  c.tri({0.61f, 0.08f}, {0.66f, -0.04f}, {0.71f, 0.08f}, rgb(80, 70, 66));
  c.rect(0, 0.7f, 1, 1, rgb(120, 112, 104));  // cobbles
  for (float x = 0.0f; x < 1.0f; x += 0.07f) c.rect(x, 0.8f, x + 0.05f, 0.82f, rgb(140, 132, 122));
  bus(c, 0.2f, 0.96f, 0.46f, kAccent);
}

void suburb(const Canvas& c, int variant, Dice& dice) {
  sky(c, variant, 0.6f);
  c.rect(0, 0.56f, 1, 0.72f, rgb(120, 180, 96));
  for (int i = 0; i < 3; ++i) {
    // The shift of up to 0.04 still keeps plots apart: the first hedge ends at 0.34 at most and
    // the second starts at 0.35 at least. The last one ends at 1.0 at most.
    const float u = 0.04f + 0.33f * static_cast<float>(i) + dice.next() * 0.04f;
    c.rect(u, 0.36f, u + 0.22f, 0.62f, i == 1 ? rgb(236, 226, 204) : rgb(214, 220, 228));
    c.tri({u - 0.02f, 0.37f}, {u + 0.11f, 0.2f}, {u + 0.24f, 0.37f}, rgb(170, 70, 60));
    c.rect(u + 0.03f, 0.42f, u + 0.08f, 0.5f, rgb(120, 160, 200));
    c.rect(u + 0.14f, 0.46f, u + 0.19f, 0.62f, rgb(110, 80, 60));
    c.rect(u - 0.02f, 0.62f, u + 0.26f, 0.68f, rgb(80, 140, 70));  // the hedge
  }
  road(c, 0.7f, 1.0f);
  tree(c, 0.96f, 0.62f, 0.2f);
  bus(c, 0.38f, 0.93f, 0.44f, rgb(216, 64, 56));
}

void countryside(const Canvas& c, int variant) {
  sky(c, variant, 0.5f);
  c.rect(0, 0.5f, 1, 1, rgb(136, 188, 92));
  for (int i = 0; i < 5; ++i) {
    const float v = 0.52f + 0.05f * static_cast<float>(i);
    // The crop rows stop at 0.55 to leave the barn its place from 0.62 on.
    c.rect(0, v, 0.55f, v + 0.025f, i % 2 ? rgb(220, 196, 96) : rgb(196, 176, 80));
  }
  c.rect(0.64f, 0.3f, 0.9f, 0.58f, rgb(170, 52, 44));  // the barn
  c.tri({0.62f, 0.31f}, {0.77f, 0.16f}, {0.92f, 0.31f}, rgb(120, 40, 36));
  c.rect(0.73f, 0.42f, 0.81f, 0.58f, rgb(236, 230, 220));
  for (float u = 0.0f; u < 1.0f; u += 0.06f) c.rect(u, 0.64f, u + 0.012f, 0.72f, rgb(236, 228, 210));
  c.rect(0, 0.66f, 1, 0.675f, rgb(236, 228, 210));
  road(c, 0.76f, 1.0f);
  bus(c, 0.14f, 0.95f, 0.42f, rgb(60, 150, 120));
}

void coast(const Canvas& c, int variant) {
  sky(c, variant, 0.45f);
  c.rect(0, 0.45f, 1, 0.7f, rgb(46, 128, 186));
  for (int i = 0; i < 3; ++i) {
    const float v = 0.5f + 0.07f * static_cast<float>(i);
    // Each streak starts where the one before ended, one step lower: 0.1 to 0.3, 0.3 to 0.5, then
    // 0.5 to 0.7.
    c.rect(0.1f + 0.2f * static_cast<float>(i), v, 0.3f + 0.2f * static_cast<float>(i), v + 0.012f, rgb(170, 214, 236));
  }
  c.rect(0.55f, 0.5f, 1.0f, 0.54f, rgb(140, 104, 70));  // the pier
  for (float u = 0.6f; u < 1.0f; u += 0.1f) c.rect(u, 0.54f, u + 0.015f, 0.66f, rgb(110, 82, 56));
  c.rect(0.12f, 0.16f, 0.18f, 0.46f, rgb(244, 244, 240));  // the lighthouse
  c.rect(0.12f, 0.24f, 0.18f, 0.29f, rgb(210, 60, 54));
  c.rect(0.12f, 0.35f, 0.18f, 0.4f, rgb(210, 60, 54));
  c.tri({0.11f, 0.16f}, {0.15f, 0.1f}, {0.19f, 0.16f}, rgb(210, 60, 54));
  c.rect(0, 0.7f, 1, 0.78f, rgb(232, 212, 160));  // sand
  road(c, 0.78f, 1.0f);
  bus(c, 0.42f, 0.96f, 0.42f, rgb(250, 250, 250));
}

void highway(const Canvas& c, int variant) {
  sky(c, variant, 0.45f);
  // The feet of the hills at 0.5 vanish behind the verge, which starts at 0.48. The hills also
  // cover the strip between the sky's end at 0.45 and that verge.
  c.tri({-0.2f, 0.5f}, {0.2f, 0.28f}, {0.6f, 0.5f}, rgb(120, 150, 120));
  c.tri({0.3f, 0.5f}, {0.7f, 0.32f}, {1.2f, 0.5f}, rgb(108, 140, 112));
  c.rect(0, 0.48f, 1, 0.56f, rgb(124, 176, 96));
  c.rect(0, 0.56f, 1, 1, rgb(78, 82, 90));
  c.rect(0, 0.56f, 1, 0.59f, rgb(196, 198, 202));  // the barrier
  for (float u = 0.0f; u < 1.0f; u += 0.1f) c.rect(u, 0.59f, u + 0.01f, 0.63f, rgb(160, 162, 168));
  for (int lane = 0; lane < 2; ++lane) {
    const float v = 0.72f + 0.13f * static_cast<float>(lane);
    for (float u = 0.0f; u < 1.0f; u += 0.14f) c.rect(u, v, u + 0.07f, v + 0.012f, rgb(240, 240, 235));
  }
  c.rect(0.7f, 0.2f, 0.72f, 0.56f, rgb(150, 150, 156));  // the sign
  c.rect(0.88f, 0.2f, 0.9f, 0.56f, rgb(150, 150, 156));
  c.rect(0.66f, 0.14f, 0.94f, 0.3f, rgb(36, 120, 74));
  c.rect(0.69f, 0.2f, 0.86f, 0.22f, rgb(240, 240, 235));
  bus(c, 0.1f, 0.84f, 0.46f, kAccent);
}

}  // namespace

void draw_disc(UiBatch& ui, glm::vec2 centre, float radius, const glm::vec4& colour, int segments) {
  constexpr float kTau = 6.2831853f;
  // A fan of triangles around the centre; with 16 segments each spans 22.5 degrees. They share
  // edges without overlapping, so a translucent colour stays even.
  for (int i = 0; i < segments; ++i) {
    const float a0 = kTau * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = kTau * static_cast<float>(i + 1) / static_cast<float>(segments);
    ui.triangle(centre, centre + radius * glm::vec2(std::cos(a0), std::sin(a0)),
                centre + radius * glm::vec2(std::cos(a1), std::sin(a1)), colour);
  }
}

void draw_picture(UiBatch& ui, PictureKind kind, int variant, const ScreenBox& box, bool dim, float alpha) {
  ui.clip(box);
  // The variant's remainder by four picks the sky, and every second group of four is mirrored:
  // variant 6 is a mirrored dusk. Scenes that take no dice therefore repeat after eight variants,
  // while the others also vary their houses.
  const Canvas c{ui, box, (variant / 4) % 2 == 1, dim, alpha};
  Dice dice{static_cast<std::uint32_t>(variant * 7919 + static_cast<int>(kind) * 104729 + 17)};
  switch (kind) {
    case PictureKind::CityRoutes: city(c, variant, dice); break;
    case PictureKind::CountryRoutes: country(c, variant); break;
    case PictureKind::OldTown: old_town(c, variant, dice); break;
    case PictureKind::Suburb: suburb(c, variant, dice); break;
    case PictureKind::Countryside: countryside(c, variant); break;
    case PictureKind::Coast: coast(c, variant); break;
    case PictureKind::Highway: highway(c, variant); break;
  }
  // Dimming works twice: the scene is already painted in greys, and this dark layer goes over it.
  // At full alpha a white area drops from 0.67 to about 0.39 in red.
  if (dim) ui.rect(box, faded({0.05f, 0.06f, 0.09f, 0.45f}, alpha));
  ui.unclip();
}

void draw_mark(UiBatch& ui, CardMarkKind kind, const ScreenBox& box, float alpha) {
  // Marks use a centred square with the shorter side, so a box of 40 by 24 gives s 24 and starts 8
  // in from the left. The flag alone stretches over the whole box.
  const float s = std::min(box.size().x, box.size().y);
  const glm::vec2 c = box.centre();
  const glm::vec2 o = c - glm::vec2(s / 2.0f);
  auto at = [&](float u, float v) { return o + glm::vec2(u, v) * s; };
  switch (kind) {
    case CardMarkKind::Lock:
    case CardMarkKind::Next: {
      // The next route to open wears its padlock in the accent colour.
      const glm::vec4 disc = kind == CardMarkKind::Next ? kAccent : glm::vec4{0.08f, 0.09f, 0.12f, 0.9f};
      draw_disc(ui, c, s * 0.5f, faded(disc, alpha));
      const glm::vec4 metal = faded({0.95f, 0.95f, 0.97f, 1.0f}, alpha);
      ui.line(at(0.36f, 0.48f), at(0.36f, 0.32f), s * 0.08f, metal);  // the shackle
      ui.line(at(0.64f, 0.48f), at(0.64f, 0.32f), s * 0.08f, metal);
      ui.line(at(0.33f, 0.3f), at(0.67f, 0.3f), s * 0.08f, metal);
      // The body starts at 0.46 while the shackle's legs run down to 0.48, so no gap shows between
      // them.
      ui.rect({at(0.28f, 0.46f), at(0.72f, 0.76f)}, metal);
      ui.rect({at(0.47f, 0.55f), at(0.53f, 0.67f)}, faded(disc, 1.0f));
      break;
    }
    case CardMarkKind::Coin: {
      draw_disc(ui, c, s * 0.5f, faded({0.80f, 0.56f, 0.08f, 1.0f}, alpha));
      draw_disc(ui, c, s * 0.4f, faded({0.99f, 0.80f, 0.22f, 1.0f}, alpha));
      ui.rect({at(0.44f, 0.28f), at(0.56f, 0.72f)}, faded({0.86f, 0.62f, 0.1f, 1.0f}, alpha));
      break;
    }
    case CardMarkKind::Person: {
      const ScreenBox frame{o, o + glm::vec2(s)};
      ui.clip(frame);
      ui.rect(frame, faded({0.22f, 0.46f, 0.72f, 1.0f}, alpha));
      // Centred on the lower edge, so the clip leaves only the upper half of the disc as
      // shoulders.
      draw_disc(ui, at(0.5f, 1.0f), s * 0.38f, faded(kAccent, alpha));  // shoulders
      draw_disc(ui, at(0.5f, 0.4f), s * 0.19f, faded({0.96f, 0.82f, 0.66f, 1.0f}, alpha));
      ui.unclip();
      break;
    }
    case CardMarkKind::Flag: {
      // A plain pennant on its pole: which country it stands for is written beside it.
      const float w = box.size().x, h = box.size().y;
      const glm::vec2 m = box.min;
      ui.rect({m, m + glm::vec2(w * 0.1f, h)}, faded({0.85f, 0.85f, 0.88f, 1.0f}, alpha));
      ui.triangle(m + glm::vec2(w * 0.1f, 0.0f), m + glm::vec2(w, h * 0.3f), m + glm::vec2(w * 0.1f, h * 0.6f),
                  faded(kAccent, alpha));
      break;
    }
    case CardMarkKind::Tick: {
      draw_disc(ui, c, s * 0.5f, faded(kSuccess, alpha));
      const glm::vec4 white = faded(glm::vec4(1.0f), alpha);
      ui.line(at(0.27f, 0.52f), at(0.44f, 0.69f), s * 0.12f, white);
      // Starts 0.02 left of the first stroke's end, so that the two overlap at the corner.
      ui.line(at(0.42f, 0.69f), at(0.75f, 0.33f), s * 0.12f, white);
      break;
    }
  }
}

void draw_look(UiBatch& ui, LookKind kind, const ScreenBox& box, const ScreenBox& screen, const glm::vec4& colour,
               const ControlState& control, float k, float alpha) {
  // Borders scale with k but never get thinner than 1, so they stay visible at small scales.
  const float edge = std::max(1.0f, 2.0f * k);
  auto lit = [&](glm::vec4 c) {
    // Being unusable wins over pressed, and pressed over hovered. A channel of 0.5 becomes 0.4
    // when pressed and 0.6 when hovered; 0.9 would pass 1 and is capped. The colour's own alpha is
    // kept.
    if (!control.usable) return faded(grey(c), alpha);
    if (control.pressed) c = glm::vec4(glm::vec3(c) * 0.8f, c.a);
    else if (control.hovered) c = glm::vec4(glm::min(glm::vec3(c) * 1.12f + 0.04f, glm::vec3(1.0f)), c.a);
    return faded(c, alpha);
  };
  switch (kind) {
    case LookKind::Accent: {
      // A lip under the button that the press pushes it down onto.
      const float lip = control.pressed ? 0.0f : 4.0f * k;
      // A colour with zero alpha means none was given, so the look's default is used; the other
      // filled looks follow the same rule.
      const glm::vec4 fill = colour.a > 0.0f ? colour : kAccent;
      ui.rect({{box.min.x, box.min.y + lip}, {box.max.x, box.max.y + lip}}, lit({glm::vec3(fill) * 0.8f, fill.a}));
      ui.rect(box, lit(fill));
      break;
    }
    case LookKind::Outline:
      // White cannot get brighter, so hovering shows through the higher opacity instead. The
      // passed colour is not used here.
      ui.rect(box, lit({1.0f, 1.0f, 1.0f, control.hovered ? 0.16f : 0.06f}));
      ui.frame(box, lit(kOutline), edge);
      break;
    case LookKind::Dialog:
    case LookKind::Card:
      // Must come first, as it covers the whole screen and would hide the panel. Shadow, body,
      // border and accent strip follow in that order. None go through lit, so cards and dialogs do
      // not react to the pointer.
      if (kind == LookKind::Dialog) ui.rect(screen, faded(kBackdrop, alpha));
      ui.rect({box.min + glm::vec2(0.0f, 6.0f * k), box.max + glm::vec2(0.0f, 6.0f * k)}, faded({0, 0, 0, 0.35f}, alpha));
      ui.rect(box, faded(colour.a > 0.0f ? colour : kPanel, alpha));
      ui.frame(box, faded(kPanelEdge, alpha), edge);
      ui.rect({box.min, {box.max.x, box.min.y + 4.0f * k}}, faded(kAccent, alpha));
      break;
    case LookKind::Backdrop: ui.rect(box, faded(colour.a > 0.0f ? colour : kBackdrop, alpha)); break;
    case LookKind::Bar:
      ui.rect(box, faded(colour.a > 0.0f ? colour : kBar, alpha));
      ui.rect({{box.min.x, box.max.y - 2.0f * k}, box.max}, faded(kAccent, alpha * 0.8f));
      break;
    case LookKind::Tile:
      // The shadow does not go through lit and stays the same in each state, while the body
      // reacts. The border takes the accent colour only when the tile is both hovered and usable.
      ui.rect({box.min + glm::vec2(0.0f, 5.0f * k), box.max + glm::vec2(0.0f, 5.0f * k)}, faded({0, 0, 0, 0.35f}, alpha));
      ui.rect(box, lit(colour.a > 0.0f ? colour : kPanel));
      ui.frame(box, control.hovered && control.usable ? faded(kAccent, alpha) : faded(kPanelEdge, alpha), edge);
      break;
  }
}

}  // namespace cb::app
