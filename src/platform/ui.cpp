#include "platform/ui.h"

#include "platform/object.h"
#include "platform/utf8.h"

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
  // The limit counts characters: a cut never splits one.
  if (character_limit > 0) {
    std::size_t end = 0;
    for (int n = 0; n < character_limit && end < text.size(); ++n) end = utf8_next(text, end);
    if (end < text.size()) cut = static_cast<int>(utf8_count(text.substr(end)));
    text.resize(end);
  }
  if (on_end_edit) on_end_edit(text);
}

}  // namespace cb
