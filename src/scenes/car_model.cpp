#include "scenes/car_model.h"

#include "platform/object.h"
#include "scenes/ground_shadow.h"
#include "scenes/palette.h"

#include <array>
#include <string>

namespace cb::scenes {

namespace {

using MaterialRef = std::shared_ptr<Material>;

constexpr std::array<glm::vec4, kCarPaints> kPaints{{{0.92f, 0.92f, 0.93f, 1.0f},
                                                     {0.10f, 0.10f, 0.12f, 1.0f},
                                                     {0.74f, 0.10f, 0.10f, 1.0f},
                                                     {0.18f, 0.30f, 0.62f, 1.0f},
                                                     {0.62f, 0.63f, 0.65f, 1.0f},
                                                     {0.16f, 0.42f, 0.26f, 1.0f},
                                                     {0.95f, 0.78f, 0.20f, 1.0f},
                                                     {0.88f, 0.42f, 0.14f, 1.0f}}};

// Where a body type's parts lie along the car (z, metres from its middle).
struct Profile {
  float length;
  float cabin_back, cabin_front;  ///< the glass band and roof between these
  float roof;                     ///< top of the roof
  bool bed;                       ///< an open load bed behind the cabin
};

constexpr float kSill = 0.30f;    // underside of the body
constexpr float kWaist = 0.84f;   // top of bonnet, boot and doors: the glass band starts here
constexpr float kWheel = 0.64f;   // tyre diameter
constexpr float kTrack = 0.84f;   // wheel centre from the car's middle, across: the tyres stand proud

Profile profile(CarBody b) {
  switch (b) {
    case CarBody::Saloon: return {4.3f, -1.0f, 0.7f, 1.42f, false};
    case CarBody::Hatchback: return {3.9f, -1.8f, 0.5f, 1.46f, false};
    case CarBody::Estate: return {4.3f, -2.0f, 0.7f, 1.45f, false};
    case CarBody::Pickup: return {4.3f, -0.3f, 0.85f, 1.48f, true};
  }
  return {4.3f, -1.0f, 0.7f, 1.42f, false};
}

void box(GameObject& o, const glm::vec3& size, const glm::vec3& centre, const MaterialRef& m) {
  add_mesh(o, Shape::Box, size, centre, m);
}

}  // namespace

CarBody car_body(int k) { return static_cast<CarBody>(((k % kCarBodies) + kCarBodies) % kCarBodies); }

float car_length(CarBody body) { return profile(body).length; }

std::shared_ptr<Material> car_paint(int k, Palette& palette) {
  const auto p = static_cast<std::size_t>(((k % kCarPaints) + kCarPaints) % kCarPaints);
  return palette.get("car paint " + std::to_string(p), kPaints[p]);
}

void add_car_body(GameObject& o, CarBody type, const MaterialRef& paint, Palette& palette) {
  const Profile p = profile(type);
  const float half = p.length / 2.0f;
  const auto glass = palette.get("car glass", {0.15f, 0.2f, 0.25f, 1.0f});
  const auto trim = palette.get(Role::Rubber);
  add_ground_shadow(o, {kCarWidth + 0.8f, p.length + 0.9f}, true, 0.7f, kRoadTop);
  // The lower body: bonnet ahead of the cabin, boot (or bed) behind it, the doors between.
  box(o, {kCarWidth, kWaist - kSill, p.length}, {0.0f, (kSill + kWaist) / 2.0f, 0.0f}, paint);
  // The cabin: a glass band all round (windscreen, side and rear windows) under a painted roof.
  const float cabin = p.cabin_front - p.cabin_back, mid = (p.cabin_front + p.cabin_back) / 2.0f;
  const float band_top = p.roof - 0.12f;
  box(o, {kCarWidth - 0.16f, band_top - kWaist, cabin}, {0.0f, (kWaist + band_top) / 2.0f, mid}, glass);
  box(o, {kCarWidth - 0.22f, p.roof - band_top, cabin - 0.12f}, {0.0f, (band_top + p.roof) / 2.0f, mid}, paint);
  if (type == CarBody::Estate)  // roof rails
    for (float x : {-0.62f, 0.62f}) box(o, {0.05f, 0.05f, cabin - 0.5f}, {x, p.roof + 0.025f, mid}, trim);
  if (p.bed) {
    // The load bed's floor and its sides and tailgate, open at the top.
    const float bed = p.cabin_back + half;
    box(o, {kCarWidth - 0.2f, 0.02f, bed - 0.1f}, {0.0f, kWaist + 0.01f, -half + bed / 2.0f}, trim);
    for (float x : {-kCarWidth / 2.0f + 0.05f, kCarWidth / 2.0f - 0.05f})
      box(o, {0.1f, 0.3f, bed}, {x, kWaist + 0.15f, -half + bed / 2.0f}, paint);
    box(o, {kCarWidth, 0.3f, 0.1f}, {0.0f, kWaist + 0.15f, -half + 0.05f}, paint);
  }
  // Bumpers and the lamps' lenses.
  for (float z : {-half - 0.03f, half + 0.03f}) box(o, {kCarWidth + 0.04f, 0.2f, 0.12f}, {0.0f, 0.42f, z}, trim);
  for (float x : {-kCarLampSpread, kCarLampSpread}) {
    box(o, {0.34f, 0.14f, 0.04f}, {x, kCarLampHeight, half + 0.01f}, palette.get(Role::HeadLamp));
    box(o, {0.3f, 0.14f, 0.04f}, {x, kCarLampHeight, -half - 0.01f}, palette.get(Role::TailLamp));
  }
  // Four wheels, their hubs just proud of the tyres.
  const float axle = half - 0.78f;
  for (float x : {-kTrack, kTrack})
    for (float z : {-axle, axle}) {
      add_mesh(o, Shape::Cylinder, {0.24f, kWheel, kWheel}, {x, kWheel / 2.0f, z}, palette.get(Role::Tyre));
      add_mesh(o, Shape::Cylinder, {0.26f, 0.3f, 0.3f}, {x, kWheel / 2.0f, z}, palette.get(Role::Hub));
    }
}

void add_car_lamps(GameObject& o, CarBody type, bool front, const MaterialRef& glow) {
  const float z = (front ? 1.0f : -1.0f) * (car_length(type) / 2.0f + 0.035f);
  for (float x : {-kCarLampSpread, kCarLampSpread}) add_mesh(o, Shape::Box, {0.3f, 0.12f, 0.03f}, {x, kCarLampHeight, z}, glow);
}

}  // namespace cb::scenes
