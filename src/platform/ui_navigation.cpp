/*
 * Lays out the active and persistent scenes together, refreshes the engine's shared focus from the
 * result, then sends each command to the on-screen keyboard if it is open, otherwise to the focus.
 */
#include "platform/ui_navigation.h"

#include "platform/engine.h"
#include "platform/on_screen_keyboard.h"

namespace cb {

UiLayout refresh_focus(Engine& engine, glm::vec2 screen) {
  UiLayout layout = layout_ui({engine.active_scene(), &engine.persistent_scene()}, screen);
  UiFocus& focus = engine.focus();
  focus.refresh(layout, focus.driving(engine.active_scene()));
  // A field that went away (its card closed) takes the keyboard with it.
  OnScreenKeyboard& keyboard = engine.keyboard();
  if (keyboard.is_open() && !box_of(layout, keyboard.field())) keyboard.close();
  return layout;
}

UiFocus::Outcome navigate(Engine& engine, const UiLayout& layout, NavCommand c, NavDevice device) {
  UiFocus& focus = engine.focus();
  focus.set_last_device(device);
  OnScreenKeyboard& keyboard = engine.keyboard();
  if (keyboard.is_open()) {
    // An empty command stays Ignored; any other counts as Pressed, so it never also moves the
    // focus behind the keyboard.
    if (c == NavCommand::None) return UiFocus::Outcome::Ignored;
    keyboard.command(c);
    return UiFocus::Outcome::Pressed;
  }
  const UiFocus::Outcome done = focus.command(c, layout);
  // The pad's EditField becomes Pressed, so the caller is not told to start typing of its own.
  if (done == UiFocus::Outcome::EditField && device == NavDevice::Pad) {
    keyboard.open(focus.focused());
    return UiFocus::Outcome::Pressed;
  }
  return done;
}

}  // namespace cb
