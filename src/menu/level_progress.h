#pragma once
// The level progress rules both modes share: how a completed level opens the next one, and how the
// level buttons of a mode's list are dressed from the number of open levels.

#include <string_view>
#include <vector>

namespace cb {

class GameObject;
class KeyValueStore;

/// Level `played` (from 1) of a mode with `last_level` levels was completed: the number of open
/// levels under `key` becomes `played` + 1 unless it is already that high. The last level opens
/// nothing, and the saved number never goes down.
void record_level_progress(KeyValueStore& store, std::string_view key, int played, int last_level);

/// The number of open levels saved under `key`, held to 0 to `last_level`: a value outside (a
/// damaged or hand-edited store) is used clamped and logged once per key while the game runs.
int saved_open_levels(const KeyValueStore& store, std::string_view key, int last_level);

/// Dresses `buttons` (in level order) for `open` open levels: buttons 0 to open - 1 get their image
/// and button enabled and their second child hidden; button `open`, the first locked one, swaps its
/// first child for its second. Later buttons stay as authored; 0 changes nothing. `open` beyond the
/// list counts as the whole list.
void unlock_level_buttons(const std::vector<GameObject*>& buttons, int open);

}  // namespace cb
