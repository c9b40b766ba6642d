// The bus model the levels, the garage and the menu's showroom share: the cab follows the vehicle
// and sits where the cabin camera looks, nothing of the shell or the seats cuts into a wheel, and
// the showroom's buses are the ones the levels drive.

#include "support/engine_fixture.h"
#include "support/named_rows.h"

#include "platform/object.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/vehicle_controller.h"
#include "scenes/bus_cab.h"
#include "scenes/bus_model.h"
#include "scenes/bus_prefab.h"
#include "scenes/bus_seats.h"
#include "scenes/bus_showroom.h"
#include "scenes/palette.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>
#include <vector>

using cb::test::EngineTest;

namespace {

namespace sc = cb::scenes;

struct BusCase {
  const char* name;
  int bus;
};
CITYBUS_ROWS_PRINT_AS_NAME(BusCase)
const auto kEveryBus = ::testing::Values(BusCase{"CityBus", 0}, BusCase{"Minibus", 1}, BusCase{"Coach", 2},
                                         BusCase{"DoubleDecker", 3});

// Clockwise degrees from straight up, as the driver looks along +z at a part turning about z.
float clockwise_degrees(const glm::quat& turn) {
  const glm::vec3 up = turn * glm::vec3(0.0f, 1.0f, 0.0f);
  return glm::degrees(std::atan2(up.x, up.y));
}

// A bus body with its cab, driven by the test's own input.
class CabTest : public EngineTest, public ::testing::WithParamInterface<BusCase> {
 protected:
  sc::Palette palette;
  cb::GameObject* bus = nullptr;
  cb::VehicleController* vehicle = nullptr;
  sc::CabParts cab;

  void SetUp() override {
    load([this](cb::Scene& s) {
      bus = &s.create("Bus");
      auto& body = bus->add<cb::RigidBody>();
      body.use_gravity = false;
      body.freeze_rotation = true;
      vehicle = &bus->add<cb::VehicleController>();
      vehicle->player_input = false;
      const int index = GetParam().bus;
      cb::GameObject& shell = bus->add_child("Body");
      cab = sc::add_bus_shell(shell, sc::bus_spec(index), sc::bus_kind(index), palette);
      sc::drive_cab(shell, cab, *vehicle);
    });
  }
  // Runs `seconds` and adds up, frame by frame, how far the steering wheel turned.
  float turned_over(double seconds, float start) {
    float total = start;
    float last = clockwise_degrees(cab.steering_wheel->local_rotation());
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
      engine.frame(1.0 / 60.0);
      const float now = clockwise_degrees(cab.steering_wheel->local_rotation());
      total += std::remainder(now - last, 360.0f);
      last = now;
    }
    return total;
  }
};

TEST_P(CabTest, TheSteeringWheelTurnsWithTheSteeringAndComesBack) {
  ASSERT_NE(cab.steering_wheel, nullptr);
  EXPECT_NEAR(clockwise_degrees(cab.steering_wheel->local_rotation()), 0.0f, 0.01f);
  vehicle->input.steer = 1.0f;  // right
  float turned = turned_over(1.0, 0.0f);
  ASSERT_GT(vehicle->steering(), 0.5f);
  // More than a full turn at this much lock, clockwise as the driver sees it.
  EXPECT_NEAR(turned, 450.0f * vehicle->steering(), 1.0f);
  vehicle->input.steer = -1.0f;
  turned = turned_over(2.0, turned);
  ASSERT_LT(vehicle->steering(), -0.5f);
  EXPECT_NEAR(turned, 450.0f * vehicle->steering(), 1.0f);
  vehicle->input.steer = 0.0f;
  turned = turned_over(3.0, turned);
  EXPECT_NEAR(turned, 0.0f, 1.0f);
}

