#include "platform/ui_focus.h"

#include "platform/pause_hook.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "platform/ui_looks.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <typeinfo>

namespace cb {

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);
constexpr float kSlack = 1.0f;  // pixels: shared edges and rounding

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Covers the whole of the widgets' area, as a panel that hides the screen behind it does.
bool covers_screen(const ScreenBox& b, glm::vec2 screen) {
  const ScreenBox area = widget_area(screen);
  return b.min.x <= area.min.x + kSlack && b.min.y <= area.min.y + kSlack && b.max.x >= area.max.x - kSlack &&
         b.max.y >= area.max.y - kSlack;
}

// What focus needs of a widget, read in one pass over its components: this runs every frame
// while keys are in use, so it compares exact types rather than casting for each one.
struct Parts {
  const UiLook* look = nullptr;
  const UiRect* rect = nullptr;
  const Button* button = nullptr;
  const Slider* slider = nullptr;
  const InputField* field = nullptr;
  bool held_control = false;
};

Parts parts_of(const GameObject& o) {
  Parts p;
  for (const auto& c : o.components()) {
    const Component& k = *c;
    const std::type_info& t = typeid(k);
    if (t == typeid(UiRect)) p.rect = static_cast<const UiRect*>(&k);
    else if (t == typeid(UiLook)) p.look = static_cast<const UiLook*>(&k);
    else if (t == typeid(Button)) p.button = static_cast<const Button*>(&k);
    else if (t == typeid(Slider)) p.slider = static_cast<const Slider*>(&k);
    else if (t == typeid(InputField)) p.field = static_cast<const InputField*>(&k);
    else if (t == typeid(OnScreenControl)) p.held_control = true;
  }
  return p;
}

bool hides_behind(const Parts& p, const ScreenBox& box, glm::vec2 screen) {
  if (p.look && p.look->enabled() && p.look->kind == LookKind::Dialog) return true;
  return p.rect && p.rect->color.a >= 0.5f && covers_screen(box, screen);
}

bool hides_behind(const UiElement& e, glm::vec2 screen) { return hides_behind(parts_of(*e.object), e.box, screen); }

// A control a key can press or change: a button, a slider or a text field (not the held driving
// controls), laid out with room on the screen.
bool focusable(const Parts& p, const UiElement& e, glm::vec2 screen) {
  if (p.held_control) return false;
  if (!(p.button && p.button->can_click()) && !(p.slider && p.slider->enabled()) && !(p.field && p.field->enabled()))
    return false;
  const glm::vec2 size = e.box.size();
  if (size.x < 1.0f || size.y < 1.0f) return false;
  const ScreenBox area{{0.0f, 0.0f}, screen};
  return area.contains(e.box.centre());
}

bool reading_order(const ScreenBox& a, const ScreenBox& b) {
  // Boxes whose middles lie within half a row of each other read as one row.
  const float row = 0.5f * std::min(a.size().y, b.size().y);
  if (std::abs(a.centre().y - b.centre().y) > row) return a.centre().y < b.centre().y;
  return a.centre().x < b.centre().x;
}

glm::vec2 direction_of(NavCommand c) {
  switch (c) {
    case NavCommand::Up: return {0.0f, -1.0f};
    case NavCommand::Down: return {0.0f, 1.0f};
    case NavCommand::Left: return {-1.0f, 0.0f};
    case NavCommand::Right: return {1.0f, 0.0f};
    default: return {0.0f, 0.0f};
  }
}

}  // namespace

NavCommand nav_command_for_key(std::string_view key_name, bool shift) {
  const std::string k = lower(key_name);
  if (k == "up" || k == "w" || k == "keypad 8") return NavCommand::Up;
  if (k == "down" || k == "s" || k == "keypad 2") return NavCommand::Down;
  if (k == "left" || k == "a" || k == "keypad 4") return NavCommand::Left;
  if (k == "right" || k == "d" || k == "keypad 6") return NavCommand::Right;
  if (k == "tab") return shift ? NavCommand::Previous : NavCommand::Next;
  if (k == "return" || k == "enter" || k == "keypad enter" || k == "space") return NavCommand::Press;
  if (k == "escape" || k == "backspace" || k == "ac back") return NavCommand::Back;
  if (k == "pagedown" || k == "page down" || k == "]") return NavCommand::NextTab;
  if (k == "pageup" || k == "page up" || k == "[") return NavCommand::PreviousTab;
  return NavCommand::None;
}

