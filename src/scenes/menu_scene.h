#pragma once
// The menu scene (build index 1, "MainMenu"). The player's way to a level, through the menu's own
// buttons: main panel "play" -> bus browser ("CarNumberIncrease", "CarNumberDecrease", "BuyMethod1"
// to "BuyMethod3", "SelectCar") -> mode choice ("ModeOne", "ModeTwo") -> a level button ("Level1" to
// "Level10", "LevelM2_1" to "LevelM2_5"), which starts that level behind the loading-advert panel.
// The top tabs "Topbtn0" to "Topbtn2" jump to the main panel, the bus browser and the settings.
// Every button object is named after the operation or word it triggers.

#include "menu/main_menu.h"
#include "state/game_facts.h"
#include "scenes/route_cards.h"

#include <string_view>
#include <vector>

namespace cb {
class Engine;
class Scene;
}  // namespace cb

namespace cb::scenes {

inline constexpr int kMenuSceneIndex = facts::kMenuScene;
inline constexpr std::string_view kMenuSceneName = "MainMenu";

/// Registers the menu scene with `engine`; its web links come from the data folder's links file,
/// read once now. `mode_one` (may be null) gives the level cards their route lengths.
void register_menu_scene(Engine& engine, const LevelLayouts* mode_one = nullptr);

/// Builds the menu's objects into `scene`, with `links` for the link words and `mode_one` for the
/// mode-one level cards.
void build_menu_scene(Scene& scene, const MainMenu::WebLinks& links,
                      const std::vector<RouteCard>& mode_one = mode_one_cards(nullptr));

}  // namespace cb::scenes
