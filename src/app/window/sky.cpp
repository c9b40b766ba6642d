/*
 * Turns a sky material into the numbers, the set of optional parts and the GLSL that draw the sky.
 * sky_look() reads the material's colours or picks a preset by its name; sky_parts() reduces that
 * look to a bit set, and sky_defines() turns the bits into the lines that switch on the matching
 * blocks of sky_shader(). The program used must be the variant for the look's own parts, since a
 * block left out ignores its uniforms.
 */
#include "app/window/sky.h"

#include "platform/render.h"

#include <algorithm>
#include <cctype>

namespace cb::app {

namespace {

// Finds `word` anywhere in the name, whatever the name's case. Just the name is lowered, so `word`
// must be given in lower case.
bool named(const std::string& name, std::string_view word) {
  std::string n = name;
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return n.find(word) != std::string::npos;
}

// Skies that carry no colours of their own, known by their name.
SkyLook named_sky(const std::string& name, const glm::vec3& fog) {
  // The first match wins, so the order matters: "Rainy Night" is a night sky, and "Snowstorm" gets
  // the grey of storm before the snow test is reached.
  if (named(name, "night")) return {{0.02f, 0.03f, 0.09f}, {0.10f, 0.12f, 0.22f}, {0.03f, 0.03f, 0.05f}};
  if (named(name, "rain") || named(name, "storm") || named(name, "cloud"))
    return {{0.38f, 0.41f, 0.46f}, {0.62f, 0.64f, 0.67f}, {0.35f, 0.36f, 0.38f}};
  if (named(name, "evening") || named(name, "sunset") || named(name, "dusk"))
    return {{0.22f, 0.28f, 0.52f}, {0.98f, 0.62f, 0.38f}, {0.4f, 0.3f, 0.25f}};
  if (named(name, "snow")) return {{0.62f, 0.68f, 0.76f}, {0.88f, 0.90f, 0.93f}, {0.8f, 0.82f, 0.85f}};
  if (named(name, "fog")) return {fog * 0.95f, fog, fog * 0.8f};
  // The day preset is the one here with a disc, 0.035 radians or about 2 degrees in radius. The
  // others leave disc, stars and clouds at 0, so sky_parts() gives them no optional part.
  return {{0.22f, 0.45f, 0.85f}, {0.70f, 0.82f, 0.95f}, {0.5f, 0.55f, 0.58f}, {1.0f, 0.97f, 0.86f, 0.035f}};
}

}  // namespace

SkyLook sky_look(const Material* sky, const glm::vec3& fog) {
  if (!sky) return named_sky("day", fog);
  // _SkyTint alone decides whether the material counts as carrying its own colours; without it the
  // other properties are not looked at.
  if (!sky->colors.count("_SkyTint")) return named_sky(sky->name, fog);
  SkyLook look;
  look.zenith = glm::vec3(sky->get_color("_SkyTint"));
  look.horizon = glm::vec3(sky->get_color("_HorizonColor"));
  look.ground = glm::vec3(sky->get_color("_GroundColor"));
  look.disc = sky->get_color("_SunDisc");
  // Stars, clouds and fog density are single numbers kept in the alpha of a colour property; its
  // rgb is ignored.
  look.stars = std::clamp(sky->get_color("_Stars").a, 0.0f, 1.0f);
  look.clouds = std::clamp(sky->get_color("_Clouds").a, 0.0f, 1.0f);
  look.fog_density = std::max(sky->get_color("_FogDensity").a, 0.0f);
  return look;
}

// A disc and clouds give 1 | 4 = 5. The result stays below kSkyPartSets, so it can index a table
// with one program per set.
int sky_parts(const SkyLook& look) {
  return (look.disc.a > 0.0f ? kSkyDisc : 0) | (look.stars > 0.0f ? kSkyStars : 0) | (look.clouds > 0.0f ? kSkyClouds : 0);
}

std::string sky_defines(int parts) {
  std::string d;
  if (parts & kSkyDisc) d += "#define DISC\n";
  if (parts & kSkyStars) d += "#define STARS\n";
  if (parts & kSkyClouds) d += "#define CLOUDS\n";
  return d;
}

// Meant for three vertices without attributes: ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3),
// a triangle covering the whole screen. Its depth of 1 equals the usual clear value, so the depth
// test must let equal values pass. u_disc_edge has to be the cosine of u_disc.a, or the drawn disc
// will not have that radius. At u_stars 1 about 3% of the cells hold a star, at 0.5 about 1.5%.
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
uniform vec4 u_disc;      // its disc: rgb, a angular radius
uniform float u_disc_edge; // the cosine of that radius
uniform float u_stars;
uniform float u_clouds;
uniform float u_time;
out vec4 frag;
// The parts a sky has come in variants (sky_defines): the software rasteriser works out both
// sides of a branch for every pixel, so a sky without stars pays nothing for them. Hashes mix
// bits rather than take a sine, which that rasteriser pays dearly for.
float hash(vec2 p) {
  uint h = uint(int(p.x)) * 0x9e3779b1u ^ uint(int(p.y)) * 0x85ebca77u;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return float(h >> 8) * (1.0 / 16777215.0);
}
float noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1, 0)), f.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), f.x), f.y);
}
void main() {
  vec3 dir = normalize(v_ray);
  float up = dir.y;
  vec3 c = up > 0.0 ? mix(u_horizon, u_zenith, pow(up, 0.6)) : mix(u_horizon, u_ground, clamp(-up * 6.0, 0.0, 1.0));
#if defined(DISC)
  // The disc with a soft edge, and a halo around it that widens as the disc is bigger; the
  // halo's powers by squaring (s^8, and s^90 = s^64 s^16 s^8 s^2).
  float s = dot(dir, u_sun_dir);
  float s1 = max(s, 0.0), s2 = s1 * s1, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8, s64 = s16 * s16 * s16 * s16;
  c += u_disc.rgb * (s8 * 0.18 + s64 * s16 * s8 * s2 * 0.35);
  c = mix(c, u_disc.rgb * 1.15, smoothstep(u_disc_edge - 0.0006, u_disc_edge + 0.0002, s));
#endif
#if defined(STARS)
  if (up > 0.0) {
    vec2 q = dir.xz / (up + 0.4) * 90.0;
    vec2 cell = floor(q);
    float h = hash(cell);
    vec2 f = fract(q) - 0.5;
    float star = step(1.0 - 0.03 * u_stars, h) * smoothstep(0.1024, 0.0, dot(f, f));
    // Twinkling on a triangle wave: no sine for every pixel.
    float twinkle = abs(fract(u_time * 0.318 + h * 9.55) - 0.5) * 4.0 - 1.0;
    c += vec3(0.9, 0.92, 1.0) * star * smoothstep(0.02, 0.25, up) * (0.7 + 0.3 * twinkle);
  }
#endif
#if defined(CLOUDS)
  if (up > 0.0) {
    // A layer of clouds over the town, drifting with the wind, lit by the sun or the moon.
    vec2 q = dir.xz / (up + 0.08) * 1.4 + vec2(u_time * 0.012, u_time * 0.004);
    float n = noise(q) * 0.65 + noise(q * 2.7 + 3.1) * 0.35;
    float cover = smoothstep(1.0 - u_clouds, 1.15 - u_clouds * 0.75, n) * smoothstep(0.0, 0.12, up);
    vec3 cloud = mix(u_horizon, u_sun_color, 0.45) * (0.8 + 0.3 * n);
    c = mix(c, cloud, cover * (0.55 + 0.45 * u_clouds));
  }
#endif
  frag = vec4(c, 1.0);
}
)"};
}

}  // namespace cb::app
