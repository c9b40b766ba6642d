/*
 * Turns a grabbed picture, or the engine's current interface layout, into numbers and verdicts
 * that a test can check. The layout functions feed one another: the scenes are gathered, laid out,
 * checked for faults and joined into text. The pixel functions work on pictures already in memory
 * and return a share, a mean, a median or a yes or no. A median taken from a panel can be handed
 * to the blend test, which allows for an unknown background. The only state kept between calls is
 * the font used for measuring text.
 */
#include "image_checks.h"

#include "app/window/layout_check.h"
#include "app/window/text.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/ui.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <set>
#include <vector>

namespace cb::e2e {

std::vector<const Scene*> scenes_of(Engine& e) { return {e.active_scene(), &e.persistent_scene()}; }

std::vector<std::string> screen_layout_faults(Engine& e, glm::vec2 screen) {
  static app::Font font;
  // Runs on the first call only. A failed load is remembered too, so later calls pass a null font
  // instead of trying again.
  static const bool loaded = [] {
    std::string error;
    const std::filesystem::path file = app::find_system_font();
    return !file.empty() && font.load(file, error);
  }();
  return app::layout_faults(app::layout_ui(scenes_of(e), screen), scenes_of(e), screen, loaded ? &font : nullptr);
}

std::string layout_fault_lines(Engine& engine, glm::vec2 screen) {
  std::string lines;
  // Each fault starts with its own line break, so the result can be appended straight to a check's
  // message.
  for (const std::string& f : screen_layout_faults(engine, screen)) lines += "\n         " + f;
  return lines;
}

double mean_difference(const app::Pixels& a, const app::Pixels& b, int x0, int y0, int x1, int y1) {
  // The default end is the smaller of the two sizes, which keeps both lookups inside their
  // pictures. Bounds given by the caller are not clipped.
  if (x1 <= 0) x1 = std::min(a.width, b.width);
  if (y1 <= 0) y1 = std::min(a.height, b.height);
  double sum = 0.0;
  long n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const std::uint8_t* p = a.at(x, y);
      const std::uint8_t* q = b.at(x, y);
      for (int c = 0; c < 3; ++c) sum += std::abs(static_cast<int>(p[c]) - static_cast<int>(q[c])) / 255.0;
      // Counts channels, not pixels: a single pixel differing by 51 in one channel gives 0.2 / 3,
      // about 0.067.
      n += 3;
    }
  return n ? sum / static_cast<double>(n) : 0.0;
}

bool not_blank(const app::Pixels& p, std::string& why) {
  if (p.width <= 0 || p.height <= 0) {
    why = "the picture is empty";
    return false;
  }
  double sum = 0.0, sum2 = 0.0;
  std::set<int> colours;
  const int n = p.width * p.height;
  for (int y = 0; y < p.height; y += 2)
    for (int x = 0; x < p.width; x += 2) {
      const std::uint8_t* c = p.at(x, y);
      const double l = 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
      sum += l;
      sum2 += l * l;
      // Four bits per channel are kept, so slight noise adds few colours: (200, 100, 50) becomes
      // 12, 6, 3, stored as 0xC63.
      colours.insert((c[0] >> 4) << 8 | (c[1] >> 4) << 4 | (c[2] >> 4));
    }
  // Matches the loops' step of two: a width of 5 visits x = 0, 2 and 4, and ceil(2.5) is 3.
  const double count = std::ceil(p.height / 2.0) * std::ceil(p.width / 2.0);
  // Rounding can push the variance of a flat picture just below zero, and the square root would
  // then be NaN, which passes the spread test below.
  const double mean = sum / count, spread = std::sqrt(std::max(0.0, sum2 / count - mean * mean));
  // Either sign is enough. Half black and half white has a spread of 127.5 but only two colours,
  // so it fails.
  if (spread < 6.0 || colours.size() < 24) {
    why = "nearly blank: brightness spread " + std::to_string(spread) + ", " + std::to_string(colours.size()) +
          " colours in " + std::to_string(n) + " pixels";
    return false;
  }
  return true;
}

namespace {
// Transparent containers lay children out but paint nothing; a text's glyphs cover too little of
// its box to move the median.
bool draws_something(const GameObject& o) {
  if (const UiRect* r = o.get<UiRect>(); r && r->color.a > 0.0f) return true;
  return o.get<Image>() || o.get<Slider>() || o.get<InputField>();
}
}  // namespace

