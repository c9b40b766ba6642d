#include "app/window/renderer.h"

#include "app/window/gl.h"
#include "app/window/screen_effects.h"
#include "app/window/shaders.h"
#include "app/window/sky.h"
#include "app/window/sprites.h"
#include "app/window/text.h"
#include "app/window/ui_draw.h"
#include "platform/contact_shadow.h"
#include "platform/engine.h"
#include "platform/lamp_pool.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/route_display.h"
#include "platform/ui.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace cb::app {

namespace {

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool has(const std::string& s, std::string_view w) { return s.find(w) != std::string::npos; }

// Surfaces that get a texture of their own kind even when the material names none.
std::string implied_texture(const std::string& material_name) {
  const std::string n = lower(material_name);
  for (const char* kind : {"asphalt", "grass", "wall", "pavement"})
    if (has(n, kind)) return kind;
  return {};
}

float effect_of(const Material& m) {
  const std::string n = lower(m.name);
  if (has(n, "water") || m.keywords.count("_WATER")) return effect::kWater;
  // Glowing windows: the glass of a textured wall, or all of a plain pane.
  if (m.keywords.count("_EMISSION")) return effect::kWindowsLit;
  if (has(n, "light") || has(n, "beam") || has(n, "lamp") || has(n, "indicator") || has(n, "glow")) return effect::kEmissive;
  return effect::kLit;
}

bool full_screen(const Camera& c) {
  return c.viewport.x <= 0.0f && c.viewport.y <= 0.0f && c.viewport.z >= 1.0f && c.viewport.w >= 1.0f;
}

// Frustum planes (Gribb and Hartmann) of a view-projection matrix, normalised.
std::array<glm::vec4, 6> frustum(const glm::mat4& m) {
  const glm::mat4 t = glm::transpose(m);
  std::array<glm::vec4, 6> p{t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  for (auto& q : p) q /= glm::length(glm::vec3(q));
  return p;
}

bool visible(const std::array<glm::vec4, 6>& planes, const glm::vec3& c, float r) {
  for (const auto& p : planes)
    if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
  return true;
}

void uniform(unsigned program, const char* name, const glm::vec3& v) {
  gl::Uniform3f(gl::GetUniformLocation(program, name), v.x, v.y, v.z);
}

}  // namespace

glm::mat4 view_matrix(const GameObject& camera) {
  const glm::mat4 pose = glm::translate(glm::mat4(1.0f), camera.position()) * glm::mat4_cast(camera.rotation());
  return glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, -1.0f}) * glm::inverse(pose);
}

Renderer::Renderer() = default;

Renderer::~Renderer() {
  if (!empty_vao_) return;
  for (auto& s : shapes_) {
    gl::DeleteBuffers(1, &s.vbo);
    gl::DeleteBuffers(1, &s.nbo);
    gl::DeleteBuffers(1, &s.ibo);
    gl::DeleteVertexArrays(1, &s.vao);
  }
  for (auto& [name, t] : textures_) gl::DeleteTextures(1, &t);
  for (auto& [name, t] : sprites_) gl::DeleteTextures(1, &t);
  for (auto& [name, t] : texts_) gl::DeleteTextures(1, &t);
  gl::DeleteTextures(1, &white_);
  gl::DeleteBuffers(1, &instance_vbo_);
  gl::DeleteVertexArrays(1, &empty_vao_);
  for (unsigned p : mesh_programs_) gl::DeleteProgram(p);
  if (lamp_program_) gl::DeleteProgram(lamp_program_);
  for (unsigned p : sky_programs_)
    if (p) gl::DeleteProgram(p);
}

bool Renderer::init(std::string& error) {
  for (int v = 0; v < kMeshVariantCount; ++v) {
    unsigned& program = mesh_programs_[static_cast<std::size_t>(v)];
    program = compile(mesh_shader(), error, mesh_variant_defines(static_cast<MeshVariant>(v)));
    if (!program) return false;
  }
  if (!weather_.init(error)) return false;
  if (!shadows_.init(error)) return false;
  gl::GenVertexArrays(1, &empty_vao_);
  gl::GenBuffers(1, &instance_vbo_);
  // Screen effects are extras: without them every camera draws straight to the window.
  effects_ = std::make_unique<ScreenEffects>();
  if (std::string why; !effects_->init(why)) {
    debug_log("Screen effects are off: " + why);
    effects_.reset();
  }

  for (int i = 0; i < kUnitShapeCount; ++i) {
    const MeshData mesh = make_unit_mesh(static_cast<UnitShape>(i));
    GpuShape& s = shapes_[static_cast<std::size_t>(i)];
    gl::GenVertexArrays(1, &s.vao);
    gl::GenBuffers(1, &s.vbo);
    gl::GenBuffers(1, &s.ibo);
    gl::BindVertexArray(s.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, s.vbo);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.positions.size() * sizeof(glm::vec3)),
                   mesh.positions.data(), GL_STATIC_DRAW);
    gl::EnableVertexAttribArray(attrib::kPosition);
    gl::VertexAttribPointer(attrib::kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
    gl::GenBuffers(1, &s.nbo);
    gl::BindBuffer(GL_ARRAY_BUFFER, s.nbo);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.normals.size() * sizeof(glm::vec3)),
                   mesh.normals.data(), GL_STATIC_DRAW);
    gl::EnableVertexAttribArray(attrib::kNormal);
    gl::VertexAttribPointer(attrib::kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint16_t)),
                   mesh.indices.data(), GL_STATIC_DRAW);
    s.count = static_cast<int>(mesh.indices.size());
    // Per-instance attributes come from the shared instance buffer.
    gl::BindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
    for (unsigned c = 0; c < 4; ++c) {
      gl::EnableVertexAttribArray(attrib::kModel0 + c);
      gl::VertexAttribDivisor(attrib::kModel0 + c, 1);
    }
    for (unsigned a : {attrib::kColor, attrib::kParams, attrib::kSize}) {
      gl::EnableVertexAttribArray(a);
      gl::VertexAttribDivisor(a, 1);
    }
    point_instances(0);
    gl::BindVertexArray(0);
  }
  Pixels white(1, 1);
  white.rgba = {255, 255, 255, 255};
  white_ = upload_texture(white, true);
  return true;
}

