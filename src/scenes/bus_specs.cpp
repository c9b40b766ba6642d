/*
 * Holds the table of bus measures and derives the door, the seats and the walking paths from it,
 * so a changed length or width moves them together. The walks build on door_z and seat_position,
 * which keeps their points in line with the door and the furniture.
 */
#include "scenes/bus_specs.h"

#include <algorithm>

namespace cb::scenes {

namespace {

constexpr std::array<BusSpec, kBusCount> kBuses{{
    {"City Bus", 11.0f, 2.5f, 3.1f, {0.98f, 0.78f, 0.10f, 1.0f}, 700.0f},
    {"Minibus", 8.0f, 2.3f, 2.7f, {0.20f, 0.66f, 0.30f, 1.0f}, 800.0f},
    {"Coach", 12.0f, 2.55f, 3.5f, {0.16f, 0.36f, 0.86f, 1.0f}, 1200.0f},
    {"Double Decker", 13.0f, 2.55f, 4.3f, {0.84f, 0.14f, 0.14f, 1.0f}, 1200.0f},
}};

constexpr int kSeatsPerRow = 4;
constexpr int kRows = 5;

// Rows run backwards from behind the door, 1.3 apart unless the bus is too short for that. City
// bus: 2.3 down to -4.7 would allow 1.75, so 1.3 is used. Minibus: 0.8 down to -3.2 gives 1.0.
float row_z(const BusSpec& bus, int row) {
  const float first = bus.length / 2.0f - 3.2f;
  const float last = -bus.length / 2.0f + 0.8f;
  const float pitch = std::min(1.3f, (first - last) / static_cast<float>(kRows - 1));
  return first - pitch * static_cast<float>(row);
}

}  // namespace

// An index out of range gets the nearest bus: -1 gives bus 0 and 9 gives bus 3.
const BusSpec& bus_spec(int index) { return kBuses[static_cast<std::size_t>(std::clamp(index, 0, kBusCount - 1))]; }

float door_z(const BusSpec& bus) { return bus.length / 2.0f - 1.6f; }

// Columns 0 to 3 are right window, right aisle, left window, left aisle. Seat 6 of the city bus is
// row 1, column 2, so x is -0.9 and z is 1.0. Seat 16 is alone in the last row.
glm::vec3 seat_position(const BusSpec& bus, std::size_t seat) {
  const int row = static_cast<int>(seat) / kSeatsPerRow;
  const int column = static_cast<int>(seat) % kSeatsPerRow;
  const float window = bus.width / 2.0f - 0.35f;
  const float aisle = bus.width / 2.0f - 0.8f;
  constexpr float kSide[kSeatsPerRow] = {1.0f, 1.0f, -1.0f, -1.0f};
  const float x = kSide[column] * (column % 2 == 0 ? window : aisle);
  return {x, 0.0f, row_z(bus, row)};
}

std::vector<glm::vec3> boarding_walk(const BusSpec& bus, std::size_t seat) {
  const float door = door_z(bus);
  const glm::vec3 at = seat_position(bus, seat);
  // The aisle is x 0: the walker goes along it to the seat's row first and turns sideways last, so
  // the path doesn't cut across other rows.
  return {{bus.width / 2.0f + 0.7f, 0.0f, door},
          {bus.width / 2.0f - 0.3f, 0.0f, door},
          {0.0f, 0.0f, door - 0.6f},
          {0.0f, 0.0f, at.z},
          at};
}

glm::vec3 conductor_home(const BusSpec& bus) { return {bus.width / 2.0f - 0.5f, 0.0f, door_z(bus) - 0.9f}; }

std::vector<glm::vec3> conductor_walk(const BusSpec& bus) {
  const float door = door_z(bus);
  return {{bus.width / 2.0f - 0.3f, 0.0f, door},
          {bus.width / 2.0f + 0.7f, 0.0f, door},
          {bus.width / 2.0f + 1.6f, 0.0f, door - 0.8f}};
}

}  // namespace cb::scenes
