#pragma once
// Text for the UI: a system TrueType font found at run time (fontconfig's fc-match, then the usual
// font folders; $CITYBUS_FONT overrides), baked with stb_truetype into one alpha atlas at a few
// pixel sizes, and laid out as textured quads. Lines break at '\n'; UTF-8 up to U+00FF is drawn.

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cb::app {

/// The font file to use, or an empty path when none can be found.
std::filesystem::path find_system_font();

class Font {
 public:
  Font();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// Reads and bakes the font; false with a reason when the file is unusable.
  bool load(const std::filesystem::path& file, std::string& error);
  bool loaded() const { return loaded_; }

  /// The single-channel coverage atlas, `atlas_size()` pixels square.
  const std::vector<std::uint8_t>& atlas() const { return atlas_; }
  int atlas_size() const { return kAtlas; }

  struct Quad {
    glm::vec2 p0, p1;    ///< pixels, top-left and bottom-right
    glm::vec2 uv0, uv1;  ///< atlas coordinates 0..1
  };
  /// Width and height in pixels of `text` at font height `px`.
  glm::vec2 measure(std::string_view text, float px) const;
  /// Quads for `text` at `px` with the block's top-left corner at `origin`; each line is moved
  /// right by `align` (0 left, 0.5 centred, 1 right) of its spare width within `block_width`.
  void layout(std::string_view text, float px, glm::vec2 origin, float block_width, float align,
              std::vector<Quad>& out) const;

 private:
  static constexpr int kAtlas = 1024;
  struct Baked;
  const Baked& pick(float px) const;
  float line_height(float px) const;

  std::vector<std::uint8_t> file_;
  std::vector<std::uint8_t> atlas_;
  std::vector<std::unique_ptr<Baked>> sizes_;
  float ascent_ = 0.8f;   // of the font height
  float line_gap_ = 1.15f;  // line advance as a share of the font height
  bool loaded_ = false;
};

/// The code points of UTF-8 `text`; a broken sequence gives '?' and goes on.
std::vector<std::uint32_t> decode_utf8(std::string_view text);

}  // namespace cb::app
