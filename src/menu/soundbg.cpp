#include "menu/soundbg.h"

#include "platform/audio.h"
#include "platform/engine.h"

namespace cb {

void soundbg::on_start() { play_when_idle(); }

void soundbg::on_update() { play_when_idle(); }

void soundbg::play_when_idle() {
  // An empty playlist has nothing to pick from.
  if (!myAudio || myMusic.empty() || myAudio->is_playing()) return;
  const int pick = engine().random_range(0, static_cast<int>(myMusic.size()));
  myAudio->clip = myMusic[static_cast<std::size_t>(pick)];
  myAudio->play();
}

}  // namespace cb
