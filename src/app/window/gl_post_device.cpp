/*
 * Runs full-screen shader passes over the finished 3D scene: programs are built by name and kept,
 * offscreen targets are known by number, and each pass draws from one target into another or into
 * the window's rectangle, kScreen. A frame starts with set_screen once the scene is in the window;
 * copy and draw then go through blit or run. Much of the state exists to save work:
 * screen_is_scene_ says the window still shows the untouched scene, scene_copies_ which targets
 * count as copies of it, put_off_ which of those are not made yet, and quarter_ which hold a
 * half-size one. All of it needs the GL context current, destructors included.
 */
#include "app/window/gl_post_device.h"

#include "app/window/gl.h"
#include "app/window/rain_drop_shaders.h"

namespace cb::app {

// The library owns the programs it built, so it must go while the context still exists. An
// over_scene entry may be 0, meaning that the pass has no cheaper form.
GlShaderLibrary::~GlShaderLibrary() {
  for (auto& [name, built] : built_) {
    for (unsigned p : built.programs) gl::DeleteProgram(p);
    for (unsigned p : built.over_scene)
      if (p) gl::DeleteProgram(p);
  }
}

// Builds a shader's passes the first time it is asked for and answers from built_ afterwards.
// Failures are kept too, so a broken shader is not compiled again each frame: later calls return
// null with the same reason in why. On success why comes back empty.
const PostShader* GlShaderLibrary::find(std::string_view name, std::string& why) {
  auto it = built_.find(name);
  if (it == built_.end()) {
    Built b;
    const std::vector<ShaderSource> passes = post_shader_passes(name);
    if (passes.empty()) b.failure = "not found";
    for (std::size_t i = 0; i < passes.size() && b.failure.empty(); ++i) {
      std::string error;
      const unsigned program = compile(passes[i], error);
      if (!program) {
        while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
        // Keeps the reason on one line: a log of "a\nb\n" first loses its trailing newline, then
        // becomes "a b".
        for (char& c : error)
          if (c == '\n') c = ' ';
        b.failure = "pass " + std::to_string(i) + " did not build: " + error;
      }
      b.programs.push_back(program);
    }
    if (!b.failure.empty()) {
      // All passes or none: if pass 1 of three fails, programs holds {p0, 0}; p0 is deleted and
      // the list emptied, so program() answers 0 for every pass of this shader.
      for (unsigned p : b.programs)
        if (p) gl::DeleteProgram(p);
      b.programs.clear();
    } else {
      // The cheaper forms are a bonus: one that does not build is simply not used.
      for (std::size_t i = 0; i < passes.size(); ++i) {
        const ShaderSource over = post_shader_over_scene_pass(name, static_cast<int>(i));
        std::string ignored;
        // A 0 is stored where there is no cheaper form, so that the index stays equal to the pass
        // number.
        b.over_scene.push_back(over.fragment ? compile(over, ignored) : 0u);
      }
      b.shader = std::make_unique<PostShader>();
      b.shader->name = std::string(name);
    }
    it = built_.emplace(std::string(name), std::move(b)).first;
  }
  why = it->second.failure;
  return it->second.shader.get();
}

// Gives 0 for an unknown shader or a pass out of range, which run takes as nothing to draw.
unsigned GlShaderLibrary::program(const PostShader& shader, int pass) const {
  auto it = built_.find(shader.name);
  if (it == built_.end() || pass < 0 || static_cast<std::size_t>(pass) >= it->second.programs.size()) return 0;
  return it->second.programs[static_cast<std::size_t>(pass)];
}

unsigned GlShaderLibrary::over_scene_program(const PostShader& shader, int pass) const {
  auto it = built_.find(shader.name);
  if (it == built_.end() || pass < 0 || static_cast<std::size_t>(pass) >= it->second.over_scene.size()) return 0;
  return it->second.over_scene[static_cast<std::size_t>(pass)];
}

GlPostDevice::GlPostDevice(GlShaderLibrary& shaders, unsigned copy_program)
    : shaders_(shaders), copy_program_(copy_program) {
  // Two triangles that cover the unit square. find_drops stores its rectangles in the same layout,
  // so run can draw from either buffer with one vertex format.
  const glm::vec2 whole[6] = {{0, 0}, {1, 0}, {0, 1}, {0, 1}, {1, 0}, {1, 1}};
  gl::GenVertexArrays(1, &vao_);
  gl::GenBuffers(1, &whole_vbo_);
  gl::BindBuffer(GL_ARRAY_BUFFER, whole_vbo_);
  gl::BufferData(GL_ARRAY_BUFFER, sizeof whole, whole, GL_STATIC_DRAW);
  gl::BindBuffer(GL_ARRAY_BUFFER, 0);
}

// copy_program_ is only borrowed and is left alone. The drop buffers are made on first use, so
// they may still be 0; the window's copy is an ordinary entry of targets_ and goes with the loop.
GlPostDevice::~GlPostDevice() {
  gl::DeleteBuffers(1, &whole_vbo_);
  for (const DropRects* d : {&drop_image_, &drop_blend_})
    if (d->vbo) gl::DeleteBuffers(1, &d->vbo);
  gl::DeleteVertexArrays(1, &vao_);
  for (auto& [handle, t] : targets_) {
    gl::DeleteFramebuffers(1, &t.fbo);
    gl::DeleteTextures(1, &t.texture);
    if (t.depth) gl::DeleteRenderbuffers(1, &t.depth);
  }
}

unsigned GlPostDevice::create_target(const TargetDesc& desc) {
  Target t;
  // At least 1 x 1: a zero-sized texture cannot make a complete framebuffer, and a minimised
  // window can ask for one.
  t.width = std::max(desc.width, 1);
  t.height = std::max(desc.height, 1);
  gl::GenTextures(1, &t.texture);
  gl::BindTexture(GL_TEXTURE_2D, t.texture);
  const bool half = desc.format == TargetFormat::Rgba16F;
  gl::TexImage2D(GL_TEXTURE_2D, 0, half ? GL_RGBA16F : GL_RGBA8, t.width, t.height, 0, GL_RGBA,
                 half ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE, nullptr);
  // Drop buffers are read at other sizes than their own: filtered, clamped at the edges.
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl::GenFramebuffers(1, &t.fbo);
  gl::BindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
  if (desc.depth) {
    gl::GenRenderbuffers(1, &t.depth);
    gl::BindRenderbuffer(GL_RENDERBUFFER, t.depth);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  }
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  // Handles count up and are not handed out again, so one kept after destroy_target finds nothing
  // instead of naming a newer target.
  const unsigned handle = next_++;
  targets_[handle] = t;
  return handle;
}

void GlPostDevice::destroy_target(unsigned handle) {
  auto it = targets_.find(handle);
  if (it == targets_.end()) return;
  Target& t = it->second;
  gl::DeleteFramebuffers(1, &t.fbo);
  gl::DeleteTextures(1, &t.texture);
  if (t.depth) gl::DeleteRenderbuffers(1, &t.depth);
  targets_.erase(it);
}

// The window comes back with framebuffer 0 and texture 0. That missing texture is what sends copy
// to a blit and run to screen_texture().
GlPostDevice::Target GlPostDevice::target(unsigned handle) const {
  if (handle == kScreen) return {0, 0, 0, screen_.z, screen_.w};
  auto it = targets_.find(handle);
  return it == targets_.end() ? Target{} : it->second;
}

// The window's rectangle may start away from the corner, while a target's starts at 0,0: a 400 x
// 300 target gives {0, 0, 400, 300}.
glm::ivec4 GlPostDevice::rect(unsigned handle) const {
  if (handle == kScreen) return screen_;
  const Target t = target(handle);
  return {0, 0, t.width, t.height};
}

void GlPostDevice::bind(unsigned handle) {
  const glm::ivec4 r = rect(handle);
  gl::BindFramebuffer(GL_FRAMEBUFFER, target(handle).fbo);
  gl::Viewport(r.x, r.y, r.z, r.w);
}

void GlPostDevice::set_bilinear(unsigned handle) {
  const Target t = target(handle);
  if (!t.texture) return;
  gl::BindTexture(GL_TEXTURE_2D, t.texture);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

// Call it once the scene is drawn into this rectangle and before the frame's passes. It forgets
// what was known of the previous scene, waiting copies included; the texture behind screen_copy_
// is kept for reuse and only marked stale.
void GlPostDevice::set_screen(const glm::ivec4& rect) {
  screen_ = rect;
  screen_is_scene_ = true;
  screen_copy_fresh_ = false;
  scene_copies_.clear();
  put_off_.clear();
  quarter_.clear();
}

// Makes a put-off copy of the scene now, so the window must still hold it. The handle leaves
// put_off_ first, which is also what lets the loop in make_copies end.
void GlPostDevice::make_copy(unsigned handle, bool half) {
  put_off_.erase(handle);
  const Target t = target(handle);
  const glm::ivec4 a = screen_;
  // A half copy fills only the corner at 0,0 of the full-size target: for 800 x 600 that is 400 x
  // 300, a quarter of the pixels. The rest keeps old content, so quarter_ must record it for the
  // shader to be told.
  const glm::ivec2 b = half ? glm::max(glm::ivec2(t.width, t.height) / 2, glm::ivec2(1)) : glm::ivec2(t.width, t.height);
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, t.fbo);
  gl::BlitFramebuffer(a.x, a.y, a.x + a.z, a.y + a.w, 0, 0, b.x, b.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (half) {
    quarter_.insert(handle);
  } else {
    quarter_.erase(handle);
  }
}

// Called just before the window is overwritten, the last moment at which the scene can still be
// copied from it.
void GlPostDevice::make_copies() {
  while (!put_off_.empty()) make_copy(*put_off_.begin(), false);
}

// Makes sure a target holds what the pass will read, and returns true if that is a half-size copy.
// A negative location means the program does not read this texture, so a waiting copy goes on
// waiting. A half copy is redone at full size when the pass needs it, which works only while the
// window still shows the scene.
bool GlPostDevice::ready_to_read(unsigned handle, int location, bool half_will_do) {
  if (location < 0) return false;
  if (put_off_.count(handle)) make_copy(handle, half_will_do);
  if (quarter_.count(handle) && !half_will_do && screen_is_scene_) make_copy(handle, false);
  return quarter_.count(handle) > 0;
}

void GlPostDevice::blit(unsigned from, unsigned to) {
  const glm::ivec4 a = rect(from), b = rect(to);
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, target(from).fbo);
  gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, target(to).fbo);
  // Nearest: a reduced copy is only ever seen bent through a drop or blurred, and the software
  // rasteriser blits it in about half the time of a filtered one.
  gl::BlitFramebuffer(a.x, a.y, a.x + a.z, a.y + a.w, b.x, b.y, b.x + b.z, b.y + b.w, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

// A shader cannot sample the window, so it reads this copy of it. The target is made again when
// the window's size changes; the fresh flag lets several passes share one blit.
unsigned GlPostDevice::screen_texture() {
  const Target have = target(screen_copy_);
  if (!screen_copy_ || have.width != screen_.z || have.height != screen_.w) {
    if (screen_copy_) destroy_target(screen_copy_);
    screen_copy_ = create_target({screen_.z, screen_.w, false, TargetFormat::Rgba8});
    screen_copy_fresh_ = false;
  }
  if (!screen_copy_fresh_) blit(kScreen, screen_copy_);
  screen_copy_fresh_ = true;
  return target(screen_copy_).texture;
}

void GlPostDevice::copy(unsigned from, unsigned to) {
  // A textured target copies with a plain draw (the software rasteriser's quick path for a single
  // filtered read); the screen, which is no texture, copies with a scaled blit.
  if (target(from).texture) {
    run(copy_program_, from, to, nullptr, {});
    return;
  }
  if (from == kScreen && to != kScreen && screen_is_scene_ && target(to).texture) {
    // Put off until a pass reads it: the drop pass needs only a half-size copy, the scene it
    // shows bent through a drop being small and soft.
    put_off_.insert(to);
    quarter_.erase(to);
    // Counted as a scene copy although no pixel has moved yet, so draw can choose the cheaper form
    // without forcing the copy.
    scene_copies_.insert(to);
    return;
  }
  if (to == kScreen) make_copies();
  put_off_.erase(to);
  quarter_.erase(to);
  blit(from, to);
  if (to == kScreen) {
    screen_is_scene_ = false;
  } else if (from == kScreen && screen_is_scene_) {
    scene_copies_.insert(to);
  }
}

// Works out this frame's rectangles ahead of the passes, with the sizes used last time. Sets not
// used yet, or made for another window size, are left to draw; find_drops returns at once if the
// time and sizes have not changed.
void GlPostDevice::prepare_drops() {
  for (const bool blend : {false, true}) {
    const DropRects& d = blend ? drop_blend_ : drop_image_;
    if (d.vbo && d.sizes.x == screen_.z && d.sizes.y == screen_.w) find_drops(blend, {d.sizes.z, d.sizes.w});
  }
}

GlPostDevice::DropRects& GlPostDevice::find_drops(bool blend, glm::ivec2 drops) {
  DropRects& d = blend ? drop_blend_ : drop_image_;
  const glm::ivec4 sizes{screen_.z, screen_.w, drops.x, drops.y};
  if (time_ == d.time && sizes == d.sizes) return d;
  d.time = time_;
  d.sizes = sizes;
  const glm::vec2 screen(std::max(screen_.z, 1), std::max(screen_.w, 1));
  // Tiles of 4 x 4 pixels of the target drawn into (the drop image, or the screen for the blend):
  // the software rasteriser shades in blocks of that size, and a block a rectangle only grazes
  // would be shaded whole anyway.
  const glm::ivec2 target = blend ? glm::ivec2(screen_.z, screen_.w) : drops;
  // Rounded up so that a partial tile at the edge is covered: 800 pixels give 200 tiles, 801 give
  // 201.
  const glm::ivec2 tiles((target.x + 3) / 4, (target.y + 3) / 4);
  const glm::vec2 pad = rain_drop_tile_pad({screen_.z, screen_.w}, drops, blend);
  corners_.clear();
  // Three tiles that need no drawing are cheaper than one more rectangle (measured: the pass
  // costs less with them than with exact rows).
  for (const UvRect& r : rain_drop_cover(time_, screen.x / screen.y, tiles, pad, 3)) {
    const glm::vec2 a{r.x0, r.y0}, b{r.x1, r.y0}, c{r.x0, r.y1}, e{r.x1, r.y1};
    // Six corners for each rectangle, as two triangles that share the diagonal from b to c.
    corners_.insert(corners_.end(), {a, b, c, c, b, e});
  }
  if (!d.vbo) gl::GenBuffers(1, &d.vbo);
  gl::BindBuffer(GL_ARRAY_BUFFER, d.vbo);
  // The whole store is replaced rather than updated, so the driver need not wait for draws that
  // still use the old corners.
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners_.size() * sizeof(glm::vec2)), corners_.data(),
                 GL_STREAM_DRAW);
  gl::BindBuffer(GL_ARRAY_BUFFER, 0);
  d.corners = static_cast<int>(corners_.size());
  return d;
}

