/*
 * Fills a scene with one backdrop panel, a title, a message and a button that loads the menu
 * scene. Registration hands the engine the build function itself, so the screen is made from the
 * scene alone and needs no layouts.
 */
#include "scenes/mode_two_placeholder_scene.h"

#include "platform/engine.h"
#include "scenes/menu_scene.h"
#include "scenes/ui_kit.h"
#include "scenes/ui_prefabs.h"

namespace cb::scenes {

namespace {
constexpr glm::vec4 kBackdrop{0.05f, 0.07f, 0.10f, 1.0f};
}  // namespace

void register_mode_two_placeholder_scene(Engine& engine) {
  engine.register_scene(kModeTwoSceneIndex, "ModeTwo", build_mode_two_placeholder_scene);
}

void build_mode_two_placeholder_scene(Scene& scene) {
  // The button's handler keeps this reference after the function returns, so the engine has to
  // outlive the button.
  Engine& engine = scene.engine();
  GameObject& canvas = ui_canvas(scene, "ModeTwoCanvas");
  GameObject& screen = ui_panel(canvas, "ComingSoon", fill(), kBackdrop);
  ui_text(screen, "Title", "MODE TWO", box({0.5f, 0.65f}, {600.0f, 90.0f}), 64);
  ui_text(screen, "Message", "These routes are still being built. Mode one is ready to drive.",
          box({0.5f, 0.5f}, {900.0f, 50.0f}), 28);
  // The level scenes' own way home: the menu scene, with time running again.
  ui_button(screen, "home", "Back to the menu", box({0.5f, 0.3f}, {320.0f, 70.0f}), "home", [&engine] {
    engine.time().time_scale = 1.0;
    engine.load_scene(kMenuSceneIndex);
  });
}

}  // namespace cb::scenes