unsigned Renderer::sky_program(int parts) {
  const auto i = static_cast<std::size_t>(parts & (kSkyPartSets - 1));
  if (!sky_tried_[i]) {
    sky_tried_[i] = true;
    std::string error;
    sky_programs_[i] = compile(sky_shader(), error, sky_defines(parts));
    // Without its sky the scene still draws, over the horizon colour it was cleared to.
    if (!sky_programs_[i]) debug_log("The sky does not build: " + error);
  }
  return sky_programs_[i];
}

void Renderer::point_instances(std::size_t first) {
  // With the instance buffer bound: the bound shape's per-instance attributes start at `first`.
  gl::BindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
  const auto stride = static_cast<GLsizei>(sizeof(Instance));
  const std::size_t base = first * sizeof(Instance);
  auto at = [base](std::size_t offset) { return reinterpret_cast<void*>(base + offset); };
  for (unsigned c = 0; c < 4; ++c)
    gl::VertexAttribPointer(attrib::kModel0 + c, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, model) + c * sizeof(glm::vec4)));
  gl::VertexAttribPointer(attrib::kColor, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, colour)));
  gl::VertexAttribPointer(attrib::kParams, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, params)));
  static_assert(offsetof(Instance, snow) == offsetof(Instance, size) + sizeof(glm::vec3), "size and snow are one vec4");
  gl::VertexAttribPointer(attrib::kSize, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, size)));
}

const Renderer::MaterialLook& Renderer::look_of(const Material& m) {
  // What a material's name and keywords imply is worked out once, not for every mesh each frame;
  // a changed name, texture or keyword set is seen and worked out again.
  MaterialLook& look = looks_[&m];
  if (look.name != m.name || look.main_texture != m.main_texture || look.keywords != m.keywords.size() || !look.ready) {
    look.name = m.name;
    look.main_texture = m.main_texture;
    look.keywords = m.keywords.size();
    const std::string texture = m.main_texture.empty() ? implied_texture(m.name) : m.main_texture;
    look.texture = texture_for(texture);
    look.textured = !texture.empty();
    look.effect = effect_of(m);
    look.snow = snow_cover(m, look.effect);
    look.ready = true;
  }
  return look;
}

unsigned Renderer::cached(std::map<std::string, unsigned>& cache, const std::string& name,
                          const std::function<Pixels(std::string_view)>& make, bool repeat) {
  if (name.empty()) return white_;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  const unsigned t = upload_texture(make(name), repeat);
  // One mip level per pixel, sampled bilinearly: half the texel reads of trilinear filtering and,
  // for these soft patterns, no visible seam between the levels.
  gl::BindTexture(GL_TEXTURE_2D, t);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  cache.emplace(name, t);
  return t;
}

unsigned Renderer::texture_for(const std::string& name) { return cached(textures_, name, &make_texture, true); }

unsigned Renderer::sprite_for(const std::string& name, const SpriteTable& table) {
  return cached(sprites_, name, [&table](std::string_view id) { return make_sprite(id, table.find(id)); }, false);
}

