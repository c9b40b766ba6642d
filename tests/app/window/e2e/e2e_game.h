#pragma once
// The game as the window end-to-end drivers run it in their own process: a fresh process state,
// an in-memory store and every scene registered from the assets.

#include "platform/engine.h"
#include "platform/memory_backend.h"
#include "platform/process_state.h"
#include "scenes/assets_dir.h"
#include "scenes/loading_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/scene_registry.h"

#include <memory>

namespace cb::e2e {

struct Game {
  Engine engine;
  scenes::SceneData data;
  Game() {
    reset_process_state();
    engine.set_store(std::make_unique<KeyValueStore>(std::make_unique<MemoryBackend>()));
    data = scenes::register_scenes(engine, scenes::find_assets_dir().value_or("data"));
    scenes::register_menu_scene(engine);
    scenes::register_loading_scene(engine);
  }
  ~Game() { reset_process_state(); }
};

}  // namespace cb::e2e
