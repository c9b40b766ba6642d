/*
 * Puts the saved volumes straight on the level's sources, through the same saved_volume check as
 * the settings panel, and publishes the holder in a static pointer.
 */
#include "menu/audio_system_set.h"

#include "menu/audio_system.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "state/saved_keys.h"

namespace cb {

void AudioSystemSet::on_start() {
  instance = this;
  KeyValueStore& store = engine().store();
  if (const auto v = saved_volume(store, keys::Music, keys::Music00); v && MusicClip) MusicClip->volume = *v;
  if (const auto v = saved_volume(store, keys::Sound, keys::Sound00); v && SoundClip) SoundClip->volume = *v;
}

void AudioSystemSet::on_destroyed() {
  // Leaves the pointer alone when another holder has registered since.
  if (instance == this) instance = nullptr;
}

}  // namespace cb
