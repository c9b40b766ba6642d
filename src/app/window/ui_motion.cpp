#include "app/window/ui_motion.h"

#include "platform/object.h"
#include "platform/ui_looks.h"

#include <algorithm>
#include <unordered_set>

namespace cb::app {

namespace {

bool animates_in(const GameObject& o) {
  const UiLook* look = o.get<UiLook>();
  return look && (look->kind == LookKind::Card || look->kind == LookKind::Dialog || look->kind == LookKind::Backdrop);
}

float ease_out(double t) {
  const float x = static_cast<float>(std::clamp(t, 0.0, 1.0));
  return 1.0f - (1.0f - x) * (1.0f - x);
}

}  // namespace

void UiMotion::update(const UiLayout& layout, const GameObject* pressed, double now) {
  now_ = now;
  scale_ = layout.scale;
  std::unordered_set<const GameObject*> seen;
  for (const UiElement& e : layout.elements)
    if (animates_in(*e.object)) {
      seen.insert(e.object);
      appeared_.try_emplace(e.object, now);
    }
  std::erase_if(appeared_, [&](const auto& entry) { return !seen.contains(entry.first); });
  if (pressed != pressed_) {
    if (pressed_) {
      released_ = pressed_;
      released_at_ = now;
    }
    pressed_ = pressed;
  }
}

UiMotion::Effect UiMotion::effect(const GameObject* object) const {
  Effect fx;
  for (const GameObject* o = object; o; o = o->parent()) {
    if (auto it = appeared_.find(o); it != appeared_.end()) {
      const float t = ease_out((now_ - it->second) / kAppear);
      fx.alpha *= t;
      if (o->get<UiLook>()->kind != LookKind::Backdrop) fx.shift.y += (1.0f - t) * kSlide * scale_;
    }
    if (o == pressed_) fx.shift.y += kSink * scale_;
    else if (o == released_ && now_ - released_at_ < kSpring)
      fx.shift.y += (1.0f - ease_out((now_ - released_at_) / kSpring)) * kSink * scale_;
  }
  return fx;
}

}  // namespace cb::app
