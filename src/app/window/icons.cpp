/*
 * Builds every icon from rectangles, triangles, thick lines and ring segments added to a UiBatch.
 * draw_icon and draw_dial turn a screen box into a Pen, which holds the centre, half size and
 * colour and maps icon coordinates to the screen. The shapes of an icon are then issued through
 * that Pen in painting order: a dark shape over a light one stands for a hole, so reordering calls
 * changes the picture.
 */
#include "app/window/icons.h"

#include "app/window/ui_draw.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cb::app {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Icon space: a square of half size `h` around `c`, x right and y down, both in -1..1.
struct Pen {
  // Held by reference, so the batch must outlive the Pen.
  UiBatch& ui;
  glm::vec2 c;
  float h;
  glm::vec4 colour;

  // With c = (100, 50) and h = 20, the icon point (0.5, -1) lands on (110, 30).
  glm::vec2 at(float x, float y) const { return c + glm::vec2(x, y) * h; }
  void box(float x0, float y0, float x1, float y1) const { ui.rect({at(x0, y0), at(x1, y1)}, colour); }
  void tri(glm::vec2 a, glm::vec2 b, glm::vec2 d) const { ui.triangle(at(a.x, a.y), at(b.x, b.y), at(d.x, d.y), colour); }
  // The width `w` is in icon units as well, so strokes grow with the icon.
  void bar(glm::vec2 a, glm::vec2 b, float w) const { ui.line(at(a.x, a.y), at(b.x, b.y), w * h, colour); }
  // An arc of a ring between radii r0 and r1 from angle a0 to a1 (0 is right, growing clockwise).
  void arc(glm::vec2 o, float r0, float r1, float a0, float a1, const glm::vec4& col) const {
    // One step for every 7.5 degrees, about 48 for a full circle, and at least 6 so that short
    // arcs still look round.
    const int steps = std::max(6, static_cast<int>(std::abs(a1 - a0) / (kPi / 24.0f)));
    for (int i = 0; i < steps; ++i) {
      const float t0 = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
      const float t1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / static_cast<float>(steps);
      const glm::vec2 d0{std::cos(t0), std::sin(t0)}, d1{std::cos(t1), std::sin(t1)};
      const glm::vec2 p0 = at(o.x + d0.x * r0, o.y + d0.y * r0), p1 = at(o.x + d0.x * r1, o.y + d0.y * r1);
      const glm::vec2 p2 = at(o.x + d1.x * r1, o.y + d1.y * r1), p3 = at(o.x + d1.x * r0, o.y + d1.y * r0);
      // Each step is a four-sided piece cut into two triangles. With r0 = 0 the points p0 and p3
      // coincide: the first triangle is the whole wedge and the second has no area, which is how
      // disc works.
      ui.triangle(p0, p1, p2, col);
      ui.triangle(p0, p2, p3, col);
    }
  }
  void ring(glm::vec2 o, float r0, float r1) const { arc(o, r0, r1, 0.0f, 2.0f * kPi, colour); }
  void disc(glm::vec2 o, float r) const { arc(o, 0.0f, r, 0.0f, 2.0f * kPi, colour); }
};

// `dir` is 1 for right and -1 for left and mirrors every x.
void arrow(const Pen& p, float dir) {
  p.tri({0.9f * dir, 0.0f}, {0.05f * dir, -0.7f}, {0.05f * dir, 0.7f});
  // Mirroring swaps the shaft's ends, so min and max put them back in order: for dir = -1 the box
  // runs from -0.1 to 0.8. It reaches 0.05 into the head, leaving no seam.
  p.box(std::min(-0.8f * dir, 0.1f * dir), -0.25f, std::max(-0.8f * dir, 0.1f * dir), 0.25f);
}

// Spreads `count` rays evenly with one on `from` and one on `to`. A full circle must therefore
// stop one step short, or the first and last rays would coincide.
void rays(const Pen& p, glm::vec2 o, float r0, float r1, int count, float from, float to) {
  for (int i = 0; i < count; ++i) {
    // The max avoids dividing by zero for a single ray, which then lies at `from`.
    const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(std::max(count - 1, 1));
    const glm::vec2 d{std::cos(a), std::sin(a)};
    p.bar(o + d * r0, o + d * r1, 0.12f);
  }
}

