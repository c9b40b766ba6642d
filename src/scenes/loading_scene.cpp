#include "scenes/loading_scene.h"

#include "menu/loading.h"
#include "platform/engine.h"
#include "scenes/ui_prefabs.h"
#include "services/ads_manager.h"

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
  GameObject& screen = ui_panel(canvas, "LoadingScreen", fill(), kBackdrop);
  ui_text(screen, "Title", "CITY BUS", box({0.5f, 0.6f}, {600.0f, 90.0f}), 64);
  ui_text(screen, "LoadingText", "Loading...", box({0.5f, 0.35f}, {400.0f, 50.0f}), 30);

  // The facade is kept before the scene goes live, so it is created once and never unloaded.
  GameObject& ads = scene.create("AdsManager");
  ads.add<AdsManager>();
  scene.engine().keep_across_loads(ads);
}

}  // namespace cb::scenes
