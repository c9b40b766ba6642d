#include "scenes/road_signs.h"

#include "platform/object.h"
#include "platform/ui.h"
#include "scenes/palette.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <numbers>

namespace cb::scenes {

namespace {
constexpr float kLineHeight = 0.62f;   // m of board per line of text
constexpr float kBoardMargin = 0.22f;  // m above the first line and below the last
constexpr float kBoardFoot = 2.1f;     // m from the ground to the board's lower edge: over a person
constexpr float kBoardDepth = 0.08f;
}  // namespace

GameObject& add_sign_text(GameObject& parent, const std::string& text, const glm::vec3& centre, float height,
                          const glm::vec4& colour) {
  GameObject& words = parent.add_child("Sign Text");
  words.set_local_position(centre);
  // The picture faces +z: turned round, it reads from the side the driver comes from.
  words.set_local_rotation(glm::angleAxis(std::numbers::pi_v<float>, glm::vec3(0.0f, 1.0f, 0.0f)));
  words.set_local_scale({height * kTextAspect, height, 1.0f});
  auto& label = words.add<Text>();
  label.text = text;
  label.color = colour;
  return words;
}

std::string sign_line_text(const SignLine& line) {
  return line.distance.empty() ? line.place : line.place + "  " + line.distance;
}

void add_direction_sign(GameObject& o, const std::vector<SignLine>& lines, SignBoard board, Palette& palette, float width) {
  const float height = 2.0f * kBoardMargin + kLineHeight * static_cast<float>(lines.size());
  const float bottom = kBoardFoot, top = kBoardFoot + height;
  const auto metal = palette.get(Role::Metal);
  const auto face = palette.get(board == SignBoard::Direction ? Role::SignGreen : Role::SignBlue);
  const auto rim = palette.get(Role::SignWhite);
  // Two posts from the ground to the board's top, behind it.
  for (float x : {-width / 2.0f + 0.35f, width / 2.0f - 0.35f})
    add_mesh(o, Shape::Cylinder, {0.11f, top, 0.11f}, {x, top / 2.0f, kBoardDepth}, metal);
  // The board with a white rim round its face.
  add_mesh(o, Shape::Box, {width + 0.12f, height + 0.12f, kBoardDepth * 0.5f}, {0.0f, (bottom + top) / 2.0f, 0.01f}, rim);
  add_mesh(o, Shape::Box, {width, height, kBoardDepth}, {0.0f, (bottom + top) / 2.0f, 0.0f}, face);
  const float words = std::min(kLineHeight * 0.78f, (width - 0.3f) / kTextAspect);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const float y = top - kBoardMargin - kLineHeight * (static_cast<float>(i) + 0.5f);
    add_sign_text(o, sign_line_text(lines[i]), {0.0f, y, -kBoardDepth / 2.0f - 0.02f}, words);
  }
}

void add_straight_on_sign(GameObject& o, const std::string& place, Palette& palette) {
  constexpr float width = 4.0f, height = 2.1f;
  const float top = kBoardFoot + height, front = -kBoardDepth / 2.0f - 0.015f;
  const auto metal = palette.get(Role::Metal);
  for (float x : {-width / 2.0f + 0.35f, width / 2.0f - 0.35f})
    add_mesh(o, Shape::Cylinder, {0.11f, top, 0.11f}, {x, top / 2.0f, kBoardDepth}, metal);
  add_mesh(o, Shape::Box, {width + 0.12f, height + 0.12f, kBoardDepth * 0.5f}, {0.0f, kBoardFoot + height / 2.0f, 0.01f},
           palette.get(Role::SignWhite));
  add_mesh(o, Shape::Box, {width, height, kBoardDepth}, {0.0f, kBoardFoot + height / 2.0f, 0.0f}, palette.get(Role::SignGreen));
  // The arrow: a shaft and a head in steps, white on the board.
  const auto white = palette.get(Role::SignWhite);
  const float base = top - 1.25f;
  add_mesh(o, Shape::Box, {0.2f, 0.55f, 0.02f}, {0.0f, base + 0.275f, front}, white);
  for (int step = 0; step < 4; ++step) {
    const float w = 0.7f - 0.17f * static_cast<float>(step);
    add_mesh(o, Shape::Box, {w, 0.1f, 0.02f}, {0.0f, base + 0.6f + 0.1f * static_cast<float>(step), front}, white);
  }
  add_sign_text(o, place, {0.0f, kBoardFoot + 0.45f, front - 0.01f}, (width - 0.3f) / kTextAspect);
}

void add_speed_sign(GameObject& o, int kmh, Palette& palette) {
  constexpr float disc = 1.1f, centre = kBoardFoot + disc / 2.0f, depth = 0.06f;
  add_mesh(o, Shape::Cylinder, {0.1f, centre, 0.1f}, {0.0f, centre / 2.0f, depth}, palette.get(Role::Metal));
  // The discs are cylinders stood on their side, so their round faces look down the road.
  GameObject& face = o.add_child("Speed Disc");
  face.set_local_position({0.0f, centre, 0.0f});
  face.set_local_rotation(glm::angleAxis(std::numbers::pi_v<float> / 2.0f, glm::vec3(1.0f, 0.0f, 0.0f)));
  add_mesh(face, Shape::Cylinder, {disc, depth, disc}, {0.0f, 0.0f, 0.0f}, palette.get("SignRed", {0.78f, 0.1f, 0.1f, 1.0f}));
  add_mesh(face, Shape::Cylinder, {disc * 0.72f, depth + 0.02f, disc * 0.72f}, {0.0f, 0.0f, 0.0f},
           palette.get(Role::SignWhite));
  add_sign_text(o, std::to_string(kmh), {0.0f, centre, -depth / 2.0f - 0.03f}, disc * 0.42f,
                {0.06f, 0.06f, 0.07f, 1.0f});
}

}  // namespace cb::scenes