unsigned Renderer::text_for(const std::string& text, const Font* font) {
  auto it = texts_.find(text);
  if (it != texts_.end()) return it->second;
  // One line of text as large as fits a 512 x 64 picture, cut from the font atlas pixel by pixel,
  // then ringed with a dark outline so the words read on any paint.
  constexpr int kW = 512, kH = 64, kRing = 2;
  std::vector<std::uint8_t> cover(static_cast<std::size_t>(kW * kH), 0);
  if (font && font->loaded() && !text.empty()) {
    // Laid out once to find where the glyphs ink, then again so their ink fills the picture.
    const float px = 44.0f;
    const float wrap = font->measure(text, px).x + 1.0f;
    std::vector<Font::Quad> quads;
    font->layout(text, px, {0.0f, 0.0f}, wrap, 0.5f, quads);
    glm::vec2 low(1e9f), high(-1e9f);
    for (const Font::Quad& q : quads) low = glm::min(low, q.p0), high = glm::max(high, q.p1);
    const glm::vec2 ink = glm::max(high - low, glm::vec2(1.0f));
    const float scale = std::min((kW - 4.0f * kRing) / ink.x, (kH - 2.0f * kRing) / ink.y);
    const glm::vec2 centre = (low + high) * 0.5f * scale;
    quads.clear();
    font->layout(text, px * scale, glm::vec2(kW / 2.0f, kH / 2.0f) - centre, wrap * scale, 0.5f, quads);
    const auto& atlas = font->atlas();
    const int n = font->atlas_size();
    for (const Font::Quad& q : quads)
      for (int y = std::max(0, static_cast<int>(q.p0.y)); y < std::min(kH, static_cast<int>(q.p1.y) + 1); ++y)
        for (int x = std::max(0, static_cast<int>(q.p0.x)); x < std::min(kW, static_cast<int>(q.p1.x) + 1); ++x) {
          const glm::vec2 t = (glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - q.p0) / (q.p1 - q.p0);
          if (t.x < 0.0f || t.x > 1.0f || t.y < 0.0f || t.y > 1.0f) continue;
          const glm::vec2 uv = glm::mix(q.uv0, q.uv1, t);
          const int ax = std::clamp(static_cast<int>(uv.x * static_cast<float>(n)), 0, n - 1);
          const int ay = std::clamp(static_cast<int>(uv.y * static_cast<float>(n)), 0, n - 1);
          std::uint8_t& c = cover[static_cast<std::size_t>(y * kW + x)];
          c = std::max(c, atlas[static_cast<std::size_t>(ay) * static_cast<std::size_t>(n) + static_cast<std::size_t>(ax)]);
        }
  }
  auto inked = [&](int x, int y) { return x >= 0 && y >= 0 && x < kW && y < kH && cover[static_cast<std::size_t>(y * kW + x)] >= 128; };
  Pixels p(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      std::uint8_t* out = p.at(x, y);
      if (inked(x, y)) {
        out[0] = out[1] = out[2] = out[3] = 255;
        continue;
      }
      bool ring = false;
      for (int dy = -kRing; dy <= kRing && !ring; ++dy)
        for (int dx = -kRing; dx <= kRing && !ring; ++dx) ring = dx * dx + dy * dy <= kRing * kRing && inked(x + dx, y + dy);
      if (ring) out[0] = out[1] = out[2] = 28, out[3] = 255;
    }
  const unsigned tex = upload_texture(p, false);
  texts_.emplace(text, tex);
  return tex;
}

// A sprite in the world: a unit quad in the object's x-y plane, scaled by the object, facing +z.
void Renderer::add_picture(const GameObject& o, unsigned texture, const glm::vec4& colour) {
  if (colour.a <= 0.0f) return;
  Item item;
  item.instance.model = o.world_matrix() * glm::rotate(glm::mat4(1.0f), glm::radians(-90.0f), glm::vec3(1, 0, 0));
  item.instance.colour = glm::vec4(glm::vec3(colour), 1.0f);
  item.instance.params = {0.0f, 0.0f, effect::kLit, 2.0f};
  item.instance.size = glm::vec3(1.0f);
  const glm::mat4& w = item.instance.model;
  item.centre = glm::vec3(w[3]);
  item.radius = 0.75f * std::max(glm::length(glm::vec3(w[0])), glm::length(glm::vec3(w[2])));
  groups_[Group{UnitShape::Plane, texture, false, MeshVariant::Picture}].push_back(item);
  ++stats_.instances;
}

