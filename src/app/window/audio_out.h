#pragma once
// Sound through SDL audio: each frame the playing sound sources of the scenes become voices of a
// small mixer (clip, volume × the listener volume, pitch, loop). A non-looping clip that ran out
// stops its source, as a player's sound system does; one-shots play over whatever the source plays.
// Without an audio device the game runs silent.

#include "app/window/clips.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cb {
class Scene;
class SoundSource;
}  // namespace cb

namespace cb::app {

class AudioOut {
 public:
  AudioOut();
  ~AudioOut();
  AudioOut(const AudioOut&) = delete;
  AudioOut& operator=(const AudioOut&) = delete;

  /// Opens the default output; false with a reason when there is none.
  bool open(std::string& error);
  bool is_open() const { return device_ != 0; }

  /// Brings the voices in line with the sources of `scenes`; `horn` sounds the player's horn.
  void sync(const std::vector<Scene*>& scenes, float listener_volume, bool horn);
  /// Silences the output while the game is in the background.
  void set_paused(bool paused);
  /// Voices playing now (tests and the frame report).
  std::size_t voice_count() const;

  struct Voice;

 private:
  static void callback(void* self, std::uint8_t* stream, int bytes);
  void mix(float* out, int frames);
  std::shared_ptr<const Clip> clip(const std::string& name);
  std::shared_ptr<Voice> start(const std::string& clip_name, float volume, float pitch, bool loop);

  struct Tracked {
    std::shared_ptr<Voice> voice;
    std::string clip;
    std::uint64_t play_count = 0;
    bool seen = false;
  };
  std::uint32_t device_ = 0;
  int rate_ = 44100;
  std::map<std::string, std::shared_ptr<const Clip>> clips_;
  std::map<const SoundSource*, Tracked> tracked_;
  std::vector<std::shared_ptr<Voice>> voices_;  // guarded by the device lock
  std::shared_ptr<Voice> horn_;
};

}  // namespace cb::app