TEST_P(CabTest, TheSpeedometerNeedleSweepsClockwiseWithTheSpeed) {
  ASSERT_NE(cab.speed_needle, nullptr);
  EXPECT_NEAR(clockwise_degrees(cab.speed_needle->local_rotation()), -135.0f, 0.5f);  // bottom left at rest
  vehicle->input.throttle = 1.0f;
  engine.run_for(3.0, 60);
  const float kmh = vehicle->speed_kmh();
  ASSERT_GT(kmh, 10.0f);
  EXPECT_NEAR(clockwise_degrees(cab.speed_needle->local_rotation()), -135.0f + 270.0f * kmh / 120.0f, 1.0f);
}

TEST_P(CabTest, TheCabinCameraSeesTheWheelAndTheDialsUnderTheRoadAhead) {
  const sc::BusSpec& figures = sc::bus_spec(GetParam().bus);
  const glm::vec3 eye = sc::driver_eye(sc::bus_kind(GetParam().bus), figures);
  // Degrees below the level line of sight, and how far ahead.
  auto below = [&](const glm::vec3& p) { return glm::degrees(std::atan2(eye.y - p.y, p.z - eye.z)); };
  const glm::vec3 wheel = cab.steering_wheel->position();
  const glm::vec3 rim_top = wheel + cab.steering_wheel->rotation() * glm::vec3(0.0f, 0.24f, 0.0f);
  const glm::vec3 dial = cab.speed_needle->position();
  EXPECT_GT(wheel.z - eye.z, 0.5f);  // well past the near clip
  EXPECT_GT(below(rim_top), 5.0f);   // under the road ahead...
  EXPECT_LT(below(rim_top), 15.0f);  // ...and on screen, with the dials in its top half
  EXPECT_GT(below(dial), below(rim_top));
  EXPECT_LT(below(dial), 25.0f);
  EXPECT_LT(std::abs(dial.x - eye.x), 0.3f);
  EXPECT_LT(dial.z, figures.length / 2.0f);
}

INSTANTIATE_TEST_SUITE_P(EveryBus, CabTest, kEveryBus, cb::test::RowName{});

// Boxes in the bus's frame: the meshes of `o` itself (the shell's and the cab's are unturned).
struct Box {
  glm::vec3 lo, hi;
};
std::vector<Box> boxes_of(const cb::GameObject& o) {
  std::vector<Box> out;
  for (const auto& c : o.components())
    if (const auto* mesh = dynamic_cast<const cb::MeshRenderer*>(c.get()))
      out.push_back({o.local_position() + mesh->offset - mesh->size / 2.0f, o.local_position() + mesh->offset + mesh->size / 2.0f});
  return out;
}
bool overlap(const Box& a, const Box& b) {
  constexpr float kTouch = 0.005f;
  return glm::all(glm::lessThan(a.lo + kTouch, b.hi)) && glm::all(glm::lessThan(b.lo + kTouch, a.hi));
}

class BusShape : public EngineTest, public ::testing::WithParamInterface<BusCase> {};

