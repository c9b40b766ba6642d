/*
 * Registration hands the engine a name, an index and the builder function, so no object exists
 * until the scene is built. The builder then makes the Loading behaviour, a full-screen backdrop
 * with two texts, and the ads manager.
 */
#include "scenes/loading_scene.h"

#include "menu/loading.h"
#include "platform/engine.h"
#include "scenes/ui_prefabs.h"
#include "scenes/ads_prefab.h"

#include <string>

namespace cb::scenes {

namespace {
constexpr glm::vec4 kBackdrop{0.05f, 0.07f, 0.10f, 1.0f};
}  // namespace

void register_loading_scene(Engine& engine) {
  engine.register_scene(kLoadingSceneIndex, std::string(kLoadingSceneName), build_loading_scene);
}

void build_loading_scene(Scene& scene) {
  scene.create("Loading").add<Loading>();

  GameObject& canvas = ui_canvas(scene, "LoadingCanvas");
  // The texts are children of this panel, so hiding it hides them too.
  GameObject& screen = ui_panel(canvas, "LoadingScreen", fill(), kBackdrop);
  ui_text(screen, "Title", "CITY BUS", box({0.5f, 0.6f}, {600.0f, 90.0f}), 64);
  ui_text(screen, "LoadingText", "Loading...", box({0.5f, 0.35f}, {400.0f, 50.0f}), 30);

  // The advertising facade lives here and keeps itself across every later load.
  add_ads_manager(scene);
}

}  // namespace cb::scenes
