#pragma once
// Background music as an endless random playlist: whenever its source is not playing, a clip is
// picked at random (the same one may come twice in a row) and played.

#include "platform/component.h"

#include <string>
#include <vector>

namespace cb {

class SoundSource;

class soundbg : public Behaviour {
 public:
  SoundSource* myAudio = nullptr;    ///< plays the background music
  std::vector<std::string> myMusic;  ///< the playlist's clips

  /// Starts the first clip.
  void on_start() override;
  /// The next clip once the last one has ended.
  void on_update() override;

 private:
  void play_when_idle();
};

}  // namespace cb
