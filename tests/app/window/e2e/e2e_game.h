#pragma once
// What the in-process window drivers share: a game with every scene registered on an in-memory
// store, the camera the screen shows, and where that camera shows the bus.

#include "app/window/renderer.h"
#include "app/window/ui_layout.h"
#include "platform/engine.h"
#include "platform/memory_backend.h"
#include "platform/process_state.h"
#include "platform/render.h"
#include "scenes/assets_dir.h"
#include "scenes/bus_specs.h"
#include "scenes/loading_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/scene_registry.h"

#include <glm/gtc/matrix_transform.hpp>

#include <memory>
#include <optional>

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

/// The camera the screen shows: the highest enabled, active full-screen one.
inline const Camera* screen_camera(Engine& e) {
  const Camera* best = nullptr;
  e.active_scene()->for_each([&](GameObject& o) {
    const Camera* c = o.get<Camera>();
    if (!c || !c->enabled() || !o.active_in_hierarchy() || c->viewport != glm::vec4(0, 0, 1, 1)) return;
    if (!best || c->depth >= best->depth) best = c;
  });
  return best;
}

/// The screen box `cam` shows bus `number`'s body in, clipped to the screen; none when part of it
/// is behind the lens or it is too small to see.
inline std::optional<app::ScreenBox> bus_box(const Camera& cam, const GameObject& bus, int number, glm::vec2 screen) {
  const scenes::BusSpec& dims = scenes::bus_spec(number);
  const glm::mat4 vp = glm::perspective(glm::radians(cam.field_of_view), screen.x / screen.y, cam.near_clip,
                                        cam.far_clip) * app::view_matrix(cam.object());
  app::ScreenBox box{glm::vec2(1e9f), glm::vec2(-1e9f)};
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner{(i & 1 ? 0.5f : -0.5f) * dims.width, (i & 2 ? 1.0f : 0.0f) * dims.height,
                           (i & 4 ? 0.5f : -0.5f) * dims.length};
    const glm::vec4 clip = vp * glm::vec4(bus.position() + bus.rotation() * corner, 1.0f);
    if (clip.w <= 0.01f) return std::nullopt;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    const glm::vec2 px{(ndc.x * 0.5f + 0.5f) * screen.x, (0.5f - ndc.y * 0.5f) * screen.y};
    box.min = glm::min(box.min, px);
    box.max = glm::max(box.max, px);
  }
  box.min = glm::max(box.min, glm::vec2(0.0f));
  box.max = glm::min(box.max, screen);
  if (box.size().x < 4.0f || box.size().y < 4.0f) return std::nullopt;
  return box;
}

}  // namespace cb::e2e
