#pragma once
// The daily reward panel of the menu: seven day cards with their markers and claim buttons, the
// status and countdown lines, the balance after a claim, and a close button.

#include <functional>

namespace cb {
class GameObject;
}

namespace cb::scenes {

/// Builds the panel (inactive) on `canvas` with its `Timer24hrs`; `close` runs on its close button.
GameObject& build_reward_panel(GameObject& canvas, std::function<void()> close);

}  // namespace cb::scenes
