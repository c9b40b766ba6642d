/*
 * Moves volumes between the settings sliders, the store and the playing sources. Starting copies
 * the store to the sliders; from then on each update goes the other way, from slider to store and
 * source. A volume is written together with its mark, and saved_volume accepts a value only while
 * that mark is exactly 1.
 */
#include "menu/audio_system.h"

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "state/saved_keys.h"

#include <algorithm>
#include <cmath>

namespace cb {

std::optional<float> saved_volume(const KeyValueStore& store, std::string_view key, std::string_view saved_mark) {
  if (store.GetFloat(saved_mark) != 1.0f) return std::nullopt;
  const float v = store.GetFloat(key);
  // Tested before the clamp, because comparisons with NaN are false and std::clamp would hand it
  // on unchanged.
  if (std::isnan(v)) return std::nullopt;
  return std::clamp(v, 0.0f, 1.0f);
}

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
  // Must run before the first on_update, which would otherwise save the authored slider value over
  // the stored one.
  if (const auto v = saved_volume(store, keys::Music, keys::Music00); v && Music) Music->set_value(*v);
  if (const auto v = saved_volume(store, keys::Sound, keys::Sound00); v && Sound) Sound->set_value(*v);
}

void AudioSystem::on_update() {
  KeyValueStore& store = engine().store();
  save_and_apply(store, volumessss, Music, MusicClip, keys::Music, keys::Music00);
  save_and_apply(store, volumessss, Sound, SoundClip, keys::Sound, keys::Sound00);
}

void AudioSystem::Button(int i) { S = i; }

}  // namespace cb
