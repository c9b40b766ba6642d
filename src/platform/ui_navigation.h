#pragma once
// The one way a key or gamepad button reaches the widgets: the window's events and a script's
// `key` and `pad` commands both come here, so a script plays the screens as a player does.

#include "platform/ui_focus.h"
#include "platform/ui_layout.h"

namespace cb {

class Engine;

/// Lays out the running scenes as a window of `screen` pixels would and refreshes the focus on it.
UiLayout refresh_focus(Engine& engine, glm::vec2 screen);

/// Carries out `c` from `device` on the screens laid out as `layout`: the on-screen keyboard takes
/// it while open; a pad's press on a text field opens that keyboard, a key's press gives EditField
/// and leaves the typing to the caller's keyboard.
UiFocus::Outcome navigate(Engine& engine, const UiLayout& layout, NavCommand c, NavDevice device);

}  // namespace cb
