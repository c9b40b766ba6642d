#pragma once
// Pictures made in code for the names the scenes use: UI sprites (arrows, the steering wheel,
// pedals, locks, the minimap frame) and material textures (asphalt, water, grass, bricks). White
// where the widget's colour should show; an unknown sprite is a plain rounded tile, an unknown
// texture a soft checker, so nothing is ever missing on screen.

#include "app/window/pixels.h"

#include <string_view>

namespace cb::app {

/// The sprite called `name`, 128 x 128.
Pixels make_sprite(std::string_view name);
/// The tiling material texture called `name`, 64 x 64.
Pixels make_texture(std::string_view name);

}  // namespace cb::app
