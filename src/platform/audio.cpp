/*
 * Records playback requests as plain state for the front end: a playing flag, a count of starts
 * and a queue of one-shot names.
 */
#include "platform/audio.h"

#include "platform/object.h"

namespace cb {

void SoundSource::play() {
  playing_ = true;
  ++play_count_;
}

void SoundSource::pause() { playing_ = false; }

void SoundSource::stop() { playing_ = false; }

void SoundSource::play_one_shot(const std::string& clip_name) {
  if (!enabled() || !object().active_in_hierarchy()) return;
  one_shots_.push_back(clip_name);
  ++play_count_;
}

bool SoundSource::is_playing() const { return playing_ && enabled() && object().active_in_hierarchy(); }

std::vector<std::string> SoundSource::take_one_shots() {
  std::vector<std::string> out;
  // Swapping empties the queue, so each request is handed out once.
  out.swap(one_shots_);
  return out;
}

}  // namespace cb
