// The last save at exit: lost progress is never silent, and it makes the exit status non-zero.

#include "app/save_at_exit.h"

#include "platform/sqlite_backend.h"
#include "support/faulty_vfs.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace cb::app {
namespace {

TEST(SaveAtExit, ProgressThatCannotBeWrittenIsNamedAndTheExitFails) {
  test::TempDir dir;
  test::FaultyVfs vfs;
  StoreOpening opening = open_saved_store(dir.path());
  ASSERT_TRUE(opening.saving) << opening.message;
  KeyValueStore& store = *opening.store;
  // A first save with room on the disk sets the baseline: only the changes made after it can be
  // reported as lost.
  store.SetInt("coins", 100);
  std::ostringstream quiet;
  EXPECT_EQ(sync_at_exit(store, 0, quiet), 0);
  EXPECT_EQ(quiet.str(), "");

  // From here writes fail, so both keys set below stay unsaved.
  vfs.disk_full = true;
  store.SetInt("coins", 5100);
  store.SetInt("levels", 3);
  std::ostringstream err;
  EXPECT_EQ(sync_at_exit(store, 0, err), 1);
  EXPECT_EQ(err.str(), "citybus: progress was not saved (database or disk is full): 2 changed keys lost: coins, levels\n");
  std::ostringstream again;
  // Only a status of 0 is replaced by 1. The 3 passed in comes back unchanged even though this
  // save fails too.
  EXPECT_EQ(sync_at_exit(store, 3, again), 3) << "an exit that failed anyway keeps its own status";
  vfs.disk_full = false;
  // An earlier failure does not stick: once there is room, the same store syncs with status 0.
  EXPECT_EQ(sync_at_exit(store, 0, quiet), 0);
}

TEST(SaveAtExit, AStoreThatNeverSavedHasNothingToReport) {
  KeyValueStore memory;
  memory.SetInt("coins", 1);
  std::ostringstream err;
  EXPECT_EQ(sync_at_exit(memory, 0, err), 0);
  EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace cb::app
