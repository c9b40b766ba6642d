#pragma once
// The settings panel's volumes: a music slider and a sound slider. When the panel starts it puts
// the saved volumes on the sliders (once they were ever saved); while it is active it saves both
// sliders every frame and applies them to the scene's music and sound sources.

#include "platform/component.h"

#include <optional>
#include <string_view>

namespace cb {

class KeyValueStore;
class Slider;
class SoundSource;

/// The volume saved under `key` once its `saved_mark` is 1, held to 0..1 as the sliders are; none
/// while it was never saved or when it is not a number (a hand-edited store), so the authored
/// volume stays.
std::optional<float> saved_volume(const KeyValueStore& store, std::string_view key, std::string_view saved_mark);

class AudioSystem : public Behaviour {
 public:
  float volumessss = 0.0f;           ///< the volume being applied
  Slider* Music = nullptr;           ///< music slider
  Slider* Sound = nullptr;           ///< sound slider
  SoundSource* MusicClip = nullptr;  ///< the scene's music
  SoundSource* SoundClip = nullptr;  ///< the scene's sound effects
  int S = 0;                         ///< set by Button; nothing reads it

  /// Saved volumes onto the sliders; sliders of a volume never saved keep their authored value.
  void on_start() override;
  /// Saves both sliders ("Music", "Sound" and their "...00" marks) and applies them.
  void on_update() override;
  /// A button of the panel: remembers `i` in S, nothing else.
  void Button(int i);
};

}  // namespace cb