TEST_P(BusShape, NoPartOfTheShellOrTheSeatsCutsIntoAWheelAndEachWheelIsCoveredInside) {
  sc::Palette palette;
  cb::GameObject* bus = nullptr;
  const int index = GetParam().bus;
  const sc::BusSpec& figures = sc::bus_spec(index);
  load([&](cb::Scene& s) {
    bus = &s.create("Bus");
    sc::add_bus_shell(bus->add_child("Body"), figures, sc::bus_kind(index), palette);
    sc::add_seat_furniture(*bus, figures, palette.get(sc::Role::Seat), palette);
  });
  std::vector<Box> parts = boxes_of(*bus->find("Body"));
  for (const Box& b : boxes_of(*bus->find("Cab"))) parts.push_back(b);
  for (const Box& b : boxes_of(*bus->find("Seats"))) parts.push_back(b);
  const std::vector<sc::WheelPlace> wheels = sc::wheel_places(sc::bus_kind(index), figures);
  ASSERT_EQ(wheels.size(), 6u);
  for (const sc::WheelPlace& w : wheels) {
    const Box tyre{w.at - glm::vec3(0.14f, sc::kWheelRadius, sc::kWheelRadius), w.at + glm::vec3(0.14f, sc::kWheelRadius, sc::kWheelRadius)};
    for (const Box& b : parts)
      EXPECT_FALSE(overlap(tyre, b)) << "wheel at z " << w.at.z << (w.left ? " left" : " right") << " cut by a box from "
                                     << b.lo.x << ", " << b.lo.y << ", " << b.lo.z << " to " << b.hi.x << ", " << b.hi.y << ", " << b.hi.z;
    // Something lies just over the tyre's top, so it never shows through the floor inside.
    const glm::vec3 top = w.at + glm::vec3(0.0f, sc::kWheelRadius + 0.07f, 0.0f);
    bool covered = false;
    for (const Box& b : parts) covered = covered || (glm::all(glm::lessThanEqual(b.lo, top)) && glm::all(glm::lessThanEqual(top, b.hi)));
    EXPECT_TRUE(covered) << "nothing over the wheel at z " << w.at.z;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryBus, BusShape, kEveryBus, cb::test::RowName{});

// What a mesh is, less what it wears.
struct MeshShape {
  cb::Shape shape;
  glm::vec3 size, offset;
  bool operator==(const MeshShape&) const = default;
};
std::vector<MeshShape> shapes_under(const cb::GameObject& o) {
  std::vector<MeshShape> out;
  for (const auto& c : o.components())
    if (const auto* mesh = dynamic_cast<const cb::MeshRenderer*>(c.get())) out.push_back({mesh->shape, mesh->size, mesh->offset});
  for (const auto& child : o.children())
    for (const MeshShape& m : shapes_under(*child)) out.push_back(m);
  return out;
}
std::vector<std::string> names_under(const cb::GameObject& o) {
  std::vector<std::string> out;
  for (const auto& child : o.children()) out.push_back(child->name());
  return out;
}

class ShowroomBus : public EngineTest, public ::testing::WithParamInterface<BusCase> {};

TEST_P(ShowroomBus, IsTheModelTheLevelDrivesDressedAsSaved) {
  sc::Palette palette;
  sc::BusParts level;
  sc::BusShowroom showroom;
  const int index = GetParam().bus;
  load([&](cb::Scene& s) {
    level = sc::build_bus(s, index, palette);
    showroom = sc::build_bus_showroom(s);
  });
  ASSERT_EQ(showroom.models.size(), 4u);
  cb::GameObject& shown = *showroom.models[static_cast<std::size_t>(index)];
  EXPECT_EQ(shown.name(), "BusModel" + std::to_string(index));
  EXPECT_EQ(shown.active_self(), index == 0);
  // The same shell, window bands, cab, arches and lamps, piece for piece; the same wheels.
  ASSERT_NE(shown.find("Body"), nullptr);
  EXPECT_EQ(shapes_under(*shown.find("Body")), shapes_under(*level.bus->find("Body")));
  EXPECT_EQ(names_under(*shown.find("Wheels")), names_under(*level.bus->find("Wheels")));
  EXPECT_EQ(shapes_under(*shown.find("Wheels")), shapes_under(*level.bus->find("Wheels")));
  EXPECT_EQ(shapes_under(*shown.find("Seats")), shapes_under(*level.bus->find("Seats")));
  ASSERT_NE(shown.find("Door"), nullptr);
  EXPECT_EQ(shapes_under(*shown.find("Door")), shapes_under(*level.door_closed));
  // Dressed as the level dresses its bus: the pictures, the logo, the decals and the badge.
  for (const char* part : {"Logo", "Designs", "BusText", "BusLogo"}) EXPECT_NE(shown.find(part), nullptr) << part;
  EXPECT_NE(shown.find("Wheel 1 Left")->find("Tyre"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(EveryBus, ShowroomBus, kEveryBus, cb::test::RowName{});

}  // namespace
