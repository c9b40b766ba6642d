/*
 * Supplies the GLSL text for the instanced meshes and the 2D layer, and builds linked GL programs
 * out of such vertex and fragment pairs. The two source functions return string literals and touch
 * no GL state; compile() does the GL work and so needs a current context. It passes both texts
 * through stage(), with the variant's defines put into the fragment text in between, and links the
 * two results. A failure at either step frees the GL objects made so far and comes back as 0 with
 * the driver's log.
 */
#include "app/window/shaders.h"

#include "app/window/gl.h"

#include <vector>

namespace cb::app {

// The literals live as long as the program, so callers may keep the pointers. Attribute locations
// must stay in step with the attrib constants, and u_lamp_count must not go above 2, the length of
// the lamp arrays. A quarter tile per metre means a point 4 m along a face lands one whole tile
// on. PICTURE wins over TEXTURED when both are defined. Fog goes by the square of distance times
// density: at density 0.01, 100 m gives exp(-1), which keeps about 37% of the surface's colour.
ShaderSource mesh_shader() {
  // Positions arrive relative to the eye (the renderer moves every instance by -eye): far from
  // the world's origin a float still holds millimetres, so faces keep clean, steady shading.
  // Light is worked out per vertex from the face normals the shapes carry; for a directional sun
  // that is exact on flat faces and leaves the fragment stage a texture read and the fog.
  // The fragment stage comes in variants (mesh_variant_defines): the software rasteriser runs
  // both sides of a branch for every pixel, so a surface pays only for the work it uses.
  return {R"(#version 330 core
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec4 i_m0;
layout(location = 2) in vec4 i_m1;
layout(location = 3) in vec4 i_m2;
layout(location = 4) in vec4 i_m3;
layout(location = 5) in vec4 i_color;
layout(location = 6) in vec4 i_params;
layout(location = 7) in vec4 i_size;  // xyz the part's size, w how much lying snow it takes
layout(location = 8) in vec3 a_normal;
uniform mat4 u_view_proj;
uniform vec3 u_light_dir;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
uniform float u_snow;  // snow lying on the world, 0..1
out vec3 v_rel;
out vec2 v_uv;
out vec4 v_shade;  // colour times light, and alpha
void main() {
  mat4 m = mat4(i_m0, i_m1, i_m2, i_m3);
  vec4 w = m * vec4(a_pos, 1.0);
  v_rel = w.xyz;
  // The normal through the model's cofactor matrix: right under any scale, mirrored or not.
  vec3 c0 = i_m0.xyz, c1 = i_m1.xyz, c2 = i_m2.xyz;
  mat3 cof = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
  vec3 n = cof * a_normal;
  n *= sign(dot(c0, cof[0])) / max(length(n), 1e-8);
  vec3 an = abs(a_normal);
  vec3 l = a_pos * i_size.xyz;
  // Planar texture mapping on the face's main axis, in metres of the object: a quarter tile per
  // metre from the material's offset, or a picture centred on its quad.
  vec2 uv = an.y > max(an.x, an.z) ? l.xz : (an.x > an.z ? l.zy : l.xy);
  v_uv = i_params.w > 1.5 ? vec2(0.5) - uv : uv * 0.25 + i_params.xy;
  float diffuse = max(dot(n, -u_light_dir), 0.0);
  // Thin plates (signs, planes) are seen from both sides: light the side facing the sun.
  if (i_params.z < 0.5 && dot(n, -w.xyz) < 0.0) diffuse = max(dot(-n, -u_light_dir), 0.0);
  // Faces turned up catch more of the sky than faces turned down; lamps and glow shine unlit.
  vec3 light = i_params.z > 1.5 && i_params.z < 2.5 ? vec3(1.0) : u_ambient * (0.88 + 0.18 * n.y) + u_light_color * diffuse;
  // Colour and light meet here, once per corner: every value the pixels interpolate costs each of them.
  // Snow lies on faces turned to the sky, as much as the surface takes (slush on the road); a
  // cover above 1 frosts the other faces by the share over 1 (foliage).
  float lying = u_snow * min(i_size.w, 1.0) * max(smoothstep(0.45, 0.85, n.y), i_size.w - 1.0);
  vec3 colour = mix(i_color.rgb, vec3(0.93, 0.95, 0.98), lying);
  v_shade = vec4(colour * light, i_color.a);
  gl_Position = u_view_proj * w;
}
)",
          R"(#version 330 core
in vec3 v_rel;
in vec2 v_uv;
in vec4 v_shade;
uniform vec3 u_eye;
uniform vec3 u_light_dir;
uniform vec4 u_fog;      // rgb colour, a density (0: no fog)
uniform float u_time;
uniform sampler2D u_tex;
out vec4 frag;
#if defined(LAMPS)
// The bus's lamps at night: spot lamps, relative to the eye, lighting the ground they face.
// Only the ground's surfaces take them (see the renderer), and every pixel pays for each lamp:
// squared distances and one inverse square root, no length or division. The ground's own
// colour is what the night light made of it, divided by that light (u_lamp_gain): nothing more
// to interpolate per pixel.
uniform int u_lamp_count;
uniform float u_lamp_gain;
uniform vec4 u_lamp_at[2];   // xyz position, w one over the square of its range
uniform vec4 u_lamp_aim[2];  // xyz direction, w cosine of the beam's edge
uniform vec3 u_lamp_color[2];
vec3 lamp_pool(vec3 lit) {
  vec3 pool = vec3(0.0);
  for (int i = 0; i < u_lamp_count; ++i) {
    vec3 d = v_rel - u_lamp_at[i].xyz;
    float d2 = dot(d, d);
    float beam = clamp((dot(d, u_lamp_aim[i].xyz) * inversesqrt(max(d2, 1e-6)) - u_lamp_aim[i].w) * 6.0, 0.0, 1.0);
    float reach = max(1.0 - d2 * u_lamp_at[i].w, 0.0);
    pool += u_lamp_color[i] * (beam * reach * reach);
  }
  return lit * pool * u_lamp_gain;
}
#endif
void main() {
  vec3 c = v_shade.rgb;
#if defined(PICTURE)
  // A picture on a quad, seen from the side it faces; its clear pixels are cut out.
  vec4 t = texture(u_tex, v_uv);
  if (t.a < 0.5) discard;
  c *= t.rgb;
#elif defined(TEXTURED)
  vec4 t = texture(u_tex, v_uv);
  c *= t.rgb;
#endif
#if defined(WINDOWS)
  // Windows at night: the glass of the wall's texture (all of a plain pane) glows, some panes
  // warmer, some dark. A pane is 2 m wide, a floor 4 m high.
#if defined(TEXTURED)
  float glass = 1.0 - t.a;
#else
  float glass = 1.0;
#endif
  vec2 pane = floor(vec2(v_uv.x * 2.0, v_uv.y)) + floor((v_rel.xz + u_eye.xz) / 37.0) * 7.0;
  float h = fract(sin(dot(pane, vec2(12.9898, 78.233))) * 43758.5453);
  c = mix(c, mix(vec3(1.0, 0.78, 0.45), vec3(1.0, 0.92, 0.7), h) * step(0.35, h), glass);
#endif
#if defined(WATER)
  vec3 world = v_rel + u_eye;
  float wave = sin(world.x * 0.7 + u_time * 1.7) * sin(world.z * 0.5 - u_time * 1.3);
  c *= 0.9 + 0.12 * wave;
  c += vec3(0.25) * pow(max(dot(reflect(u_light_dir, vec3(0, 1, 0)), normalize(-v_rel)), 0.0), 24.0);
#endif
#if defined(LAMPS)
  c += lamp_pool(c);
#endif
  if (u_fog.a > 0.0) {
    float d2 = dot(v_rel, v_rel) * u_fog.a * u_fog.a;
    c = mix(u_fog.rgb, c, exp(-d2));
  }
  frag = vec4(c, v_shade.a);
}
)"};
}

