/*
 * Checks a store of pictures by name, where a picture is either put in directly or promised as a
 * function that paints it on the first lookup. The tests count calls to the painter, and tell
 * pictures apart by the red value they were filled with. Together they fix that a promise counts
 * as present before it is painted, and that a later entry under a name replaces an earlier one of
 * either kind.
 */
#include "platform/art_library.h"

#include <gtest/gtest.h>

namespace cb {
namespace {

ArtImage filled(int size, std::uint8_t red) {
  ArtImage image(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) image.at(x, y)[0] = red;
  return image;
}

TEST(ArtLibrary, APromisedPictureIsPaintedOnceWhenFirstAskedFor) {
  ArtLibrary library;
  int painted = 0;
  library.put_later("stripes", [&] {
    ++painted;
    return filled(4, 200);
  });
  EXPECT_TRUE(library.has("stripes"));
  EXPECT_EQ(library.size(), 1u);
  EXPECT_EQ(painted, 0) << "has() and size() must not paint";
  const ArtImage* first = library.find("stripes");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->width, 4);
  EXPECT_EQ(first->at(3, 3)[0], 200);
  // The same pointer again means the painted picture was kept, not painted anew or copied.
  EXPECT_EQ(library.find("stripes"), first);
  EXPECT_EQ(painted, 1);
  EXPECT_EQ(library.size(), 1u);
}

TEST(ArtLibrary, TheLastWordOnANameHolds) {
  ArtLibrary library;
  int painted = 0;
  library.put_later("logo", [&] {
    ++painted;
    return filled(2, 1);
  });
  library.put("logo", filled(2, 2));
  EXPECT_EQ(library.find("logo")->at(0, 0)[0], 2);
  EXPECT_EQ(painted, 0) << "a picture put over a promise drops the promise";
  library.put_later("logo", [] { return filled(2, 3); });
  EXPECT_EQ(library.find("logo")->at(0, 0)[0], 3);
  EXPECT_EQ(library.size(), 1u);
}

TEST(ArtLibrary, ClearForgetsPromisesToo) {
  ArtLibrary library;
  library.put_later("tyre", [] { return filled(1, 9); });
  library.put("rim", filled(1, 8));
  library.clear();
  EXPECT_FALSE(library.has("tyre"));
  EXPECT_EQ(library.find("tyre"), nullptr);
  EXPECT_EQ(library.find("rim"), nullptr);
  EXPECT_EQ(library.size(), 0u);
}

}  // namespace
}  // namespace cb
