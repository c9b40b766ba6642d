#include "platform/art_library.h"

namespace cb {

ArtLibrary& ArtLibrary::shared() {
  static ArtLibrary library;
  return library;
}

void ArtLibrary::put(std::string name, ArtImage image) { images_[std::move(name)] = std::move(image); }

const ArtImage* ArtLibrary::find(std::string_view name) const {
  auto it = images_.find(name);
  return it == images_.end() ? nullptr : &it->second;
}

}  // namespace cb