namespace {
struct PadName {
  const char* sdl;
  const char* short_name;
  NavCommand command;
};
constexpr std::array<PadName, 15> kPadButtons{{
    {"a", "a", NavCommand::Press},
    {"b", "b", NavCommand::Back},
    {"x", "x", NavCommand::None},
    {"y", "y", NavCommand::None},
    {"back", "select", NavCommand::None},
    {"guide", "home", NavCommand::None},
    {"start", "start", NavCommand::None},
    {"leftstick", "ls", NavCommand::None},
    {"rightstick", "rs", NavCommand::None},
    {"leftshoulder", "lb", NavCommand::PreviousTab},
    {"rightshoulder", "rb", NavCommand::NextTab},
    {"dpup", "up", NavCommand::Up},
    {"dpdown", "down", NavCommand::Down},
    {"dpleft", "left", NavCommand::Left},
    {"dpright", "right", NavCommand::Right},
}};

const PadName* pad_button(std::string_view button) {
  const std::string b = lower(button);
  for (const PadName& p : kPadButtons)
    if (b == p.sdl || b == p.short_name) return &p;
  return nullptr;
}
}  // namespace

NavCommand nav_command_for_pad(std::string_view button) {
  const PadName* p = pad_button(button);
  return p ? p->command : NavCommand::None;
}

std::string_view pad_button_sdl_name(std::string_view button) {
  const PadName* p = pad_button(button);
  return p ? std::string_view(p->sdl) : std::string_view();
}

bool is_script_key_name(std::string_view key_name) {
  const std::string k = lower(key_name);
  return nav_command_for_key(k) != NavCommand::None || k == "p" || k == "shift+tab";
}

bool is_driving_scene(Scene* scene) {
  bool found = false;
  if (scene)
    scene->for_each([&](GameObject& o) {
      if (found || !o.active_in_hierarchy()) return;
      if (const PauseHook* h = o.get<PauseHook>(); h && h->enabled() && h->pause) found = true;
    });
  return found;
}

bool UiFocus::driving(Scene* scene) {
  // A scene loaded in the place of the last one may sit at the same address: a hook that is gone
  // or another build index says it is new.
  const bool gone = had_hook_ && !hook_;
  if (scene != hook_scene_ || gone || (scene && scene->build_index() != hook_index_)) {
    hook_scene_ = scene;
    hook_index_ = scene ? scene->build_index() : -1;
    hook_ = ObjectHandle();
    if (scene)
      scene->for_each([&](GameObject& o) {
        if (!hook_ && o.get<PauseHook>()) hook_ = ObjectHandle(&o);
      });
    had_hook_ = static_cast<bool>(hook_);
  }
  const GameObject* o = hook_.get();
  const PauseHook* h = o ? o->get<PauseHook>() : nullptr;
  return h && h->enabled() && h->pause && o->active_in_hierarchy();
}

std::size_t UiFocus::scan(const UiLayout& layout) const {
  found_.clear();
  std::size_t first = kNone;
  for (std::size_t i = 0; i < layout.elements.size(); ++i) {
    const UiElement& e = layout.elements[i];
    const Parts p = parts_of(*e.object);
    if (hides_behind(p, e.box, layout.screen)) {
      first = i;
      found_.clear();  // what lies under it is out of reach
    }
    if (focusable(p, e, layout.screen)) found_.push_back(&e);
  }
  if (first == kNone && driving_) {
    found_.clear();
    return kNone;
  }
  std::stable_sort(found_.begin(), found_.end(),
                   [](const UiElement* a, const UiElement* b) { return reading_order(a->box, b->box); });
  return first == kNone ? 0 : first;
}

std::vector<GameObject*> UiFocus::candidates(const UiLayout& layout) const {
  scan(layout);
  std::vector<GameObject*> out;
  out.reserve(found_.size());
  for (const UiElement* e : found_) out.push_back(e->object);
  return out;
}