bool median_uncovered(const app::Pixels& p, const app::UiLayout& layout, const GameObject* panel, glm::vec3& median) {
  const app::ScreenBox* box = app::box_of(layout, panel);
  if (!box) return false;
  std::vector<const app::ScreenBox*> above;
  bool after = false;
  // Relies on the elements being in paint order: only those after the panel can hide it, its own
  // children included.
  for (const app::UiElement& e : layout.elements) {
    if (e.object == panel) {
      after = true;
      continue;
    }
    if (after && draws_something(*e.object)) above.push_back(&e.box);
  }
  std::array<std::vector<float>, 3> channels;
  // Stays three pixels inside the panel's edges and within the picture: a box from 10 to 110 is
  // sampled from 13 up to, but not including, 107.
  const int x0 = std::max(0, static_cast<int>(box->min.x) + 3), x1 = std::min(p.width, static_cast<int>(box->max.x) - 3);
  const int y0 = std::max(0, static_cast<int>(box->min.y) + 3), y1 = std::min(p.height, static_cast<int>(box->max.y) - 3);
  for (int y = y0; y < y1; y += 2)
    for (int x = x0; x < x1; x += 2) {
      const glm::vec2 at{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      bool covered = false;
      for (const app::ScreenBox* b : above) {
        // A margin keeps anti-aliased edges of the widgets above out of the sample.
        const app::ScreenBox grown{b->min - glm::vec2(3.0f), b->max + glm::vec2(3.0f)};
        if (grown.contains(at)) {
          covered = true;
          break;
        }
      }
      if (covered) continue;
      const std::uint8_t* c = p.at(x, y);
      for (int k = 0; k < 3; ++k) channels[static_cast<std::size_t>(k)].push_back(static_cast<float>(c[k]) / 255.0f);
    }
  // The channels are filled together, so one size speaks for all three. On this return the
  // caller's median is left untouched.
  if (channels[0].size() < 50) return false;
  for (int k = 0; k < 3; ++k) {
    auto& v = channels[static_cast<std::size_t>(k)];
    // A full sort isn't needed, only the middle value in its place. Each channel is taken
    // separately, so the result may be a colour that no single pixel has.
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    median[k] = v[v.size() / 2];
  }
  return true;
}

bool blends_from(const glm::vec3& seen, const glm::vec4& colour, float tolerance) {
  for (int k = 0; k < 3; ++k) {
    // The background adds between 0 and 1 - alpha. Alpha 0.8 over a channel of 0.5 gives 0.4 to
    // 0.6, widened by the tolerance; an opaque colour leaves only the tolerance.
    const float lo = colour.a * colour[k], hi = lo + (1.0f - colour.a);
    if (seen[k] < lo - tolerance || seen[k] > hi + tolerance) return false;
  }
  return true;
}

namespace {
// Hue in degrees, saturation and value of an RGB colour (0..1 each).
glm::vec3 hsv(const glm::vec3& c) {
  const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b}), d = mx - mn;
  float h = 0.0f;
  // Greys have no hue and would divide by zero, so they keep hue 0.
  if (d > 1e-5f) {
    // Adding 6 before the remainder keeps the hue from going negative: (1, 0, 0.5) gives 5.5, or
    // 330 degrees.
    if (mx == c.r) h = 60.0f * std::fmod((c.g - c.b) / d + 6.0f, 6.0f);
    else if (mx == c.g) h = 60.0f * ((c.b - c.r) / d + 2.0f);
    else h = 60.0f * ((c.r - c.g) / d + 4.0f);
  }
  return {h, mx > 0.0f ? d / mx : 0.0f, mx};
}
}  // namespace

double share_of_colour(const app::Pixels& p, const glm::vec3& colour, const app::ScreenBox* box) {
  // Light and fog move brightness and a little of the hue; a body colour keeps hue and saturation.
  const glm::vec3 want = hsv(colour);
  long hits = 0, total = 0;
  const int x0 = box ? std::max(0, static_cast<int>(box->min.x)) : 0;
  const int x1 = box ? std::min(p.width, static_cast<int>(box->max.x)) : p.width;
  const int y0 = box ? std::max(0, static_cast<int>(box->min.y)) : 0;
  const int y1 = box ? std::min(p.height, static_cast<int>(box->max.y)) : p.height;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      ++total;
      const std::uint8_t* c = p.at(x, y);
      const glm::vec3 got = hsv({c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f});
      // The shorter way round the hue circle: 350 against 10 gives 880, then 160, then -20, a gap
      // of 20 degrees.
      const float gap = std::abs(std::fmod(got.x - want.x + 540.0f, 360.0f) - 180.0f);
      // Very dark pixels are left out because their hue is unreliable. Saturation has only a lower
      // limit, so stronger tints still count.
      if (got.z >= 0.15f && got.y >= want.y * 0.6f && gap <= 14.0f) ++hits;
    }
  return total ? static_cast<double>(hits) / static_cast<double>(total) : 0.0;
}

double share_changed(const app::Pixels& a, const app::Pixels& b, int threshold) {
  // Pictures that can't be compared count as wholly changed.
  if (a.width != b.width || a.height != b.height || a.width * a.height == 0) return 1.0;
  long changed = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const std::uint8_t* p = a.at(x, y);
      const std::uint8_t* q = b.at(x, y);
      for (int c = 0; c < 3; ++c)
        if (std::abs(int(p[c]) - int(q[c])) > threshold) {
          ++changed;
          break;
        }
    }
  return static_cast<double>(changed) / (static_cast<double>(a.width) * static_cast<double>(a.height));
}

}  // namespace cb::e2e
