/*
 * Works out how far widgets are shifted and faded, and which number a counting text shows, at the
 * moment of the last update. That call has to come first in a frame, as effect and shown_text read
 * the clock, scale and records it stores. Records are keyed by object address and dropped when the
 * object leaves the layout, so a card that is hidden and shown again plays its entrance afresh.
 */
#include "app/window/ui_motion.h"

#include "platform/object.h"
#include "platform/ui_looks.h"

#include "platform/ui.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <unordered_set>

namespace cb::app {

namespace {

bool animates_in(const GameObject& o) {
  const UiLook* look = o.get<UiLook>();
  return look && (look->kind == LookKind::Card || look->kind == LookKind::Dialog || look->kind == LookKind::Backdrop);
}

// Where the first run of digits in `text` starts and how long it is (length 0: none).
std::pair<std::size_t, std::size_t> number_in(const std::string& text) {
  std::size_t b = 0;
  while (b < text.size() && !std::isdigit(static_cast<unsigned char>(text[b]))) ++b;
  // The run stops at 18 digits, which fit a long long, so stoll in value_of cannot overflow.
  // "Coins 250" gives start 6 and length 3.
  std::size_t e = b;
  while (e < text.size() && e - b < 18 && std::isdigit(static_cast<unsigned char>(text[e]))) ++e;
  return {b, e - b};
}

long long value_of(const std::string& text) {
  const auto [at, length] = number_in(text);
  return length == 0 ? 0 : std::stoll(text.substr(at, length));
}

// Fast at first and slow at the end: half the time gives 0.75 of the way.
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
      // try_emplace keeps an existing start time, so a card that stays up does not begin again
      // every frame.
      appeared_.try_emplace(e.object, now);
    }
  std::erase_if(appeared_, [&](const auto& entry) { return !seen.contains(entry.first); });
  std::unordered_set<const GameObject*> counting;
  for (const UiElement& e : layout.elements) {
    const CountUp* count = e.object->get<CountUp>();
    const Text* text = e.object->get<Text>();
    if (!count || !count->enabled() || !text || number_in(text->text).second == 0) continue;
    counting.insert(e.object);
    const long long value = value_of(text->text);
    auto [it, fresh] = counts_.try_emplace(e.object);
    // A value that replaces one with nothing to count yet (the "0" a card holds until its
    // behaviour fills it in) counts as the card's first: from zero, or from `by` below it.
    const bool first = fresh || it->second.from == it->second.to;
    // With `by` at 50 a first 250 runs from 200, without it from 0. A fresh "0" equals the new
    // record's zero and takes the next branch, which leaves both ends equal and so marks the
    // following value as first. A later change starts from the number on screen, so nothing jumps.
    if (first && it->second.to != value)
      it->second = {count->by > 0 ? std::max(0LL, value - count->by) : 0, value, now, count->seconds};
    else if (fresh)
      it->second = {value, value, now, count->seconds};
    else if (it->second.to != value)
      it->second = {it->second.at(now), value, now, count->seconds};
  }
  std::erase_if(counts_, [&](const auto& entry) { return !counting.contains(entry.first); });
  // Going straight from one button to another also starts the first one's spring back. Both
  // pointers are only compared, never read through.
  if (pressed != pressed_) {
    if (pressed_) {
      released_ = pressed_;
      released_at_ = now;
    }
    pressed_ = pressed;
  }
}

long long UiMotion::Count::at(double now) const {
  // Also keeps a zero duration out of the division.
  if (seconds <= 0.0 || now - start >= seconds) return to;
  return from + std::llround(static_cast<double>(to - from) * ease_out((now - start) / seconds));
}

std::string UiMotion::shown_text(const GameObject* object, const std::string& text) const {
  auto it = counts_.find(object);
  if (it == counts_.end()) return text;
  const long long shown = it->second.at(now_);
  // At the end the text is returned as written, so leading zeros, which to_string would lose, come
  // back.
  if (shown == it->second.to) return text;
  const auto [at, length] = number_in(text);
  return text.substr(0, at) + std::to_string(shown) + text.substr(at + length);
}

UiMotion::Effect UiMotion::effect(const GameObject* object) const {
  Effect fx;
  // The climb gathers what the ancestors do as well: fades multiply and shifts add up.
  for (const GameObject* o = object; o; o = o->parent()) {
    if (auto it = appeared_.find(o); it != appeared_.end()) {
      const float t = ease_out((now_ - it->second) / kAppear);
      fx.alpha *= t;
      // Positive y is down, so a card starts low and rises: at half time 0.25 of 24 pixels is
      // left, 6 at scale 1. A backdrop fades in place.
      if (o->get<UiLook>()->kind != LookKind::Backdrop) fx.shift.y += (1.0f - t) * kSlide * scale_;
    }
    if (o == pressed_) fx.shift.y += kSink * scale_;
    else if (o == released_ && now_ - released_at_ < kSpring)
      fx.shift.y += (1.0f - ease_out((now_ - released_at_) / kSpring)) * kSink * scale_;
  }
  return fx;
}

}  // namespace cb::app