void Renderer::collect_object(const GameObject& o, const Font* font, const SpriteTable* sprites, bool moving) {
  if (!o.active_in_hierarchy()) return;
  if (const ContactShadow* shadow = o.get<ContactShadow>(); shadow && shadow->enabled()) {
    shadows_.add(*shadow, o);
    moving = moving || shadow->moves;
  }
  if (const LampPool* lamp = o.get<LampPool>(); lamp && lamp->enabled()) lamps_.add(*lamp, o);
  for (const auto& c : o.components()) {
    if (!c->enabled()) continue;
    if (const auto* mesh = dynamic_cast<const MeshRenderer*>(c.get())) {
      const Material* m = mesh->shared_material.get();
      static const Material kPlain;
      if (!m) m = &kPlain;
      const MaterialLook& look = look_of(*m);
      glm::vec4 colour = m->color;
      float fx = look.effect;
      if (!m->colors.empty() && fx == effect::kWindowsLit) {  // an emission colour of its own
        const glm::vec4 emission = m->get_color("_EmissionColor");
        if (emission.r + emission.g + emission.b > 0.0f) {
          colour = glm::vec4(glm::min(glm::vec3(colour) + glm::vec3(emission), glm::vec3(1.0f)), colour.a);
          fx = effect::kEmissive;
        }
      }
      const glm::vec2 offset = m->offsets.empty() ? glm::vec2(0.0f) : m->get_offset("_MainTex");
      const glm::mat4 world = o.world_matrix();
      for (const ShapePart& part : shape_parts(mesh->shape, mesh->offset, mesh->size)) {
        Item item;
        item.instance.model = world * part.local;
        item.instance.colour = colour;
        item.instance.params = {offset.x, offset.y, fx, look.textured ? 1.0f : 0.0f};
        item.instance.size = part.size * m->texture_scale;
        item.instance.snow = moving ? 0.0f : look.snow;
        const glm::mat4& w = item.instance.model;
        item.centre = glm::vec3(w[3]);
        item.radius = 0.5f * std::sqrt(glm::dot(glm::vec3(w[0]), glm::vec3(w[0])) + glm::dot(glm::vec3(w[1]), glm::vec3(w[1])) +
                                       glm::dot(glm::vec3(w[2]), glm::vec3(w[2])));
        groups_[Group{part.shape, look.texture, colour.a < 0.99f, mesh_variant(fx, item.instance.params.w)}].push_back(item);
        ++stats_.instances;
      }
    } else if (const auto* picture = dynamic_cast<const SpriteRenderer*>(c.get())) {
      if (!picture->sprite.empty()) add_picture(o, sprite_for(picture->sprite, *sprites), picture->color);
    } else if (const auto* image = dynamic_cast<const Image*>(c.get()); image && !o.get<UiRect>()) {
      // An image or a text on a world object, such as a bus.
      if (!image->sprite.empty()) add_picture(o, sprite_for(image->sprite, *sprites), image->color);
    } else if (const auto* label = dynamic_cast<const Text*>(c.get()); label && !o.get<UiRect>()) {
      if (!label->text.empty()) add_picture(o, text_for(label->text, font), label->color);
    } else if (const auto* light = dynamic_cast<const Light*>(c.get())) {
      if (!sun_) sun_ = light;
    } else if (const auto* cam = dynamic_cast<const Camera*>(c.get())) {
      const GameObject* rain = cam->object().find("Rain");
      const GameObject* snow = cam->object().find("Snow");
      cameras_.push_back({cam, rain && rain->active_in_hierarchy(), snow && snow->active_in_hierarchy(),
                          effects_ ? effects_->layer_for(*cam) : nullptr});
    } else if (const auto* route = dynamic_cast<const RouteDisplay*>(c.get())) {
      if (route->shown()) route_objects_.push_back(&o);
    } else if (const auto* marker = dynamic_cast<const MapMarker*>(c.get())) {
      if (marker->shown()) marker_objects_.push_back(&o);
    }
  }
  for (const auto& child : o.children()) collect_object(*child, font, sprites, moving);
}

void Renderer::collect(const std::vector<const Scene*>& scenes, const Font* font, const SpriteTable* sprites) {
  for (auto& [g, items] : groups_) items.clear();
  cameras_.clear();
  sun_ = nullptr;
  route_objects_.clear();
  marker_objects_.clear();
  shadows_.clear();
  lamps_.clear();
  stats_ = {};
  for (const Scene* s : scenes)
    if (s)
      for (const auto& root : s->roots()) collect_object(*root, font, sprites);
  std::stable_sort(cameras_.begin(), cameras_.end(),
                   [](const CameraPass& a, const CameraPass& b) { return a.camera->depth < b.camera->depth; });
}

