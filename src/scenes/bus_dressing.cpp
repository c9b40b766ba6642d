/*
 * Hangs flat pictures on a bus body as child objects: tyres and rims on the wheels, a logo on the
 * front, decals along the door side, and a company name and logo above the windows. Two entry
 * points differ in where the wheels come from: one builds its own, the other uses those already
 * under "Wheels". Both then read the wheel positions to place the decals, so the wheels must exist
 * first. The resulting pointers, which refer to parts of the bus, can be handed with the art lists
 * to a design component.
 */
#include "scenes/bus_dressing.h"

#include "garage/gameplay_bus_design.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "scenes/bus_looks.h"
#include "scenes/garage_art.h"
#include "scenes/palette.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace cb::scenes {

namespace {

constexpr int kDesigns = 5;

// A tyre and a rim picture on the outer face of `wheel`, as big as its tyre; its side is where it
// sits.
void add_wheel_pictures(GameObject& wheel, BusDressing& d) {
  // A wheel at exactly x = 0 counts as door side.
  const float side = wheel.local_position().x >= 0.0f ? 1.0f : -1.0f;
  const MeshRenderer* tyre_mesh = wheel.get<MeshRenderer>();
  // With add_wheel's tyre of 0.9 m this gives 0.45, the same as the fallback for a wheel without a
  // mesh.
  const float radius = tyre_mesh ? tyre_mesh->size.y / 2.0f : scenes::kWheelRadius;
  // Pictures face outwards: yaw 90 looks along +x, -90 along -x.
  const float yaw = side > 0.0f ? 90.0f : -90.0f;
  // The hub bar is the widest part of a wheel, reaching 0.16 from its centre, so 0.17 just clears
  // it; the rim sits another 0.01 out, in front of the tyre picture.
  const glm::vec3 face{side * 0.17f, 0.0f, 0.0f};
  auto& tyre = sprite_child(wheel, "Tyre", face, yaw, glm::vec2(2.0f * radius));
  tyre.sprite = garage_art::tyre_sprite(0);
  auto& rim = sprite_child(wheel, "Rim", face + glm::vec3(side * 0.01f, 0.0f, 0.0f), yaw, glm::vec2(2.0f * radius));
  rim.sprite = garage_art::rim_sprite(0);
  d.tyres.push_back(&tyre);
  d.rims.push_back(&rim);
}

// The logo under the windscreen and the decals between the axles (found from the wheels).
void add_emblems(GameObject& bus, const BusSpec& dims, const BusShell& shell, BusDressing& d) {
  auto& logo = sprite_child(bus, "Logo", {0.0f, 0.85f, dims.length / 2.0f + 0.04f}, 0.0f, {0.6f, 0.6f}, false);
  logo.sprite = garage_art::logo_sprite(0);
  d.logo = &logo;
  d.logo_holder = &logo.object();

  // This span from the bus's length stays in use when there are no wheels, or when the axles are 2
  // m apart or less.
  float front = dims.length / 2.0f - 1.0f, rear = -dims.length / 2.0f + 0.6f;
  if (const GameObject* wheels = bus.find("Wheels")) {
    float most = -1e9f, least = 1e9f;
    for (const auto& w : wheels->children()) {
      most = std::max(most, w->local_position().z);
      least = std::min(least, w->local_position().z);
    }
    if (most > least + 2.0f) {
      // Wheel arches reach 0.55 from the axle, so 0.75 leaves 0.2 m of panel before the first
      // decal's slot.
      front = most - 0.75f;
      rear = least + 0.75f;
    }
  }
  GameObject& decals = bus.add_child("Designs");
  // Axles 6 m apart leave a 4.5 m span: pitch 0.9, width 0.84 and height 0.4, with the first decal
  // centred 0.45 behind the front end.
  const float pitch = (front - rear) / kDesigns;
  const float width = std::min(1.9f, pitch - 0.06f);
  const float y = std::max(0.55f, shell.window_low - 0.5f);
  for (int i = 0; i < kDesigns; ++i) {
    const float z = front - pitch * (static_cast<float>(i) + 0.5f);
    // At 0.04 out from the side the decals stand clear of the coach's bay handles, which reach
    // 0.035.
    auto& decal = sprite_child(decals, "Design" + std::to_string(i), {dims.width / 2.0f + 0.04f, y, z}, 90.0f,
                               {width, std::min(0.4f, width * 0.5f)}, false);
    decal.sprite = garage_art::decal_sprite(i);
    // A decal's place in the list equals its design number, counted from the front of the bus.
    d.decals.push_back(&decal.object());
  }
}

}  // namespace

