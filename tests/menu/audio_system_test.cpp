/*
 * Checks how the settings panel moves volumes between the store, its two sliders and the two sound
 * sources. Opening the panel puts saved volumes into the sliders; from then on each frame writes
 * the slider values to the store and to the sources. While the panel is closed, nothing is saved.
 * The tests therefore fill the store before calling open, and run another frame after moving a
 * slider.
 */
#include "support/engine_fixture.h"

#include "menu/audio_system.h"
#include "platform/audio.h"
#include "platform/ui.h"
#include "state/saved_keys.h"
#include "support/named_rows.h"

#include <limits>

using cb::test::EngineTest;
namespace keys = cb::keys;

namespace {

// The settings panel, inactive until opened, with sliders authored at 0.8 (music) and 0.6 (sound).
class AudioSystemTest : public EngineTest {
 protected:
  cb::AudioSystem* panel = nullptr;

  void SetUp() override {
    load([this](cb::Scene& s) {
      auto& o = s.create("Settings", false);
      panel = &o.add<cb::AudioSystem>();
      panel->Music = &o.add_child("MusicSlider").add<cb::Slider>();
      panel->Music->set_value(0.8f);
      panel->Sound = &o.add_child("SoundSlider").add<cb::Slider>();
      panel->Sound->set_value(0.6f);
      panel->MusicClip = &s.create("Music").add<cb::SoundSource>();
      panel->SoundClip = &s.create("Click").add<cb::SoundSource>();
    });
  }
  // The single frame both loads the saved volumes and does the first save, so after this call the
  // store already holds the slider values.
  void open() {
    panel->object().set_active(true);
    engine.frame(1.0 / 60);
  }
  cb::KeyValueStore& store() { return engine.store(); }
};

TEST_F(AudioSystemTest, NothingIsSavedBeforeThePanelIsOpened) {
  engine.run_frames(5);
  EXPECT_FALSE(store().HasKey(keys::Music));
  EXPECT_FALSE(store().HasKey(keys::Music00));
  EXPECT_FALSE(store().HasKey(keys::Sound));
  EXPECT_FALSE(store().HasKey(keys::Sound00));
  // Not the music slider's 0.8, so a closed panel has not applied its sliders either.
  EXPECT_EQ(panel->MusicClip->volume, 1.0f);
}

struct StartCase {
  float music00;  // < 0: missing
  float sound00;
  float music_slider;
  float sound_slider;
  std::string row_name() const {
    // Scales to whole hundredths because a GoogleTest name cannot contain a decimal point: 0.5
    // gives "Saved50" and -1 gives "Unsaved".
    auto saved = [](float v) { return v < 0.0f ? std::string("Unsaved") : "Saved" + std::to_string(static_cast<int>(v * 100)); };
    return "Music" + saved(music00) + "Sound" + saved(sound00);
  }
};
CITYBUS_ROWS_PRINT_AS_NAME(StartCase)

class AudioSystemStartTest : public AudioSystemTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(AudioSystemStartTest, SlidersTakeOnlyTheVolumesThatWereSaved) {
  const StartCase c = GetParam();
  // Both volumes are stored in every row; only the Music00 and Sound00 markers decide whether a
  // slider takes them.
  store().SetFloat(keys::Music, 0.3f);
  store().SetFloat(keys::Sound, 0.2f);
  // A marker of 0 is still written, which keeps a stored zero apart from a missing key.
  if (c.music00 >= 0.0f) store().SetFloat(keys::Music00, c.music00);
  if (c.sound00 >= 0.0f) store().SetFloat(keys::Sound00, c.sound00);
  open();
  EXPECT_EQ(panel->Music->value(), c.music_slider);
  EXPECT_EQ(panel->Sound->value(), c.sound_slider);
}

// Only a marker of 1 lets the stored 0.3 or 0.2 through. The last row has markers of 0.5 and 0,
// and both sliders stay at their authored 0.8 and 0.6, as if nothing had been saved.
INSTANTIATE_TEST_SUITE_P(Starts, AudioSystemStartTest,
                         ::testing::Values(StartCase{-1.0f, -1.0f, 0.8f, 0.6f}, StartCase{1.0f, -1.0f, 0.3f, 0.6f},
                                           StartCase{-1.0f, 1.0f, 0.8f, 0.2f}, StartCase{1.0f, 1.0f, 0.3f, 0.2f},
                                           StartCase{0.5f, 0.0f, 0.8f, 0.6f}),
    cb::test::RowName{});

TEST_F(AudioSystemTest, SavedVolumesOutsideTheSlidersAreHeldAndNotANumberLeavesTheSlider) {
  store().SetFloat(keys::Music, std::numeric_limits<float>::quiet_NaN());
  store().SetFloat(keys::Music00, 1.0f);
  // A finite number far above the slider's top, so it must come out as 1.0, whereas the NaN for
  // music has no nearest limit and is dropped.
  store().SetFloat(keys::Sound, 1.0e30f);
  store().SetFloat(keys::Sound00, 1.0f);
  open();
  EXPECT_EQ(panel->Music->value(), 0.8f);
  EXPECT_EQ(panel->Sound->value(), 1.0f);
  EXPECT_EQ(store().GetFloat(keys::Music), 0.8f);  // the next save writes a number again
}

TEST_F(AudioSystemTest, EveryFrameSavesAndAppliesBothSliders) {
  open();
  EXPECT_EQ(store().GetFloat(keys::Music), 0.8f);
  EXPECT_EQ(store().GetFloat(keys::Sound), 0.6f);
  panel->Music->set_value(0.25f);
  engine.frame(1.0 / 60);
  EXPECT_EQ(store().GetFloat(keys::Music), 0.25f);
  // Saving also writes the markers as 1, the value that makes the next opening take these volumes.
  EXPECT_EQ(store().GetFloat(keys::Music00), 1.0f);
  EXPECT_EQ(store().GetFloat(keys::Sound00), 1.0f);
  EXPECT_EQ(panel->MusicClip->volume, 0.25f);
  EXPECT_EQ(panel->SoundClip->volume, 0.6f);
  EXPECT_EQ(panel->volumessss, 0.6f);  // the sound slider is applied last
}

TEST_F(AudioSystemTest, ClosedPanelStopsSaving) {
  open();
  // Closed before the slider moves; one more frame with the panel open would store 0.1 over the
  // 0.8 saved by open.
  panel->object().set_active(false);
  panel->Music->set_value(0.1f);
  engine.run_frames(3);
  EXPECT_EQ(store().GetFloat(keys::Music), 0.8f);
}

TEST_F(AudioSystemTest, ButtonOnlyRemembersItsNumber) {
  open();
  panel->Button(4);
  EXPECT_EQ(panel->S, 4);
  // Still the value from open, so the button's number has not reached the saved music volume.
  EXPECT_EQ(store().GetFloat(keys::Music), 0.8f);
}

}  // namespace
