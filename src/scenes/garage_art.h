#pragma once
// The garage's items, painted in code: fifteen liveries per bus (stripes, gradients, two-tone,
// chequer, city livery...), a white body for paints, seven seat covers, six tyre and six rim
// designs besides the stock ones, five logos and five design decals. Item 0 of
// each family looks like a plain city bus part. Names are the art ids the materials and sprites
// use; build_garage_art puts every picture into the art library once, to be painted the first
// time it is drawn.

#include <string>

namespace cb {
class ArtLibrary;
class SpriteTable;
}

namespace cb::scenes::garage_art {

std::string skin_texture(int bus, int skin);  ///< skin 0 (stock) to 15
std::string white_texture(int bus);
std::string seat_texture(int seat);           ///< 0 (stock) to 7
std::string tyre_sprite(int tyre);            ///< 0 (stock) to 6
std::string rim_sprite(int rim);              ///< 0 (stock) to 6
std::string logo_sprite(int logo);            ///< 0-based, 0 to 4
std::string decal_sprite(int design);         ///< 0 to 4
std::string coin_icon();                      ///< beside the garage's balance
std::string driver_portrait(int driver);      ///< 0 to 9
std::string paint_swatch(int color);          ///< 0 (no paint) to 15, the paint shop's tiles

/// Declares every garage sprite as the art library's picture of that id.
void declare_sprites(SpriteTable& table);
/// Promises `library` every garage picture it does not hold yet (each painted when first asked for).
void build_garage_art(ArtLibrary& library);

}  // namespace cb::scenes::garage_art
