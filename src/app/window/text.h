#pragma once
// Text for the UI: a system TrueType font found at run time (fontconfig's fc-match, then the usual
// font folders; $CITYBUS_FONT overrides), drawn with stb_truetype from one alpha atlas at a few
// pixel sizes, and laid out as textured quads. Lines break at '\n'.
//
// Latin-1 is baked when the font loads; every other letter is baked into the atlas the first time
// a text needs it, from the first font of a chain that has it: the main font, DejaVu Sans (Greek,
// Cyrillic and more), then a CJK font (WenQuanYi Micro Hei, Noto Sans CJK, Droid Sans Fallback).
// The fallback fonts are looked for and read only when a letter first needs them, so starting the
// game costs no more than Latin-1 does. A letter no font has, or that no longer fits in the atlas,
// is drawn as '?', with one log line.

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace cb::app {

/// The font file to use, or an empty path when none can be found.
std::filesystem::path find_system_font();
/// The fallback fonts installed here, in the order they are asked for a letter.
std::vector<std::filesystem::path> find_fallback_fonts();

class Font {
 public:
  Font();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// Reads the font and bakes Latin-1; false with a reason when the file is unusable.
  bool load(const std::filesystem::path& file, std::string& error);
  bool loaded() const { return loaded_; }
  /// The fallback chain to use instead of the installed one (tests).
  void set_fallbacks(std::vector<std::filesystem::path> files);
  /// Where the one line about a missing letter or a full atlas goes (none: nowhere).
  void set_log(std::ostream* log) { log_ = log; }

  /// The single-channel coverage atlas, `atlas_size()` pixels square. Letters baked on demand
  /// change it: `atlas_version()` counts the changes, and `dirty_rows` says which rows changed
  /// since `clear_dirty()`.
  const std::vector<std::uint8_t>& atlas() const { return atlas_; }
  int atlas_size() const { return kAtlas; }
  std::uint64_t atlas_version() const { return version_; }
  struct Rows {
    int first = 0, end = 0;  ///< [first, end); empty when first == end
  };
  Rows dirty_rows() const { return dirty_; }
  void clear_dirty() { dirty_ = {}; }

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
  static constexpr int kAtlas = 2048;
  struct Face;
  struct Glyph;
  struct Baked;
  struct Packer;
  const Baked& pick(float px) const;
  const Glyph& glyph(const Baked& b, std::uint32_t cp) const;
  const Glyph& bake(const Baked& b, std::uint32_t cp) const;
  const Face* face_for(std::uint32_t cp) const;
  float line_height(float px) const;

  // The glyph cache grows while texts are measured and laid out, which callers see as reads.
  mutable std::vector<std::unique_ptr<Face>> faces_;
  mutable std::vector<std::filesystem::path> fallback_files_;
  mutable bool fallbacks_known_ = false;
  mutable std::unique_ptr<Packer> packer_;
  mutable std::vector<std::uint8_t> atlas_;
  mutable std::uint64_t version_ = 0;
  mutable Rows dirty_;
  mutable bool told_missing_ = false, told_full_ = false;
  std::vector<std::unique_ptr<Baked>> sizes_;
  std::ostream* log_ = nullptr;
  float ascent_ = 0.8f;   // of the font height
  float line_gap_ = 1.15f;  // line advance as a share of the font height
  bool loaded_ = false;
};

/// The code points of UTF-8 `text`; a broken sequence gives '?' and goes on.
std::vector<std::uint32_t> decode_utf8(std::string_view text);

}  // namespace cb::app