void Renderer::draw(Engine& engine, const std::vector<const Scene*>& scenes, glm::ivec2 size, UiBatch& ui) {
  const RenderSettings& settings = engine.render();
  detail_ = graphics_detail(engine.quality().level);
  collect(scenes, ui.font(), &settings.sprites);
  settle_ground(scenes.empty() ? nullptr : scenes.front(), engine.time().unscaled_time);
  mark("collect");
  gl::Viewport(0, 0, size.x, size.y);
  const glm::vec3 fog(settings.fog_color);
  const SkyLook sky = sky_look(settings.skybox.get(), fog);
  gl::ClearColor(sky.horizon.r, sky.horizon.g, sky.horizon.b, 1.0f);
  gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // Cameras below the last full-screen one are hidden by it: start there.
  std::size_t first = 0;
  for (std::size_t i = 0; i < cameras_.size(); ++i)
    if (full_screen(*cameras_[i].camera)) first = i;
  for (std::size_t i = first; i < cameras_.size(); ++i) {
    const CameraPass& pass = cameras_[i];
    const Camera& cam = *pass.camera;
    const glm::ivec4 vp{static_cast<int>(cam.viewport.x * static_cast<float>(size.x)),
                        static_cast<int>(cam.viewport.y * static_cast<float>(size.y)),
                        static_cast<int>(cam.viewport.z * static_cast<float>(size.x)),
                        static_cast<int>(cam.viewport.w * static_cast<float>(size.y))};
    const double time = engine.time().unscaled_time;
    const glm::ivec2 own{std::max(1, vp.z), std::max(1, vp.w)};
    if (pass.effects && effects_->begin(own)) {
      draw_camera(pass, settings, size, time, true);
      effects_->finish(*pass.effects, {vp.x, vp.y, own.x, own.y}, static_cast<float>(time));
      mark("lens drops");
    } else {
      draw_camera(pass, settings, size, time);
    }
    ++stats_.cameras;
    if (!full_screen(cam)) {
      // The 2D layer works in whole-window pixels: back to the whole window before drawing it.
      gl::Viewport(0, 0, size.x, size.y);
      gl::Disable(GL_SCISSOR_TEST);
      const float aspect = static_cast<float>(vp.z) / static_cast<float>(std::max(vp.w, 1));
      const glm::mat4 proj = glm::perspective(glm::radians(cam.field_of_view), aspect, cam.near_clip, cam.far_clip);
      if (cam.object().get<Minimap>()) draw_minimap(cam.object(), proj * view_matrix(cam.object()), vp, size, ui);
      const ScreenBox box{{static_cast<float>(vp.x), static_cast<float>(size.y - vp.y - vp.w)},
                          {static_cast<float>(vp.x + vp.z), static_cast<float>(size.y - vp.y)}};
      ui.frame(box, {0.05f, 0.05f, 0.06f, 0.9f}, 3.0f);
      ui.flush();
      mark("minimap");
    }
  }
  gl::Viewport(0, 0, size.x, size.y);
  gl::Disable(GL_SCISSOR_TEST);
  if (effects_) effects_->end_frame();
}

