/*
 * Turns the store's save problem into one line of text and draws it as a centred box, with empty
 * text meaning there is nothing to show.
 */
#include "app/window/save_notice.h"

#include "app/window/ui_draw.h"
#include "app/window/ui_layout.h"

#include <algorithm>

namespace cb::app {

std::string save_notice_text(const KeyValueStore& store) {
  const std::string why = store.save_problem();
  return why.empty() ? std::string() : "Progress is not being saved: " + why;
}

void draw_save_notice(UiBatch& ui, const std::string& text, glm::vec2 screen, float scale) {
  if (text.empty()) return;
  const float px = 18.0f * scale;
  const float pad = 8.0f * scale;
  // Without a font the width is estimated at half the text height per byte: at scale 1, 40 bytes
  // give 360 pixels.
  const glm::vec2 size = ui.font() ? ui.font()->measure(text, px) : glm::vec2(px * 0.5f * static_cast<float>(text.size()), px);
  // Capped so a long reason keeps a `pad` margin at both window edges.
  const float width = std::min(size.x + 2.0f * pad, screen.x - 2.0f * pad);
  const float height = px + 2.0f * pad;
  const float bottom = banner_strip(screen).min.y - pad;
  const ScreenBox box{{(screen.x - width) / 2.0f, bottom - height}, {(screen.x + width) / 2.0f, bottom}};
  ui.rect(box, {0.45f, 0.05f, 0.05f, 0.85f});
  ui.text(box, text, px, {1.0f, 1.0f, 1.0f, 1.0f});
}

}  // namespace cb::app
