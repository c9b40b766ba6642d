#pragma once
// The driving score in a level scene: a drive recorder on every bus with what it needs to know of
// each level (par time, the bay, the slow zones, the road), and the score's block on the
// completion card, under the rules' texts.

#include <vector>

namespace cb {
class GameObject;
class LevelController;
}  // namespace cb

namespace cb::scenes {

struct BusParts;
struct FuelScreens;
struct LevelLayouts;
struct PanelParts;

/// Call after the off-road watch is made: the recorders read its road strips.
void add_drive_score(LevelController& game, const std::vector<BusParts>& buses, const LevelLayouts& layouts,
                     const PanelParts& panels, const FuelScreens& fuel);

/// The score's block on the completion card `complete`: the card grows to make room between the
/// rules' facts and the buttons, whose places it leaves as they were.
void add_score_card(GameObject& complete);

}  // namespace cb::scenes
