#pragma once
// The player's pictures, drawn in code from simple geometric designs: country flags ("flag_1" to
// "flag_20": stripes, crosses, discs), driver portraits ("driver_1" to "driver_8"), company logos
// ("logo_1" to "logo_8"), owner avatars ("avatar_1" to "avatar_8") and the guiding hand
// ("hand_point"). Each is full colour, so the widget draws it untinted, and each differs from its
// neighbours at a glance.

#include "app/window/pixels.h"

#include <optional>
#include <string_view>

namespace cb::app {

/// The picture called `name`, 128 x 128; nothing when the name is none of the profile pictures.
std::optional<Pixels> make_profile_picture(std::string_view name);

}  // namespace cb::app
