#pragma once
// The company profile of the menu: the company card on the main panel, the company overview
// panel, the edit panel with its two name inputs, and the logo and avatar pickers, all driven by
// one `Profile`.

#include <functional>
#include <vector>

namespace cb {
class GameObject;
}

namespace cb::scenes {

inline constexpr int kCompanyLogoCount = 8;
inline constexpr int kAvatarCount = 8;

struct CompanyPanels {
  GameObject* card = nullptr;      ///< the badge on the main panel
  GameObject* overview = nullptr;  ///< the company panel
  GameObject* edit = nullptr;
  GameObject* logos = nullptr;
  GameObject* avatars = nullptr;
};

/// Builds the card on `main` and the panels (inactive) on `canvas`; `top` is the menu's top bar.
/// `back` runs when the overview panel is closed.
CompanyPanels build_company_profile(GameObject& canvas, GameObject& main, GameObject& top, std::function<void()> back);

}  // namespace cb::scenes
