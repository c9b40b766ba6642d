/*
 * Turns the scenes' object trees into a flat list of window-pixel boxes, then answers pointer,
 * camera and box queries from that list. The walk hands each object's box down to its children in
 * y-up pixels and flips y only when storing an element. List order is drawing order, so hit
 * testing reads it backwards. Elements hold raw object pointers, so a layout must not outlive the
 * objects it names.
 */
#include "platform/ui_layout.h"

#include "platform/object.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "platform/ui_looks.h"

#include <algorithm>

namespace cb {

namespace {

struct Walker {
  UiLayout& out;
  glm::vec2 screen;

  // `parent` is in y-up pixels (origin bottom-left), as anchors are.
  void visit(GameObject& o, const ScreenBox& parent) {
    if (!o.active_in_hierarchy()) return;
    ScreenBox own = parent;
    if (const UiRect* r = o.get<UiRect>()) {
      const glm::vec2 size = parent.max - parent.min;
      own.min = parent.min + r->anchor_min * size + r->offset_min * out.scale;
      own.max = parent.min + r->anchor_max * size + r->offset_max * out.scale;
      // A bar scaled along x grows from its left edge.
      const float sx = o.local_scale().x;
      // A negative scale gives zero width, not an inverted box. Children are placed in the shrunk
      // box: at 0.25 a 200-pixel bar leaves them 50.
      if (sx != 1.0f) own.max.x = own.min.x + (own.max.x - own.min.x) * std::max(sx, 0.0f);
      ScreenBox drawn;
      // Flipping y swaps the edges: the y-up maximum becomes the top.
      drawn.min = {own.min.x, screen.y - own.max.y};
      drawn.max = {own.max.x, screen.y - own.min.y};
      out.elements.push_back({&o, drawn});
    }
    for (const auto& child : o.children()) visit(*child, own);
  }
};

// Controls count even when disabled, so they still block what lies beneath them.
bool takes_pointer(const GameObject& o) {
  if (o.get<Button>() || o.get<Slider>() || o.get<InputField>() || o.get<OnScreenControl>()) return true;
  if (const Image* i = o.get<Image>(); i && i->enabled() && i->color.a > 0.0f) return true;
  const UiRect* r = o.get<UiRect>();
  return r && r->color.a > 0.0f;
}

}  // namespace

GameObject* control_of(GameObject* o) {
  for (; o; o = o->parent()) {
    // The nearest control decides: a disabled one ends the climb with null, even inside a usable
    // outer one.
    if (auto* b = o->get<Button>()) return b->can_click() ? o : nullptr;
    if (auto* s = o->get<Slider>()) return s->enabled() ? o : nullptr;
    if (auto* f = o->get<InputField>()) return f->enabled() ? o : nullptr;
  }
  return nullptr;
}

float ui_scale(glm::vec2 screen) { return std::min(screen.x / kReferenceSize.x, screen.y / kReferenceSize.y); }

ScreenBox banner_strip(glm::vec2 screen) {
  const float h = std::min(screen.y, kBannerStripHeight * ui_scale(screen));
  return {{0.0f, screen.y - h}, screen};
}

ScreenBox widget_area(glm::vec2 screen) { return {{0.0f, 0.0f}, {screen.x, banner_strip(screen).min.y}}; }

UiLayout layout_ui(const std::vector<const Scene*>& scenes, glm::vec2 screen) {
  UiLayout layout;
  layout.scale = ui_scale(screen);
  layout.screen = screen;
  Walker w{layout, screen};
  // Walked in y-up pixels: the strip is the bottom of the window.
  const ScreenBox whole{{0.0f, screen.y - banner_strip(screen).min.y}, screen};
  // Later scenes land later in the list, so they sit above earlier ones.
  for (const Scene* s : scenes)
    if (s)
      for (const auto& root : s->roots()) w.visit(*root, whole);
  return layout;
}

const UiElement* topmost_at(const UiLayout& layout, glm::vec2 p) {
  for (auto it = layout.elements.rbegin(); it != layout.elements.rend(); ++it) {
    if (it->box.contains(p) && takes_pointer(*it->object)) return &*it;
    // A dialog dims the whole screen behind it: nothing under it takes the pointer either.
    if (const UiLook* look = it->object->get<UiLook>(); look && look->enabled() && look->kind == LookKind::Dialog)
      return &*it;
  }
  return nullptr;
}

GameObject* pointer_target(const UiLayout& layout, glm::vec2 p) {
  const UiElement* e = topmost_at(layout, p);
  return e ? control_of(e->object) : nullptr;
}

void fit_camera_frames(const UiLayout& layout, glm::vec2 screen) {
  if (screen.x <= 0.0f || screen.y <= 0.0f) return;
  // Viewports are window fractions measured from the bottom: a box ending at 660 of 720 starts at
  // 1 - 660/720, about 0.083.
  for (const UiElement& e : layout.elements)
    if (const CameraFrame* f = e.object->get<CameraFrame>())
      for (Camera* c : f->cameras)
        if (c)
          c->viewport = {e.box.min.x / screen.x, 1.0f - e.box.max.y / screen.y, e.box.size().x / screen.x,
                         e.box.size().y / screen.y};
}

// Null for an object that was inactive or has no UiRect; the pointer is into `layout`.
const ScreenBox* box_of(const UiLayout& layout, const GameObject* object) {
  for (const UiElement& e : layout.elements)
    if (e.object == object) return &e.box;
  return nullptr;
}

}  // namespace cb
