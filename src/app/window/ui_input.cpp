#include "app/window/ui_input.h"

#include "platform/object.h"
#include "platform/ui.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cb::app {

namespace {
constexpr float kWheelLock = 2.0f * std::numbers::pi_v<float> / 3.0f;  // a 120° turn is full lock

}  // namespace

DriveControl drive_control_of(const GameObject& o) {
  const auto* c = o.get<OnScreenControl>();
  return c && c->enabled() ? c->kind : DriveControl::None;
}

void UiInput::pointer_down(std::int64_t id, glm::vec2 p, const UiLayout& layout) {
  const UiElement* top = topmost_at(layout, p);
  Held h;
  if (top) {
    if (!top->object->get<Button>()) h.control = drive_control_of(*top->object);
  }
  GameObject* target = top && h.control == DriveControl::None ? control_of(top->object) : nullptr;
  if (h.control != DriveControl::None) {
    h.object = ObjectHandle(top->object);
    h.start = p;
    h.centre = top->box.centre();
  } else if (target) {
    h.object = ObjectHandle(target);
    if (target->get<Slider>()) {
      h.slider = true;
      drag_slider(*target, p, layout);
    }
    if (target->get<InputField>()) {
      if (editing_.get() != target) end_edit();
      editing_ = ObjectHandle(target);
    }
  }
  if (!target || !target->get<InputField>()) end_edit();  // a press elsewhere leaves the field
  if (h.object) held_[id] = h;
}

void UiInput::pointer_move(std::int64_t id, glm::vec2 p, const UiLayout& layout) {
  if (id == kMouse) hovered_ = ObjectHandle(pointer_target(layout, p));
  auto it = held_.find(id);
  if (it == held_.end()) return;
  Held& h = it->second;
  GameObject* o = h.object.get();
  if (!o) return;
  if (h.slider) drag_slider(*o, p, layout);
  if (h.control == DriveControl::Wheel) {
    const glm::vec2 a = h.start - h.centre, b = p - h.centre;
    if (glm::length(a) > 4.0f && glm::length(b) > 4.0f) {
      // Screen y points down, so this angle grows clockwise.
      const float turn = std::atan2(a.x * b.y - a.y * b.x, glm::dot(a, b));
      h.wheel = std::clamp(turn, -kWheelLock, kWheelLock);
    }
  }
}

void UiInput::pointer_up(std::int64_t id, glm::vec2 p, const UiLayout& layout) {
  auto it = held_.find(id);
  if (it == held_.end()) return;
  Held h = it->second;
  held_.erase(it);
  GameObject* o = h.object.get();
  if (!o || h.control != DriveControl::None) return;
  if (auto* b = o->get<Button>()) {
    // Released over the same button: that is a click.
    if (pointer_target(layout, p) == o) b->click();
  }
}

void UiInput::drag_slider(GameObject& o, glm::vec2 p, const UiLayout& layout) {
  Slider* s = o.get<Slider>();
  const ScreenBox* box = box_of(layout, &o);
  if (!s || !box || box->size().x <= 0.0f) return;
  const float f = std::clamp((p.x - box->min.x) / box->size().x, 0.0f, 1.0f);
  s->set_value(s->min_value + f * (s->max_value - s->min_value));
}

void UiInput::text(const std::string& utf8) {
  GameObject* o = editing_.get();
  InputField* f = o ? o->get<InputField>() : nullptr;
  if (!f) return;
  for (char c : utf8) {
    // A limit counts characters; UTF-8 continuation bytes belong to the one before.
    const bool starts = (static_cast<unsigned char>(c) & 0xc0) != 0x80;
    if (starts && f->character_limit > 0) {
      int count = 0;
      for (char d : f->text) count += (static_cast<unsigned char>(d) & 0xc0) != 0x80 ? 1 : 0;
      if (count >= f->character_limit) return;
    }
    f->text.push_back(c);
  }
}

void UiInput::backspace() {
  GameObject* o = editing_.get();
  InputField* f = o ? o->get<InputField>() : nullptr;
  if (!f || f->text.empty()) return;
  while (!f->text.empty() && (static_cast<unsigned char>(f->text.back()) & 0xc0) == 0x80) f->text.pop_back();
  if (!f->text.empty()) f->text.pop_back();
}

void UiInput::end_edit() {
  GameObject* o = editing_.get();
  editing_ = ObjectHandle();
  if (InputField* f = o ? o->get<InputField>() : nullptr) f->end_edit();
}

void UiInput::refresh(const UiLayout& layout) {
  auto laid_out = [&](const GameObject* o) { return o && box_of(layout, o) != nullptr; };
  for (auto it = held_.begin(); it != held_.end();)
    it = laid_out(it->second.object.get()) ? std::next(it) : held_.erase(it);
  if (!laid_out(hovered_.get())) hovered_ = ObjectHandle();
  if (editing_ && !laid_out(editing_.get())) end_edit();
}

OnScreenDrive UiInput::drive() const {
  OnScreenDrive d;
  for (const auto& [id, h] : held_) {
    if (!h.object) continue;
    switch (h.control) {
      case DriveControl::SteerLeft:
        d.steer -= 1.0f;
        d.steer_digital = true;
        break;
      case DriveControl::SteerRight:
        d.steer += 1.0f;
        d.steer_digital = true;
        break;
      case DriveControl::Throttle: d.throttle = 1.0f; break;
      case DriveControl::Brake: d.brake = 1.0f; break;
      case DriveControl::Wheel: d.steer += h.wheel / kWheelLock; break;
      case DriveControl::None: continue;
    }
    d.active = true;
  }
  d.steer = std::clamp(d.steer, -1.0f, 1.0f);
  return d;
}

UiState UiInput::state(double time) const {
  UiState s;
  s.time = time;
  s.hovered = hovered_.get();
  s.editing = editing_.get();
  for (const auto& [id, h] : held_) {
    const GameObject* o = h.object.get();
    if (!o) continue;
    if (id == kMouse || !s.pressed) s.pressed = o;
    if (h.control == DriveControl::Wheel) s.turn[o] = h.wheel;
  }
  return s;
}

}  // namespace cb::app
