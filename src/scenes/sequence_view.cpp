/*
 * Polls once per update which scripted view is playing and acts on the change from the last one
 * shown. Entering a view hides the listed HUD parts and leaving it restores them, while the
 * caption and Skip are refreshed every time.
 */
#include "scenes/sequence_view.h"

#include "level/mode_two.h"
#include "passengers/player_script_mode2.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace cb::scenes {

const char* SequenceView::caption_for(View view) {
  switch (view) {
    case View::RoadBlock: return "The road is closed: see the way round it";
    case View::Flight: return "A look at the road ahead";
    case View::Opening: return "Farm country: the road you will drive";
    case View::None: break;
  }
  return "";
}

// The opening takes precedence, and a stop script that is inactive in the hierarchy counts as
// playing nothing.
SequenceView::View SequenceView::playing() const {
  if (game && game->opening_playing()) return View::Opening;
  if (const PlayerScriptMode2* stop = PlayerScriptMode2::Instance; stop && stop->object().active_in_hierarchy()) {
    switch (stop->sequence()) {
      case PlayerScriptMode2::Sequence::RoadBlock: return View::RoadBlock;
      case PlayerScriptMode2::Sequence::Flight: return View::Flight;
      case PlayerScriptMode2::Sequence::None: break;
    }
  }
  return View::None;
}

void SequenceView::begin() {
  since_ = engine().time().unscaled_time;
  were_active_.clear();
  for (GameObject* o : hidden_during) {
    // A null entry is recorded as false, which keeps the indices in step with `hidden_during`.
    were_active_.push_back(o && o->active_self());
    if (o) o->set_active(false);
  }
}

void SequenceView::end() {
  for (std::size_t i = 0; i < hidden_during.size() && i < were_active_.size(); ++i)
    if (hidden_during[i] && were_active_[i]) hidden_during[i]->set_active(true);
  were_active_.clear();
}

void SequenceView::on_update() {
  const View now = playing();
  // Going straight from one view to another only restarts the Skip delay. Calling begin() again
  // would record the hidden parts as inactive, and end() would then leave them hidden.
  if (now != shown_) {
    if (shown_ == View::None) begin();
    else if (now == View::None) end();
    else since_ = engine().time().unscaled_time;
    shown_ = now;
  }
  if (caption) {
    if (const char* line = caption_for(now); caption->text != line) caption->text = line;
    if (GameObject* card = caption->object().parent()) card->set_active(now != View::None);
  }
  if (skip) skip->set_active(now != View::None && engine().time().unscaled_time - since_ >= kSkipAfter);
}

}  // namespace cb::scenes
