/*
 * Syncs the store one last time and turns a failed write into a message and a failing exit status.
 */
#include "app/save_at_exit.h"

#include <ostream>
#include <string>

namespace cb::app {

int sync_at_exit(KeyValueStore& store, int status, std::ostream& err) {
  // A store that is not saving is not synced, and its status passes through unchanged.
  if (!store.saving() || store.sync()) return status;
  const std::vector<std::string> keys = store.unsaved_keys();
  constexpr std::size_t kNamed = 8;
  std::string named;
  for (std::size_t i = 0; i < keys.size() && i < kNamed; ++i) named += (i ? ", " : "") + keys[i];
  // Ten keys give eight names and "and 2 more".
  if (keys.size() > kNamed) named += " and " + std::to_string(keys.size() - kNamed) + " more";
  const std::string why = store.save_problem();
  err << "citybus: progress was not saved" << (why.empty() ? "" : " (" + why + ")") << ": "
      << (keys.empty() ? std::string("the latest changes") : std::to_string(keys.size()) + " changed keys lost: " + named)
      << "\n";
  // An earlier failure keeps its own status.
  return status == 0 ? 1 : status;
}

}  // namespace cb::app
