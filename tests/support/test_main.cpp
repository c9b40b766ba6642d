#include "platform/log.h"
#include "platform/process_state.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

namespace {

// Every test starts, and leaves, with the static state of a freshly started game. The debug log
// lines a test causes (refused links, fallbacks) are kept and shown only when it fails, so a
// green run stays quiet.
class PerTest : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    cb::reset_process_state();
    lines_.clear();
    cb::set_log_sink([this](std::string_view line) { lines_.emplace_back(line); });
  }
  void OnTestEnd(const testing::TestInfo& info) override {
    cb::set_log_sink(nullptr);
    if (info.result()->Failed())
      for (const std::string& line : lines_) std::cerr << "debug log: " << line << '\n';
    lines_.clear();
    cb::reset_process_state();
  }

  std::vector<std::string> lines_;
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new PerTest);
  return RUN_ALL_TESTS();
}