GameObject* UiFocus::first_of(const std::vector<GameObject*>& all) const {
  // What opened last is what the player looks at: the controls that were not there before (a
  // panel over the same bar), else all of them.
  std::vector<GameObject*> fresh;
  for (GameObject* o : all)
    if (std::none_of(seen_.begin(), seen_.end(), [o](const ObjectHandle& h) { return h.get() == o; })) fresh.push_back(o);
  const std::vector<GameObject*>& pick = fresh.empty() ? all : fresh;
  // A screen starts on its main action (the accent button) when it has one, else on its first
  // control, unless that only leaves it: then on the next one. (A question's accent answer is the
  // safe one, so it may be the way back.)
  for (GameObject* o : pick)
    if (const UiLook* look = o->get<UiLook>(); look && look->enabled() && look->kind == LookKind::Accent) return o;
  for (GameObject* o : pick)
    if (!o->get<BackButton>()) return o;
  return pick.empty() ? nullptr : pick.front();
}

namespace {
// The same widgets are shown: what can take focus only changes with them (a bar that grows or a
// label that moves does not change it).
bool same_layout(const std::vector<UiElement>& a, const std::vector<const GameObject*>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].object != b[i]) return false;
  return true;
}
}  // namespace

void UiFocus::refresh(const UiLayout& layout, bool driving) {
  // Most frames show the screens as the last one did: with the focused control still there and
  // usable, nothing moves.
  if (driving == driving_ && same_layout(layout.elements, last_layout_)) {
    const GameObject* o = focused_.get();
    const Button* b = o ? o->get<Button>() : nullptr;
    if (!o ? all_.empty() : (!b || b->can_click())) return;
  }
  last_layout_.clear();
  for (const UiElement& e : layout.elements) last_layout_.push_back(e.object);
  driving_ = driving;
  const std::size_t start = scan(layout);
  all_.clear();
  has_back_ = has_tabs_ = false;
  for (const UiElement* e : found_) {
    all_.push_back(e->object);
    has_back_ = has_back_ || e->object->get<BackButton>();
    has_tabs_ = has_tabs_ || e->object->get<TabButton>();
  }
  const std::vector<GameObject*>& all = all_;
  GameObject* root = start < layout.elements.size() && hides_behind(layout.elements[start], layout.screen)
                         ? layout.elements[start].object
                         : nullptr;
  // Screens whose card has gone are closed.
  std::erase_if(screens_, [](const Screen& s) { return !s.whole && s.root.get() == nullptr; });
  if (!screens_.empty()) screens_.back().focused = focused_;
  auto same = [&](const Screen& s) { return root ? s.root.get() == root : s.whole; };
  auto it = std::find_if(screens_.rbegin(), screens_.rend(), same);
  if (screens_.empty() || !same(screens_.back())) {
    if (it != screens_.rend()) {
      // Back on a screen that was open before: the card over it closed.
      screens_.erase(it.base(), screens_.end());
      focused_ = screens_.back().focused;
      // What opened the card may show again a frame later (its panel comes back after the card).
      restore_ = focused_;
    } else {
      screens_.push_back({ObjectHandle(root), root == nullptr, ObjectHandle()});
      focused_ = ObjectHandle();
    }
  }
  if (restore_ && std::find(all.begin(), all.end(), restore_.get()) != all.end()) {
    focused_ = restore_;
    restore_ = ObjectHandle();
  }
  auto shown = [&](const ObjectHandle& h) { return h && std::find(all.begin(), all.end(), h.get()) != all.end(); };
  if (!shown(focused_)) {
    // The focused control went (its panel gave way to another): focus comes back to the last one
    // that went and shows again, as to the button that opened a screen once that screen closes.
    auto back = std::find_if(hidden_.rbegin(), hidden_.rend(), shown);
    if (back != hidden_.rend()) {
      focused_ = *back;
      hidden_.erase(std::prev(back.base()), hidden_.end());
    } else {
      if (focused_) hidden_.push_back(focused_);
      if (hidden_.size() > 8) hidden_.erase(hidden_.begin());
      focused_ = ObjectHandle(first_of(all));
    }
  }
  screens_.back().focused = focused_;
  seen_.clear();
  for (GameObject* o : all) seen_.emplace_back(o);
  // Keep the list short: a screen without a card is only ever the bottom one.
  if (screens_.size() > 16) screens_.erase(screens_.begin(), screens_.begin() + 8);
}

