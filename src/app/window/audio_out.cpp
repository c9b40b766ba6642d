/*
 * Mixes the game's sounds from a list of voices that two threads use. The game side calls sync,
 * which compares the active sound sources with what it tracked last time and starts, updates or
 * retires voices; SDL's audio thread runs callback, where mix adds the voices into the output
 * buffer. sync holds the device lock while it changes voices, and does nothing until open has
 * succeeded.
 */
#include "app/window/audio_out.h"

#include "platform/audio.h"
#include "platform/object.h"
#include "platform/scene.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

namespace cb::app {

// Position counts clip samples with a fraction, not output frames. sync writes the wanted values,
// while mix advances the position and reports finished.
struct AudioOut::Voice {
  std::shared_ptr<const Clip> clip;
  double position = 0.0;
  float pitch = 1.0f;
  float volume = 1.0f;   // wanted
  float current = 0.0f;  // reached at the end of the last buffer; ramps avoid clicks
  bool loop = false;
  bool finished = false;
  bool stopping = false;  // fades out, then finishes
};

AudioOut::AudioOut() = default;

AudioOut::~AudioOut() {
  if (device_) SDL_CloseAudioDevice(device_);
}

bool AudioOut::open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  SDL_AudioSpec want{};
  SDL_AudioSpec have{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &AudioOut::callback;
  want.userdata = this;
  // Only the frequency may differ from the request, so callback can rely on stereo floats, while
  // the real rate must be read back from have.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (!device_) {
    error = SDL_GetError();
    return false;
  }
  rate_ = have.freq;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioOut::set_paused(bool paused) {
  if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

std::size_t AudioOut::voice_count() const { return voices_.size(); }

std::shared_ptr<const Clip> AudioOut::clip(const std::string& name) {
  auto& slot = clips_[name];
  // Made on first use at the device's rate, then kept. Each voice holds its own pointer, so mix
  // never reads this map and it needs no lock.
  if (!slot) slot = make_clip(name, rate_);
  return slot;
}

std::shared_ptr<AudioOut::Voice> AudioOut::start(const std::string& clip_name, float volume, float pitch, bool loop) {
  // sync calls this with the device lock held, because it grows the list that mix walks. The gain
  // starts at full volume, without a ramp.
  auto v = std::make_shared<Voice>();
  v->clip = clip(clip_name);
  v->volume = volume;
  v->current = volume;
  v->pitch = pitch;
  v->loop = loop;
  voices_.push_back(v);
  return v;
}

void AudioOut::sync(const std::vector<Scene*>& scenes, float listener_volume, bool horn) {
  if (!device_) return;
  // Clips are made outside the lock: the callback must never wait on synthesis.
  std::vector<SoundSource*> sources;
  for (Scene* s : scenes)
    if (s)
      s->for_each([&](GameObject& o) {
        if (!o.active_in_hierarchy()) return;
        for (const auto& c : o.components())
          if (auto* src = dynamic_cast<SoundSource*>(c.get())) sources.push_back(src);
      });
  for (SoundSource* src : sources) {
    if (!src->clip.empty()) clip(src->clip);
  }
  if (horn) clip("horn");

  SDL_LockAudioDevice(device_);
  for (auto& [src, t] : tracked_) t.seen = false;
  for (SoundSource* src : sources) {
    const std::vector<std::string> shots = src->take_one_shots();
    for (const std::string& name : shots) {
      // A one-shot's name is known only now, so its clip may still need making; the lock is let go
      // meanwhile and retaken before start adds the voice.
      SDL_UnlockAudioDevice(device_);
      clip(name);
      SDL_LockAudioDevice(device_);
      start(name, src->volume * listener_volume, 1.0f, false);
    }
    Tracked& t = tracked_[src];
    t.seen = true;
    // One-shots are discounted from the play count: going from 5 to 7 with two shots is no
    // restart, but going to 8 is.
    const bool restarted = src->play_count() > t.play_count + shots.size();
    t.play_count = src->play_count();
    const bool playing = src->is_playing() && !src->clip.empty();
    if (t.voice && (!playing || restarted || t.clip != src->clip)) {
      // The old voice stays in voices_ to fade over the next buffer, while the cleared pointer
      // lets its successor start below at once.
      t.voice->stopping = true;
      t.voice.reset();
    }
    if (playing && !t.voice) {
      t.voice = start(src->clip, src->volume * listener_volume, src->pitch, src->loop);
      t.clip = src->clip;
    }
    if (t.voice) {
      t.voice->volume = std::max(0.0f, src->volume * listener_volume);
      t.voice->pitch = std::clamp(src->pitch, 0.05f, 4.0f);
      t.voice->loop = src->loop;
      if (t.voice->finished && !src->loop) {
        // The clip ran out: the source is done, as on any sound system.
        t.voice.reset();
        src->stop();
      }
    }
  }
  for (auto it = tracked_.begin(); it != tracked_.end();) {
    if (!it->second.seen) {
      if (it->second.voice) it->second.voice->stopping = true;
      it = tracked_.erase(it);
    } else {
      ++it;
    }
  }
  if (horn && !horn_) horn_ = start("horn", 0.8f * listener_volume, 1.0f, true);
  if (!horn && horn_) {
    horn_->stopping = true;
    horn_.reset();
  }
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const std::shared_ptr<Voice>& v) { return v->finished; }),
                voices_.end());
  SDL_UnlockAudioDevice(device_);
}

void AudioOut::callback(void* self, std::uint8_t* stream, int bytes) {
  auto* out = reinterpret_cast<float*>(stream);
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  std::memset(stream, 0, static_cast<std::size_t>(bytes));
  static_cast<AudioOut*>(self)->mix(out, frames);
}

void AudioOut::mix(float* out, int frames) {
  for (const auto& v : voices_) {
    if (v->finished || !v->clip || v->clip->samples.empty()) {
      v->finished = true;
      continue;
    }
    const std::vector<float>& s = v->clip->samples;
    const double size = static_cast<double>(s.size());
    const double step = v->pitch * static_cast<double>(v->clip->rate) / rate_;
    const float target = v->stopping ? 0.0f : v->volume;
    const float from = v->current;
    for (int i = 0; i < frames; ++i) {
      const auto i0 = static_cast<std::size_t>(v->position);
      // At position 10.25 the result is three quarters of s[10] and one quarter of s[11]. At the
      // last sample a loop blends into s[0]; otherwise the sample is blended with itself, which
      // keeps the index in range.
      const std::size_t i1 = i0 + 1 < s.size() ? i0 + 1 : (v->loop ? 0 : i0);
      const float f = static_cast<float>(v->position - static_cast<double>(i0));
      const float gain = from + (target - from) * static_cast<float>(i) / static_cast<float>(frames);
      const float sample = (s[i0] * (1.0f - f) + s[i1] * f) * gain;
      out[2 * i] += sample;
      out[2 * i + 1] += sample;
      v->position += step;
      if (v->position >= size) {
        if (v->loop) {
          v->position -= size;
        } else {
          v->finished = true;
          break;
        }
      }
    }
    // The next ramp begins where this one ended. A stopping voice has now reached zero, so sync
    // may drop it.
    v->current = target;
    if (v->stopping) v->finished = true;
  }
  for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace cb::app
