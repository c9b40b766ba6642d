/*
 * Supplies the GLSL for the rain drop and blur effects as vertex and fragment pairs, one per pass,
 * looked up by effect name. One vertex stage serves them all and expects its rectangles in 0..1
 * units. The drops need no stored state: their positions follow from hashes and the time, pass 0
 * paints them into an image and pass 1 lays that image over the scene. Lookups share one
 * process-wide table and check its replacements first, so a replaced effect also loses its
 * shortcuts.
 */
#include "app/window/rain_drop_shaders.h"

#include <map>

namespace cb::app {

namespace {

// Rectangles of the target in its 0..1 units (the whole of it, or only where drops are); v_uv
// runs 0..1 over the target.
constexpr const char* kTriangle = R"(#version 330 core
layout(location = 0) in vec2 a_uv;
out vec2 v_uv;
void main() {
  v_uv = a_uv;
  gl_Position = vec4(a_uv * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The drop field, shared by the drop shader's pass 0: for a point of the screen, the slope of the
// water surface there (xy, -1..1 across a drop) and how much of the point a drop covers (z).
// Three layers: small beads that gather and dry, big drops that slide down in fits and starts,
// and the trail of beads each big drop leaves behind.
constexpr const char* kDropField = R"(
// Integer hashing: the software rasteriser pays dearly for sin(), not for bit mixing.
uint mix_bits(uint h) {
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}
vec3 hash3(vec2 cell) {
  uint h = mix_bits(uint(int(cell.x) + 8192) * 0x9e3779b1u ^ uint(int(cell.y) + 8192) * 0x85ebca77u);
  return vec3(uvec3(h, h >> 10, h >> 20) & 1023u) / 1023.0;
}
// A triangle wave from -1 to 1: wobble enough for a drop's path.
float wave(float x) { return abs(fract(x) - 0.5) * 4.0 - 1.0; }

// A round drop of radius r at c, in a frame whose units are equal on both axes.
vec3 bead(vec2 p, vec2 c, float r) {
  vec2 d = (p - c) / r;
  float cover = clamp((1.0 - dot(d, d)) * 2.8, 0.0, 1.0);  // soft rim, no square root
  return vec3(d * cover, cover);
}

vec3 beads(vec2 p, float t) {
  vec2 g = p * 26.0;
  vec2 cell = floor(g);
  vec3 h = hash3(cell);
  if (h.z < 0.42) return vec3(0.0);
  float life = fract(t * (0.05 + 0.1 * h.x) + h.y);
  float show = clamp(life * 12.0, 0.0, 1.0) * clamp((1.0 - life) * 2.5, 0.0, 1.0);
  vec2 c = cell + 0.5 + (h.xy - 0.5) * 0.55;
  return bead(g, c, (0.1 + 0.16 * h.z) * show);
}

vec3 runners(vec2 p, float t) {
  // Columns a big drop wide; each column cell is three times as tall as wide.
  const float cols = 11.0;
  vec2 g = vec2(p.x * cols, p.y * cols / 3.0);
  float col = floor(g.x);
  g.y += hash3(vec2(col, 77.0)).x * 7.0;
  vec2 cell = floor(g);
  vec2 local = g - cell;
  vec3 h = hash3(cell + vec2(0.0, col * 13.0));
  if (h.x < 0.45) return vec3(0.0);
  // Sliding in fits and starts: fast, then held by the glass, then fast again.
  float s = fract(t * (0.16 + 0.2 * h.y) + h.z);
  float y = 1.0 - (s + 0.05 * wave(s * 3.0 + h.x)) * 0.92;
  float x = 0.5 + (h.z - 0.5) * 0.45 + wave(local.y * 1.4 + h.x) * 0.05 + wave(local.y * 3.7 + h.z) * 0.02;
  vec2 q = vec2(local.x, local.y * 3.0);  // equal units: one column width
  vec2 c = vec2(x, y * 3.0);
  // The drop: a little longer than wide, its tail above it.
  vec2 d = q - c;
  d.y *= d.y > 0.0 ? 0.75 : 1.15;
  vec3 drop = bead(c + d, c, 0.2 + 0.08 * h.y);
  float above = q.y - c.y;
  if (above < 0.25) return drop;
  // Beads left behind above the drop, thinning out with height, along a faint wet track that
  // bends the scene a little sideways.
  float fade = clamp(1.0 - above * 0.66, 0.0, 1.0);
  vec3 trail = bead(vec2(q.x, fract(q.y * 4.0) * 0.25), vec2(x, 0.125), 0.06 * fade + 0.001);
  float across = (q.x - x) * 11.0;
  float track = clamp(1.0 - across * across, 0.0, 1.0) * fade * 0.22;
  vec3 wet = trail.z * fade > track ? trail * fade : vec3(across * track * 1.6, 0.0, track);
  return drop.z > wet.z ? drop : wet;
}

vec3 drop_field(vec2 uv, float t, float aspect) {
  vec2 p = vec2(uv.x * aspect, uv.y);
  vec3 a = beads(p, t);
  vec3 b = runners(p, t);
  return b.z > a.z ? b : a;
}
)";

// Joined at run time because kDropField is a pointer, which the compiler cannot paste between
// literals; it must precede main, as GLSL wants functions declared before use. The slope f.xy is
// already scaled by cover, so its squared length peaks near 0.643, where cover just reaches 1: rim
// is then 0.48 and the scene is multiplied by about 0.68. With _SrcTex_Half at 1, a 640 x 360
// texture gives last = (319, 179), and the clamp keeps bent reads inside the filled quarter.
std::string drop_pass0() {
  return std::string(R"(#version 330 core
in vec2 v_uv;
uniform sampler2D _SrcTex;  // the scene, reduced to this buffer's size: one cheap read per drop pixel
uniform vec4 _Params;       // fade, intensity
uniform vec4 _MainTex_TexelSize;  // the scene's size, for the drops' aspect
uniform float _Time;
uniform float _SrcTex_Half;       // 1: the scene fills only the lower left quarter of _SrcTex
out vec4 frag;
)") + kDropField + R"(
void main() {
  float aspect = _MainTex_TexelSize.z / max(_MainTex_TexelSize.w, 1.0);
  vec3 f = drop_field(v_uv, _Time, aspect);
  // Premultiplied, into a cleared image: where no drop is, nothing to write. A discard (not a
  // branch, whose both sides the software rasteriser runs) lets it skip the rest for a block
  // of pixels that are all dry.
  if (f.z <= 0.0) discard;
  // A drop is a small lens: it shows the scene turned about its centre, squeezed at its rim.
  vec2 bend = -f.xy * 0.018 * _Params.y;
  // The nearest texel, unfiltered: the scene in a drop is small, upside down and soft at its
  // rim already, and a filtered read is a good part of the pass's cost per pixel.
  ivec2 last = (textureSize(_SrcTex, 0) >> int(_SrcTex_Half)) - 1;
  vec3 seen = texelFetch(_SrcTex, clamp(ivec2((v_uv + bend) * vec2(last + 1)), ivec2(0), last), 0).rgb;
  float rim = clamp((dot(f.xy, f.xy) - 0.3) * 1.4, 0.0, 1.0);
  // Water on the glass takes a little light: the scene through a drop is a shade darker, the
  // more so towards its rim.
  seen *= 0.88 - 0.42 * rim;
  // The sky's glint on the drop's upper side.
  float g = max(dot(f.xy, vec2(-0.35, 0.94)), 0.0);
  g *= g;
  seen += vec3(0.35) * g * g * f.z;
  // The fade goes in here, so that the compose over the scene is a bare read.
  frag = vec4(seen * f.z, f.z) * clamp(_Params.x, 0.0, 1.0);
}
)";
}

// The drop colour is added without another multiply by alpha, since pass 0 has done that: an alpha
// of 0.4 keeps 60 % of the scene and adds the drops as they are. Dry pixels take their colour from
// _SrcTex, so this form has to be drawn over the whole target, without blending.
constexpr const char* kDropPass1 = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D _MainTex;  // the drop image, premultiplied by its cover and the fade
uniform sampler2D _SrcTex;   // the scene behind the drops
out vec4 frag;
void main() {
  vec4 drops = texture(_MainTex, v_uv);
  frag = vec4(texture(_SrcTex, v_uv).rgb * (1.0 - drops.a) + drops.rgb, 1.0);
}
)";

// Pass 1 where the target already shows the scene that "_SrcTex" is a reduced copy of: the drops
// are blended over it (one, one minus alpha), so the dry part of the screen keeps its full
// sharpness. A single texture read and nothing else: the software rasteriser's fast path.
constexpr const char* kDropPass1OverScene = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D _MainTex;
out vec4 frag;
void main() { frag = texture(_MainTex, v_uv); }
)";

// At a value of 2, on a target half the source's size, each tap lands on a corner between four
// texels, so with linear filtering the four taps average a 4 x 4 block. The max keeps them at
// least half a texel off centre, so a value of zero does not collapse them into one point.
constexpr const char* kBlurDown = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _DownSampleValue;
out vec4 frag;
void main() {
  vec2 o = _MainTex_TexelSize.xy * 0.5 * max(_DownSampleValue, 1.0);
  vec3 c = texture(_MainTex, v_uv + vec2(o.x, o.y)).rgb + texture(_MainTex, v_uv + vec2(-o.x, o.y)).rgb +
           texture(_MainTex, v_uv + vec2(o.x, -o.y)).rgb + texture(_MainTex, v_uv + vec2(-o.x, -o.y)).rgb;
  frag = vec4(c * 0.25, 1.0);
}
)";

