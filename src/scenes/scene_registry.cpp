/*
 * Loads both modes' layouts and registers the four scenes that are built from them.
 */
#include "scenes/scene_registry.h"

#include "scenes/loading_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/mode_one_scene.h"
#include "scenes/mode_two_scene.h"
#include "scenes/sprite_table.h"

#include "platform/engine.h"

namespace cb::scenes {

SceneData register_scenes(Engine& engine, const std::filesystem::path& assets_dir) {
  SceneData data;
  declare_sprites(engine.render().sprites);
  data.mode_one = std::make_shared<const LevelLayouts>(load_level_layouts(assets_dir / "levels" / "mode1.json"));
  data.mode_two = std::make_shared<const LevelLayouts>(
      load_level_layouts(assets_dir / "levels" / "mode2.json", LayoutMode::Two));
  register_loading_scene(engine);
  // The menu gets a bare pointer that keeps nothing alive, while the level scenes receive shared
  // pointers. The calls follow the order of the scene numbers, 0 to 3.
  register_menu_scene(engine, data.mode_one.get());
  register_mode_one_scene(engine, data.mode_one);
  register_mode_two_scene(engine, data.mode_two);
  return data;
}

}  // namespace cb::scenes
