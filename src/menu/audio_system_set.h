#pragma once
// The level scene's music and sound holder: applies the saved volumes to the level's two sources
// when its scene starts, and offers them to the level controllers, which switch the music off at
// the end of a level and on again for the next one.

#include "platform/component.h"
#include "platform/process_state.h"

namespace cb {

class SoundSource;

class AudioSystemSet : public Behaviour {
 public:
  /// The running level scene's holder, or nullptr.
  static inline AudioSystemSet* instance = nullptr;

  SoundSource* MusicClip = nullptr;  ///< the level's music
  SoundSource* SoundClip = nullptr;  ///< the level's sound effects

  /// Registers the instance; a volume saved from the settings panel replaces the authored one.
  void on_start() override;
  /// A holder that goes with its scene is no longer the instance.
  void on_destroyed() override;
};
CITYBUS_PROCESS_RESET(AudioSystemSet, [] { AudioSystemSet::instance = nullptr; });

}  // namespace cb
