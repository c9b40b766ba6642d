#pragma once
// The layout check of a screen: every visible widget stays in the widget area (clear of the banner
// strip and the window's edges), no two visible widgets overlap unless one sits on the other
// (a label on its button, a mark on its card), and every text keeps the minimum size and clear of
// its box's sides (with the system font, when one is installed).

#include "app/scene_lookup.h"
#include "app/window/layout_check.h"
#include "app/window/text.h"
#include "app/window/ui_layout.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "platform/ui_looks.h"

#include <string>
#include <vector>

namespace cb::app {

inline bool visible_widget(const GameObject& o) {
  if (const Text* t = o.get<Text>(); t && t->enabled() && !t->text.empty()) return true;
  if (const Image* i = o.get<Image>(); i && i->enabled() && i->color.a > 0.0f) return true;
  return o.get<Button>() || o.get<Slider>() || o.get<CardMark>() || o.get<Picture>();
}

inline bool on(const GameObject* a, const GameObject* b) {
  for (const GameObject* p = a->parent(); p; p = p->parent())
    if (p == b) return true;
  return false;
}

inline bool overlap(const ScreenBox& a, const ScreenBox& b) {
  constexpr float kTouch = 0.5f;  // shared edges are fine
  return a.min.x + kTouch < b.max.x && b.min.x + kTouch < a.max.x && a.min.y + kTouch < b.max.y &&
         b.min.y + kTouch < a.max.y;
}

inline const Font* layout_font() {
  static Font font;
  static const bool loaded = [] {
    std::string error;
    const auto file = find_system_font();
    return !file.empty() && font.load(file, error);
  }();
  return loaded ? &font : nullptr;
}

// Faults of the current screen at `screen` (only among `within` and what it carries, when given), one
// line each.
inline std::vector<std::string> layout_faults(Engine& engine, glm::vec2 screen, const GameObject* within = nullptr) {
  const UiLayout layout = layout_ui({engine.active_scene()}, screen);
  const ScreenBox area = widget_area(screen);
  std::vector<const UiElement*> shown;
  for (const UiElement& e : layout.elements)
    if (visible_widget(*e.object) && (!within || e.object == within || on(e.object, within))) shown.push_back(&e);
  std::vector<std::string> faults;
  for (const UiElement* e : shown) {
    const ScreenBox& b = e->box;
    if (b.min.x < area.min.x - 0.5f || b.min.y < area.min.y - 0.5f || b.max.x > area.max.x + 0.5f ||
        b.max.y > area.max.y + 0.5f)
      faults.push_back(object_path(*e->object) + " leaves the widget area");
  }
  for (std::size_t i = 0; i < shown.size(); ++i)
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      const GameObject* a = shown[i]->object;
      const GameObject* b = shown[j]->object;
      if (on(a, b) || on(b, a)) continue;
      if (overlap(shown[i]->box, shown[j]->box)) faults.push_back(object_path(*a) + " overlaps " + object_path(*b));
    }
  if (const Font* font = layout_font())
    for (std::string& f : text_faults(layout, *font, within)) faults.push_back(std::move(f));
  return faults;
}

}  // namespace cb::app
