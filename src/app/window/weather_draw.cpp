/*
 * Draws rain as line pairs and snow as points, the vertex programs placing each drop from
 * gl_VertexID, the time and the eye. init must succeed, with a GL 3.3 context current, before rain
 * or snow is called. Both start with common, which selects the program and sets the shared
 * uniforms and state. Blending, the depth test and the vertex array stay set afterwards.
 */
#include "app/window/weather_draw.h"

#include "app/window/gl.h"
#include "app/window/shaders.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

namespace cb::app {

namespace {

// How much falls, in a box this big around the eye (metres), and how fast.
constexpr int kRainDrops = 2200;
// Three tenths of the height lie below the eye, so rain spans 5.4 m under it to 12.6 m over it.
// The top is 12.6 / 9 = 1.4 half heights up, where fade() reaches zero; the two constants must
// change together.
constexpr glm::vec3 kRainBox{36.0f, 18.0f, 36.0f};
constexpr int kSnowFlakes = 3200;
constexpr glm::vec3 kSnowBox{30.0f, 16.0f, 30.0f};

// Each drop's place comes from its index alone, so drawing the first share of them thins the
// fall evenly.
int count_of(int all, float share) { return static_cast<int>(static_cast<float>(all) * std::clamp(share, 0.0f, 1.0f)); }

// Shared by both: the falling thing number `id`, relative to the eye, wrapped into the box.
constexpr const char* kFallingVertexHead = R"(#version 330 core
uniform mat4 u_view_proj;
uniform vec3 u_eye;
uniform float u_time;
uniform vec3 u_box;
uniform float u_pixels;
out float v_fade;
float hash(float n) { return fract(sin(n) * 43758.5453); }
vec3 falling(float f, vec3 velocity) {
  vec3 base = vec3(hash(f * 1.71 + 0.3), hash(f * 3.13 + 1.1), hash(f * 5.37 + 2.7)) * u_box;
  // The box sits mostly above the eye: what would fall under the road is not worth drawing.
  return mod(base + velocity * u_time - u_eye, u_box) - vec3(0.5, 0.3, 0.5) * u_box;
}
// Faded out towards the box's sides and top, so nothing pops in where it wraps.
float fade(vec3 rel) {
  vec3 q = abs(rel) / (0.5 * u_box);
  return (1.0 - smoothstep(0.6, 1.0, max(q.x, q.z))) * (1.0 - smoothstep(0.9, 1.4, q.y));
}
)";

// Vertices 2n and 2n + 1 share drop n, so both ends get the same speed and place. The tail lies
// back along the velocity: at 13 m/s it is 0.52 m above the head, with a fifth of its alpha.
const std::string kRainVertex = std::string(kFallingVertexHead) + R"(
void main() {
  float f = float(gl_VertexID / 2);
  float speed = 13.0 + 4.0 * hash(f * 7.9);
  vec3 velocity = vec3(1.2, -speed, 0.5);
  vec3 rel = falling(f, velocity);
  // The streak a drop draws in a 25th of a second; its head bright, its tail fading.
  float tail = float(gl_VertexID % 2);
  vec3 p = rel - velocity * 0.04 * tail;
  v_fade = fade(rel) * (1.0 - 0.8 * tail);
  gl_Position = u_view_proj * vec4(p, 1.0);
}
)";

constexpr const char* kRainFragment = R"(#version 330 core
in float v_fade;
uniform vec3 u_light;
out vec4 frag;
void main() { frag = vec4(mix(vec3(0.72, 0.76, 0.82), u_light, 0.35), 0.42 * v_fade); }
)";

