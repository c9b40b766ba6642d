/*
 * Checks the volumes that the music holder gives its two sources when a scene starts. Each test
 * fills the store first and then calls start, which loads a scene with authored volumes of 0.7 and
 * 0.6. A stored volume replaces the authored one only if its companion key, Music00 or Sound00,
 * was saved as well.
 */
#include "support/engine_fixture.h"

#include "menu/audio_system_set.h"
#include "platform/audio.h"
#include "state/saved_keys.h"

#include <limits>

using cb::test::EngineTest;

namespace {

class AudioSystemSetTest : public EngineTest {
 protected:
  cb::AudioSystemSet* holder = nullptr;

  void start() {
    load([this](cb::Scene& s) {
      auto& o = s.create("Audio");
      holder = &o.add<cb::AudioSystemSet>();
      holder->MusicClip = &o.add_child("Music").add<cb::SoundSource>();
      holder->SoundClip = &o.add_child("Sound").add<cb::SoundSource>();
      holder->MusicClip->volume = 0.7f;
      holder->SoundClip->volume = 0.6f;
    });
  }
};

TEST_F(AudioSystemSetTest, KeepsTheAuthoredVolumesUntilTheSettingsWereSaved) {
  // Music00 is left out on purpose, so the 0.25 must be ignored.
  engine.store().SetFloat(cb::keys::Music, 0.25f);
  start();
  EXPECT_EQ(cb::AudioSystemSet::instance, holder);
  EXPECT_EQ(holder->MusicClip->volume, 0.7f);
  EXPECT_EQ(holder->SoundClip->volume, 0.6f);
}

TEST_F(AudioSystemSetTest, AppliesEachSavedVolume) {
  engine.store().SetFloat(cb::keys::Music, 0.25f);
  engine.store().SetFloat(cb::keys::Music00, 1.0f);
  engine.store().SetFloat(cb::keys::Sound, 0.5f);
  start();
  EXPECT_EQ(holder->MusicClip->volume, 0.25f);
  EXPECT_EQ(holder->SoundClip->volume, 0.6f);  // "Sound00" never saved
}

TEST_F(AudioSystemSetTest, ASavedVolumeOutsideTheSlidersIsHeldToThemAndNotANumberKeepsTheAuthoredOne) {
  struct Case {
    const char* name;
    float saved;
    float applied;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {"above the top", 7.5f, 1.0f},
      {"infinite", inf, 1.0f},
      {"below zero", -2.0f, 0.0f},
      {"minus infinity", -inf, 0.0f},
      {"not a number", std::numeric_limits<float>::quiet_NaN(), 0.7f},
  };
  for (const Case& c : cases) {
    engine.store().SetFloat(cb::keys::Music, c.saved);
    engine.store().SetFloat(cb::keys::Music00, 1.0f);
    // Loads a fresh scene for each row, which puts the authored 0.7 back and replaces holder.
    // Without that, the last row would start from the 0 applied by the row before it.
    start();
    EXPECT_EQ(holder->MusicClip->volume, c.applied) << c.name;
  }
}

}  // namespace
