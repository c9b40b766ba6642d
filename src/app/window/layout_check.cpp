/*
 * Turns a laid-out screen into lists of fault lines; an empty list means that nothing was found.
 * The layout check first finds what is hidden behind the last covering panel or dialog, gathers
 * the remaining drawn boxes and camera pictures, then tests them against the screen, their texts
 * against their boxes, and the boxes against one another in pairs. The text check runs the same
 * text test over the whole layout or one subtree, hidden elements included. The focus check builds
 * its own focus model and tries moves from each control. Nothing is kept between calls.
 */
#include "app/window/layout_check.h"

#include "app/window/text.h"
#include "app/window/text_fit.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui_focus.h"
#include "platform/ui.h"
#include "platform/ui_looks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace cb::app {

namespace {

constexpr float kSlack = 1.0f;  // pixels: shared edges and rounding are not overlaps

// Climbs to the root and puts each parent's name in front, giving "root/panel/label". Null stands
// for a camera's picture, which has no widget.
std::string path_of(const GameObject* o) {
  if (!o) return "(camera picture)";
  std::string path = o->name();
  for (const GameObject* p = o->parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

std::string describe(const ScreenBox& b) {
  char s[96];
  std::snprintf(s, sizeof s, "[%.0f,%.0f..%.0f,%.0f]", b.min.x, b.min.y, b.max.x, b.max.y);
  return s;
}

// The climb starts at b's parent, so an object is not its own ancestor; callers that want it
// included compare the two separately. A null b gives false.
bool is_ancestor(const GameObject* a, const GameObject* b) {
  for (const GameObject* p = b ? b->parent() : nullptr; p; p = p->parent())
    if (p == a) return true;
  return false;
}

// The nearest object both descend from (or are).
const GameObject* common_ancestor(const GameObject* a, const GameObject* b) {
  // Climbing from a, itself included, makes the first match the nearest one. Objects in separate
  // trees give null.
  for (const GameObject* p = a; p; p = p->parent())
    if (p == b || is_ancestor(p, b)) return p;
  return nullptr;
}

// Each edge may differ by up to 3 pixels, looser than kSlack, so a picture and its frame still
// match when they are rounded differently.
bool same_box(const ScreenBox& a, const ScreenBox& b) {
  return glm::all(glm::lessThanEqual(glm::abs(a.min - b.min), glm::vec2(3.0f))) &&
         glm::all(glm::lessThanEqual(glm::abs(a.max - b.max), glm::vec2(3.0f)));
}

// Covers the whole of the widgets' area (the window but the banner strip).
bool covers_screen(const ScreenBox& b, glm::vec2 screen) {
  const ScreenBox area = widget_area(screen);
  return b.min.x <= area.min.x + kSlack && b.min.y <= area.min.y + kSlack && b.max.x >= area.max.x - kSlack &&
         b.max.y >= area.max.y - kSlack;
}

// One drawn thing, its box in window pixels. A backdrop is exempt from the overlap test only; it
// must still stay on the screen and its text must still fit.
struct Seen {
  const GameObject* object = nullptr;  // null for a camera's picture
  ScreenBox box;
  bool backdrop = false;
};

// The faults of one text drawn in `box`.
void text_fault(const GameObject& o, const ScreenBox& box, float scale, const Font& font,
                std::vector<std::string>& faults) {
  const Text* t = o.get<Text>();
  if (!t || !draws_something(o)) return;
  const std::string name = path_of(&o);
  // The minimum applies to the size as set, before scaling; the fit tests below measure the text
  // at the layout's scale.
  if (static_cast<float>(t->font_size) < kMinTextSize)
    faults.push_back(name + " \"" + t->text + "\" is set at " + std::to_string(t->font_size) +
                     " px, under the minimum text size");
  if (t->shorten) return;
  const glm::vec2 size = font.measure(t->text, static_cast<float>(t->font_size) * scale);
  // The margin is taken off both sides. At scale 1.5 a box 100 px wide leaves 100 - 12 = 88 px: a
  // text of 95 px touches the edge, one of 102 px is wider than the box, and only the worse of the
  // two is reported.
  const float room = box.size().x - 2.0f * kTextMargin * scale;
  if (size.x > box.size().x + kSlack)
    faults.push_back(name + " \"" + t->text + "\" is wider than its box (" + std::to_string(static_cast<int>(size.x)) +
                     " > " + std::to_string(static_cast<int>(box.size().x)) + " px)");
  else if (size.x > room + kSlack)
    faults.push_back(name + " \"" + t->text + "\" touches its box's edge (" + std::to_string(static_cast<int>(size.x)) +
                     " px in " + std::to_string(static_cast<int>(box.size().x)) + ")");
  // Height gets a quarter of the box extra plus the slack, so a box 20 px tall accepts up to 26
  // px. This is tested apart from the width, so one text can give both faults.
  if (size.y > box.size().y * 1.25f + kSlack)
    faults.push_back(name + " \"" + t->text + "\" is taller than its box (" + std::to_string(static_cast<int>(size.y)) +
                     " > " + std::to_string(static_cast<int>(box.size().y)) + " px)");
}

}  // namespace

std::vector<std::string> focus_faults(const UiLayout& layout, bool driving) {
  std::vector<std::string> faults;
  UiFocus focus;
  // A fresh model is refreshed here before anything is read from it, so the result does not depend
  // on where the focus was earlier.
  focus.refresh(layout, driving);
  const std::vector<GameObject*> controls = focus.candidates(layout);
  const ScreenBox area = widget_area(layout.screen);
  // Seen means at least a pixel in size each way, wholly inside the widgets' area, and still among
  // the controls that can take focus.
  auto seen = [&](const GameObject* o) {
    const ScreenBox* b = box_of(layout, o);
    return b && b->size().x >= 1.0f && b->size().y >= 1.0f && b->min.x >= area.min.x - kSlack &&
           b->min.y >= area.min.y - kSlack && b->max.x <= area.max.x + kSlack && b->max.y <= area.max.y + kSlack &&
           std::find(controls.begin(), controls.end(), o) != controls.end();
  };
  // Exactly one focused control: the focus model holds one at most, so a screen with controls
  // and none focused, or one focused that is not among them, is the fault.
  int focused = 0;
  for (const UiElement& e : layout.elements) focused += e.object == focus.focused() ? 1 : 0;
  if (!controls.empty() && focused != 1) faults.push_back("the screen has " + std::to_string(controls.size()) + " controls and none focused");
  if (focus.focused() && !seen(focus.focused())) faults.push_back(path_of(focus.focused()) + " has the focus but is not seen");
  for (GameObject* from : controls)
    for (NavCommand c : {NavCommand::Up, NavCommand::Down, NavCommand::Left, NavCommand::Right}) {
      // A move that returns its own start has nowhere to go and is no fault.
      GameObject* to = focus.neighbour(from, c, layout);
      if (to != from && !seen(to))
        faults.push_back("a move from " + path_of(from) + " reaches " + path_of(to) + ", which is not seen");
    }
  return faults;
}

// Without a loaded font nothing can be measured, so the list is empty and even the minimum size
// goes untested.
std::vector<std::string> text_faults(const UiLayout& layout, const Font& font, const GameObject* within) {
  std::vector<std::string> faults;
  if (!font.loaded()) return faults;
  for (const UiElement& e : layout.elements)
    if (!within || e.object == within || is_ancestor(within, e.object)) text_fault(*e.object, e.box, layout.scale, font, faults);
  return faults;
}

// Zero alpha, an empty string or an unfilled image counts as drawing nothing. The controls in the
// last line count by being present, whatever their state.
bool draws_something(const GameObject& o) {
  if (const UiRect* r = o.get<UiRect>(); r && r->color.a > 0.0f) return true;
  if (const Image* i = o.get<Image>(); i && i->enabled() && i->color.a > 0.0f && i->fill_amount > 0.0f) return true;
  if (const Text* t = o.get<Text>(); t && t->enabled() && !t->text.empty() && t->color.a > 0.0f) return true;
  if (const Icon* i = o.get<Icon>(); i && i->enabled()) return true;
  if (const Dial* d = o.get<Dial>(); d && d->enabled()) return true;
  return o.get<Slider>() || o.get<InputField>() || o.get<OnScreenControl>() || o.get<CameraFrame>();
}

std::vector<std::string> layout_faults(const UiLayout& layout, const std::vector<const Scene*>& scenes,
                                       glm::vec2 screen, const Font* font) {
  std::vector<std::string> faults;
  // The last dimmed full-screen panel hides everything drawn before it but what it holds.
  std::size_t first = 0;
  for (std::size_t i = 0; i < layout.elements.size(); ++i) {
    const UiElement& e = layout.elements[i];
    const UiRect* r = e.object->get<UiRect>();
    const UiLook* look = e.object->get<UiLook>();
    const bool dims_behind = look && look->enabled() && look->kind == LookKind::Dialog;
    // Later elements are drawn over earlier ones, so the last match wins: with matches at 3 and 9,
    // elements 0 to 8 are dropped and the panel at 9 is still checked.
    if ((r && r->color.a >= 0.5f && covers_screen(e.box, screen)) || dims_behind) first = i;
  }
  std::vector<Seen> seen;
  // The cameras' pictures in a corner of the screen, unless a full-screen panel hides them; a
  // picture that fills a frame widget is that widget's.
  std::vector<const Camera*> framed;
  for (const UiElement& e : layout.elements)
    if (const CameraFrame* f = e.object->get<CameraFrame>()) framed.insert(framed.end(), f->cameras.begin(), f->cameras.end());
  if (first == 0)
    for (const Scene* s : scenes)
      if (s)
        s->for_each([&](GameObject& o) {
          const Camera* c = o.get<Camera>();
          // A camera with the full viewport is the view behind the widgets, not a picture among
          // them.
          if (!c || !c->enabled() || !o.active_in_hierarchy() || c->viewport == glm::vec4(0, 0, 1, 1)) return;
          if (std::find(framed.begin(), framed.end(), c) != framed.end()) return;
          // The viewport is x, y, width and height as fractions from the bottom left, while boxes
          // count down from the top, hence the flip. On 1280 x 720, (0.75, 0.75, 0.25, 0.25)
          // becomes 960,0 to 1280,180.
          const glm::vec4 v = c->viewport;
          seen.push_back({nullptr, {{v.x * screen.x, (1.0f - v.y - v.w) * screen.y}, {(v.x + v.z) * screen.x, (1.0f - v.y) * screen.y}}, false});
        });
  for (std::size_t i = first; i < layout.elements.size(); ++i) {
    const UiElement& e = layout.elements[i];
    if (!draws_something(*e.object)) continue;
    const UiRect* r = e.object->get<UiRect>();
    const UiLook* look = e.object->get<UiLook>();
    const bool backdrop = (r && r->backdrop) || (look && look->kind == LookKind::Backdrop);
    seen.push_back({e.object, e.box, backdrop || covers_screen(e.box, screen)});
  }

  for (const Seen& s : seen) {
    const std::string name = path_of(s.object);
    // Widgets must keep out of the banner strip; camera pictures may use the whole window.
    const ScreenBox area = s.object ? widget_area(screen) : ScreenBox{{0.0f, 0.0f}, screen};
    if (s.box.min.x < area.min.x - kSlack || s.box.min.y < area.min.y - kSlack || s.box.max.x > area.max.x + kSlack ||
        s.box.max.y > area.max.y + kSlack)
      faults.push_back(name + " " + describe(s.box) + " leaves the screen");
  }
  if (font && font->loaded()) {
    for (const Seen& s : seen) {
      if (!s.object || !s.object->get<Text>()) continue;
      text_fault(*s.object, s.box, layout.scale, *font, faults);
    }
  }
  for (std::size_t i = 0; i < seen.size(); ++i)
    for (std::size_t j = i + 1; j < seen.size(); ++j) {
      const Seen& a = seen[i];
      const Seen& b = seen[j];
      if (a.backdrop || b.backdrop) continue;
      // The shared area runs from the larger minimum to the smaller maximum, and must exceed the
      // slack both ways. Boxes spanning 0..100 and 99..200 across share 1 px and pass.
      const glm::vec2 lo = glm::max(a.box.min, b.box.min), hi = glm::min(a.box.max, b.box.max);
      if (hi.x - lo.x <= kSlack || hi.y - lo.y <= kSlack) continue;
      if (!a.object || !b.object) {
        // A camera's picture in the frame drawn for it.
        if (same_box(a.box, b.box)) continue;
      } else {
        if (is_ancestor(a.object, b.object) || is_ancestor(b.object, a.object)) continue;
        // Only the nearest shared holder counts: two parts inside a panel within a button share
        // the panel, so the button does not excuse them.
        const GameObject* both = common_ancestor(a.object, b.object);
        if (both && both->get<Button>()) continue;  // an icon and a label of one button
      }
      faults.push_back(path_of(a.object) + " " + describe(a.box) + " overlaps " + path_of(b.object) + " " + describe(b.box));
    }
  return faults;
}

}  // namespace cb::app
