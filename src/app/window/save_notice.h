#pragma once
// The one line the window shows while the player's progress is not being saved (a full disk, a
// save that cannot be written): small, just above the banner strip, over everything else, and
// gone as soon as saving works again.

#include "platform/key_value_store.h"

#include <glm/glm.hpp>

#include <string>

namespace cb::app {

class UiBatch;

/// What the notice says for `store`; empty while saving works.
std::string save_notice_text(const KeyValueStore& store);

/// Draws `text` (nothing when empty) for a window of `screen` pixels at layout scale `scale`.
void draw_save_notice(UiBatch& ui, const std::string& text, glm::vec2 screen, float scale);

}  // namespace cb::app
