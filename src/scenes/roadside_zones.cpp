#include "scenes/roadside_zones.h"

#include "environment/living_ocean.h"
#include "environment/scrollwater.h"
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "scenes/level_layout.h"
#include "scenes/level_signs.h"
#include "scenes/palette.h"
#include "scenes/road_plan.h"
#include "scenes/road_signs.h"
#include "scenes/route_geometry.h"

#include <string>

namespace cb::scenes {

namespace {

// A trigger volume over a stretch of the route, `lateral` metres right of the lane centre.
GameObject& stretch(GameObject& parent, const char* name, const char* tag, const LevelLayout& level,
                    const RouteRange& range, float lateral, float width, float height) {
  // The heading is read once, at the start of the range, and the box runs straight on from there,
  // so it follows the road only while the range stays on one straight segment. A range that starts
  // exactly on a corner gets the heading of the segment ending there.
  const RouteSpot a = route_at(level.route, range.from);
  const float len = range.to - range.from;
  GameObject& o = parent.add_child(name);
  o.set_tag(tag);
  // The origin is the middle of the range: for 100 to 160 it lies 30 m past the start, and local z
  // runs from -30 to 30.
  o.set_position(a.position + a.direction * (len / 2.0f) + right_of(a.direction) * lateral);
  o.set_rotation(heading_rotation(heading_of(a.direction)));
  auto& box = o.add<BoxCollider>();
  box.trigger = true;
  box.size = {width, height, len};
  // Lifted by half the height so the box stands on the ground instead of being half sunk in it.
  box.center = {0.0f, height / 2.0f, 0.0f};
  return o;
}

GameObject& placed(GameObject& parent, const char* name, const LevelLayout& level, float at, float lateral) {
  const RouteSpot spot = route_at(level.route, at);
  GameObject& o = parent.add_child(name);
  o.set_position(spot.position + right_of(spot.direction) * lateral);
  o.set_rotation(heading_rotation(heading_of(spot.direction)));
  return o;
}

float side_sign(Side s) { return s == Side::Right ? 1.0f : -1.0f; }

}  // namespace

void add_highways(GameObject& level_root, const LevelLayout& level, Palette& palette, LayoutMode mode) {
  GameObject& group = level_root.add_child("Highways");
  for (const RouteRange& h : level.highways) {
    // Both lanes and a margin: the bus stays inside it while on the stretch.
    GameObject& zone = stretch(group, "Highway", "maxSpeed", level, h, kRoadCentre, kRoadWidth + 7.0f, 6.0f);
    const float half = (h.to - h.from) / 2.0f;
    // Where it starts, the places it leads to, on the verge.
    GameObject& sign = zone.add_child("Sign");
    sign.set_local_position({kSignLateral - kRoadCentre, 0.0f, -half});
    add_direction_sign(sign, places_ahead(level, mode, h.from), SignBoard::Direction, palette, kSignWidth);
  }
}

void add_water(GameObject& level_root, const LevelLayout& level, Palette& palette, WaterMotion motion) {
  GameObject& group = level_root.add_child("Water");
  const auto water = palette.get("water", {0.15f, 0.35f, 0.65f, 1.0f});
  water->main_texture = "water";  // ripples, so the drift shows
  for (const WaterLayout& w : level.water) {
    // `offset` reaches to the near shore, so half the width is added to find the middle: offset 10
    // and width 20 give 20 m, covering 10 to 30.
    const float lateral = side_sign(w.side) * (w.offset + w.width / 2.0f);
    GameObject& lake = stretch(group, "Water", "water", level, w.range, lateral, w.width, 4.0f);
    add_mesh(lake, Shape::Box, {w.width, 0.05f, w.range.to - w.range.from}, {0.0f, 0.02f, 0.0f}, water);
    // The sea swells on even while the game is paused; a river or a lake flows with the game.
    if (motion == WaterMotion::Sea)
      lake.add<LivingOcean>();
    else
      lake.add<Scrollwater>().scrollSpeed = 0.25f;
  }
}

void add_arrows(GameObject& level_root, const LevelLayout& level, Palette& palette) {
  GameObject& group = level_root.add_child("Arrows");
  const auto arrow = palette.get("guide arrow", {1.0f, 0.85f, 0.1f, 1.0f});
  for (float at : level.arrows) {
    GameObject& o = placed(group, "Arrow", level, at, 0.0f);
    o.set_tag("arrows");
    auto& box = o.add<BoxCollider>();
    box.trigger = true;
    box.size = {3.0f, 3.0f, 2.0f};
    box.center = {0.0f, 1.5f, 0.0f};
    // Painted on the lane as a road arrow reads: a shaft and a head of two strokes, pointing on.
    add_mesh(o, Shape::Box, {0.45f, 0.04f, 2.6f}, {0.0f, 0.03f, -0.9f}, arrow);
    for (const float side : {-1.0f, 1.0f}) {
      GameObject& stroke = o.add_child("Arrow Head");
      stroke.set_local_position({side * 0.45f, 0.0f, 0.55f});
      stroke.set_local_rotation(heading_rotation(-side * 45.0f));  // each stroke runs back from the tip
      add_mesh(stroke, Shape::Box, {0.45f, 0.04f, 1.5f}, {0.0f, 0.03f, 0.0f}, arrow);
    }
    add_mesh(o, Shape::Box, {0.6f, 0.6f, 1.2f}, {0.0f, 3.5f, 0.0f}, arrow);
  }
}

void add_traffic_sounds(GameObject& level_root, const LevelLayout& level) {
  GameObject& group = level_root.add_child("Traffic Sounds");
  for (const RouteRange& r : level.traffic_sounds) {
    GameObject& zone = stretch(group, "Traffic Sound", "Traffic_sound", level, r, kRoadCentre, kRoadWidth + 3.0f, 5.0f);
    // Has to stay the zone's first child. It is created switched off, and `play_on_enable` starts
    // the loop once it is switched on.
    auto& noise = zone.add_child("Traffic Noise", false).add<SoundSource>();
    noise.clip = "city_traffic";
    noise.loop = true;
    noise.play_on_enable = true;
  }
}

// These hang directly under the level root, without a group, and carry no collider or mesh.
void add_reserved_places(GameObject& level_root, const LevelLayout& level) {
  // On the lane centre, the origin the toll plaza and fuel stop prefabs build from.
  for (float at : level.toll_plazas) placed(level_root, "TollPlaza", level, at, 0.0f);
  for (float at : level.fuel_stops) placed(level_root, "FuelStop", level, at, 0.0f);
}

}  // namespace cb::scenes
