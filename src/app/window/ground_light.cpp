/*
 * Gives each material its share of lying snow, turns a sun colour into a darkness share, and moves
 * the snow towards a target by a limited step. LampPools gathers a frame's lamps in world space
 * and hands the nearest to a shader program. Its calls depend on their order: clear, add for each
 * lamp, pick, then set_uniforms, which sends the front of the array as pick left it.
 */
#include "app/window/ground_light.h"

#include "app/window/gl.h"
#include "app/window/shaders.h"
#include "platform/lamp_pool.h"
#include "platform/object.h"
#include "platform/render.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace cb::app {

namespace {

bool has(const std::string& s, std::string_view w) { return s.find(w) != std::string::npos; }

// Snow settles over about four seconds and melts a little faster.
constexpr float kSettleRate = 0.25f;
constexpr float kMeltRate = 0.4f;

// Full cover plus a share of 0.35 that goes on every face.
constexpr float kFrostedFoliage = 1.35f;

}  // namespace

// Words are looked for anywhere in the lower-cased name and the first match wins, so the order of
// the tests matters: "Road_Marking" gives 0 because the bare words come before "road".
float snow_cover(const Material& m, float effect) {
  if (effect == effect::kWater || effect == effect::kEmissive) return 0.0f;
  std::string n = m.name;
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* bare : {"water", "glass", "paint", "lane", "marking", "light", "lamp", "sign", "screen", "window"})
    if (has(n, bare)) return 0.0f;
  // Wheels and the traffic's tracks keep the road grey: slush, with its markings still white.
  if (has(n, "asphalt") || has(n, "road")) return 0.42f;
  // The stop's bay is where the bus must park: a little slush only, so it still shows.
  if (has(n, "bay")) return 0.25f;
  // Foliage holds snow on its sides too: above 1, the share over 1 frosts every face.
  for (const char* foliage : {"leaf", "leaves", "hedge", "pine", "crown"})
    if (has(n, foliage)) return kFrostedFoliage;
  return 1.0f;
}

float darkness(const glm::vec3& light) {
  const float luminance = glm::dot(light, glm::vec3(0.3f, 0.55f, 0.15f));
  return std::clamp((0.55f - luminance) / 0.15f, 0.0f, 1.0f);
}

// The clamp stops the step from passing the target: from 0.2 towards 1 with dt 0.1 the step is
// 0.025, giving 0.225. A negative dt counts as 0, since a negative step would turn the clamp's
// bounds round.
float settle_snow(float now, float target, float dt) {
  const float step = (target > now ? kSettleRate : kMeltRate) * std::max(dt, 0.0f);
  return now + std::clamp(target - now, -step, step);
}

void LampPools::add(const LampPool& lamp, const GameObject& object) {
  // The array is full at kKept lamps; later ones are ignored, whatever their distance.
  if (count_ >= kKept) return;
  const glm::mat4 w = object.world_matrix();
  Lamp& l = lamps_[static_cast<std::size_t>(count_++)];
  l.at = glm::vec3(w * glm::vec4(lamp.offset, 1.0f));
  // With w = 0 the aim takes the object's rotation and scale but not its position.
  const glm::vec3 aim = glm::vec3(w * glm::vec4(lamp.aim, 0.0f));
  // A zero aim cannot be normalised, so it points straight down.
  l.aim = glm::length(aim) > 1e-6f ? glm::normalize(aim) : glm::vec3(0.0f, -1.0f, 0.0f);
  l.color = lamp.color;
  // The floor keeps set_uniforms from dividing by zero.
  l.range = std::max(lamp.range, 0.1f);
  l.cos_edge = std::cos(lamp.cone);
}

bool LampPools::pick(const glm::vec3& eye) {
  auto nearer = [&](const Lamp& a, const Lamp& b) { return glm::distance(a.at, eye) < glm::distance(b.at, eye); };
  const int keep = std::min(count_, kDrawn);
  // Only the first `keep` entries end up in order; count_ stays as it was.
  std::partial_sort(lamps_.begin(), lamps_.begin() + keep, lamps_.begin() + count_, nearer);
  return count_ > 0;
}

void LampPools::set_uniforms(unsigned program, const glm::vec3& eye, float strength, const glm::vec3& night_light) const {
  static const char* const kAt[kDrawn] = {"u_lamp_at[0]", "u_lamp_at[1]"};
  static const char* const kAim[kDrawn] = {"u_lamp_aim[0]", "u_lamp_aim[1]"};
  static const char* const kColour[kDrawn] = {"u_lamp_color[0]", "u_lamp_color[1]"};
  const int lit = std::min(count_, kDrawn);
  gl::Uniform1i(gl::GetUniformLocation(program, "u_lamp_count"), lit);
  const float level = glm::dot(night_light, glm::vec3(0.3f, 0.55f, 0.15f));
  // Darker ground gives a higher gain: a level of 0.25 gives 4, and the floor caps it at 20.
  gl::Uniform1f(gl::GetUniformLocation(program, "u_lamp_gain"), 1.0f / std::max(level, 0.05f));
  for (int i = 0; i < lit; ++i) {
    const Lamp& l = lamps_[static_cast<std::size_t>(i)];
    const glm::vec3 at = l.at - eye;
    const glm::vec3 colour = l.color * strength;
    gl::Uniform4f(gl::GetUniformLocation(program, kAt[i]), at.x, at.y, at.z, 1.0f / (l.range * l.range));
    gl::Uniform4f(gl::GetUniformLocation(program, kAim[i]), l.aim.x, l.aim.y, l.aim.z, l.cos_edge);
    gl::Uniform3f(gl::GetUniformLocation(program, kColour[i]), colour.r, colour.g, colour.b);
  }
}

}  // namespace cb::app