GameObject* UiFocus::neighbour(GameObject* from, NavCommand c, const UiLayout& layout) const {
  const ScreenBox* here = box_of(layout, from);
  const glm::vec2 dir = direction_of(c);
  if (!here || dir == glm::vec2(0.0f)) return from;
  const glm::vec2 perp{dir.y, dir.x};
  GameObject* best = from;
  float best_score = 0.0f;
  for (GameObject* o : candidates(layout)) {
    if (o == from) continue;
    const ScreenBox* box = box_of(layout, o);
    if (!box) continue;
    // How far its near edge lies beyond ours in that direction; behind us does not count.
    const float ahead = dir.x + dir.y > 0.0f ? glm::dot(box->min - here->max, glm::abs(dir))
                                             : glm::dot(here->min - box->max, glm::abs(dir));
    // It lies that way: its middle past ours and its far edge past ours.
    const float centres = glm::dot(box->centre() - here->centre(), dir);
    const float far = dir.x + dir.y > 0.0f ? glm::dot(box->max - here->max, glm::abs(dir))
                                           : glm::dot(here->min - box->min, glm::abs(dir));
    if (centres <= kSlack || far <= kSlack || ahead < -0.5f * glm::dot(here->size(), glm::abs(dir))) continue;
    // Sideways: zero while the boxes overlap across the direction, else the gap between them.
    const float lo = std::max(glm::dot(here->min, glm::abs(perp)), glm::dot(box->min, glm::abs(perp)));
    const float hi = std::min(glm::dot(here->max, glm::abs(perp)), glm::dot(box->max, glm::abs(perp)));
    const float side = std::max(0.0f, lo - hi);
    // A control in line with this one beats a nearer one off to the side.
    const float score = std::max(ahead, 0.0f) + 5.0f * side + 0.2f * std::abs(glm::dot(box->centre() - here->centre(), perp));
    if (best == from || score < best_score) {
      best = o;
      best_score = score;
    }
  }
  return best;
}

UiFocus::Outcome UiFocus::command(NavCommand c, const UiLayout& layout) {
  if (c == NavCommand::None) return Outcome::Ignored;
  const std::vector<GameObject*> all = candidates(layout);
  if (all.empty()) return Outcome::Ignored;
  keys_used();
  restore_ = ObjectHandle();  // the player has moved on
  GameObject* here = focused();
  if (!here || std::find(all.begin(), all.end(), here) == all.end()) {
    focused_ = ObjectHandle(first_of(all));
    here = focused();
  }
  switch (c) {
    case NavCommand::Left:
    case NavCommand::Right:
      if (Slider* s = here->get<Slider>()) {
        // A slider takes left and right as a change of value, a tenth of its range a press.
        const float step = (s->max_value - s->min_value) / 10.0f;
        s->set_value(s->value() + (c == NavCommand::Right ? step : -step));
        return Outcome::Pressed;
      }
      [[fallthrough]];
    case NavCommand::Up:
    case NavCommand::Down:
      focused_ = ObjectHandle(neighbour(here, c, layout));
      return Outcome::Moved;
    case NavCommand::Next:
    case NavCommand::Previous: {
      const auto at = static_cast<std::size_t>(std::find(all.begin(), all.end(), here) - all.begin());
      const std::size_t n = all.size();
      focused_ = ObjectHandle(all[(at + (c == NavCommand::Next ? 1 : n - 1)) % n]);
      return Outcome::Moved;
    }
    case NavCommand::Press:
      if (here->get<InputField>()) return Outcome::EditField;
      if (Button* b = here->get<Button>()) {
        b->click();
        return Outcome::Pressed;
      }
      return Outcome::Moved;
    case NavCommand::Back:
      for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->get<BackButton>() && (*it)->get<Button>()) {
          focused_ = ObjectHandle(*it);
          (*it)->get<Button>()->click();
          return Outcome::Pressed;
        }
      return Outcome::Ignored;
    case NavCommand::NextTab:
    case NavCommand::PreviousTab: {
      std::vector<GameObject*> tabs;
      for (GameObject* o : all)
        if (o->get<TabButton>()) tabs.push_back(o);
      if (tabs.empty()) return Outcome::Ignored;
      std::size_t at = 0;
      for (std::size_t i = 0; i < tabs.size(); ++i)
        if (const Chosen* m = tabs[i]->get<Chosen>(); m && m->on) at = i;
      const std::size_t n = tabs.size();
      GameObject* next = tabs[(at + (c == NavCommand::NextTab ? 1 : n - 1)) % n];
      focused_ = ObjectHandle(next);
      next->get<Button>()->click();
      return Outcome::Pressed;
    }
    case NavCommand::None: break;
  }
  return Outcome::Ignored;
}

}  // namespace cb