// Falling rain shows with or without the drops on the lens, so `with_effects` changes nothing here.
void Renderer::draw_camera(const CameraPass& pass, const RenderSettings& settings, glm::ivec2 size, double time,
                           bool /*with_effects*/) {
  const Camera& cam = *pass.camera;
  const GLint x = static_cast<GLint>(cam.viewport.x * static_cast<float>(size.x));
  const GLint y = static_cast<GLint>(cam.viewport.y * static_cast<float>(size.y));
  const GLsizei w = std::max(1, static_cast<GLsizei>(cam.viewport.z * static_cast<float>(size.x)));
  const GLsizei h = std::max(1, static_cast<GLsizei>(cam.viewport.w * static_cast<float>(size.y)));
  gl::Viewport(x, y, w, h);
  gl::Enable(GL_SCISSOR_TEST);
  gl::Scissor(x, y, w, h);
  gl::Clear(GL_DEPTH_BUFFER_BIT);

  const glm::mat4 view = view_matrix(cam.object());
  // The graphics detail shortens the view of the cameras that fill the screen; a picture in a
  // corner (the minimap looking down) keeps all of its ground.
  const float far_clip = full_screen(cam) ? std::max(cam.near_clip * 2.0f, cam.far_clip * detail_.draw_distance)
                                          : cam.far_clip;
  const glm::mat4 proj = glm::perspective(glm::radians(cam.field_of_view), static_cast<float>(w) / static_cast<float>(h),
                                          cam.near_clip, far_clip);
  const glm::mat4 view_proj = proj * view;
  // The meshes are drawn around the eye: the view keeps only its turn.
  glm::mat4 turn_only = view;
  turn_only[3] = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
  const glm::mat4 eye_view_proj = proj * turn_only;
  const glm::vec3 eye = cam.object().position();
  const glm::vec3 fog(settings.fog_color);
  const SkyLook sky = sky_look(settings.skybox.get(), fog);
  // The scene's light when it has one: its colour, shining along its forward axis.
  const glm::vec3 light_dir = sun_ ? glm::normalize(sun_->object().forward()) : glm::normalize(settings.light_direction);
  const glm::vec3 light = sun_ ? glm::vec3(sun_->color) * sun_->intensity : glm::vec3(settings.light_color);

  // Meshes: opaque groups first, then the see-through ones far to near without depth writes.
  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LESS);
  gl::Enable(GL_CULL_FACE);
  gl::CullFace(GL_BACK);
  gl::FrontFace(GL_CW);  // the z flip of the view turns outward counter-clockwise faces clockwise
  const float density = !settings.fog ? 0.0f : sky.fog_density > 0.0f ? sky.fog_density : settings.fog_density;
  // Headlights light the ground once it is dark; the lamps nearest the eye are the bus's own.
  const float lamps = lamps_.pick(eye) ? darkness(light) : 0.0f;
  const auto& programs = lit_programs(lamps);
  // Ambient from the light with a breath of the sky: body colours keep their hue in the shade
  // by day, and the night is dark.
  const glm::vec3 ambient = glm::mix(glm::vec3(0.66f) * light, glm::mix(sky.horizon, sky.zenith, 0.3f) * 0.7f, 0.12f);
  for (const unsigned program : programs) {
    gl::UseProgram(program);
    gl::UniformMatrix4fv(gl::GetUniformLocation(program, "u_view_proj"), 1, GL_FALSE, glm::value_ptr(eye_view_proj));
    uniform(program, "u_eye", eye);
    uniform(program, "u_light_dir", light_dir);
    uniform(program, "u_light_color", light * 0.5f);
    uniform(program, "u_ambient", ambient);
    gl::Uniform4f(gl::GetUniformLocation(program, "u_fog"), fog.r, fog.g, fog.b, density);
    gl::Uniform1f(gl::GetUniformLocation(program, "u_time"), static_cast<float>(time));
    gl::Uniform1i(gl::GetUniformLocation(program, "u_tex"), 0);
    gl::Uniform1f(gl::GetUniformLocation(program, "u_snow"), snow_);
    // The ground under the lamps faces up, lit by the ambient and (at its most) the sun's half.
    if (lamps > 0.0f && program == lamp_program_) lamps_.set_uniforms(program, eye, lamps, ambient + light * 0.5f);
  }
  unsigned bound_program = 0;
  gl::ActiveTexture(GL_TEXTURE0);

  const auto planes = frustum(view_proj);
  // What a part must measure to be drawn: at least the graphics detail's smallest size across on
  // screen (two and a half pixels at full detail), and not lost in the fog (beyond 2.2 / density
  // it is 99 % fog colour).
  const float pixels_per_radian = static_cast<float>(h) / (2.0f * std::tan(glm::radians(cam.field_of_view) / 2.0f));
  const float min_angle = detail_.smallest_part_px * 0.5f / pixels_per_radian;
  const float fog_limit = density > 0.0f ? 2.2f / density : std::numeric_limits<float>::max();

  // Visible parts per group, moved around the eye, each in a distance band: opaque parts are
  // drawn band by band from near to far, so walls and trees in front hide what lies behind them
  // before it is shaded, whichever group it belongs to.
  order_.clear();
  for (auto& [group, items] : groups_) {
    if (items.empty()) continue;
    Batch batch{&group, {}, std::numeric_limits<float>::max()};
    for (const Item& item : items) {
      const float centre = glm::length(item.centre - eye);
      const float d = std::max(centre - item.radius, 0.0f);
      if (d > fog_limit || item.radius < min_angle * centre) continue;
      if (!visible(planes, item.centre, item.radius)) continue;
      Instance in = item.instance;
      in.model[3] -= glm::vec4(eye, 0.0f);
      batch.instances.push_back({in, d});
      batch.nearest = std::min(batch.nearest, d);
    }
    if (batch.instances.empty()) continue;
    // Near to far for opaque parts (the depth test then skips hidden pixels early), far to
    // near for see-through ones (they blend over what lies behind).
    std::sort(batch.instances.begin(), batch.instances.end(), [&](const Placed& a, const Placed& b) {
      return group.transparent ? a.distance > b.distance : a.distance < b.distance;
    });
    order_.push_back(std::move(batch));
  }
  std::sort(order_.begin(), order_.end(), [](const Batch& a, const Batch& b) { return a.nearest < b.nearest; });

  // Every run of parts in draw order goes into one instance buffer, uploaded once: changing a
  // buffer that queued draws still read would make the software rasteriser finish them first.
  struct Run {
    const Batch* batch;
    std::size_t first, count;
  };
  std::vector<Run> runs;
  scratch_.clear();
  auto add_run = [&](const Batch& batch, std::size_t from, std::size_t to) {
    if (from >= to) return;
    runs.push_back({&batch, scratch_.size(), to - from});
    for (std::size_t i = from; i < to; ++i) scratch_.push_back(batch.instances[i].instance);
  };
  // Opaque, band by band; the ground planes last, as everything stands on them and hides them.
  constexpr float kBands[] = {25.0f, 80.0f, std::numeric_limits<float>::max()};
  std::vector<std::size_t> next(order_.size(), 0);
  for (const float limit : kBands)
    for (std::size_t b = 0; b < order_.size(); ++b) {
      const Batch& batch = order_[b];
      if (batch.group->transparent || batch.group->shape == UnitShape::Plane) continue;
      std::size_t end = next[b];
      while (end < batch.instances.size() && batch.instances[end].distance < limit) ++end;
      add_run(batch, next[b], end);
      next[b] = end;
    }
  for (const Batch& batch : order_)
    if (!batch.group->transparent && batch.group->shape == UnitShape::Plane) add_run(batch, 0, batch.instances.size());
  const std::size_t opaque_runs = runs.size();
  for (const Batch& batch : order_)
    if (batch.group->transparent) add_run(batch, 0, batch.instances.size());

  gl::BindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
  const std::size_t bytes = scratch_.size() * sizeof(Instance);
  if (bytes > instance_capacity_) instance_capacity_ = std::max(bytes, instance_capacity_ * 2);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instance_capacity_), nullptr, GL_STREAM_DRAW);
  if (bytes > 0) gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), scratch_.data());

  auto draw_run = [&](const Run& run) {
    const Group& group = *run.batch->group;
    if (const unsigned program = programs[static_cast<std::size_t>(group.variant)]; program != bound_program) {
      gl::UseProgram(program);
      bound_program = program;
    }
    gl::BindTexture(GL_TEXTURE_2D, group.texture);
    const GpuShape& s = shapes_[static_cast<std::size_t>(group.shape)];
    // The plane is seen from both sides.
    if (group.shape == UnitShape::Plane) gl::Disable(GL_CULL_FACE);
    gl::BindVertexArray(s.vao);
    point_instances(run.first);
    gl::DrawElementsInstanced(GL_TRIANGLES, s.count, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(run.count));
    if (group.shape == UnitShape::Plane) gl::Enable(GL_CULL_FACE);
    stats_.drawn += static_cast<int>(run.count);
    ++stats_.draw_calls;
  };
  mark("mesh setup");
  for (std::size_t r = 0; r < opaque_runs; ++r) draw_run(runs[r]);
  mark("opaque meshes");
  // Contact shadows on what the opaque meshes drew, as far as a patch still shows.
  stats_.draw_calls += shadows_.draw(eye_view_proj, eye, std::min(fog_limit, 140.0f));
  mark("contact shadows");

  // Sky: after the opaque meshes, at the far plane, so it shades only the pixels they left.
  gl::Disable(GL_CULL_FACE);
  gl::DepthFunc(GL_LEQUAL);
  gl::DepthMask(GL_FALSE);
  if (const unsigned sp = sky_program(sky_parts(sky))) {
    gl::UseProgram(sp);
    gl::UniformMatrix4fv(gl::GetUniformLocation(sp, "u_inv_view_proj"), 1, GL_FALSE, glm::value_ptr(glm::inverse(view_proj)));
    uniform(sp, "u_eye", eye);
    uniform(sp, "u_zenith", sky.zenith);
    uniform(sp, "u_horizon", settings.fog ? glm::mix(sky.horizon, fog, 0.5f) : sky.horizon);
    uniform(sp, "u_ground", settings.fog ? fog * 0.8f : sky.horizon * 0.6f);
    uniform(sp, "u_sun_dir", -light_dir);
    uniform(sp, "u_sun_color", light);
    gl::Uniform4f(gl::GetUniformLocation(sp, "u_disc"), sky.disc.r, sky.disc.g, sky.disc.b, sky.disc.a);
    gl::Uniform1f(gl::GetUniformLocation(sp, "u_disc_edge"), std::cos(sky.disc.a));
    gl::Uniform1f(gl::GetUniformLocation(sp, "u_stars"), sky.stars);
    gl::Uniform1f(gl::GetUniformLocation(sp, "u_clouds"), sky.clouds);
    gl::Uniform1f(gl::GetUniformLocation(sp, "u_time"), static_cast<float>(time));
    gl::BindVertexArray(empty_vao_);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.draw_calls;
  }
  mark("sky");
  gl::DepthFunc(GL_LESS);
  gl::Enable(GL_CULL_FACE);
  bound_program = 0;

  // See-through parts over everything, without depth writes.
  gl::Enable(GL_BLEND);
  gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  for (std::size_t r = opaque_runs; r < runs.size(); ++r) draw_run(runs[r]);
  mark("see-through meshes");
  gl::DepthMask(GL_TRUE);
  gl::Disable(GL_CULL_FACE);

  // Rain or snow falling around the eye, behind what stands in front of it.
  if (pass.rain || pass.snow) {
    WeatherDraw::View v{eye_view_proj, eye, static_cast<float>(time), pixels_per_radian, light, detail_.falling_share};
    if (pass.rain) weather_.rain(v);
    if (pass.snow) weather_.snow(v);
    stats_.draw_calls += pass.rain && pass.snow ? 2 : 1;
    gl::Disable(GL_DEPTH_TEST);
    mark("falling weather");
  }
  gl::BindVertexArray(0);
  gl::Disable(GL_BLEND);
}

