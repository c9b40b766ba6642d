#pragma once
// Sound sources and the global listener volume. Playback itself is the front end's: it reads the
// sources' state each frame. Headless, a source just keeps its state.

#include "platform/component.h"

#include <string>
#include <vector>

namespace cb {

struct AudioSettings {
  float listener_volume = 1.0f;  ///< scales every source; 0 mutes the game (pause)
};

class SoundSource : public Component {
 public:
  std::string clip;          ///< clip name the front end synthesises or loads
  float volume = 1.0f;
  float pitch = 1.0f;        ///< playback rate; 1 is the clip as recorded
  bool loop = false;
  bool play_on_enable = false;

  void play();
  void pause();
  void stop();
  /// Plays `clip_name` once over whatever this source plays.
  void play_one_shot(const std::string& clip_name);
  /// Playing and enabled on an active object; headless, a non-looping clip plays until stopped.
  bool is_playing() const;
  /// One-shots requested since the front end last took them.
  std::vector<std::string> take_one_shots();
  std::uint64_t play_count() const { return play_count_; }

 private:
  bool playing_ = false;
  std::uint64_t play_count_ = 0;
  std::vector<std::string> one_shots_;
};

}  // namespace cb
