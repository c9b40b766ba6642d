/*
 * Turns widgets, sprites, lines and text into triangles in one vertex list and draws them with
 * OpenGL. The shape methods only append to that list; it is drawn when the texture or the clip
 * changes, or when the caller flushes, so later calls cover earlier ones. A successful init comes
 * first, then begin for each frame, and a flush at the end for whatever is still queued. Text also
 * goes through the font, which may bake letters on the way, and those are uploaded before their
 * quads are drawn.
 */
#include "app/window/ui_draw.h"

#include "app/window/card_art.h"
#include "app/window/gl.h"
#include "app/window/icons.h"
#include "app/window/shaders.h"
#include "app/window/sprites.h"
#include "app/window/text_fit.h"
#include "app/window/tooltip_place.h"
#include "app/window/ui_motion.h"
#include "app/window/ui_runs.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "platform/ui_looks.h"

#include <algorithm>
#include <cmath>

namespace cb::app {

namespace {
// The mode travels with each vertex, so solid shapes can join a batch that has any texture bound
// without forcing a flush.
constexpr float kSolid = 0.0f, kColourTexture = 1.0f, kAlphaTexture = 2.0f;

// Scales the colour and leaves alpha alone; factors above 1 brighten.
glm::vec4 shade(const glm::vec4& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
}  // namespace

// The caller owns the returned id and has to delete it. The new texture stays bound, which does
// not disturb a batch in progress because flush binds its own texture before drawing.
unsigned upload_texture(const Pixels& pixels, bool repeat) {
  GLuint t = 0;
  gl::GenTextures(1, &t);
  gl::BindTexture(GL_TEXTURE_2D, t);
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.width, pixels.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.rgba.data());
  gl::GenerateMipmap(GL_TEXTURE_2D);
  // One mip level, filtered: half the texel reads of blending two levels, and no visible step
  // for pictures drawn near their own size.
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return t;
}

UiBatch::UiBatch() = default;

UiBatch::~UiBatch() {
  // No program means init never got as far as making GL objects. When only the second program
  // failed, the other ids are still 0, which GL's delete calls ignore. The GL context must still
  // be current here.
  if (!program_) return;
  for (auto& [name, t] : sprites_) gl::DeleteTextures(1, &t);
  gl::DeleteTextures(1, &white_);
  if (atlas_) gl::DeleteTextures(1, &atlas_);
  gl::DeleteBuffers(1, &vbo_);
  gl::DeleteVertexArrays(1, &vao_);
  gl::DeleteProgram(program_);
  gl::DeleteProgram(solid_program_);
}

bool UiBatch::init(Font* font, std::string& error) {
  font_ = font;
  program_ = compile(ui_shader(), error);
  if (!program_) return false;
  screen_loc_ = gl::GetUniformLocation(program_, "u_screen");
  // The same shader source built with SOLID defined, used by flush for runs that need no texture.
  solid_program_ = compile(ui_shader(), error, "#define SOLID\n");
  if (!solid_program_) return false;
  solid_screen_loc_ = gl::GetUniformLocation(solid_program_, "u_screen");
  gl::GenVertexArrays(1, &vao_);
  gl::GenBuffers(1, &vbo_);
  gl::BindVertexArray(vao_);
  // The buffer has to be bound before the attribute pointers are set, since each pointer call
  // records the buffer bound at that moment.
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The offsets below follow the order of fields in Vertex: position at float 0, atlas coordinates
  // at 2, colour at 4 and mode at 8, nine floats in all. A change to Vertex must be repeated here.
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  gl::EnableVertexAttribArray(attrib::kPosition);
  gl::VertexAttribPointer(attrib::kPosition, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  gl::EnableVertexAttribArray(attrib::kUv);
  gl::VertexAttribPointer(attrib::kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
  gl::EnableVertexAttribArray(attrib::kUiColor);
  gl::VertexAttribPointer(attrib::kUiColor, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
  gl::EnableVertexAttribArray(attrib::kMode);
  gl::VertexAttribPointer(attrib::kMode, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
  gl::BindVertexArray(0);

  // One white pixel gives begin a real texture to start each frame with, before any sprite or text
  // has chosen one.
  Pixels white(1, 1);
  white.rgba = {255, 255, 255, 255};
  white_ = upload_texture(white, false);
  if (font_ && font_->loaded()) {
    gl::GenTextures(1, &atlas_);
    gl::BindTexture(GL_TEXTURE_2D, atlas_);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, font_->atlas_size(), font_->atlas_size(), 0, GL_RED, GL_UNSIGNED_BYTE,
                   font_->atlas().data());
    // The whole atlas has just been sent, so the rows baked while loading need no second upload.
    font_->clear_dirty();
    // The atlas has no mip levels, and GL's default minifying filter would need them, so this must
    // be set for the texture to be usable.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  return true;
}

// Anything queued but not flushed is thrown away here. The screen size set now is used for the
// shader, the scissor flip and the minimum text size until the next begin.
void UiBatch::begin(glm::vec2 screen) {
  screen_ = screen;
  vertices_.clear();
  current_texture_ = white_;
}

void UiBatch::flush() {
  if (vertices_.empty()) return;
  // The 2D layer is painted in call order, so depth must not reject it. These states are not put
  // back afterwards; 3D drawing that follows has to set its own.
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_CULL_FACE);
  gl::Enable(GL_BLEND);
  gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Uniforms belong to a program, and the runs below may switch between the two, so both get the
  // screen size first.
  gl::UseProgram(solid_program_);
  gl::Uniform2f(solid_screen_loc_, screen_.x, screen_.y);
  gl::UseProgram(program_);
  gl::Uniform2f(screen_loc_, screen_.x, screen_.y);
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindTexture(GL_TEXTURE_2D, current_texture_);
  gl::BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
  // The textured program is current at this point, so a switch is made only when a run needs the
  // other one.
  unsigned bound = program_;
  for (const UiRun& run : ui_runs(vertices_)) {
    if (const unsigned p = run.solid ? solid_program_ : program_; p != bound) {
      gl::UseProgram(p);
      bound = p;
    }
    gl::DrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
  }
  gl::BindVertexArray(0);
  vertices_.clear();
}

// A batch has one texture, so a change draws what is queued with the old one first. After begin, a
// rect, two sprites of the same name and a text flush twice here: once before the first sprite and
// once before the text.
void UiBatch::use_texture(unsigned texture, float mode) {
  if (texture != current_texture_) {
    flush();
    current_texture_ = texture;
  }
  current_mode_ = mode;
}

// Makes two triangles that share the diagonal from p0 to p2. uv0 belongs to p0 and uv1 to p2, so a
// turned quad carries its picture round with it.
void UiBatch::push_quad(glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, glm::vec2 p3, glm::vec2 uv0, glm::vec2 uv1,
                        const glm::vec4& c) {
  // p0 top-left, p1 top-right, p2 bottom-right, p3 bottom-left.
  const float m = current_mode_;
  const Vertex a{p0.x, p0.y, uv0.x, uv0.y, c.r, c.g, c.b, c.a, m};
  const Vertex b{p1.x, p1.y, uv1.x, uv0.y, c.r, c.g, c.b, c.a, m};
  const Vertex d{p2.x, p2.y, uv1.x, uv1.y, c.r, c.g, c.b, c.a, m};
  const Vertex e{p3.x, p3.y, uv0.x, uv1.y, c.r, c.g, c.b, c.a, m};
  vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
}

void UiBatch::rect(const ScreenBox& box, const glm::vec4& colour) {
  current_mode_ = kSolid;  // any texture will do: the mode ignores it
  push_quad(box.min, {box.max.x, box.min.y}, box.max, {box.min.x, box.max.y}, {0, 0}, {1, 1}, colour);
}

// The side bars stop short of the top and bottom ones, so no corner is painted twice, which would
// show in a translucent colour. On a box 40 high with w 2, the sides run from 2 to 38.
void UiBatch::frame(const ScreenBox& b, const glm::vec4& colour, float w) {
  rect({b.min, {b.max.x, b.min.y + w}}, colour);
  rect({{b.min.x, b.max.y - w}, b.max}, colour);
  rect({{b.min.x, b.min.y + w}, {b.min.x + w, b.max.y - w}}, colour);
  rect({{b.max.x - w, b.min.y + w}, {b.max.x, b.max.y - w}}, colour);
}

// The picture is made on first use and kept under its name until the batch is destroyed, so a
// sprite table set later does not change names already drawn.
unsigned UiBatch::sprite_texture(const std::string& name) {
  auto it = sprites_.find(name);
  if (it != sprites_.end()) return it->second;
  const unsigned t = upload_texture(make_sprite(name, sprite_table_ ? sprite_table_->find(name) : nullptr), false);
  sprites_.emplace(name, t);
  return t;
}

void UiBatch::sprite(const ScreenBox& box, const std::string& name, const glm::vec4& colour, float fill, float turn) {
  fill = std::clamp(fill, 0.0f, 1.0f);
  if (fill <= 0.0f || colour.a <= 0.0f) return;
  use_texture(sprite_texture(name), kColourTexture);
  if (turn == 0.0f) {
    // The quad and its texture range are cut by the same share, so the picture is uncovered and
    // not squeezed: a box 200 wide at fill 0.25 gives 50 pixels showing the left quarter. A turned
    // sprite is drawn whole, whatever its fill above 0.
    const float x1 = box.min.x + box.size().x * fill;
    push_quad(box.min, {x1, box.min.y}, {x1, box.max.y}, {box.min.x, box.max.y}, {0, 0}, {fill, 1}, colour);
    return;
  }
  const glm::vec2 c = box.centre(), h = box.size() * 0.5f;
  const float cs = std::cos(turn), sn = std::sin(turn);
  // With y pointing down, a positive turn is clockwise on the screen.
  auto at = [&](float x, float y) { return c + glm::vec2(x * cs - y * sn, x * sn + y * cs); };
  push_quad(at(-h.x, -h.y), at(h.x, -h.y), at(h.x, h.y), at(-h.x, h.y), {0, 0}, {1, 1}, colour);
}

void UiBatch::line(glm::vec2 a, glm::vec2 b, float width, const glm::vec4& colour) {
  const glm::vec2 d = b - a;
  const float len = glm::length(d);
  // Points this close give no usable direction, and the division by len below would blow up.
  if (len < 1e-3f) return;
  // Half the width, at right angles to the line: from (0,0) to (10,0) with width 4 this is (0,2),
  // so the quad reaches 2 pixels to each side.
  const glm::vec2 n = glm::vec2(-d.y, d.x) / len * (width * 0.5f);
  current_mode_ = kSolid;
  push_quad(a + n, b + n, b - n, a - n, {0, 0}, {1, 1}, colour);
}

// The corners may come in either winding, as flush turns face culling off.
void UiBatch::triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, const glm::vec4& col) {
  current_mode_ = kSolid;
  vertices_.push_back({a.x, a.y, 0, 0, col.r, col.g, col.b, col.a, kSolid});
  vertices_.push_back({b.x, b.y, 0, 0, col.r, col.g, col.b, col.a, kSolid});
  vertices_.push_back({c.x, c.y, 0, 0, col.r, col.g, col.b, col.a, kSolid});
}

// Uses the same minimum as text, so a caret measured at this height lines up with the letters
// drawn. The font pointer must not be null.
float UiBatch::fitted(const ScreenBox& box, const std::string& s, float px) const {
  return fit_text(*font_, s, box.size(), px, kMinTextSize * ui_scale(screen_), false).px;
}

void UiBatch::text(const ScreenBox& box, const std::string& text, float px, const glm::vec4& colour, float align,
                   bool shorten) {
  if (!font_ || !font_->loaded() || text.empty() || colour.a <= 0.0f) return;
  const FittedText fit = fit_text(*font_, text, box.size(), px, kMinTextSize * ui_scale(screen_), shorten);
  const std::string& s = fit.text;
  px = fit.px;
  const glm::vec2 room = box.size();
  const glm::vec2 size = font_->measure(s, px);
  // Spare width is shared out by align and spare height is halved. Text 120 wide in a box of 200
  // with align 1 starts 80 pixels in.
  const glm::vec2 origin{box.min.x + (room.x - size.x) * align, box.min.y + (room.y - size.y) * 0.5f};
  std::vector<Font::Quad> quads;
  // Centred text gets the full box as its block, so each line is centred in the box. Otherwise the
  // origin already holds the shift, and the block is only as wide as the text; passing the full
  // room too would move it twice.
  font_->layout(s, px, {align == 0.5f ? box.min.x : origin.x, origin.y}, align == 0.5f ? room.x : size.x, align, quads);
  // Measuring and laying out may both have baked letters, and their pixels must be in the texture
  // before these quads are drawn.
  upload_new_letters();
  use_texture(atlas_, kAlphaTexture);
  for (const Font::Quad& q : quads)
    push_quad(q.p0, {q.p1.x, q.p0.y}, q.p1, {q.p0.x, q.p1.y}, q.uv0, q.uv1, colour);
}

void UiBatch::upload_new_letters() {
  const Font::Rows rows = font_->dirty_rows();
  if (rows.first >= rows.end || !atlas_) return;
  // The quads batched so far only use letters already in the texture; the new rows were blank.
  const int n = font_->atlas_size();
  gl::BindTexture(GL_TEXTURE_2D, atlas_);
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Whole rows are sent, so the data starts at first times the atlas width: rows 300 to 340 of a
  // 2048 atlas are 40 rows from byte 614400.
  gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.first, n, rows.end - rows.first, GL_RED, GL_UNSIGNED_BYTE,
                    font_->atlas().data() + static_cast<std::size_t>(rows.first) * static_cast<std::size_t>(n));
  gl::BindTexture(GL_TEXTURE_2D, current_texture_);
  font_->clear_dirty();
}

void UiBatch::clip(const ScreenBox& box) {
  // The scissor acts when triangles are drawn, not when they are queued, so earlier shapes must go
  // out before it changes.
  flush();
  gl::Enable(GL_SCISSOR_TEST);
  // GL counts scissor rows from the bottom: on a screen 720 high, a box from y 100 to 300 starts
  // at 420. Negative sizes are a GL error, hence the zero floor. A second clip replaces the first;
  // they do not nest.
  gl::Scissor(static_cast<GLint>(box.min.x), static_cast<GLint>(screen_.y - box.max.y),
              static_cast<GLsizei>(std::max(0.0f, box.size().x)), static_cast<GLsizei>(std::max(0.0f, box.size().y)));
}

void UiBatch::unclip() {
  // Shapes queued under the clip are drawn while the scissor is still on.
  flush();
  gl::Disable(GL_SCISSOR_TEST);
}

// Elements are drawn in layout order, and within one element the fill comes first, then pictures,
// controls and text, with the ring of a chosen one last. Moving a block changes what covers what.
void UiBatch::widgets(const UiLayout& layout, const UiState& state) {
  const float k = layout.scale;
  for (const UiElement& e : layout.elements) {
    const GameObject& o = *e.object;
    const UiMotion::Effect fx = state.motion ? state.motion->effect(&o) : UiMotion::Effect{};
    if (fx.alpha <= 0.0f) continue;
    // The motion's shift moves only what is drawn; the layout's own box stays as it was.
    const ScreenBox box{e.box.min + fx.shift, e.box.max + fx.shift};
    auto faded = [&](glm::vec4 c) {
      c.a *= fx.alpha;
      return c;
    };
    const UiRect* r = o.get<UiRect>();
    const Button* button = o.get<Button>();
    const Chosen* chosen = o.get<Chosen>();
    const bool marked = chosen && chosen->enabled() && chosen->on;
    // A chosen widget takes the accent look even if it has no UiLook, so look can be null inside
    // and is read only when marked is false.
    if (const UiLook* look = o.get<UiLook>(); marked || (look && look->enabled())) {
      const ControlState control{!button || button->can_click(), state.hovered == &o, state.pressed == &o};
      draw_look(*this, marked ? LookKind::Accent : look->kind, box, widget_area(layout.screen),
                marked ? ui_colours::kAccent : r ? r->color : glm::vec4(0.0f), control, k, fx.alpha);
    } else {
      glm::vec4 panel = r ? r->color : glm::vec4(0.0f);
      if (button && panel.a > 0.0f) {
        // Disabled beats pressed, and pressed beats hovered. The small added amount makes a black
        // panel react too, since scaling black leaves it black.
        if (!button->can_click()) panel = shade(panel, 0.55f);
        else if (state.pressed == &o) panel = shade(panel, 1.8f) + glm::vec4(0.1f, 0.1f, 0.1f, 0.0f);
        else if (state.hovered == &o) panel = shade(panel, 1.4f) + glm::vec4(0.06f, 0.06f, 0.06f, 0.0f);
      }
      if (panel.a > 0.0f) {
        rect(box, faded(panel));
        if (button) frame(box, faded({1.0f, 1.0f, 1.0f, 0.18f * panel.a}), std::max(1.0f, k));
      }
    }
    if (const Picture* p = o.get<Picture>(); p && p->enabled()) {
      // Finds the nearest button from this object upwards, so a picture inside a card that cannot
      // be clicked is drawn locked along with it.
      const GameObject* card = &o;
      while (card && !card->get<Button>()) card = card->parent();
      const bool locked = card && !card->get<Button>()->can_click();
      const glm::vec2 size = box.size();
      // The area holds left, top, right and bottom as shares of the box: (0, 0, 1, 0.6) in a box
      // 200 by 100 is the top 60 pixels.
      const ScreenBox area{box.min + glm::vec2(p->area.x, p->area.y) * size,
                           box.min + glm::vec2(p->area.z, p->area.w) * size};
      draw_picture(*this, p->kind, p->variant, area, locked, fx.alpha);
    }
    if (const CardMark* m = o.get<CardMark>(); m && m->enabled()) draw_mark(*this, m->kind, box, fx.alpha);
    if (const Image* img = o.get<Image>(); img && img->enabled()) {
      auto t = state.turn.find(&o);
      glm::vec4 c = img->color;
      if (state.pressed == &o) c = shade(c, 0.75f);
      sprite(box, img->sprite, faded(c), img->fill_amount, t == state.turn.end() ? 0.0f : t->second);
    }
    if (const Dial* d = o.get<Dial>(); d && d->enabled())
      draw_dial(*this, e.box, d->max > 0.0f ? d->value / d->max : 0.0f, d->color);
    if (const Icon* icon = o.get<Icon>(); icon && icon->enabled()) {
      glm::vec4 c = icon->color;
      // An icon follows the button on its direct parent and is drawn at half its alpha while that
      // cannot be clicked.
      const GameObject* owner = o.parent();
      if (const Button* b = owner ? owner->get<Button>() : nullptr; b && !b->can_click()) c.a *= 0.5f;
      draw_icon(*this, icon->kind, e.box, c);
    }
    if (const Slider* s = o.get<Slider>(); s && s->enabled()) {
      const float span = s->max_value - s->min_value;
      // A value of 15 between 10 and 30 gives 0.25; an empty range puts the handle at the left
      // end.
      const float f = span > 0.0f ? (s->value() - s->min_value) / span : 0.0f;
      const float cy = box.centre().y, h = std::max(4.0f, box.size().y * 0.25f);
      rect({{box.min.x, cy - h / 2}, {box.max.x, cy + h / 2}}, faded({0.1f, 0.1f, 0.12f, 0.8f}));
      rect({{box.min.x, cy - h / 2}, {box.min.x + box.size().x * f, cy + h / 2}}, faded(ui_colours::kAccent));
      // hr is half the handle's height and also its full width, with a minimum that keeps it
      // visible on thin sliders.
      const float hx = box.min.x + box.size().x * f, hr = std::max(6.0f, box.size().y * 0.45f);
      rect({{hx - hr / 2, cy - hr}, {hx + hr / 2, cy + hr}},
           faded(state.pressed == &o ? glm::vec4(1.0f, 0.9f, 0.75f, 1.0f) : glm::vec4(1.0f)));
    }
    if (const InputField* f = o.get<InputField>(); f && f->enabled()) {
      const bool editing = state.editing == &o;
      rect(box, faded(editing ? glm::vec4(1.0f, 1.0f, 1.0f, 0.95f) : glm::vec4(0.92f, 0.92f, 0.92f, 0.9f)));
      frame(box, faded(editing ? glm::vec4(0.2f, 0.55f, 1.0f, 1.0f) : glm::vec4(0.4f, 0.4f, 0.4f, 1.0f)),
            std::max(1.0f, 2.0f * k));
      const float pad = 8.0f * k;
      const ScreenBox inner{{box.min.x + pad, box.min.y}, {box.max.x - pad, box.max.y}};
      const glm::vec4 ink = faded({0.05f, 0.05f, 0.08f, 1.0f});
      text(inner, f->text, 22.0f * k, ink, 0.0f);
      // The caret shows for the first 0.55 of each second.
      if (editing && std::fmod(state.time, 1.0) < 0.55 && font_ && font_->loaded()) {
        // The caret: a bar after the letters before it, at the size the text is drawn.
        const float px = f->text.empty() ? 22.0f * k : fitted(inner, f->text, 22.0f * k);
        // The caret is a byte offset and may lie past the end if the text shrank, so it is capped
        // before cutting.
        const std::string before = f->text.substr(0, std::min(state.caret, f->text.size()));
        // When the text is wider than the field even at the minimum size, the caret stops at the
        // right edge.
        const float x = std::min(inner.min.x + font_->measure(before, px).x, inner.max.x);
        const float cy = inner.centre().y;
        rect({{x, cy - px * 0.55f}, {x + std::max(1.0f, 2.0f * k), cy + px * 0.55f}}, ink);
      }
    }
    if (const Text* t = o.get<Text>(); t && t->enabled()) {
      const std::string& shown = state.motion ? state.motion->shown_text(&o, t->text) : t->text;
      float px = static_cast<float>(t->font_size) * k;
      if (text_scale_ > 1.0f && !shown.empty() && font_) {
        // A larger interface scale grows the text as far as its box leaves air round it, and
        // never shrinks it below its own size.
        const glm::vec2 air = box.size() * glm::vec2(0.08f, 0.06f);
        // Text of 20 px at scale 1.5 asks for 30; if the reduced box holds only 24 it gets 24, and
        // never under 20 here. The text call below then fits it to the full box.
        px = std::max(px, fitted({box.min + air, box.max - air}, shown, px * text_scale_));
      }
      text(box, shown, px, faded(t->color), 0.5f, t->shorten);
    }
    if (marked) {
      // A ring in the accent colour round whatever the widget shows (a picture covers its fill),
      // and a tick in its top-right corner.
      frame(box, faded(ui_colours::kAccent), std::max(2.0f, 3.0f * k));
      // The tick is at most 45% of the shorter side, so it does not swamp a small widget.
      const float s = std::min(22.0f * k, std::min(box.size().x, box.size().y) * 0.45f);
      // Placed 0.6 of its size in from the corner: a 20 px tick is centred 12 pixels in, leaving 2
      // pixels to the edges.
      const glm::vec2 at{box.max.x - s * 0.6f, box.min.y + s * 0.6f};
      draw_mark(*this, CardMarkKind::Tick, {at - glm::vec2(s / 2.0f), at + glm::vec2(s / 2.0f)}, fx.alpha);
    }
  }
  // Drawn after all elements, so that none of them covers it.
  tooltip(layout, state);
}

void UiBatch::tooltip(const UiLayout& layout, const UiState& state) {
  const Tooltip* tip = state.hovered ? state.hovered->get<Tooltip>() : nullptr;
  // A hovered control that is not in this layout has no box, and then no tooltip is drawn.
  const ScreenBox* at = tip && !tip->text.empty() ? box_of(layout, state.hovered) : nullptr;
  if (!at || !font_ || !font_->loaded()) return;
  // Beside the control where there is room and no other control under it.
  const float k = layout.scale, px = 16.0f * k, pad = 8.0f * k;
  // The padding is pad on the left and right but half of it above and below: 8 and 4 pixels at
  // scale 1.
  const glm::vec2 size = font_->measure(tip->text, px) + glm::vec2(2.0f * pad, pad);
  const ScreenBox b = tooltip_box(layout, state.hovered, *at, size, pad);
  rect(b, {0.05f, 0.06f, 0.08f, 0.92f});
  text(b, tip->text, px, {1.0f, 1.0f, 1.0f, 1.0f});
}

}  // namespace cb::app
