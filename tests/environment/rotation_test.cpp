// Rotation turns its object about its own axes, one turn per enabled axis in the order X, Y, Z,
// by speed × the frame's game time.
#include "environment/rotation.h"

#include "platform/object.h"
#include "support/engine_fixture.h"
#include "support/named_rows.h"

namespace cb {
namespace {

struct TurnCase {
  const char* name;
  bool x, y, z;
  float speed;        // degrees per second
  double time_scale;
  int frames;         // of 0.1 s real time each
  glm::vec3 forward;  // the object's local +z afterwards
  glm::vec3 up;       // its local +y afterwards
};
CITYBUS_ROWS_PRINT_AS_NAME(TurnCase)

class RotationTest : public test::EngineTest, public ::testing::WithParamInterface<TurnCase> {};

constexpr glm::vec3 kZ{0, 0, 1}, kY{0, 1, 0}, kX{1, 0, 0};

TEST_P(RotationTest, TurnsAboutItsOwnAxesInOrder) {
  const TurnCase c = GetParam();
  Rotation* spin = nullptr;
  load([&](Scene& s) { spin = &s.create("Sails").add<Rotation>(); });
  GameObject& sails = find("Sails");
  spin->x = c.x;
  spin->y = c.y;
  spin->z = c.z;
  spin->speed = c.speed;
  engine.time().time_scale = c.time_scale;
  for (int i = 0; i < c.frames; ++i) engine.frame(0.1);
  const glm::vec3 f = sails.forward(), u = sails.up();
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(f[k], c.forward[k], 1e-4f) << "forward " << k;
    EXPECT_NEAR(u[k], c.up[k], 1e-4f) << "up " << k;
  }
}

// One frame of 0.1 s at 900 degrees per second is a quarter turn about each enabled axis.
INSTANTIATE_TEST_SUITE_P(
    Turns, RotationTest,
    ::testing::Values(TurnCase{"all_axes_off", false, false, false, 90.0f, 1.0, 10, kZ, kY},
                      TurnCase{"speed_zero", true, true, true, 0.0f, 1.0, 10, kZ, kY},
                      TurnCase{"paused", true, true, true, 90.0f, 0.0, 10, kZ, kY},
                      TurnCase{"y_quarter_turn_in_one_second", false, true, false, 90.0f, 1.0, 10, kX, kY},
                      TurnCase{"x_quarter_turn", true, false, false, 900.0f, 1.0, 1, -kY, kZ},
                      TurnCase{"z_quarter_turn", false, false, true, 900.0f, 1.0, 1, kZ, -kX},
                      // X then Y about the turned axes: the nose ends along +x (Y then X would
                      // point it down).
                      TurnCase{"x_then_y", true, true, false, 900.0f, 1.0, 1, kX, kZ},
                      TurnCase{"x_then_y_then_z", true, true, true, 900.0f, 1.0, 1, kX, -kY},
                      TurnCase{"half_time_scale", false, true, false, 900.0f, 0.5, 2, kX, kY}),
    test::RowName{});

}  // namespace
}  // namespace cb