// Positions come in pixels from the top left and y is flipped for GL: on an 800 by 600 screen,
// (400, 0) becomes (0, 1), the middle of the top edge. Mode is a float interpolated across the
// triangle and compared at 0.5 and 1.5, so a triangle's corners must share one value. Mode 2 takes
// its alpha from the texture's red channel, which suits a one-channel texture. The SOLID variant
// ignores mode and texture, so it fits runs made of mode 0 alone.
ShaderSource ui_shader() {
  return {R"(#version 330 core
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_mode;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
out float v_mode;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_mode = a_mode;
  gl_Position = vec4(a_pos.x / u_screen.x * 2.0 - 1.0, 1.0 - a_pos.y / u_screen.y * 2.0, 0.0, 1.0);
}
)",
          R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
in float v_mode;
uniform sampler2D u_tex;
out vec4 frag;
void main() {
#if defined(SOLID)
  frag = v_color;  // plain colour only: no texture read (ui_runs.h)
#else
  // One texture read serves every mode: the software rasteriser would make each pixel pay for
  // the reads of all branches.
  vec4 t = texture(u_tex, v_uv);
  frag = v_mode < 0.5 ? v_color : (v_mode < 1.5 ? t * v_color : vec4(v_color.rgb, v_color.a * t.r));
#endif
}
)"};
}

namespace {
// Gives back a shader the caller must delete, or 0 with nothing left allocated. `error` is written
// on failure alone and may be empty when the driver has no log, so success is judged by the return
// value.
unsigned stage(GLenum kind, const char* text, std::string& error) {
  GLuint s = gl::CreateShader(kind);
  // A null length array tells GL that the text ends at its zero byte.
  gl::ShaderSource(s, 1, &text, nullptr);
  gl::CompileShader(s);
  GLint ok = 0;
  gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    gl::GetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // The reported length counts the closing zero. With no log it is 0, and the one zeroed char
    // still makes a valid empty string for the assignment below.
    std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1));
    gl::GetShaderInfoLog(s, len, nullptr, log.data());
    error = log.data();
    gl::DeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

unsigned compile(const ShaderSource& source, std::string& error, std::string_view defines) {
  const unsigned vs = stage(GL_VERTEX_SHADER, source.vertex, error);
  if (!vs) return 0;
  // The defines go right after the version line, which must come first.
  std::string fragment = source.fragment;
  // Each define must end in a newline, or the next line of the source would run into it. In a
  // source that opens with "#version 330 core" the first newline is at index 17, so the text goes
  // in at 18. The vertex stage is the same for all variants.
  if (!defines.empty()) fragment.insert(fragment.find('\n') + 1, defines);
  const unsigned fs = stage(GL_FRAGMENT_SHADER, fragment.c_str(), error);
  if (!fs) {
    gl::DeleteShader(vs);
    return 0;
  }
  GLuint p = gl::CreateProgram();
  gl::AttachShader(p, vs);
  gl::AttachShader(p, fs);
  gl::LinkProgram(p);
  // An attached shader is just marked here and goes when the program does, so from this point on
  // deleting the program is enough to free all three.
  gl::DeleteShader(vs);
  gl::DeleteShader(fs);
  GLint ok = 0;
  gl::GetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    gl::GetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1));
    gl::GetProgramInfoLog(p, len, nullptr, log.data());
    error = log.data();
    gl::DeleteProgram(p);
    return 0;
  }
  return p;
}

}  // namespace cb::app
