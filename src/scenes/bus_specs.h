#pragma once
// The four buses' measures and the places inside them, in the bus's frame: x right (the door
// side), y up from the road, z forward, origin at the bus's centre on the road.

#include "state/game_facts.h"

#include <glm/glm.hpp>

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace cb::scenes {

inline constexpr int kBusCount = facts::kBusCount;
/// Seats per bus: one per passenger name, in the seat triggers' order.
inline constexpr std::size_t kSeatCount = 17;

struct BusSpec {
  std::string_view name;
  float length;
  float width;
  float height;
  glm::vec4 colour;
  float torque;  ///< town torque; what the stop controller leaves each bus with
};

/// Bus `index` (0 to 3): 0 city bus, 1 minibus, 2 coach, 3 double-decker.
const BusSpec& bus_spec(int index);

/// The front door, centre along the bus.
float door_z(const BusSpec& bus);
/// Seat `seat` (0 to 16, the passenger table's order), on the floor.
glm::vec3 seat_position(const BusSpec& bus, std::size_t seat);
/// A boarding passenger's way from the kerb to seat `seat`: outside the door, inside the door,
/// down the aisle, into the seat.
std::vector<glm::vec3> boarding_walk(const BusSpec& bus, std::size_t seat);
/// The conductor's home inside the bus, by the door.
glm::vec3 conductor_home(const BusSpec& bus);
/// The conductor's way out: inside the door, outside the door, onto the kerb.
std::vector<glm::vec3> conductor_walk(const BusSpec& bus);

/// Size and centre of the seat trigger, in the seat's frame.
inline constexpr glm::vec3 kSeatTriggerSize{0.5f, 1.2f, 0.6f};
inline constexpr glm::vec3 kSeatTriggerCenter{0.0f, 0.6f, 0.0f};

}  // namespace cb::scenes