// `axis` is pasted in as the two components of a vec2, so it must be valid GLSL such as "0.0,
// 1.0". The weights add up to 0.324 + 2 * (0.232 + 0.0855 + 0.02) = 0.999, which keeps the
// brightness all but unchanged. A _DownSampleValue of 0 puts all the taps on one point and blurs
// nothing.
std::string blur_along(const char* axis) {
  return std::string(R"(#version 330 core
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _DownSampleValue;
out vec4 frag;
void main() {
  vec2 step = vec2()") + axis + R"() * _MainTex_TexelSize.xy * _DownSampleValue;
  // Seven taps of a Gaussian, three each side.
  vec3 c = texture(_MainTex, v_uv).rgb * 0.324;
  c += (texture(_MainTex, v_uv + step).rgb + texture(_MainTex, v_uv - step).rgb) * 0.232;
  c += (texture(_MainTex, v_uv + step * 2.0).rgb + texture(_MainTex, v_uv - step * 2.0).rgb) * 0.0855;
  c += (texture(_MainTex, v_uv + step * 3.0).rgb + texture(_MainTex, v_uv - step * 3.0).rgb) * 0.02;
  frag = vec4(c, 1.0);
}
)";
}

// Alpha is written as 1 whatever the source holds.
constexpr const char* kCopy = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D _MainTex;
out vec4 frag;
void main() { frag = vec4(texture(_MainTex, v_uv).rgb, 1.0); }
)";

