/*
 * Draws what a player without a pointer needs to see into the caller's UiBatch: the focus ring,
 * the on-screen keyboard, a row of key hints and the lost-gamepad card. FrontEnd::draw_focus calls
 * these functions after the widgets, so they land on top of them. Nothing is kept between calls:
 * sizes are multiplied by the scale k, and positions come from the control's box or from the
 * screen's widget area and banner strip.
 */
#include "app/window/focus_draw.h"

#include "app/window/card_art.h"

#include <algorithm>

namespace cb::app {

namespace {
constexpr float kKeyGap = 6.0f;
constexpr float kKeyHeight = 48.0f;
constexpr float kKeyboardWidth = 760.0f;
const glm::vec4 kKeyFill{0.18f, 0.2f, 0.26f, 1.0f};
const glm::vec4 kInk{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kDark{0.02f, 0.02f, 0.04f, 0.9f};

ScreenBox grow(const ScreenBox& b, float by) { return {b.min - glm::vec2(by), b.max + glm::vec2(by)}; }
}  // namespace

void draw_focus_ring(UiBatch& ui, const ScreenBox& box, float k) {
  // The floors keep the ring visible at small scales: at k = 0.5 both widths are 2 px, not 1.5. At
  // k = 1 the three frames' boxes lie 3, 6 and 7 px outside the control.
  const float w = std::max(2.0f, 3.0f * k), gap = std::max(2.0f, 3.0f * k);
  const ScreenBox ring = grow(box, gap + w);
  ui.frame(grow(ring, std::max(1.0f, k)), kDark, std::max(1.0f, k));
  ui.frame(ring, ui_colours::kAccent, w);
  // A light band between the control and the ring: the ring stands out on an accent button too.
  ui.frame(grow(box, gap), {1.0f, 1.0f, 1.0f, 0.95f}, gap);
  // Rounded corners: the corner pixels of the band are left dark.
  const float c = w;
  for (glm::vec2 at : {ring.min, glm::vec2{ring.max.x - c, ring.min.y}, glm::vec2{ring.min.x, ring.max.y - c}, ring.max - glm::vec2(c)})
    ui.rect({at, at + glm::vec2(c * 0.5f)}, kDark);
}

ScreenBox keyboard_box(glm::vec2 screen, float k) {
  const ScreenBox area = widget_area(screen);
  const float rows = 5.0f;
  // Must agree with the row positions in draw_on_screen_keyboard. At k = 1 this is 5 * 54 + 6 + 16
  // = 292: five rows with a gap around each, plus an 8 px inset at top and bottom. A sixth row
  // would run out of the panel.
  const float h = (rows * (kKeyHeight + kKeyGap) + kKeyGap + 16.0f) * k;
  const float w = std::min(kKeyboardWidth * k, area.size().x);
  const float x = area.centre().x - w / 2.0f;
  return {{x, area.max.y - h - 8.0f * k}, {x + w, area.max.y - 8.0f * k}};
}

void draw_on_screen_keyboard(UiBatch& ui, const OnScreenKeyboard& keyboard, glm::vec2 screen, float k) {
  if (!keyboard.is_open()) return;
  const ScreenBox panel = keyboard_box(screen, k);
  ui.rect(panel, ui_colours::kPanel);
  ui.frame(panel, ui_colours::kPanelEdge, std::max(1.0f, k));
  const auto& rows = OnScreenKeyboard::rows(keyboard.page());
  const float gap = kKeyGap * k, h = kKeyHeight * k;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const auto& row = rows[r];
    const float y = panel.min.y + 8.0f * k + gap + static_cast<float>(r) * (h + gap);
    // Each row shares out the full panel width, so a row with fewer keys gets wider ones. Ten keys
    // in a 760 px panel at k = 1 get (760 - 16 - 66) / 10 = 67.8 px each.
    const float w = (panel.size().x - 16.0f * k - gap * static_cast<float>(row.size() + 1)) / static_cast<float>(row.size());
    for (std::size_t c = 0; c < row.size(); ++c) {
      const float x = panel.min.x + 8.0f * k + gap + static_cast<float>(c) * (w + gap);
      const ScreenBox key{{x, y}, {x + w, y + h}};
      const bool here = static_cast<int>(r) == keyboard.row() && static_cast<int>(c) == keyboard.column();
      const bool lit = row[c] == OnScreenKeyboard::kShift && keyboard.shifted();
      ui.rect(key, here ? ui_colours::kAccent : lit ? ui_colours::kAccentDark : kKeyFill);
      const std::string typed = keyboard.typed_by(row[c]);
      // Keys that type nothing, or only a space, show their own name. size() counts bytes, so a
      // two-byte UTF-8 letter still gets the large print.
      const std::string label = typed.empty() || typed == " " ? row[c] : typed;
      ui.text(key, label, (label.size() > 2 ? 18.0f : 24.0f) * k, kInk);
      if (here) draw_focus_ring(ui, key, k);
    }
  }
}

std::vector<Hint> focus_hints(NavDevice device, bool back, bool tabs, bool keyboard) {
  const bool pad = device == NavDevice::Pad;
  std::vector<Hint> out;
  // The open keyboard's hints replace the others and name pad buttons whatever the device.
  if (keyboard) {
    out = {{"A", "Type"}, {"B", "Done"}, {"LB/RB", "Accents"}};
    return out;
  }
  out.push_back({pad ? "A" : "Enter", "Select"});
  if (back) out.push_back({pad ? "B" : "Esc", "Back"});
  if (tabs) out.push_back({pad ? "LB/RB" : "PgUp/PgDn", "Tabs"});
  return out;
}

void draw_hints(UiBatch& ui, const std::vector<Hint>& hints, glm::vec2 screen, float k) {
  // The widths below are measured with the font, so without one there is nothing to lay out.
  if (hints.empty() || !ui.font()) return;
  const float px = 16.0f * k, pad = 6.0f * k, gap = 14.0f * k;
  // In the left end of the bottom strip, clear of every widget; the game's banners stand at its
  // right end.
  const ScreenBox strip = banner_strip(screen);
  float x = strip.min.x + 24.0f * k;
  const float top = strip.centre().y - px / 2.0f - pad, bottom = top + px + 2.0f * pad;
  for (const Hint& h : hints) {
    const float cap_w = ui.font()->measure(h.first, px).x + 2.0f * pad;
    const float label_w = ui.font()->measure(h.second, px).x;
    const ScreenBox cap{{x, top}, {x + cap_w, bottom}};
    const ScreenBox label{{cap.max.x + pad, top}, {cap.max.x + 2.0f * pad + label_w, bottom}};
    ui.rect(cap, {0.92f, 0.92f, 0.95f, 1.0f});
    ui.text(cap, h.first, px, {0.05f, 0.05f, 0.08f, 1.0f});
    ui.text(label, h.second, px, kInk, 0.0f);
    // With k = 1 and texts 10 and 40 px wide, a hint starting at 0 has its cap end at 22 and its
    // label box at 74, and the next starts at 88.
    x = label.max.x + gap;
  }
}

void draw_pad_lost(UiBatch& ui, glm::vec2 screen, float k) {
  const float px = 22.0f * k, pad = 14.0f * k;
  // Without a font the text counts as 600 px at k = 1; a narrow screen caps the card, leaving a
  // margin at both sides.
  const float w = std::min(screen.x - 2.0f * pad, (ui.font() ? ui.font()->measure(kPadLostText, px).x : 600.0f * k) + 4.0f * pad);
  const ScreenBox area = widget_area(screen);
  const ScreenBox box{{area.centre().x - w / 2.0f, area.min.y + 24.0f * k}, {area.centre().x + w / 2.0f, area.min.y + 24.0f * k + px + 2.0f * pad}};
  ui.rect(box, ui_colours::kPanel);
  ui.frame(box, ui_colours::kAccent, std::max(2.0f, 2.0f * k));
  ui.text(box, kPadLostText, px, kInk);
}

}  // namespace cb::app
