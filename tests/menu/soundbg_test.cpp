/*
 * Puts the music player and its sound source on one object and checks which clip plays at the
 * start and after each ending. Stopping the source stands for the end of a clip, and the player
 * must choose again in the next frame.
 */
#include "support/engine_fixture.h"

#include "menu/soundbg.h"
#include "platform/audio.h"
#include "support/must.h"

#include <set>
#include <string>
#include <vector>

using cb::test::EngineTest;

namespace {

class SoundbgTest : public EngineTest {
 protected:
  cb::soundbg* player = nullptr;

  void start(std::vector<std::string> playlist) {
    load([this, playlist](cb::Scene& s) {
      auto& o = s.create("Music");
      player = &o.add<cb::soundbg>();
      player->myAudio = &o.add<cb::SoundSource>();
      player->myMusic = playlist;
    });
  }
  // Usable only after start(), which sets the player while the scene is built.
  cb::SoundSource& source() { return cb::test::must(cb::test::must(player, "the player").myAudio, "its audio"); }
};

TEST_F(SoundbgTest, PlaysAClipOfThePlaylistAtStartAndLetsItPlay) {
  start({"a", "b", "c"});
  EXPECT_TRUE(source().is_playing());
  EXPECT_TRUE(source().clip == "a" || source().clip == "b" || source().clip == "c");
  engine.run_frames(10);
  EXPECT_EQ(source().play_count(), 1u);
}

TEST_F(SoundbgTest, PicksTheNextClipAtRandomOnceTheLastOneEnded) {
  start({"a", "b", "c"});
  std::set<std::string> heard{source().clip};
  // With even odds, 60 picks miss a given clip of the three with a chance of (2/3)^60, so hearing
  // all of them is as good as certain.
  for (int i = 0; i < 60; ++i) {
    source().stop();  // the clip ended
    engine.frame(1.0 / 60);
    ASSERT_TRUE(source().is_playing());
    heard.insert(source().clip);
  }
  EXPECT_EQ(heard, (std::set<std::string>{"a", "b", "c"}));
  // One play from the start plus one for each of the 60 endings.
  EXPECT_EQ(source().play_count(), 61u);
}

TEST_F(SoundbgTest, ASingleClipRepeatsForever) {
  start({"theme"});
  for (int i = 0; i < 5; ++i) {
    source().stop();
    engine.frame(1.0 / 60);
    EXPECT_EQ(source().clip, "theme");
  }
  EXPECT_EQ(source().play_count(), 6u);
}

TEST_F(SoundbgTest, AnEmptyPlaylistPlaysNothing) {
  start({});
  engine.run_frames(3);
  EXPECT_FALSE(source().is_playing());
  EXPECT_EQ(source().play_count(), 0u);
}

}  // namespace
