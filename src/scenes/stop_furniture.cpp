#include "scenes/stop_furniture.h"

#include "platform/object.h"
#include "scenes/bay_geometry.h"
#include "scenes/palette.h"
#include "scenes/road_plan.h"

namespace cb::scenes {

namespace {

// Block letters from bars on the road, read by the driver coming up to the bay (x across the
// lane, z along it; each letter 1.2 m wide and 2 m long).
void letter(GameObject& o, char c, float x, float z, const std::shared_ptr<Material>& paint) {
  constexpr float t = 0.22f, w = 1.2f, l = 2.0f;
  auto bar = [&](float x0, float z0, float x1, float z1) {
    add_mesh(o, Shape::Box, {x1 - x0, 0.01f, z1 - z0}, {x + (x0 + x1) / 2.0f, 0.045f, z + (z0 + z1) / 2.0f}, paint);
  };
  // The driver sees the letters from behind the bay: x grows to the driver's left, z away.
  switch (c) {
    case 'B':
      bar(-w / 2, -l / 2, -w / 2 + t, l / 2);
      bar(-w / 2, l / 2 - t, w / 2 - 0.1f, l / 2);
      bar(-w / 2, -t / 2, w / 2 - 0.1f, t / 2);
      bar(-w / 2, -l / 2, w / 2 - 0.1f, -l / 2 + t);
      bar(w / 2 - t, -l / 2, w / 2, l / 2);
      break;
    case 'U':
      bar(-w / 2, -l / 2, -w / 2 + t, l / 2);
      bar(w / 2 - t, -l / 2, w / 2, l / 2);
      bar(-w / 2, -l / 2, w / 2, -l / 2 + t);
      break;
    case 'S':
      bar(-w / 2, l / 2 - t, w / 2, l / 2);
      bar(w / 2 - t, 0.0f, w / 2, l / 2);
      bar(-w / 2, -t / 2, w / 2, t / 2);
      bar(-w / 2, -l / 2, -w / 2 + t, 0.0f);
      bar(-w / 2, -l / 2, w / 2, -l / 2 + t);
      break;
    default: break;
  }
}

}  // namespace

void add_bay_markings(GameObject& stop, Palette& palette) {
  const auto yellow = palette.get("bay paint", {0.95f, 0.8f, 0.1f, 1.0f});
  // Paint on asphalt: the road's grain shows through, and it is lit like the road at night.
  const auto surface = palette.get("bay surface", {0.55f, 0.30f, 0.26f, 1.0f});
  surface->main_texture = "asphalt";
  add_mesh(stop, Shape::Box, {kBayWidth, 0.02f, kBayLength}, {0.0f, 0.025f, 0.0f}, surface);
  constexpr float t = 0.2f;
  for (float side : {-1.0f, 1.0f}) {
    add_mesh(stop, Shape::Box, {t, 0.01f, kBayLength}, {side * (kBayWidth - t) / 2.0f, 0.04f, 0.0f}, yellow);
    add_mesh(stop, Shape::Box, {kBayWidth, 0.01f, t}, {0.0f, 0.04f, side * (kBayLength - t) / 2.0f}, yellow);
  }
  // "BUS", read from the lane behind the bay: first letter nearest, on the driver's right.
  const char* word = "BUS";
  for (int i = 0; i < 3; ++i) letter(stop, word[i], 0.0f, -5.0f + 2.6f * static_cast<float>(2 - i), yellow);
}

GameObject& add_shelter(GameObject& stop, Palette& palette) {
  GameObject& shelter = stop.add_child("Shelter");
  const auto frame = palette.get("shelter frame", {0.18f, 0.36f, 0.62f, 1.0f});
  const auto glass = palette.get(Role::Glass);
  const float back = kRightPavement + 1.35f, front = kRightPavement + 0.25f, half = 2.5f;
  const float roof_y = 2.55f;
  for (float x : {back, front})
    for (float z : {-half, half}) add_mesh(shelter, Shape::Box, {0.1f, roof_y, 0.1f}, {x, roof_y / 2.0f, z}, frame);
  add_mesh(shelter, Shape::Box, {back - front + 0.5f, 0.14f, 2.0f * half + 0.4f}, {(back + front) / 2.0f + 0.1f, roof_y + 0.07f, 0.0f},
           frame);
  add_mesh(shelter, Shape::Box, {0.04f, roof_y - 0.3f, 2.0f * half}, {back, roof_y / 2.0f + 0.1f, 0.0f}, glass);

  // Bench, timetable board and the lit advert panel at the end.
  add_mesh(shelter, Shape::Box, {0.45f, 0.08f, 2.6f}, {back - 0.3f, 0.48f, 0.6f}, palette.get(Role::Wood));
  add_mesh(shelter, Shape::Box, {0.3f, 0.45f, 0.08f}, {back - 0.3f, 0.22f, 1.8f}, frame);
  add_mesh(shelter, Shape::Box, {0.3f, 0.45f, 0.08f}, {back - 0.3f, 0.22f, -0.6f}, frame);
  add_mesh(shelter, Shape::Box, {0.06f, 0.8f, 0.6f}, {back - 0.04f, 1.5f, -1.6f}, palette.get(Role::SignWhite));
  add_mesh(shelter, Shape::Box, {back - front - 0.1f, 1.6f, 0.06f}, {(back + front) / 2.0f, 1.25f, -half},
           palette.get("advert light", {0.95f, 0.92f, 0.80f, 1.0f}));
  // The stop sign at the head of the bay: pole, round sign and the timetable plate.
  const float sign_z = kBayLength / 2.0f - 0.8f, sign_x = kRightKerb + 0.5f;
  add_mesh(shelter, Shape::Cylinder, {0.08f, 2.9f, 0.08f}, {sign_x, 1.45f, sign_z}, palette.get(Role::Metal));
  add_mesh(shelter, Shape::Cylinder, {0.75f, 0.75f, 0.05f}, {sign_x, 2.75f, sign_z}, palette.get("bus stop sign", {0.1f, 0.55f, 0.25f, 1.0f}));
  add_mesh(shelter, Shape::Cylinder, {0.5f, 0.5f, 0.07f}, {sign_x, 2.75f, sign_z}, palette.get("bay paint", {0.95f, 0.8f, 0.1f, 1.0f}));
  add_mesh(shelter, Shape::Box, {0.4f, 0.5f, 0.06f}, {sign_x, 1.7f, sign_z}, palette.get(Role::SignWhite));
  return shelter;
}

}  // namespace cb::scenes
