#include "platform/process_state.h"

#include <gtest/gtest.h>

namespace {

// Every test starts, and leaves, with the static state of a freshly started game.
class ProcessStateReset : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { cb::reset_process_state(); }
  void OnTestEnd(const testing::TestInfo&) override { cb::reset_process_state(); }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateReset);
  return RUN_ALL_TESTS();
}
