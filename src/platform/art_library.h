#pragma once
// Pictures the game paints in code, kept by name for the whole run: the scenes put them here (bus
// liveries, item icons, decals) and the front end draws a sprite or texture of that name from
// here before it falls back to its own generic art.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace cb {

/// RGBA8, top row first.
struct ArtImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  ArtImage() = default;
  ArtImage(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0) {}
  std::uint8_t* at(int x, int y) {
    return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
  }
  const std::uint8_t* at(int x, int y) const {
    return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
  }
};

class ArtLibrary {
 public:
  using Painter = std::function<ArtImage()>;

  /// The process's library.
  static ArtLibrary& shared();

  void put(std::string name, ArtImage image);
  /// A picture painted the first time someone asks for it: a start-up need not paint the dozens
  /// of pictures that only the garage shows.
  void put_later(std::string name, Painter paint);
  /// The picture called `name` (painted now if it was put off), or nullptr.
  const ArtImage* find(std::string_view name) const;
  /// Whether a picture of that name is here or promised, without painting it.
  bool has(std::string_view name) const { return images_.count(name) > 0 || pending_.count(name) > 0; }
  std::size_t size() const { return images_.size() + pending_.size(); }
  void clear() {
    images_.clear();
    pending_.clear();
  }

 private:
  // Painting on demand fills these from const lookups.
  mutable std::map<std::string, ArtImage, std::less<>> images_;
  mutable std::map<std::string, Painter, std::less<>> pending_;
};

}  // namespace cb