// The sway comes after the wrap, so a flake may swing past the box's side, where fade() is already
// zero. At 600 pixels per radian a 10 cm flake at depth 10 is 6 pixels wide; the 0.1 floor keeps
// the divisor positive behind the eye.
const std::string kSnowVertex = std::string(kFallingVertexHead) + R"(
void main() {
  float f = float(gl_VertexID);
  float speed = 1.0 + 0.7 * hash(f * 7.9);
  float sway = hash(f * 2.3) * 6.2831;
  vec3 rel = falling(f, vec3(0.25, -speed, 0.1));
  rel.x += 0.5 * sin(u_time * 0.9 + sway);
  rel.z += 0.5 * cos(u_time * 0.7 + sway * 1.3);
  v_fade = fade(rel);
  gl_Position = u_view_proj * vec4(rel, 1.0);
  // A flake of 6 to 10 cm across, never under two pixels.
  gl_PointSize = clamp((0.06 + 0.04 * hash(f * 9.1)) * u_pixels / max(gl_Position.w, 0.1), 2.0, 16.0);
}
)";

constexpr const char* kSnowFragment = R"(#version 330 core
in float v_fade;
uniform vec3 u_light;
out vec4 frag;
void main() {
  float r = length(gl_PointCoord - 0.5);
  float a = smoothstep(0.5, 0.2, r) * v_fade;
  if (a <= 0.01) discard;
  frag = vec4(mix(vec3(0.95, 0.97, 1.0), u_light, 0.25), 0.9 * a);
}
)";

}  // namespace

WeatherDraw::~WeatherDraw() {
  if (vao_) gl::DeleteVertexArrays(1, &vao_);
  if (rain_program_) gl::DeleteProgram(rain_program_);
  if (snow_program_) gl::DeleteProgram(snow_program_);
}

bool WeatherDraw::init(std::string& error) {
  rain_program_ = compile({kRainVertex.c_str(), kRainFragment}, error);
  if (!rain_program_) return false;
  snow_program_ = compile({kSnowVertex.c_str(), kSnowFragment}, error);
  if (!snow_program_) return false;
  // A core profile needs a vertex array bound to draw, even though these programs read no
  // attributes.
  gl::GenVertexArrays(1, &vao_);
  return true;
}

void WeatherDraw::common(unsigned program, const View& view) {
  gl::UseProgram(program);
  gl::UniformMatrix4fv(gl::GetUniformLocation(program, "u_view_proj"), 1, GL_FALSE, glm::value_ptr(view.view_proj));
  gl::Uniform3f(gl::GetUniformLocation(program, "u_eye"), view.eye.x, view.eye.y, view.eye.z);
  gl::Uniform1f(gl::GetUniformLocation(program, "u_time"), view.time);
  gl::Uniform1f(gl::GetUniformLocation(program, "u_pixels"), view.pixels_per_radian);
  gl::Uniform3f(gl::GetUniformLocation(program, "u_light"), view.light.r, view.light.g, view.light.b);
  gl::Enable(GL_DEPTH_TEST);
  // Translucent drops must not hide one another through the depth buffer. The mask would also
  // block later depth clears, so rain and snow lift it after drawing.
  gl::DepthMask(GL_FALSE);
  gl::Enable(GL_BLEND);
  gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl::BindVertexArray(vao_);
}

void WeatherDraw::rain(const View& view) {
  common(rain_program_, view);
  gl::Uniform3f(gl::GetUniformLocation(rain_program_, "u_box"), kRainBox.x, kRainBox.y, kRainBox.z);
  // Two vertices a drop: a share of 0.5 draws 1100 drops from 2200 vertices.
  gl::DrawArrays(GL_LINES, 0, 2 * count_of(kRainDrops, view.share));
  gl::DepthMask(GL_TRUE);
  ++draw_calls_;
}

void WeatherDraw::snow(const View& view) {
  common(snow_program_, view);
  gl::Uniform3f(gl::GetUniformLocation(snow_program_, "u_box"), kSnowBox.x, kSnowBox.y, kSnowBox.z);
  // Without this GL ignores the gl_PointSize the vertex program writes.
  gl::Enable(GL_PROGRAM_POINT_SIZE);
  gl::DrawArrays(GL_POINTS, 0, count_of(kSnowFlakes, view.share));
  gl::Disable(GL_PROGRAM_POINT_SIZE);
  gl::DepthMask(GL_TRUE);
  ++draw_calls_;
}

}  // namespace cb::app