void Renderer::settle_ground(const Scene* scene, double time) {
  const bool falling = std::any_of(cameras_.begin(), cameras_.end(), [](const CameraPass& p) { return p.snow; });
  const float target = falling ? 1.0f : 0.0f;
  if (scene != snow_scene_) {
    snow_ = target;
    snow_scene_ = scene;
  } else {
    snow_ = settle_snow(snow_, target, static_cast<float>(time - snow_time_));
  }
  snow_time_ = time;
}

const std::array<unsigned, kMeshVariantCount>& Renderer::lit_programs(float lamps) {
  if (lamps <= 0.0f) return mesh_programs_;
  if (!lamps_tried_) {
    lamps_tried_ = true;
    // The ground (grass, asphalt, paving) is what is tiled with a texture: only that variant
    // pays for the lamps, the bus, the traffic and the lit facades draw as they do by day.
    std::string error;
    const std::string defines = std::string(mesh_variant_defines(MeshVariant::Textured)) + std::string(kLampsDefine);
    lamp_program_ = compile(mesh_shader(), error, defines);
    // Without it the night still draws, only without pools of light.
    if (!lamp_program_) debug_log("The headlights do not build: " + error);
    night_programs_ = mesh_programs_;
    if (lamp_program_) night_programs_[static_cast<std::size_t>(MeshVariant::Textured)] = lamp_program_;
  }
  return lamp_program_ ? night_programs_ : mesh_programs_;
}

