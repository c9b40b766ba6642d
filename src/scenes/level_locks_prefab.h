#pragma once
// The progress recorders the level-complete panels carry: showing the panel opens the next level
// of its mode. Each mode's panel gets its own recorder only, so progress in one mode never opens
// levels of the other.

namespace cb {
class GameObject;
class LevelLocks;
class LevelLocksM2;
}  // namespace cb

namespace cb::scenes {

/// The mode-one level scene's completion panel records mode-one progress.
LevelLocks& add_level_locks(GameObject& complete_panel);

/// The mode-two level scene's completion panel records mode-two progress.
LevelLocksM2& add_level_locks_m2(GameObject& complete_panel);

}  // namespace cb::scenes
