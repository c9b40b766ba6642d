#include "platform/process_state.h"

#include <gtest/gtest.h>

namespace {

int counter = 0;
int resets_seen = 0;

}  // namespace

// Registered the way the game's classes register theirs: one line at namespace scope.
CITYBUS_PROCESS_RESET(ProcessStateTestCounter, [] {
  counter = 0;
  ++resets_seen;
});

namespace {

TEST(ProcessState, AResetRegisteredAtNamespaceScopeRunsOnEveryReset) {
  counter = 7;
  const int before = resets_seen;
  cb::reset_process_state();
  EXPECT_EQ(counter, 0);
  cb::reset_process_state();
  EXPECT_EQ(resets_seen, before + 2);
}

}  // namespace
