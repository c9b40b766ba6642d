/*
 * Publishes the level's sound holder and gives its sources the saved volumes once, at start.
 */
#include "menu/audio_system_set.h"

#include "platform/audio.h"
#include "platform/engine.h"
#include "state/saved_keys.h"

namespace cb {

void AudioSystemSet::on_start() {
  instance = this;
  KeyValueStore& store = engine().store();
  if (store.GetFloat(keys::Music00) == 1.0f && MusicClip) MusicClip->volume = store.GetFloat(keys::Music);
  if (store.GetFloat(keys::Sound00) == 1.0f && SoundClip) SoundClip->volume = store.GetFloat(keys::Sound);
}

void AudioSystemSet::on_destroyed() {
  // A newer holder may already have registered; its pointer must survive this one's end.
  if (instance == this) instance = nullptr;
}

}  // namespace cb
