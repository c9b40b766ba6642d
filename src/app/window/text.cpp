/*
 * Finds fonts on the system, packs their glyphs into one atlas and turns UTF-8 text into sizes and
 * textured quads. load() must succeed before text can be measured or laid out: it bakes two Latin
 * ranges at a few sizes and leaves the packer open. Other letters are baked when glyph() first
 * meets them, from the first font that has them, the main one before the fallbacks. So const calls
 * such as measure() can change the atlas; they then record the changed rows and raise the version.
 */
#include "app/window/text.h"

#include "platform/utf8.h"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unordered_map>

namespace cb::app {

namespace {

// Must rise, as pick() takes the first size that is large enough.
constexpr std::array<float, 3> kBakedSizes{20.0f, 34.0f, 60.0f};
constexpr int kFirstLow = 32, kLowCount = 95;    // ' ' .. '~'
constexpr int kFirstHigh = 160, kHighCount = 96;  // U+00A0 .. U+00FF

// `command` is one of the fixed command lines below: nothing from outside reaches the shell.
std::filesystem::path ask_fontconfig(const char* command) {
  FILE* pipe = popen(command, "r");
  if (!pipe) return {};
  std::string out;
  char buf[512];
  std::size_t n = 0;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  pclose(pipe);
  if (out.empty()) return {};
  std::error_code ec;
  return std::filesystem::is_regular_file(out, ec) ? std::filesystem::path(out) : std::filesystem::path();
}

// `info` keeps a pointer into `bytes`, so the two must live together and `bytes` must not be
// changed while `info` is in use.
bool read_font_file(const std::filesystem::path& file, std::vector<std::uint8_t>& bytes, stbtt_fontinfo& info,
                    std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return false;
  }
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Index 0 also picks the first font of a collection (.ttc). Files under 64 bytes are turned away
  // before stb parses them.
  const int offset = bytes.size() < 64 ? -1 : stbtt_GetFontOffsetForIndex(bytes.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&info, bytes.data(), offset)) {
    error = file.string() + " is not a TrueType font";
    return false;
  }
  return true;
}

// The setting stays in the context, so it is made again before each pack: baked size 20 gets 2,
// sizes 34 and 60 get 1.
void set_oversampling(stbtt_pack_context& pack, float size) {
  // Small sizes are sampled twice across so their thin strokes stay sharp.
  stbtt_PackSetOversampling(&pack, size < 30.0f ? 2 : 1, 1);
}

}  // namespace

// A fallback that failed to load stays in the list with `usable` false, so that places in faces_
// keep matching the fallback files.
struct Font::Face {
  std::filesystem::path file;
  std::vector<std::uint8_t> bytes;
  stbtt_fontinfo info{};
  bool usable = false;
};

// Must hold nothing but the packed char: load() hands stb the address of the first one and stb
// fills the rest as a plain array.
struct Font::Glyph {
  stbtt_packedchar c{};
};

// Glyph references handed out from `more` stay valid as it grows, because unordered_map does not
// move its elements.
struct Font::Baked {
  float size = 0.0f;
  std::array<Glyph, kLowCount> low{};
  std::array<Glyph, kHighCount> high{};
  mutable std::unordered_map<std::uint32_t, Glyph> more;  // baked when first drawn
};

// Lives on after load() because bake() keeps adding to the same atlas. stb holds a pointer to the
// atlas pixels, so atlas_ must not be reallocated while this is open.
struct Font::Packer {
  stbtt_pack_context context{};
  bool open = false;
  ~Packer() {
    if (open) stbtt_PackEnd(&context);
  }
};


