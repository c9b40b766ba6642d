/*
 * Each name is held either as a finished image or as a painter still to run, and the first lookup
 * turns the painter into an image.
 */
#include "platform/art_library.h"

namespace cb {

ArtLibrary& ArtLibrary::shared() {
  static ArtLibrary library;
  return library;
}

void ArtLibrary::put(std::string name, ArtImage image) {
  pending_.erase(name);
  images_[std::move(name)] = std::move(image);
}

void ArtLibrary::put_later(std::string name, Painter paint) {
  images_.erase(name);
  pending_[std::move(name)] = std::move(paint);
}

const ArtImage* ArtLibrary::find(std::string_view name) const {
  if (auto it = images_.find(name); it != images_.end()) return &it->second;
  auto later = pending_.find(name);
  if (later == pending_.end()) return nullptr;
  // Taken out of the map before it runs, so looking up the same name while painting cannot start
  // it again.
  const Painter paint = std::move(later->second);
  pending_.erase(later);
  return &images_.emplace(std::string(name), paint()).first->second;
}

}  // namespace cb
