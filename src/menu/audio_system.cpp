/*
 * Moves the two volumes between the store, the sliders and the sound sources. on_start reads the
 * store once; from then on the sliders lead, and each on_update writes their values out through
 * save_and_apply.
 */
#include "menu/audio_system.h"

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "state/saved_keys.h"

namespace cb {

namespace {

// The slider's value goes to the store (with the mark that it was saved) and to the source.
void save_and_apply(KeyValueStore& store, float& applied, const Slider* slider, SoundSource* source,
                    std::string_view key, std::string_view saved_mark) {
  if (!slider) return;
  applied = slider->value();
  store.SetFloat(key, applied);
  store.SetFloat(saved_mark, 1.0f);
  if (source) source->volume = applied;
}

}  // namespace

void AudioSystem::on_start() {
  KeyValueStore& store = engine().store();
  // The mark, not the volume, tells whether anything was saved, so a saved volume of 0 is restored
  // too.
  if (store.GetFloat(keys::Music00) == 1.0f && Music) Music->set_value(store.GetFloat(keys::Music));
  if (store.GetFloat(keys::Sound00) == 1.0f && Sound) Sound->set_value(store.GetFloat(keys::Sound));
}

void AudioSystem::on_update() {
  KeyValueStore& store = engine().store();
  save_and_apply(store, volumessss, Music, MusicClip, keys::Music, keys::Music00);
  // Both calls share volumessss, so with both sliders present it ends the frame holding the sound
  // volume.
  save_and_apply(store, volumessss, Sound, SoundClip, keys::Sound, keys::Sound00);
}

void AudioSystem::Button(int i) { S = i; }

}  // namespace cb
