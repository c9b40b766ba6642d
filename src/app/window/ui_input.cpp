/*
 * Turns pointer and key events into clicks, slider values, driving input and edits of a text
 * field. Each pointer that goes down on something is kept in held_ under its id until it is
 * released, so several fingers can act at once, and drive and state read their answers from that
 * map. Objects are held by handle and looked up again at each use, since they may be gone by then.
 * After a layout change, refresh drops whatever is no longer laid out.
 */
#include "app/window/ui_input.h"

#include "platform/object.h"
#include "platform/ui.h"
#include "platform/utf8.h"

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
    // On an object with both, the button wins and the driving control is ignored.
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
      // Pressing the field already being edited keeps its caret. For another field the old edit
      // must end before editing_ is overwritten, because end_edit finds the old field through it.
      if (editing_.get() != target) {
        end_edit();
        caret_ = target->get<InputField>()->text.size();
      }
      editing_ = ObjectHandle(target);
    }
  }
  if (!target || !target->get<InputField>()) end_edit();  // a press elsewhere leaves the field
  if (h.object) held_[id] = h;
}

void UiInput::pointer_move(std::int64_t id, glm::vec2 p, const UiLayout& layout) {
  // Only the mouse hovers; a finger's movement leaves the hovered control alone.
  if (id == kMouse) hovered_ = ObjectHandle(pointer_target(layout, p));
  auto it = held_.find(id);
  if (it == held_.end()) return;
  Held& h = it->second;
  GameObject* o = h.object.get();
  if (!o) return;
  if (h.slider) drag_slider(*o, p, layout);
  if (h.control == DriveControl::Wheel) {
    // The turn is measured from where the wheel was grabbed, so a grab anywhere on the rim starts
    // at 0. From right of the centre to straight below is +90°, or 0.75 of full lock. Within 4
    // pixels of the centre the direction is too jumpy, and the last turn is kept.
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
  // The record is copied and removed first, so this pointer no longer counts as held while the
  // click runs.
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
  // Dragging past either end holds the end value. In a box from x 100 to 300, x 150 gives 0.25,
  // which on a range of 0 to 8 sets 2.
  const float f = std::clamp((p.x - box->min.x) / box->size().x, 0.0f, 1.0f);
  s->set_value(s->min_value + f * (s->max_value - s->min_value));
}

// The text editing methods start here, so they can rely on a caret that is within the text and at
// the start of a letter.
InputField* UiInput::edited() {
  GameObject* o = editing_.get();
  InputField* f = o ? o->get<InputField>() : nullptr;
  if (!f) return nullptr;
  // The text may have changed under the caret (a script typed, the game reset it).
  if (caret_ > f->text.size()) caret_ = f->text.size();
  std::size_t at = 0;
  // Walks letter by letter and stops at the last start not beyond the caret: with a one-byte
  // letter, then a two-byte one, a caret at 2 goes back to 1.
  for (std::size_t next = 0; at < caret_ && (next = utf8_next(f->text, at)) <= caret_;) at = next;
  caret_ = at;
  return f;
}

void UiInput::text(const std::string& utf8) {
  InputField* f = edited();
  if (!f) return;
  std::string typed = utf8_one_line(utf8);
  if (f->character_limit > 0) {
    const std::size_t have = utf8_count(f->text);
    const auto limit = static_cast<std::size_t>(f->character_limit);
    // The limit counts letters, not bytes. With a limit of 10 and 8 present, typing four letters
    // inserts two and sets cut to 2.
    std::size_t room = have >= limit ? 0 : limit - have, end = 0;
    for (; end < typed.size() && room > 0; --room) end = utf8_next(typed, end);
    f->cut = static_cast<int>(utf8_count(typed.substr(end)));
    typed.resize(end);
  }
  f->text.insert(caret_, typed);
  caret_ += typed.size();
}

void UiInput::backspace() {
  InputField* f = edited();
  if (!f || caret_ == 0) return;
  // Removes a whole letter, which may be several bytes, so the text stays valid UTF-8.
  const std::size_t from = utf8_prev(f->text, caret_);
  f->text.erase(from, caret_ - from);
  caret_ = from;
  f->cut = 0;
}

void UiInput::delete_forward() {
  InputField* f = edited();
  if (!f || caret_ >= f->text.size()) return;
  f->text.erase(caret_, utf8_next(f->text, caret_) - caret_);
  f->cut = 0;
}

void UiInput::move_caret(Caret to) {
  InputField* f = edited();
  if (!f) return;
  switch (to) {
    case Caret::Left: caret_ = utf8_prev(f->text, caret_); break;
    case Caret::Right: caret_ = utf8_next(f->text, caret_); break;
    case Caret::Home: caret_ = 0; break;
    case Caret::End: caret_ = f->text.size(); break;
  }
}

void UiInput::end_edit() {
  GameObject* o = editing_.get();
  // Cleared before the field is told, so anything it runs in response finds no edit in progress.
  editing_ = ObjectHandle();
  if (InputField* f = o ? o->get<InputField>() : nullptr) f->end_edit();
}

void UiInput::begin_edit(GameObject* field) {
  InputField* f = field ? field->get<InputField>() : nullptr;
  if (!f || editing_.get() == field) return;
  end_edit();
  editing_ = ObjectHandle(field);
  caret_ = f->text.size();
}

void UiInput::refresh(const UiLayout& layout) {
  auto laid_out = [&](const GameObject* o) { return o && box_of(layout, o) != nullptr; };
  // A pointer dropped here gives no click when it is released, as pointer_up finds no record.
  for (auto it = held_.begin(); it != held_.end();)
    it = laid_out(it->second.object.get()) ? std::next(it) : held_.erase(it);
  if (!laid_out(hovered_.get())) hovered_ = ObjectHandle();
  if (editing_ && !laid_out(editing_.get())) end_edit();
}

OnScreenDrive UiInput::drive() const {
  OnScreenDrive d;
  // Steering adds up over all pointers: left and right together give 0 but still count as active.
  // A wheel turned 60° adds 0.5.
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
      // Held buttons and sliders skip the active flag, so they do not count as driving.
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
  s.caret = caret_;
  for (const auto& [id, h] : held_) {
    const GameObject* o = h.object.get();
    if (!o) continue;
    // The mouse's control is preferred as the pressed one; without it, the first held object found
    // is shown.
    if (id == kMouse || !s.pressed) s.pressed = o;
    if (h.control == DriveControl::Wheel) s.turn[o] = h.wheel;
  }
  return s;
}

}  // namespace cb::app