SpriteRenderer& sprite_child(GameObject& parent, std::string name, const glm::vec3& position, float yaw_degrees,
                             glm::vec2 size, bool active) {
  GameObject& o = parent.add_child(std::move(name), active);
  o.set_local_position(position);
  o.set_euler({0.0f, yaw_degrees, 0.0f});
  o.set_local_scale({size.x, size.y, 1.0f});
  return o.add<SpriteRenderer>();
}

BusDressing add_bus_dressing(GameObject& bus, const BusSpec& dims, const BusShell& shell, Palette& palette) {
  BusDressing d;
  // The model's own six wheels, door side first on each axle as the garage has always counted them.
  GameObject& wheels = bus.add_child("Wheels");
  const std::vector<WheelPlace> places = wheel_places(bus_kind(dims), dims);
  int k = 0;
  // wheel_places lists left before right in each pair, so taking the second first puts the door
  // side ahead: Wheel0 is front right, Wheel1 front left. Twin inner tyres come as the last pair.
  for (std::size_t pair = 0; pair + 1 < places.size(); pair += 2)
    for (const std::size_t i : {pair + 1, pair})
      add_wheel_pictures(add_wheel(wheels, "Wheel" + std::to_string(k++), places[i], palette), d);
  add_emblems(bus, dims, shell, d);
  return d;
}

// Lists follow the order of the children under "Wheels", which add_wheels fills left side first,
// unlike the garage's. Without that child the tyre and rim lists stay empty and the decals use the
// span from the bus's length.
BusDressing dress_model(GameObject& bus, const BusSpec& dims, const BusShell& shell) {
  BusDressing d;
  if (GameObject* wheels = bus.find("Wheels"))
    for (const auto& w : wheels->children()) add_wheel_pictures(*w, d);
  add_emblems(bus, dims, shell, d);
  return d;
}

GameplayBusDesign& add_saved_dress(GameObject& bus, const BusSpec& dims, const BusShell& shell) {
  const BusDressing dressing = dress_model(bus, dims, shell);
  const CompanyBadge badge = add_company_badge(bus, dims, shell);
  auto& design = bus.add<GameplayBusDesign>();
  design.BusText = badge.name;
  design.BusLogo = badge.logo;
  design.LogoObject = dressing.logo_holder;
  design.logoRenderer = dressing.logo;
  design.logos = logo_sprites();
  design.tyres = tyre_sprites();
  design.tyreRenderer = dressing.tyres;
  design.rims = rim_sprites();
  design.rimRenderer = dressing.rims;
  design.Personalize = dressing.decals;
  design.CompanyPicture = company_logos();
  return design;
}

CompanyBadge add_company_badge(GameObject& bus, const BusSpec& dims, const BusShell& shell) {
  CompanyBadge badge;
  const float x = dims.width / 2.0f + 0.04f;
  // Only the double-decker has a nonzero upper_high; there the badge goes above the upper deck's
  // windows.
  const float band = shell.upper_high > 0.0f ? shell.upper_high : shell.window_high;
  const float y = (band + dims.height) / 2.0f;
  // The double-decker has 0.4 m above its windows, giving 0.3 tall and a name 2.4 m wide; the city
  // bus's 0.58 m would give 0.48 and is held to 0.36.
  const float tall = std::clamp(dims.height - band - 0.1f, 0.2f, 0.36f);
  GameObject& name = bus.add_child("BusText");
  name.set_local_position({x, y, -0.5f});
  name.set_euler({0.0f, 90.0f, 0.0f});
  name.set_local_scale({tall * 8.0f, tall, 1.0f});  // the words' picture is eight times as wide as tall
  auto& text = name.add<Text>();
  text.color = {1.0f, 1.0f, 1.0f, 1.0f};
  badge.name = &text;
  // The company's logo on the back, where the cars behind (and the driving camera) see it.
  GameObject& logo = bus.add_child("BusLogo");
  logo.set_local_position({0.0f, y, -dims.length / 2.0f - 0.04f});
  logo.set_euler({0.0f, 180.0f, 0.0f});
  logo.set_local_scale({tall * 1.1f, tall * 1.1f, 1.0f});
  auto& image = logo.add<Image>();
  // Needs at least one entry in company_logos(), since front() on an empty vector is undefined.
  image.sprite = company_logos().front();
  badge.logo = &image;
  return badge;
}

}  // namespace cb::scenes
