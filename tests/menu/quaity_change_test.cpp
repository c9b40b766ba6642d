/*
 * Gives the engine a fake device with a chosen memory size, starts the quality behaviour in a
 * scene and checks which level it sets. The device and the starting level must be in place before
 * load(), since the choice is made at the start.
 */
#include "support/engine_fixture.h"

#include "menu/quaity_change.h"
#include "platform/device.h"
#include "support/named_rows.h"

#include <memory>

using cb::test::EngineTest;

namespace {

struct QualityCase {
  int memory_mb;
  int level;  // -1: left as it was (5)
  std::string row_name() const {
    return std::to_string(memory_mb) + "Mb";
  }
};
CITYBUS_ROWS_PRINT_AS_NAME(QualityCase)

class QuaityChangeTest : public EngineTest, public ::testing::WithParamInterface<QualityCase> {
 protected:
};

TEST_P(QuaityChangeTest, DeviceMemoryPicksTheQualityLevelExceptInTheGaps) {
  const QualityCase c = GetParam();
  auto device = std::make_unique<cb::FakeDevice>();
  // Filled in before the move below, which leaves this pointer empty.
  device->memory = c.memory_mb;
  engine.set_device(std::move(device));
  // No row expects 5 as a choice, so a 5 found later means the level was left alone.
  engine.quality().set_level(5, false);
  load([](cb::Scene& s) { s.create("Quality").add<cb::QuaityChange>(); });
  EXPECT_EQ(engine.quality().level, c.level < 0 ? 5 : c.level);
  EXPECT_EQ(engine.quality().last_applied_with_expensive, -1);  // never applied at once
  EXPECT_EQ(cb::QuaityChange::level_for(c.memory_mb), c.level);
}

// Sizes of exactly 2500, 3500 and 4500 fall between the ranges: 4501 gives level 3, 4500 changes
// nothing and 4499 gives level 2.
INSTANTIATE_TEST_SUITE_P(Table, QuaityChangeTest,
                         ::testing::Values(QualityCase{12000, 3}, QualityCase{4501, 3}, QualityCase{4500, -1},
                                           QualityCase{4499, 2}, QualityCase{3501, 2}, QualityCase{3500, -1},
                                           QualityCase{3499, 1}, QualityCase{3000, 1}, QualityCase{2501, 1},
                                           QualityCase{2500, -1}, QualityCase{2499, 0}, QualityCase{512, 0}),
    cb::test::RowName{});

}  // namespace