// The sources live here for the whole process: ShaderSource holds plain pointers.
struct Sources {
  // These strings own the text that returned pointers refer to, so entries must not change once
  // built. std::less<> allows lookups by string_view.
  std::map<std::string, std::vector<std::string>, std::less<>> fragments;
  // Holds the pointers as given, not the text: whoever replaces a shader keeps its text alive. A
  // name present with an empty list still counts as replaced.
  std::map<std::string, std::vector<ShaderSource>, std::less<>> replaced;
};

// Built on the first call, and returned by mutable reference because replacements are written into
// it.
Sources& sources() {
  static Sources s = [] {
    Sources made;
    // A source's place in its list is its pass number, so the order matters.
    made.fragments["Hidden/RealisticRainDrop"] = {drop_pass0(), kDropPass1};
    // Blurring along y and then x takes 7 + 7 reads per pixel where a 7 x 7 kernel would take 49.
    made.fragments["Hidden/RealisticRainBlur"] = {kBlurDown, blur_along("0.0, 1.0"), blur_along("1.0, 0.0")};
    return made;
  }();
  return s;
}

}  // namespace

ShaderSource post_shader_over_scene_pass(std::string_view name, int pass) {
  Sources& s = sources();
  // A replaced effect gets no over-scene form; otherwise the built-in pass 1 would be drawn in
  // place of the replacement.
  if (s.replaced.count(name) || name != "Hidden/RealisticRainDrop" || pass != 1) return {nullptr, nullptr};
  return {kTriangle, kDropPass1OverScene};
}

std::vector<ShaderSource> post_shader_passes(std::string_view name) {
  Sources& s = sources();
  // Returns even an empty list, rather than falling back to the built-in passes: that is how a
  // shader is made to look missing.
  if (auto r = s.replaced.find(name); r != s.replaced.end()) return r->second;
  std::vector<ShaderSource> passes;
  // The loop must bind by reference: c_str() of a copy would dangle as soon as its iteration
  // ended.
  if (auto f = s.fragments.find(name); f != s.fragments.end())
    for (const std::string& fragment : f->second) passes.push_back({kTriangle, fragment.c_str()});
  return passes;
}

// Kept outside the table, so it cannot be replaced.
ShaderSource post_copy_shader() { return {kTriangle, kCopy}; }

// The blur writes every pixel and so gives false. Pass 1 gives true on account of its over-scene
// form alone; the plain form also paints the dry scene and needs the full target.
bool post_shader_drawn_where_drops_are(std::string_view name, int pass) {
  return name == "Hidden/RealisticRainDrop" && (pass == 0 || pass == 1) && !sources().replaced.count(name);
}

// A second call for the same name overwrites the first, and only later lookups see the change.
void replace_post_shader_passes(std::string name, std::vector<ShaderSource> passes) {
  sources().replaced[std::move(name)] = std::move(passes);
}

}  // namespace cb::app
