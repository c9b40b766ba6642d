#pragma once
// The last save as the game ends: sync the store, and when that fails say on stderr what was not
// saved, so an exit never hides lost progress.

#include "platform/key_value_store.h"

#include <iosfwd>

namespace cb::app {

/// Syncs `store`. Returns `status`, or 1 when it was 0 and progress could not be written (then
/// one line on `err` names the reason and the keys that were not saved).
int sync_at_exit(KeyValueStore& store, int status, std::ostream& err);

}  // namespace cb::app
