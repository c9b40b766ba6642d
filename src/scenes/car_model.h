#pragma once
// The cars of the traffic and the yards: a lower body with bonnet and boot, a cabin with its glass
// band, bumpers, lamps and four wheels, in four body types. Built on the car's body
// object (origin on the ground under the car's middle, +z forward), from static meshes only, so
// a moving car costs no more than a box did.

#include <glm/glm.hpp>

#include <memory>

namespace cb {
class GameObject;
struct Material;
}  // namespace cb

namespace cb::scenes {

class Palette;

enum class CarBody { Saloon, Hatchback, Estate, Pickup };
inline constexpr int kCarBodies = 4;

/// Car body `k` of the list, taken round.
CarBody car_body(int k);
/// Nose to tail; the widest car is kCarWidth across and none is taller than kCarHeight.
float car_length(CarBody body);
inline constexpr float kCarWidth = 1.8f;
inline constexpr float kCarHeight = 1.5f;
/// The height of the head and tail lamps, for the lights that glow in front of them.
inline constexpr float kCarLampHeight = 0.68f;
/// Across the car, the centres of its two head (and tail) lamps.
inline constexpr float kCarLampSpread = 0.6f;

/// The paint `k` of the traffic's colours, taken round.
std::shared_ptr<Material> car_paint(int k, Palette& palette);
inline constexpr int kCarPaints = 8;

/// Adds the car's meshes to `body`.
void add_car_body(GameObject& body, CarBody type, const std::shared_ptr<Material>& paint, Palette& palette);

/// The two lamps of a light that glows at the front (`front`) or back of a car: on `o`.
void add_car_lamps(GameObject& o, CarBody type, bool front, const std::shared_ptr<Material>& glow);

}  // namespace cb::scenes
