#pragma once
// The driver profile panel of the menu: name and country inputs, the eight driver pictures and
// twenty flags to pick, a preview, the save button that appears once the panel is complete, the
// guiding hands, and a close button.

#include "menu/main_menu.h"
#include "scenes/ui_kit.h"

#include <functional>
#include <string>

namespace cb {
class GameObject;
}

namespace cb::scenes {

inline constexpr int kDriverPictureCount = 8;
inline constexpr int kCountryFlagCount = 20;
/// Longest name an input takes, in characters, so the menu badge never overflows.
inline constexpr int kNameInputLimit = 24;

/// A name input capped at `kNameInputLimit` characters; `edited` runs when an edit ends.
InputField& name_input(GameObject& parent, std::string name, const UiPlace& place, std::function<void()> edited);

/// The line that says how much room `field` has left, in `place` on `parent` (see NameRoom).
Text& name_room(GameObject& parent, std::string name, InputField& field, const UiPlace& place);

/// Builds the panel (inactive) on `canvas`, with its `User_Profile` wired to the menu's badge;
/// `close` runs on the close button.
GameObject& build_driver_profile_panel(GameObject& canvas, MainMenu& menu, std::function<void()> close);

}  // namespace cb::scenes
