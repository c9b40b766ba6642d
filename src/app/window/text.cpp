#include "app/window/text.h"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace cb::app {

namespace {

constexpr std::array<float, 3> kBakedSizes{20.0f, 34.0f, 60.0f};
constexpr int kFirstLow = 32, kLowCount = 95;    // ' ' .. '~'
constexpr int kFirstHigh = 160, kHighCount = 96;  // U+00A0 .. U+00FF

std::filesystem::path ask_fontconfig() {
  // A fixed command line: nothing from outside reaches the shell.
  FILE* pipe = popen("fc-match -f '%{file}' 'DejaVu Sans:bold' 2>/dev/null", "r");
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

}  // namespace

struct Font::Baked {
  float size = 0.0f;
  std::array<stbtt_packedchar, kLowCount> low{};
  std::array<stbtt_packedchar, kHighCount> high{};
};

std::filesystem::path find_system_font() {
  std::error_code ec;
  if (const char* env = std::getenv("CITYBUS_FONT"); env && *env && std::filesystem::is_regular_file(env, ec))
    return env;
  if (auto p = ask_fontconfig(); !p.empty()) return p;
  for (const char* candidate : {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
                                "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
                                "/usr/share/fonts/truetype/freefont/FreeSansBold.ttf",
                                "/usr/local/share/fonts/DejaVuSans.ttf"})
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  return {};
}

std::vector<std::uint32_t> decode_utf8(std::string_view text) {
  std::vector<std::uint32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xe ? 2 : (c >> 3) == 0x1e ? 3 : -1;
    if (extra < 0 || (extra > 0 && i + static_cast<std::size_t>(extra) >= text.size())) {
      out.push_back('?');
      ++i;
      continue;
    }
    std::uint32_t cp = extra == 0 ? c : c & (0x3fu >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto d = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((d >> 6) != 0x2) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (d & 0x3fu);
    }
    if (!ok) {
      out.push_back('?');
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

Font::Font() = default;
Font::~Font() = default;

bool Font::load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return false;
  }
  file_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  if (file_.size() < 64 || !stbtt_InitFont(&info, file_.data(), stbtt_GetFontOffsetForIndex(file_.data(), 0))) {
    error = file.string() + " is not a TrueType font";
    return false;
  }
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  const float height = static_cast<float>(ascent - descent);
  ascent_ = static_cast<float>(ascent) / height;
  line_gap_ = static_cast<float>(ascent - descent + gap) / height;

  atlas_.assign(static_cast<std::size_t>(kAtlas) * kAtlas, 0);
  stbtt_pack_context pack;
  if (!stbtt_PackBegin(&pack, atlas_.data(), kAtlas, kAtlas, 0, 1, nullptr)) {
    error = "cannot start the font atlas";
    return false;
  }
  sizes_.clear();
  for (float size : kBakedSizes) {
    auto baked = std::make_unique<Baked>();
    baked->size = size;
    stbtt_PackSetOversampling(&pack, size < 30.0f ? 2 : 1, 1);
    std::array<stbtt_pack_range, 2> ranges{};
    ranges[0].font_size = size;
    ranges[0].first_unicode_codepoint_in_range = kFirstLow;
    ranges[0].num_chars = kLowCount;
    ranges[0].chardata_for_range = baked->low.data();
    ranges[1].font_size = size;
    ranges[1].first_unicode_codepoint_in_range = kFirstHigh;
    ranges[1].num_chars = kHighCount;
    ranges[1].chardata_for_range = baked->high.data();
    if (!stbtt_PackFontRanges(&pack, file_.data(), 0, ranges.data(), 2)) {
      stbtt_PackEnd(&pack);
      error = "the font atlas is too small";
      return false;
    }
    sizes_.push_back(std::move(baked));
  }
  stbtt_PackEnd(&pack);
  loaded_ = true;
  return true;
}

const Font::Baked& Font::pick(float px) const {
  for (const auto& b : sizes_)
    if (b->size >= px * 0.9f) return *b;
  return *sizes_.back();
}

float Font::line_height(float px) const { return px * line_gap_; }

namespace {
const stbtt_packedchar* glyph(const std::array<stbtt_packedchar, kLowCount>& low,
                              const std::array<stbtt_packedchar, kHighCount>& high, std::uint32_t cp) {
  if (cp >= static_cast<std::uint32_t>(kFirstLow) && cp < static_cast<std::uint32_t>(kFirstLow + kLowCount))
    return &low[cp - kFirstLow];
  if (cp >= static_cast<std::uint32_t>(kFirstHigh) && cp < static_cast<std::uint32_t>(kFirstHigh + kHighCount))
    return &high[cp - kFirstHigh];
  return &low['?' - kFirstLow];
}
}  // namespace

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
    line += glyph(b.low, b.high, cp)->xadvance * k;
  }
  width = std::max(width, line);
  return {width, line_height(px) * static_cast<float>(lines - 1) + px};
}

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
      const stbtt_packedchar* g = glyph(b.low, b.high, cp);
      if (g->x1 > g->x0) {
        Quad q;
        q.p0 = {x + g->xoff * k, y + g->yoff * k};
        q.p1 = {x + g->xoff2 * k, y + g->yoff2 * k};
        q.uv0 = {g->x0 * inv, g->y0 * inv};
        q.uv1 = {g->x1 * inv, g->y1 * inv};
        out.push_back(q);
      }
      x += g->xadvance * k;
    }
    y += line_height(px);
    start = end + 1;
  }
}

}  // namespace cb::app
