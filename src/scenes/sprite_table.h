#pragma once
// The game's sprite table: every sprite id the scenes show, with the picture it is drawn as.

namespace cb {
class SpriteTable;
}

namespace cb::scenes {

/// Declares the art of every sprite id the game's scenes show.
void declare_sprites(SpriteTable& table);

}  // namespace cb::scenes