void Renderer::draw_minimap(const GameObject& camera, const glm::mat4& view_proj, glm::ivec4 vp, glm::ivec2 size,
                            UiBatch& ui) {
  auto to_screen = [&](const glm::vec3& p, bool& ok) {
    const glm::vec4 c = view_proj * glm::vec4(p, 1.0f);
    ok = c.w > 1e-4f;
    const glm::vec2 ndc = ok ? glm::vec2(c) / c.w : glm::vec2(0.0f);
    const float x = static_cast<float>(vp.x) + (ndc.x * 0.5f + 0.5f) * static_cast<float>(vp.z);
    const float y = static_cast<float>(vp.y) + (ndc.y * 0.5f + 0.5f) * static_cast<float>(vp.w);
    return glm::vec2(x, static_cast<float>(size.y) - y);
  };
  const ScreenBox box{{static_cast<float>(vp.x), static_cast<float>(size.y - vp.y - vp.w)},
                      {static_cast<float>(vp.x + vp.z), static_cast<float>(size.y - vp.y)}};
  const float k = static_cast<float>(size.y) / 720.0f;
  ui.clip(box);
  for (const GameObject* o : route_objects_) {
    const RouteDisplay* route = o->get<RouteDisplay>();
    for (std::size_t i = 1; route && i < route->points.size(); ++i) {
      bool ok_a = false, ok_b = false;
      const glm::vec2 a = to_screen(route->points[i - 1], ok_a), b = to_screen(route->points[i], ok_b);
      if (ok_a && ok_b) ui.line(a, b, route->width * k, route->color);
    }
  }
  // The bus: an arrow along its heading, from its marker or else from the followed bus itself.
  auto arrow = [&](const GameObject& o, const glm::vec4& colour) {
    bool ok = false, ok_nose = false;
    const glm::vec2 p = to_screen(o.position(), ok);
    glm::vec3 fwd = o.forward();
    fwd.y = 0.0f;
    const glm::vec2 nose = to_screen(o.position() + glm::normalize(fwd + glm::vec3(0.0f, 1e-6f, 0.0f)) * 6.0f, ok_nose);
    if (!ok || !ok_nose || glm::distance(p, nose) <= 0.5f) return;
    const glm::vec2 d = glm::normalize(nose - p) * 11.0f * k, n{-d.y * 0.65f, d.x * 0.65f};
    ui.triangle(p + d * 1.2f + glm::vec2(1.5f), p - d * 0.7f + n + glm::vec2(1.5f), p - d * 0.7f - n + glm::vec2(1.5f),
                {0.0f, 0.0f, 0.0f, 0.5f});
    ui.triangle(p + d * 1.2f, p - d * 0.7f + n, p - d * 0.7f - n, colour);
  };
  // The stop and the finish: a ringed dot, held inside the frame when the place is beyond it.
  bool pointed = false;
  for (const GameObject* o : marker_objects_) {
    if (o->get<MapMarker>()->pointer) {
      pointed = true;
      continue;
    }
    bool ok = false;
    glm::vec2 p = to_screen(o->position(), ok);
    if (!ok) continue;
    const float r = 7.0f * k, edge = r + 3.0f * k;
    p = glm::clamp(p, box.min + glm::vec2(edge), box.max - glm::vec2(edge));
    const glm::vec4 colour = o->get<MapMarker>()->color;
    for (int ring = 0; ring < 2; ++ring) {
      const float rr = ring == 0 ? r + 2.0f * k : r;
      const glm::vec4 c = ring == 0 ? glm::vec4(1.0f) : colour;
      for (int i = 0; i < 16; ++i) {
        const float a0 = static_cast<float>(i) / 16.0f * 6.2831853f, a1 = static_cast<float>(i + 1) / 16.0f * 6.2831853f;
        ui.triangle(p, p + rr * glm::vec2(std::cos(a0), std::sin(a0)), p + rr * glm::vec2(std::cos(a1), std::sin(a1)), c);
      }
    }
  }
  for (const GameObject* o : marker_objects_)
    if (const MapMarker* m = o->get<MapMarker>(); m->pointer) arrow(*o, m->color);
  if (!pointed)
    if (const GameObject* target = camera.get<Minimap>()->target()) arrow(*target, {1.0f, 0.85f, 0.1f, 1.0f});
  ui.unclip();
}

}  // namespace cb::app
