#pragma once
// The settings card's pages beside its general one: DISPLAY, GRAPHICS and CONTROLS, with the tabs
// that switch between them ("SettingsTab0" GENERAL to "SettingsTab3" CONTROLS). Every control is
// an ordinary button, named for scripts: "DisplayModeNext", "ResolutionPrev", "Vsync",
// "ScaleUp", "Preset0" to "Preset4", "Bind<row>Slot<slot>", "ResetBindings".

#include <glm/glm.hpp>

namespace cb {
class GameObject;
}

namespace cb::scenes {

/// The page area of the settings card: under the tabs, over the CLOSE button.
GameObject& settings_page(GameObject& card, const char* name, bool active);

/// Adds the tabs and the three pages to `card`; `general` is the page the rules' settings are on.
void add_settings_pages(GameObject& card, GameObject& general);

}  // namespace cb::scenes
