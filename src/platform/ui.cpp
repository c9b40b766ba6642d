#include "platform/ui.h"

#include "platform/object.h"

#include <algorithm>

namespace cb {

bool Button::can_click() const { return interactable && enabled() && object().active_in_hierarchy(); }

bool Button::click() {
  if (!can_click() || !on_click_) return false;
  // Copy: the handler may rebind or destroy this button.
  auto fn = on_click_;
  fn();
  return true;
}

void Slider::set_value(float v) {
  v = std::clamp(v, min_value, max_value);
  if (v == value_) return;
  value_ = v;
  if (on_changed) on_changed(v);
}

void InputField::end_edit() {
  if (character_limit > 0 && text.size() > static_cast<std::size_t>(character_limit)) text.resize(character_limit);
  if (on_end_edit) on_end_edit(text);
}

}  // namespace cb