std::filesystem::path find_system_font() {
  std::error_code ec;
  if (const char* env = std::getenv("CITYBUS_FONT"); env && *env && std::filesystem::is_regular_file(env, ec))
    return env;
  // DejaVu Sans Bold where the distributions put it; only without it is fontconfig asked (a
  // shell and fc-match reading every font cache cost more than the rest of the text set-up).
  for (const char* candidate : {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf"})
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  if (auto p = ask_fontconfig("fc-match -f '%{file}' 'DejaVu Sans:bold' 2>/dev/null"); !p.empty()) return p;
  for (const char* candidate : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
                                "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
                                "/usr/share/fonts/truetype/freefont/FreeSansBold.ttf",
                                "/usr/local/share/fonts/DejaVuSans.ttf"})
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  return {};
}

// The order is the one in which face_for() searches, so a letter takes the earliest font that has
// it.
std::vector<std::filesystem::path> find_fallback_fonts() {
  std::vector<std::filesystem::path> out;
  std::error_code ec;
  auto add = [&](const std::filesystem::path& p) {
    if (!p.empty() && std::filesystem::is_regular_file(p, ec) && std::find(out.begin(), out.end(), p) == out.end())
      out.push_back(p);
  };
  // Greek, Cyrillic and the rest of the European scripts, in the main font's own family.
  add("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
  add("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  add("/usr/share/fonts/TTF/DejaVuSans-Bold.ttf");
  // Chinese, Japanese and Korean.
  const std::size_t before_cjk = out.size();
  for (const char* candidate :
       {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"})
    add(candidate);
  if (out.size() == before_cjk) add(ask_fontconfig("fc-match -f '%{file}' 'sans-serif:lang=zh-cn' 2>/dev/null"));
  return out;
}

std::vector<std::uint32_t> decode_utf8(std::string_view text) {
  std::vector<std::uint32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    // Has to be read before decoding, which moves `i` past the sequence; the loop has no step of
    // its own.
    const bool broken = utf8_sequence_length(text, i) == 0;
    const std::uint32_t cp = utf8_decode_at(text, i);
    out.push_back(broken ? '?' : cp);
  }
  return out;
}

Font::Font() = default;
Font::~Font() = default;

bool Font::load(const std::filesystem::path& file, std::string& error) {
  auto face = std::make_unique<Face>();
  face->file = file;
  if (!read_font_file(file, face->bytes, face->info, error)) return false;
  face->usable = true;
  int ascent = 0, descent = 0, gap = 0;
  // Descent is negative below the baseline, so ascent - descent is the full height. With 1900,
  // -500 and gap 0 that is 2400: ascent_ becomes 0.79 and line_gap_ 1, both per pixel of text
  // size.
  stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
  const float height = static_cast<float>(ascent - descent);
  ascent_ = static_cast<float>(ascent) / height;
  line_gap_ = static_cast<float>(ascent - descent + gap) / height;

  atlas_.assign(static_cast<std::size_t>(kAtlas) * kAtlas, 0);
  packer_ = std::make_unique<Packer>();
  stbtt_pack_context& pack = packer_->context;
  if (!stbtt_PackBegin(&pack, atlas_.data(), kAtlas, kAtlas, 0, 1, nullptr)) {
    error = "cannot start the font atlas";
    return false;
  }
  packer_->open = true;
  sizes_.clear();
  for (float size : kBakedSizes) {
    auto baked = std::make_unique<Baked>();
    baked->size = size;
    set_oversampling(pack, size);
    std::array<stbtt_pack_range, 2> ranges{};
    ranges[0].font_size = size;
    ranges[0].first_unicode_codepoint_in_range = kFirstLow;
    ranges[0].num_chars = kLowCount;
    ranges[0].chardata_for_range = &baked->low[0].c;
    ranges[1].font_size = size;
    ranges[1].first_unicode_codepoint_in_range = kFirstHigh;
    ranges[1].num_chars = kHighCount;
    ranges[1].chardata_for_range = &baked->high[0].c;
    if (!stbtt_PackFontRanges(&pack, face->bytes.data(), 0, ranges.data(), 2)) {
      error = "the font atlas is too small";
      return false;
    }
    sizes_.push_back(std::move(baked));
  }
  faces_.clear();
  faces_.push_back(std::move(face));
  ++version_;
  dirty_ = {0, kAtlas};
  loaded_ = true;
  return true;
}

// Faces already read from the old chain are dropped, since slot i stands for file i - 1; the main
// font in slot 0 stays. Setting the flag, even with an empty list, keeps face_for() from searching
// the system.
void Font::set_fallbacks(std::vector<std::filesystem::path> files) {
  fallback_files_ = std::move(files);
  fallbacks_known_ = true;
  if (faces_.size() > 1) faces_.resize(1);
}

// Prefers shrinking but allows stretching by about a ninth: 22 px needs 19.8 and takes 20, while
// 23 needs 20.7 and takes 34. Above about 66 px the largest size is stretched further. sizes_ must
// not be empty.
const Font::Baked& Font::pick(float px) const {
  for (const auto& b : sizes_)
    if (b->size >= px * 0.9f) return *b;
  return *sizes_.back();
}

float Font::line_height(float px) const { return px * line_gap_; }

const Font::Face* Font::face_for(std::uint32_t cp) const {
  if (!fallbacks_known_) {
    fallback_files_ = find_fallback_fonts();
    fallbacks_known_ = true;
  }
  for (std::size_t i = 0;; ++i) {
    // Slot 0 is the main font. With no face at all, i - 1 wraps to the largest value and the
    // search ends with nullptr.
    if (i == faces_.size()) {
      // The next font of the chain is read only now that a letter needs it.
      if (i - 1 >= fallback_files_.size()) return nullptr;
      auto face = std::make_unique<Face>();
      face->file = fallback_files_[i - 1];
      std::string error;
      face->usable = face->file != faces_[0]->file && read_font_file(face->file, face->bytes, face->info, error);
      // The slot is kept but its bytes are let go, so a bad file is read once and then passed
      // over.
      if (!face->usable) face->bytes = {};
      faces_.push_back(std::move(face));
    }
    const Face& f = *faces_[i];
    if (f.usable && stbtt_FindGlyphIndex(&f.info, static_cast<int>(cp)) != 0) return &f;
  }
}

// Failures are stored under the letter as well, as a copy of '?', so the font search and the
// packing are not repeated for it at this size.
const Font::Glyph& Font::bake(const Baked& b, std::uint32_t cp) const {
  const Glyph& unknown = b.low['?' - kFirstLow];
  const Face* face = face_for(cp);
  if (!face) {
    if (log_ && !told_missing_)
      *log_ << "citybus: no installed font has some letters of a text (fonts-wqy-microhei has Chinese, Japanese "
               "and Korean); they show as ?\n";
    told_missing_ = true;
    return b.more.emplace(cp, unknown).first->second;
  }
  Glyph g;
  stbtt_pack_range range{};
  range.font_size = b.size;
  range.first_unicode_codepoint_in_range = static_cast<int>(cp);
  range.num_chars = 1;
  range.chardata_for_range = &g.c;
  stbtt_pack_context& pack = packer_->context;
  set_oversampling(pack, b.size);
  if (!stbtt_PackFontRanges(&pack, face->bytes.data(), 0, &range, 1)) {
    if (log_ && !told_full_) *log_ << "citybus: the font atlas is full; further new letters show as ?\n";
    told_full_ = true;
    return b.more.emplace(cp, unknown).first->second;
  }
  const int first = std::max(0, static_cast<int>(g.c.y0) - 1), end = std::min(kAtlas, static_cast<int>(g.c.y1) + 1);
  // first == end means nothing is pending. Otherwise the ranges merge: {100, 120} and {110, 140}
  // become {100, 140}.
  dirty_ = dirty_.first == dirty_.end ? Rows{first, end} : Rows{std::min(dirty_.first, first), std::max(dirty_.end, end)};
  ++version_;
  return b.more.emplace(cp, g).first->second;
}

const Font::Glyph& Font::glyph(const Baked& b, std::uint32_t cp) const {
  if (cp >= static_cast<std::uint32_t>(kFirstLow) && cp < static_cast<std::uint32_t>(kFirstLow + kLowCount))
    return b.low[cp - kFirstLow];
  if (cp >= static_cast<std::uint32_t>(kFirstHigh) && cp < static_cast<std::uint32_t>(kFirstHigh + kHighCount))
    return b.high[cp - kFirstHigh];
  if (auto it = b.more.find(cp); it != b.more.end()) return it->second;
  // Control characters and the like have nothing to draw.
  if (cp < 0x20 || (cp >= 0x7f && cp < 0xa0)) return b.more.emplace(cp, b.low['?' - kFirstLow]).first->second;
  return bake(b, cp);
}

// Empty text still counts as one line of height px, and a closing newline adds another line.
// Advances are stored at the baked size, so k scales them to px.
glm::vec2 Font::measure(std::string_view text, float px) const {
  if (!loaded_) return {0.0f, 0.0f};
  const Baked& b = pick(px);
  const float k = px / b.size;
  float width = 0.0f, line = 0.0f;
  int lines = 1;
  for (std::uint32_t cp : decode_utf8(text)) {
    if (cp == '\n') {
      width = std::max(width, line);
      line = 0.0f;
      ++lines;
      continue;
    }
    line += glyph(b, cp).c.xadvance * k;
  }
  width = std::max(width, line);
  return {width, line_height(px) * static_cast<float>(lines - 1) + px};
}

// `align` shares out the spare width: 0 is left, 0.5 centre, 1 right. A 120 px line in a 200 px
// block has 80 to spare and starts 40 in at 0.5; a line wider than the block starts at origin.x.
// Quads are appended to `out`.
void Font::layout(std::string_view text, float px, glm::vec2 origin, float block_width, float align,
                  std::vector<Quad>& out) const {
  if (!loaded_) return;
  const Baked& b = pick(px);
  const float k = px / b.size;
  const float inv = 1.0f / static_cast<float>(kAtlas);
  std::size_t start = 0;
  float y = origin.y + ascent_ * px;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    const float spare = block_width - measure(line, px).x;
    float x = origin.x + std::max(0.0f, spare) * align;
    for (std::uint32_t cp : decode_utf8(line)) {
      const stbtt_packedchar& g = glyph(b, cp).c;
      // Glyphs with an empty box add no quad but still advance x.
      if (g.x1 > g.x0) {
        Quad q;
        q.p0 = {x + g.xoff * k, y + g.yoff * k};
        q.p1 = {x + g.xoff2 * k, y + g.yoff2 * k};
        q.uv0 = {g.x0 * inv, g.y0 * inv};
        q.uv1 = {g.x1 * inv, g.y1 * inv};
        out.push_back(q);
      }
      x += g.xadvance * k;
    }
    y += line_height(px);
    // With no newline left, end is text.size(), so start goes past it and the loop ends.
    start = end + 1;
  }
}

}  // namespace cb::app
