#pragma once
// The player's pictures, drawn in code from simple geometric designs: country flags (1 to 20:
// stripes, crosses, discs), driver portraits (1 to 8), company logos (1 to 8), owner avatars (1 to
// 8) and the guiding hand. Each is full colour, so the widget draws it untinted, and each differs from its
// neighbours at a glance.

#include "app/window/pixels.h"
#include "platform/sprite_art.h"

#include <optional>

namespace cb::app {

/// The picture of `art`, 128 x 128; nothing when it is none of the profile pictures or its number
/// is out of range.
std::optional<Pixels> make_profile_picture(SpriteArt art);

}  // namespace cb::app
