#include "menu/loading.h"

#include "platform/engine.h"
#include "platform/log.h"

#include <string>

namespace cb {

Loading::Loading() { register_routine("LoadYourAsyncScene", &Loading::LoadYourAsyncScene); }

void Loading::on_start() {
  engine().time().time_scale = 1.0;
  start_routine("LoadYourAsyncScene");
}

Routine Loading::LoadYourAsyncScene() {
  co_await wait_real{kPause};
  AsyncLoad load = engine().load_scene_async(kMenuSceneName);
  if (!load) {
    // Nothing would ever finish: say so once instead of waiting forever in silence.
    debug_log("Loading: no scene named " + std::string(kMenuSceneName));
    co_return;
  }
  // Applying the load replaces this scene, which ends this sequence with it.
  while (!load.is_done()) co_await next_frame{};
}

}  // namespace cb
