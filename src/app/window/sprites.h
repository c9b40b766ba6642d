#pragma once
// Pictures made in code: UI and world sprites from the art the sprite table declares (arrows, the
// steering wheel, pedals, locks, the minimap frame, the player's pictures, the art library's) and
// material textures (asphalt, water, grass, bricks). White where the widget's colour should show;
// an undeclared sprite is a plain rounded tile, an unknown texture a soft checker, so nothing is
// ever missing on screen.

#include "app/window/pixels.h"
#include "platform/sprite_art.h"

#include <string_view>

namespace cb::app {

/// The picture of sprite `id` as `declared` (nullptr: not declared, a plain tile); 128 x 128 unless
/// the art library's picture has a size of its own.
Pixels make_sprite(std::string_view id, const SpriteArt* declared);
/// The tiling material texture called `name`, 64 x 64.
Pixels make_texture(std::string_view name);

}  // namespace cb::app