// A cloud of three puffs on a flat base, its bottom at `y`.
void cloud(const Pen& p, glm::vec2 o, float s, const glm::vec4& col) {
  // disc and box paint in their Pen's colour, so another colour needs a Pen of its own.
  const Pen q{p.ui, p.c, p.h, col};
  q.disc(o + glm::vec2(-0.42f, -0.05f) * s, 0.32f * s);
  q.disc(o + glm::vec2(0.05f, -0.28f) * s, 0.45f * s);
  q.disc(o + glm::vec2(0.5f, -0.02f) * s, 0.3f * s);
  // Fills the gaps under the puffs down to the base at o.y + 0.28 * s. No puff reaches lower: the
  // right one ends at -0.02 + 0.3 = 0.28.
  q.box(o.x - 0.42f * s, o.y - 0.05f * s, o.x + 0.5f * s, o.y + 0.28f * s);
}

// Shapes in a fixed colour still take their alpha from p.colour, so an icon fades as a whole.
void draw(const Pen& p, IconKind kind) {
  switch (kind) {
    case IconKind::Pause:
      p.box(-0.55f, -0.7f, -0.15f, 0.7f);
      p.box(0.15f, -0.7f, 0.55f, 0.7f);
      break;
    case IconKind::Camera:
      p.box(-0.9f, -0.45f, 0.9f, 0.65f);
      p.box(-0.35f, -0.65f, 0.35f, -0.45f);
      // The dark lens lies on the body and the disc after it on the lens, leaving a dark ring
      // between radii 0.25 and 0.42.
      p.arc({0.0f, 0.1f}, 0.0f, 0.42f, 0.0f, 2.0f * kPi, {0.1f, 0.1f, 0.12f, p.colour.a});
      p.disc({0.0f, 0.1f}, 0.25f);
      break;
    case IconKind::Door:
      p.box(-0.6f, -0.9f, -0.45f, 0.9f);
      p.box(0.45f, -0.9f, 0.6f, 0.9f);
      p.box(-0.6f, -0.9f, 0.6f, -0.75f);
      p.box(-0.35f, -0.6f, -0.05f, 0.9f);
      p.box(0.05f, -0.6f, 0.35f, 0.9f);
      break;
    case IconKind::Engine:
      // A power symbol: the engine's on-off switch.
      p.arc({0.0f, 0.1f}, 0.55f, 0.75f, -kPi / 2.0f + 0.55f, 1.5f * kPi - 0.55f, p.colour);
      // The stroke stands in the gap of the arc, which leaves 2 * 0.55 = 1.1 radians open, about
      // 63 degrees, centred on the top.
      p.box(-0.1f, -0.9f, 0.1f, 0.1f);
      break;
    case IconKind::Fan:
      for (int i = 0; i < 3; ++i) {
        const float a = static_cast<float>(i) * 2.0f * kPi / 3.0f;
        // Blades start 120 degrees apart and are 0.9 radians, about 52 degrees, wide. Their inner
        // radius equals the hub's, so they join it.
        p.arc({0.0f, 0.0f}, 0.2f, 0.85f, a, a + 0.9f, p.colour);
      }
      p.disc({0.0f, 0.0f}, 0.2f);
      break;
    case IconKind::Wiper:
      // A windscreen with its blade swept across it.
      p.bar({-0.9f, 0.75f}, {0.9f, 0.75f}, 0.12f);
      p.bar({-0.9f, 0.75f}, {-0.65f, -0.7f}, 0.12f);
      p.bar({0.9f, 0.75f}, {0.65f, -0.7f}, 0.12f);
      p.bar({-0.65f, -0.7f}, {0.65f, -0.7f}, 0.12f);
      p.bar({0.1f, 0.65f}, {-0.45f, -0.45f}, 0.16f);
      p.disc({0.1f, 0.65f}, 0.13f);
      break;
    case IconKind::Lamp:
      // From 90 to 270 degrees is the left half of a disc; the box carries its flat side on to x =
      // 0.
      p.arc({-0.25f, 0.0f}, 0.0f, 0.55f, kPi / 2.0f, 1.5f * kPi, p.colour);
      p.box(-0.25f, -0.55f, 0.0f, 0.55f);
      for (float y : {-0.45f, 0.0f, 0.45f}) p.box(0.2f, y - 0.07f, 0.9f, y + 0.07f);
      break;
    case IconKind::ArrowLeft: arrow(p, -1.0f); break;
    case IconKind::ArrowRight: arrow(p, 1.0f); break;
    case IconKind::ArrowUp:
    case IconKind::ArrowDown: {
      // y grows downwards, so up is -1. As in arrow, min and max keep the shaft's ends in order
      // when it is flipped.
      const float dir = kind == IconKind::ArrowUp ? -1.0f : 1.0f;
      p.tri({0.0f, 0.9f * dir}, {-0.7f, 0.05f * dir}, {0.7f, 0.05f * dir});
      p.box(-0.25f, std::min(-0.8f * dir, 0.1f * dir), 0.25f, std::max(-0.8f * dir, 0.1f * dir));
      break;
    }
    case IconKind::Hazard:
      for (int k = 0; k < 2; ++k) {
        // The second pass lays a smaller dark triangle over the first to leave a border. The (1 -
        // s) terms are zero for the outer one and move the inner one down: its tip is at -0.4675 +
        // 0.0675 = -0.4 and its base at 0.385 + 0.045 = 0.43.
        const float s = k == 0 ? 1.0f : 0.55f;
        const glm::vec4 col = k == 0 ? p.colour : glm::vec4(0.1f, 0.1f, 0.12f, p.colour.a);
        p.ui.triangle(p.at(0.0f, -0.85f * s + 0.15f * (1.0f - s)), p.at(0.9f * s, 0.7f * s + 0.1f * (1.0f - s)),
                      p.at(-0.9f * s, 0.7f * s + 0.1f * (1.0f - s)), col);
      }
      break;
    case IconKind::Mirror:
      // A wing mirror on its arm, the glass showing the road behind.
      p.bar({-0.9f, 0.55f}, {-0.2f, 0.2f}, 0.16f);
      p.box(-0.3f, -0.75f, 0.9f, 0.55f);
      // The glass is inset by 0.12 on each side, which leaves the housing visible as a frame.
      p.ui.rect({p.at(-0.18f, -0.63f), p.at(0.78f, 0.43f)}, {0.45f, 0.65f, 0.85f, p.colour.a});
      p.tri({0.3f, -0.4f}, {0.05f, 0.3f}, {0.55f, 0.3f});
      break;
    case IconKind::Coin:
      p.disc({0.0f, 0.0f}, 0.9f);
      // A darker ring and bar on the disc make the coin's rim and its mark.
      p.arc({0.0f, 0.0f}, 0.6f, 0.72f, 0.0f, 2.0f * kPi, {0.75f, 0.5f, 0.05f, p.colour.a});
      p.ui.rect({p.at(-0.12f, -0.4f), p.at(0.12f, 0.4f)}, {0.75f, 0.5f, 0.05f, p.colour.a});
      break;
    case IconKind::FuelPump:
      p.box(-0.7f, -0.8f, 0.2f, 0.85f);
      p.ui.rect({p.at(-0.55f, -0.65f), p.at(0.05f, -0.2f)}, {0.1f, 0.1f, 0.12f, p.colour.a});
      p.bar({0.2f, -0.5f}, {0.6f, -0.2f}, 0.14f);
      p.bar({0.6f, -0.2f}, {0.6f, 0.5f}, 0.14f);
      p.bar({0.6f, 0.5f}, {0.35f, 0.55f}, 0.14f);
      break;
    case IconKind::Cabin:
      // A steering wheel: the cabin's controls.
      p.ring({0.0f, 0.0f}, 0.65f, 0.85f);
      p.disc({0.0f, 0.0f}, 0.2f);
      p.box(-0.7f, -0.07f, 0.7f, 0.07f);
      p.box(-0.07f, 0.0f, 0.07f, 0.7f);
      break;
    case IconKind::DragUp:
    case IconKind::DragDown: {
      // A bus wheel with a plus or a minus: more or less rolling drag.
      p.ring({-0.3f, 0.2f}, 0.35f, 0.6f);
      p.box(0.35f, -0.8f, 0.95f, -0.62f);
      // The bar above is the minus; this upright shares its centre at (0.65, -0.71) and makes it a
      // plus.
      if (kind == IconKind::DragUp) p.box(0.56f, -1.0f, 0.74f, -0.42f);
      break;
    }
    case IconKind::SpeedFactor:
      // Fast forward: the speed shown doubled.
      p.tri({-0.85f, -0.6f}, {-0.85f, 0.6f}, {0.0f, 0.0f});
      p.tri({0.0f, -0.6f}, {0.0f, 0.6f}, {0.85f, 0.0f});
      p.box(-0.85f, 0.72f, 0.85f, 0.86f);
      break;
    case IconKind::Brake:
      // The brake lamp of a dashboard: a ring in brackets with an exclamation mark.
      p.ring({0.0f, 0.0f}, 0.5f, 0.66f);
      // The left bracket is centred on 180 degrees and the right one on 0, each reaching 63
      // degrees to either side. They start at 0.8, clear of the ring's edge at 0.66.
      p.arc({0.0f, 0.0f}, 0.8f, 0.95f, 0.65f * kPi, 1.35f * kPi, p.colour);
      p.arc({0.0f, 0.0f}, 0.8f, 0.95f, -0.35f * kPi, 0.35f * kPi, p.colour);
      p.box(-0.09f, -0.33f, 0.09f, 0.12f);
      p.box(-0.09f, 0.2f, 0.09f, 0.34f);
      break;
    case IconKind::Release:
      // A pedal plate with an arrow up off it.
      p.box(-0.55f, 0.35f, 0.55f, 0.85f);
      p.tri({0.0f, -0.9f}, {-0.55f, -0.3f}, {0.55f, -0.3f});
      p.box(-0.18f, -0.35f, 0.18f, 0.2f);
      break;
    case IconKind::GearN:
      p.box(-0.6f, -0.75f, -0.35f, 0.75f);
      p.box(0.35f, -0.75f, 0.6f, 0.75f);
      p.bar({-0.5f, -0.7f}, {0.5f, 0.7f}, 0.26f);
      break;
    case IconKind::GearP:
      p.box(-0.55f, -0.75f, -0.3f, 0.75f);
      // The right half of a ring makes the bowl. Its outer edge runs from -0.32 - 0.43 = -0.75 to
      // -0.32 + 0.43 = 0.11, the outer edges of the two bars that join it to the stem.
      p.arc({0.0f, -0.32f}, 0.2f, 0.43f, -kPi / 2.0f, kPi / 2.0f, p.colour);
      p.box(-0.3f, -0.75f, 0.0f, -0.55f);
      p.box(-0.3f, -0.09f, 0.0f, 0.11f);
      break;
    case IconKind::BendLeft:
    case IconKind::BendRight: {
      // A road sign's bend chevrons.
      // Each chevron points the way the road turns: its tip on that side.
      const float d = kind == IconKind::BendLeft ? 1.0f : -1.0f;
      for (float x : {-0.5f, 0.3f}) {
        // For a left bend and x = -0.5 the arms start at -0.1 and meet at the tip at -0.7; `d` =
        // -1 mirrors this for a right bend.
        p.bar({(x + 0.4f) * d, -0.75f}, {(x - 0.2f) * d, 0.0f}, 0.3f);
        p.bar({(x - 0.2f) * d, 0.0f}, {(x + 0.4f) * d, 0.75f}, 0.3f);
      }
      break;
    }
    case IconKind::Toll:
      // A booth and its barrier arm, striped red and white.
      p.box(-0.9f, -0.6f, -0.45f, 0.9f);
      p.box(-1.0f, -0.8f, -0.35f, -0.6f);
      p.box(-0.45f, -0.12f, 1.0f, 0.16f);
      for (float x : {-0.2f, 0.3f, 0.8f}) p.ui.rect({p.at(x, -0.12f), p.at(x + 0.22f, 0.16f)}, {0.9f, 0.15f, 0.1f, p.colour.a});
      break;
    case IconKind::Flag:
      p.box(-0.7f, -0.9f, -0.55f, 0.9f);
      // A board of 4 by 3 cells, each 0.35 by 0.3, filled where column plus row is even. It spans
      // the same area as the frame drawn after it, which closes the outline beside the empty
      // cells.
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
          if ((i + j) % 2 == 0)
            p.box(-0.55f + 0.35f * static_cast<float>(i), -0.85f + 0.3f * static_cast<float>(j),
                  -0.2f + 0.35f * static_cast<float>(i), -0.55f + 0.3f * static_cast<float>(j));
      // The floor of 1 keeps the outline from getting too thin on small icons, where 0.06 * h
      // drops below 1 once h is under about 16.7.
      p.ui.frame({p.at(-0.55f, -0.85f), p.at(0.85f, 0.05f)}, p.colour, std::max(1.0f, 0.06f * p.h));
      break;
    case IconKind::Person:
      p.disc({0.0f, -0.55f}, 0.3f);
      // With y downwards, pi to 2 pi is the upper half: shoulders with a flat edge at 0.75.
      p.arc({0.0f, 0.75f}, 0.0f, 0.65f, kPi, 2.0f * kPi, p.colour);
      break;
    case IconKind::Water:
      for (float y : {-0.35f, 0.15f, 0.65f})
        for (int i = 0; i < 2; ++i)
          p.arc({-0.45f + 0.9f * static_cast<float>(i), y}, 0.3f, 0.45f, kPi, 2.0f * kPi, p.colour);
      break;
    case IconKind::Close:
      p.bar({-0.7f, -0.7f}, {0.7f, 0.7f}, 0.25f);
      p.bar({-0.7f, 0.7f}, {0.7f, -0.7f}, 0.25f);
      break;
    case IconKind::Weather: {
      // A sun half behind a cloud, the cloud cut out of the sun by a dark rim.
      p.disc({0.3f, -0.3f}, 0.36f);
      // Negative angles point up, so the rays fan over the sun's upper half, 45 degrees apart.
      rays(p, {0.3f, -0.3f}, 0.5f, 0.72f, 5, -kPi, 0.0f);
      const glm::vec4 rim{0.1f, 0.1f, 0.12f, p.colour.a};
      // The same cloud, 1.22 times as large and dark, must come first: the part the light one
      // leaves uncovered is the rim.
      cloud(p, {-0.1f, 0.45f}, 1.22f, rim);
      cloud(p, {-0.1f, 0.45f}, 1.0f, p.colour);
      break;
    }
    case IconKind::Sun:
      p.disc({0.0f, 0.0f}, 0.38f);
      // Ends at 7/8 of a turn, so that the eight rays are 45 degrees apart and none is drawn
      // twice.
      rays(p, {0.0f, 0.0f}, 0.55f, 0.88f, 8, 0.0f, 2.0f * kPi * 7.0f / 8.0f);
      break;
    case IconKind::Moon:
      // A crescent: a disc with a dark disc over its right side, and two small stars.
      p.disc({-0.1f, 0.0f}, 0.62f);
      p.arc({0.22f, -0.18f}, 0.0f, 0.52f, 0.0f, 2.0f * kPi, {0.1f, 0.1f, 0.12f, p.colour.a});
      p.disc({0.62f, 0.45f}, 0.08f);
      p.disc({0.45f, 0.78f}, 0.06f);
      break;
    case IconKind::RainCloud:
      cloud(p, {0.0f, 0.05f}, 1.05f, p.colour);
      // Each drop's lower end lies 0.2 further left than its top, so the rain slants.
      for (float x : {-0.5f, -0.05f, 0.4f}) p.bar({x + 0.12f, 0.48f}, {x - 0.08f, 0.9f}, 0.12f);
      break;
    case IconKind::Sunset:
      // Half a sun on the horizon, its rays above.
      p.arc({0.0f, 0.3f}, 0.0f, 0.48f, kPi, 2.0f * kPi, p.colour);
      // The outer rays stay 0.3 radians above the horizontal, clear of the horizon bar.
      rays(p, {0.0f, 0.3f}, 0.62f, 0.9f, 5, -kPi + 0.3f, -0.3f);
      p.box(-0.9f, 0.38f, 0.9f, 0.5f);
      p.box(-0.55f, 0.64f, 0.55f, 0.74f);
      break;
    case IconKind::Snowflake:
      for (int i = 0; i < 3; ++i) {
        // Three bars through the centre, 60 degrees apart, make six arms; the quarter turn sets
        // the first one upright.
        const float a = static_cast<float>(i) * kPi / 3.0f + kPi / 2.0f;
        const glm::vec2 d{std::cos(a) * 0.85f, std::sin(a) * 0.85f};
        p.bar(-d, d, 0.12f);
        for (float end : {-1.0f, 1.0f}) {
          // Side twigs leave each arm at 62 % of its length and end level with 62 + 32 = 94 %. `n`
          // is at right angles to the arm, and adding or subtracting it gives the two sides.
          const glm::vec2 tip = d * end * 0.62f, n{-d.y * 0.3f, d.x * 0.3f};
          p.bar(tip, tip + d * end * 0.32f + n, 0.09f);
          p.bar(tip, tip + d * end * 0.32f - n, 0.09f);
        }
      }
      break;
  }
}

}  // namespace