// The one place where a pass is drawn. The order matters: copies the pass reads are made first,
// then those the window would lose, and only then is the destination bound, because copying leaves
// framebuffer 0 bound.
void GlPostDevice::run(unsigned program, unsigned from, unsigned to, const SheetValues* values,
                       const std::vector<std::pair<std::string, unsigned>>& textures, Area area) {
  if (!program) return;
  // The scene already is in the window: a copy of it onto itself is no work at all.
  if (from == kScreen && to == kScreen && screen_is_scene_ && program == copy_program_) return;
  const GLint main_at = gl::GetUniformLocation(program, "_MainTex");
  ready_to_read(from, main_at, false);
  bool half_source = false;
  // Only _SrcTex may be a half copy, and only while draw has set half_source_ok_; other textures
  // ask for full size.
  for (const auto& [name, handle] : textures)
    if (ready_to_read(handle, gl::GetUniformLocation(program, name.c_str()), half_source_ok_ && name == "_SrcTex"))
      half_source = true;
  if (to == kScreen) make_copies();
  // The target is about to be drawn over, so a copy still waiting for it would land on top of the
  // result if made later.
  put_off_.erase(to);
  quarter_.erase(to);
  unsigned main_texture = target(from).texture;
  if (from == kScreen && main_at >= 0 && screen_is_scene_) main_texture = screen_texture();
  if (!main_texture && main_at >= 0) return;  // nothing to read from
  const glm::ivec4 size = rect(from);
  bind(to);
  gl::UseProgram(program);
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindTexture(GL_TEXTURE_2D, main_texture);
  gl::Uniform1i(main_at, 0);
  // One texel's size, then the size in pixels: 800 x 600 gives (0.00125, 0.00167, 800, 600).
  gl::Uniform4f(gl::GetUniformLocation(program, "_MainTex_TexelSize"), 1.0f / static_cast<float>(size.z),
                1.0f / static_cast<float>(size.w), static_cast<float>(size.z), static_cast<float>(size.w));
  gl::Uniform1f(gl::GetUniformLocation(program, "_Time"), time_);
  gl::Uniform1f(gl::GetUniformLocation(program, "_SrcTex_Half"), half_source ? 1.0f : 0.0f);
  if (values) {
    // GL ignores location -1, so values the program does not use do no harm.
    for (const auto& [name, v] : values->vectors) gl::Uniform4f(gl::GetUniformLocation(program, name.c_str()), v.x, v.y, v.z, v.w);
    for (const auto& [name, f] : values->floats) gl::Uniform1f(gl::GetUniformLocation(program, name.c_str()), f);
  }
  // Unit 0 holds _MainTex. A target without a texture is skipped and takes no unit.
  int unit = 1;
  for (const auto& [name, handle] : textures) {
    const Target t = target(handle);
    if (!t.texture) continue;
    gl::ActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    gl::BindTexture(GL_TEXTURE_2D, t.texture);
    gl::Uniform1i(gl::GetUniformLocation(program, name.c_str()), unit);
    ++unit;
  }
  const bool blend = area == Area::DropsBlended;
  if (area == Area::DropsCleared) {
    // The rectangles leave gaps, and without the clear those would keep the last frame's drops.
    gl::ClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT);
  }
  if (blend) {
    gl::Enable(GL_BLEND);
    // Colour already multiplied by alpha: 0.3 with alpha 0.5 over 0.8 gives 0.3 + 0.8 x 0.5 = 0.7,
    // and an all-zero pixel leaves the picture as it was.
    gl::BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
  gl::BindVertexArray(vao_);
  const DropRects* drops = area == Area::DropsBlended ? &drop_blend_ : area == Area::DropsCleared ? &drop_image_ : nullptr;
  gl::BindBuffer(GL_ARRAY_BUFFER, drops ? drops->vbo : whole_vbo_);
  gl::EnableVertexAttribArray(0);
  // Set on each run, since the attribute remembers the buffer bound at this moment and the two
  // kinds of buffer share one vertex array.
  gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
  const auto corners = static_cast<GLsizei>(drops ? drops->corners : 6);
  // With no drops there is nothing to draw, but a DropsCleared target has still been cleared
  // above.
  if (corners > 0) gl::DrawArrays(GL_TRIANGLES, 0, corners);
  gl::BindBuffer(GL_ARRAY_BUFFER, 0);
  if (blend) {
    gl::Disable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (to == kScreen) {
    screen_is_scene_ = false;
    screen_copy_fresh_ = false;
  }
  // Whatever was drawn, the target no longer counts as a scene copy, even if the source was one;
  // draw then uses the full pass.
  scene_copies_.erase(to);
}

// Picks one of three ways to run a pass: the cheaper form over the scene already in the window,
// the drop image drawn only where drops are, or the full pass over the whole target. A missing
// cheaper form, program 0, falls through to the other two.
void GlPostDevice::draw(unsigned from, unsigned to, const PostShader& shader, int pass, const SheetValues& values,
                        const std::vector<std::pair<std::string, unsigned>>& textures) {
  // Into the window over its own scene with only copies of that scene to read: the pass's cheaper
  // form blends just the drops over the picture that is already there.
  bool over_scene = to == kScreen && screen_is_scene_;
  for (const auto& [name, handle] : textures)
    if (!scene_copies_.count(handle)) over_scene = false;
  const bool where_drops = post_shader_drawn_where_drops_are(shader.name, pass);
  if (const unsigned cheap = over_scene ? shaders_.over_scene_program(shader, pass) : 0u) {
    // The drop image is empty outside the drops: blended there it would change nothing.
    if (where_drops) find_drops(true, {rect(from).z, rect(from).w});
    run(cheap, from, to, &values, textures, where_drops ? Area::DropsBlended : Area::Whole);
    return;
  }
  if (where_drops && pass == 0 && to != kScreen) {
    // The drop image: worked out where drops are, left clear everywhere else.
    find_drops(false, {rect(to).z, rect(to).w});
    // It reads the scene only bent through small drops: a half-size copy of it will do.
    half_source_ok_ = true;
    run(shaders_.program(shader, pass), from, to, &values, textures, Area::DropsCleared);
    // Reset at once, or the next pass could be handed a half-size copy where it needs the full
    // one.
    half_source_ok_ = false;
    return;
  }
  run(shaders_.program(shader, pass), from, to, &values, textures);
}

// Unlike copy, this does not put the work off: it goes straight to run, which reads the window
// through screen_texture().
void GlPostDevice::plain_copy(unsigned from, unsigned to) { run(copy_program_, from, to, nullptr, {}); }

}  // namespace cb::app
