/*
 * Works out the colours of the sky and supplies the program that paints them. sky_look() fills a
 * SkyLook either from the material's colour properties or, through named_sky(), from words in its
 * name. The fields of that look match uniforms of the fragment stage in sky_shader(), except the
 * fog density, which the sky program has no use for.
 */
#include "app/window/sky.h"

#include "platform/render.h"

#include <algorithm>
#include <cctype>

namespace cb::app {

namespace {

// Matches `word` anywhere in the name without regard to case; `word` itself must be lower case,
// since the name alone is lowered.
bool named(const std::string& name, std::string_view word) {
  std::string n = name;
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return n.find(word) != std::string::npos;
}

// Skies that carry no colours of their own, known by their name.
SkyLook named_sky(const std::string& name, const glm::vec3& fog) {
  // The first match wins, so the order counts: "Rainy Night" gets the night colours, not the rain
  // ones. The values are zenith, horizon and ground; a look that gives no fourth value keeps a
  // disc radius of 0 and shows no sun or moon.
  if (named(name, "night")) return {{0.02f, 0.03f, 0.09f}, {0.10f, 0.12f, 0.22f}, {0.03f, 0.03f, 0.05f}};
  if (named(name, "rain") || named(name, "storm") || named(name, "cloud"))
    return {{0.38f, 0.41f, 0.46f}, {0.62f, 0.64f, 0.67f}, {0.35f, 0.36f, 0.38f}};
  if (named(name, "evening") || named(name, "sunset") || named(name, "dusk"))
    return {{0.22f, 0.28f, 0.52f}, {0.98f, 0.62f, 0.38f}, {0.4f, 0.3f, 0.25f}};
  if (named(name, "snow")) return {{0.62f, 0.68f, 0.76f}, {0.88f, 0.90f, 0.93f}, {0.8f, 0.82f, 0.85f}};
  // Built around the fog's own colour, so distant fogged meshes blend into the horizon.
  if (named(name, "fog")) return {fog * 0.95f, fog, fog * 0.8f};
  // The day look, also used for a name that matches nothing. Its disc radius of 0.035 radians is
  // about 2 degrees.
  return {{0.22f, 0.45f, 0.85f}, {0.70f, 0.82f, 0.95f}, {0.5f, 0.55f, 0.58f}, {1.0f, 0.97f, 0.86f, 0.035f}};
}

}  // namespace

SkyLook sky_look(const Material* sky, const glm::vec3& fog) {
  if (!sky) return named_sky("day", fog);
  // _SkyTint alone decides: without it the material's other sky colours are ignored and its name
  // is used.
  if (!sky->colors.count("_SkyTint")) return named_sky(sky->name, fog);
  SkyLook look;
  look.zenith = glm::vec3(sky->get_color("_SkyTint"));
  look.horizon = glm::vec3(sky->get_color("_HorizonColor"));
  look.ground = glm::vec3(sky->get_color("_GroundColor"));
  look.disc = sky->get_color("_SunDisc");
  // Stars, clouds and fog density are single numbers carried in the alpha of a colour property;
  // the rgb part is not read.
  look.stars = std::clamp(sky->get_color("_Stars").a, 0.0f, 1.0f);
  look.clouds = std::clamp(sky->get_color("_Clouds").a, 0.0f, 1.0f);
  look.fog_density = std::max(sky->get_color("_FogDensity").a, 0.0f);
  return look;
}

// The corners come from gl_VertexID, so the draw needs three vertices but no vertex buffer: ids 0,
// 1 and 2 give (-1, -1), (3, -1) and (-1, 3), a triangle that covers the screen. Its depth is
// exactly 1, so the depth test must let equal values pass where the buffer still holds a clear
// value of 1. The disc is tested by cosine: a radius of 0.035 puts its edge at 0.9994. With
// u_stars at 1 about 3% of the star cells light up.
ShaderSource sky_shader() {
  return {R"(#version 330 core
uniform mat4 u_inv_view_proj;
uniform vec3 u_eye;
out vec3 v_ray;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  // The far plane's points lie in one plane of the world, so the ray to them interpolates
  // straight across the screen: worked out at the corners, not for every pixel.
  vec4 far = u_inv_view_proj * vec4(p, 1.0, 1.0);
  v_ray = far.xyz / far.w - u_eye;
  gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: only where no mesh is
}
)",
          R"(#version 330 core
in vec3 v_ray;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_ground;
uniform vec3 u_sun_dir;   // towards the sun or the moon
uniform vec3 u_sun_color; // the light it sheds
uniform vec4 u_disc;      // its disc: rgb, a angular radius (0: none)
uniform float u_stars;
uniform float u_clouds;
uniform float u_time;
out vec4 frag;
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1, 0)), f.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), f.x), f.y);
}
void main() {
  vec3 dir = normalize(v_ray);
  float up = dir.y;
  vec3 c = up > 0.0 ? mix(u_horizon, u_zenith, pow(up, 0.6)) : mix(u_horizon, u_ground, clamp(-up * 6.0, 0.0, 1.0));
  float s = dot(dir, u_sun_dir);
  if (u_disc.a > 0.0) {
    // The disc with a soft edge, and a halo around it that widens as the disc is bigger.
    float edge = cos(u_disc.a);
    c += u_disc.rgb * (pow(max(s, 0.0), 8.0) * 0.18 + pow(max(s, 0.0), 90.0) * 0.35);
    c = mix(c, u_disc.rgb * 1.15, smoothstep(edge - 0.0006, edge + 0.0002, s));
  }
  if (u_stars > 0.0 && up > 0.0) {
    vec2 q = dir.xz / (up + 0.4) * 90.0;
    vec2 cell = floor(q);
    float h = hash(cell);
    float star = step(1.0 - 0.03 * u_stars, h) * smoothstep(0.32, 0.0, length(fract(q) - 0.5));
    c += vec3(0.9, 0.92, 1.0) * star * smoothstep(0.02, 0.25, up) * (0.7 + 0.3 * sin(u_time * 2.0 + h * 60.0));
  }
  if (u_clouds > 0.0 && up > 0.0) {
    // A layer of clouds over the town, drifting with the wind, lit by the sun or the moon.
    vec2 q = dir.xz / (up + 0.08) * 1.4 + vec2(u_time * 0.012, u_time * 0.004);
    float n = noise(q) * 0.65 + noise(q * 2.7 + 3.1) * 0.35;
    float cover = smoothstep(1.0 - u_clouds, 1.15 - u_clouds * 0.75, n) * smoothstep(0.0, 0.12, up);
    vec3 cloud = mix(u_horizon, u_sun_color, 0.45) * (0.8 + 0.3 * n);
    c = mix(c, cloud, cover * (0.55 + 0.45 * u_clouds));
  }
  frag = vec4(c, 1.0);
}
)"};
}

}  // namespace cb::app
