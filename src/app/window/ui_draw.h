#pragma once
// The 2D layer: a batch of coloured and textured quads in window pixels (top-left origin), drawn
// over the 3D view. Draws the scenes' widgets from a UiLayout, the minimap's lines and the adverts.

#include "app/window/pixels.h"
#include "app/window/text.h"
#include "app/window/ui_layout.h"
#include "platform/sprite_art.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace cb::app {

/// Pointer state the widgets show: hovered and held controls, the field being edited, and the
/// turn of a dragged steering wheel.
class UiMotion;

struct UiState {
  const GameObject* hovered = nullptr;
  const GameObject* pressed = nullptr;
  const GameObject* editing = nullptr;
  std::size_t caret = 0;  ///< where the caret stands in the edited text, in bytes
  std::unordered_map<const GameObject*, float> turn;  ///< radians, clockwise
  double time = 0.0;                                  ///< real seconds, for the caret's blink
  const UiMotion* motion = nullptr;                   ///< fades, slides and presses; null: none
};

class UiBatch {
 public:
  UiBatch();
  ~UiBatch();
  UiBatch(const UiBatch&) = delete;
  UiBatch& operator=(const UiBatch&) = delete;

  /// Compiles the program and makes the font atlas; false with a reason on failure.
  bool init(Font* font, std::string& error);

  /// Starts a frame of `screen` pixels.
  void begin(glm::vec2 screen);
  /// The table that says what each sprite id shows (the scenes declare it in the render settings).
  void use_sprite_table(const SpriteTable* table) { sprite_table_ = table; }
  /// The player's interface scale for the widgets' texts (1 to 2); a text still fits its box.
  void set_text_scale(float s) { text_scale_ = s; }
  /// Draws everything queued.
  void flush();

  void rect(const ScreenBox& box, const glm::vec4& colour);
  /// An outline `width` pixels thick inside `box`.
  void frame(const ScreenBox& box, const glm::vec4& colour, float width);
  /// The sprite called `name`, `fill` of it from the left, turned by `turn` radians about its centre.
  void sprite(const ScreenBox& box, const std::string& name, const glm::vec4& colour, float fill = 1.0f, float turn = 0.0f);
  /// A line of `width` pixels.
  void line(glm::vec2 a, glm::vec2 b, float width, const glm::vec4& colour);
  void triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, const glm::vec4& colour);
  /// Text in `box`: `px` high (shrunk to fit, never under the minimum text size), centred unless
  /// `align` says otherwise (0 left); with `shorten`, what still does not fit ends in an ellipsis.
  void text(const ScreenBox& box, const std::string& text, float px, const glm::vec4& colour, float align = 0.5f,
            bool shorten = false);
  /// Limits drawing to `box` until `unclip()`.
  void clip(const ScreenBox& box);
  void unclip();

  /// Draws the widgets of `layout` as `state` shows them.
  void widgets(const UiLayout& layout, const UiState& state);

  const Font* font() const { return font_; }

 private:
  struct Vertex {
    float x, y, u, v, r, g, b, a, mode;
  };
  void use_texture(unsigned texture, float mode);
  /// The font height `text` draws `s` at in `box`: `px`, made smaller where it would not fit.
  float fitted(const ScreenBox& box, const std::string& s, float px) const;
  /// Sends the letters the font baked since the last upload to the atlas texture.
  void upload_new_letters();
  void push_quad(glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, glm::vec2 p3, glm::vec2 uv0, glm::vec2 uv1,
                 const glm::vec4& colour);
  unsigned sprite_texture(const std::string& name);
  const SpriteTable* sprite_table_ = nullptr;
  float text_scale_ = 1.0f;
  /// The hovered control's tooltip, beside it.
  void tooltip(const UiLayout& layout, const UiState& state);

  Font* font_ = nullptr;
  unsigned program_ = 0, solid_program_ = 0;
  unsigned vao_ = 0, vbo_ = 0;
  unsigned white_ = 0, atlas_ = 0;
  int screen_loc_ = -1, solid_screen_loc_ = -1;
  glm::vec2 screen_{1.0f};
  unsigned current_texture_ = 0;
  float current_mode_ = 0.0f;
  std::vector<Vertex> vertices_;
  std::map<std::string, unsigned> sprites_;
};

/// Uploads an RGBA picture as a texture (linear filtering, clamped or repeating); returns its id.
unsigned upload_texture(const Pixels& pixels, bool repeat);

}  // namespace cb::app