// The icon spans 80 % of the box's shorter side: a box of 100 by 40 gives h = 16, so 32 across.
// Boxes too small to show anything and fully transparent colours add nothing to the batch.
void draw_icon(UiBatch& ui, IconKind kind, const ScreenBox& box, const glm::vec4& colour) {
  const float h = std::min(box.size().x, box.size().y) * 0.4f;
  if (h <= 0.5f || colour.a <= 0.0f) return;
  draw(Pen{ui, box.centre(), h, colour}, kind);
}

// Unlike an icon, the dial fills the box's shorter side completely. The backing disc goes first,
// then the faint track, the lit part and the ticks on top.
void draw_dial(UiBatch& ui, const ScreenBox& box, float fill, const glm::vec4& colour) {
  const float h = std::min(box.size().x, box.size().y) * 0.5f;
  if (h <= 0.5f) return;
  const Pen p{ui, box.centre(), h, colour};
  // 270° open at the bottom: from lower left, over the top, to lower right.
  const float a0 = 0.75f * kPi, a1 = 2.25f * kPi;
  p.arc({0.0f, 0.0f}, 0.0f, 1.0f, 0.0f, 2.0f * kPi, {0.07f, 0.08f, 0.1f, 0.85f});
  p.arc({0.0f, 0.0f}, 0.8f, 0.93f, a0, a1, {1.0f, 1.0f, 1.0f, 0.18f});
  const float f = std::clamp(fill, 0.0f, 1.0f);
  // The lit part grows clockwise from the lower left: a fill of 0.5 ends at 1.5 pi, the top. Zero
  // is skipped because arc would still add its minimum of six steps, with no area.
  if (f > 0.0f) p.arc({0.0f, 0.0f}, 0.8f, 0.93f, a0, a0 + (a1 - a0) * f, colour);
  // Nine ticks bound eight parts of 33.75 degrees. They end at radius 0.76, just inside the track
  // that starts at 0.8.
  for (int i = 0; i <= 8; ++i) {
    const float a = a0 + (a1 - a0) * static_cast<float>(i) / 8.0f;
    const glm::vec2 d{std::cos(a), std::sin(a)};
    p.bar(d * 0.66f, d * 0.76f, 0.04f);
  }
}

}  // namespace cb::app
