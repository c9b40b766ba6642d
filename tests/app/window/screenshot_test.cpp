#include "app/window/screenshot.h"

#include "app/window/sprites.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace cb::app {
namespace {

TEST(Screenshot, APngReadsBackAsWritten) {
  test::TempDir dir;
  Pixels p(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      std::uint8_t* c = p.at(x, y);
      c[0] = static_cast<std::uint8_t>(x * 80);
      c[1] = static_cast<std::uint8_t>(y * 200);
      c[2] = 7;
      c[3] = 255;
    }
  std::string error;
  ASSERT_TRUE(write_png(dir / "shots" / "a.png", p, error)) << error;
  const auto back = read_png(dir / "shots" / "a.png");
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->width, 3);
  EXPECT_EQ(back->height, 2);
  EXPECT_EQ(back->rgba, p.rgba);
  EXPECT_FALSE(read_png(dir / "missing.png").has_value());
}

TEST(Sprites, ArrowsPointTheirWayAndUndeclaredIdsShowATile) {
  const SpriteArt l{SpriteKind::Arrow, -1}, r{SpriteKind::Arrow, 1};
  const Pixels left = make_sprite("any id", &l), right = make_sprite("another", &r);
  // The point of the left arrow is at the left edge, mirrored for the right one.
  EXPECT_EQ(left.at(20, 64)[3], right.at(107, 64)[3]);
  EXPECT_GT(left.at(12, 64)[3], 0);
  EXPECT_EQ(left.at(12, 20)[3], 0);
  const Pixels tile = make_sprite("no_such_sprite", nullptr);
  EXPECT_EQ(tile.at(64, 64)[3], 255);
  // The spelling of an undeclared id draws nothing of its own: an arrow's name is still a tile.
  EXPECT_EQ(make_sprite("arrow_left", nullptr).rgba, tile.rgba);
  // A declared picture whose number is out of range falls back to the tile too.
  const SpriteArt flag{SpriteKind::Flag, 99};
  EXPECT_EQ(make_sprite("flag_99", &flag).rgba, tile.rgba);
  EXPECT_EQ(make_texture("asphalt").width, 64);
}

}  // namespace
}  // namespace cb::app
