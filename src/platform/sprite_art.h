#pragma once
// What a sprite id shows, as the scenes declare it: a kind of picture the front end knows how to
// draw and its variant (an arrow's direction, a flag's number). The front end draws a sprite from
// this table, never from the spelling of its id; an id nobody declared shows a plain tile.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace cb {

enum class SpriteKind {
  Tile,           ///< a plain rounded tile in the widget's colour
  Arrow,          ///< variant -1 points left, 1 right
  SteeringWheel,
  Pedal,
  Lock,
  Coin,
  FrameRing,      ///< a rounded frame, open in the middle
  Ring,
  CabinOverlay,
  Painted,        ///< the picture the art library holds under the same id
  Flag,           ///< country flag, variant 1 to 20
  Portrait,       ///< driver portrait, variant 1 to 8
  CompanyLogo,    ///< variant 1 to 8
  Avatar,         ///< owner avatar, variant 1 to 8
  PointingHand,
};

struct SpriteArt {
  SpriteKind kind = SpriteKind::Tile;
  int variant = 0;
  bool operator==(const SpriteArt&) const = default;
};

class SpriteTable {
 public:
  void set(std::string id, SpriteArt art) { arts_[std::move(id)] = art; }
  /// The art of `id`, or nullptr for an id no scene declared.
  const SpriteArt* find(std::string_view id) const {
    auto it = arts_.find(id);
    return it == arts_.end() ? nullptr : &it->second;
  }
  std::size_t size() const { return arts_.size(); }

 private:
  std::map<std::string, SpriteArt, std::less<>> arts_;
};

}  // namespace cb
