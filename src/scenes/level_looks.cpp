/*
 * Holds a fixed table of ten looks and dresses a level's roadside from the row for its number.
 * Each pass walks the route by distance, stepping by its own pitch, asks clearance tests whether a
 * spot is free, and turns distance plus a sideways offset into a world position. Offsets are
 * positive on the right and negative on the left. The spots to avoid (bay, plazas, yards, signs,
 * water, side streets) are derived from the same layout, so a change there moves the gaps as well.
 */
#include "scenes/level_looks.h"

#include "platform/object.h"
#include "platform/render.h"
#include "scenes/level_layout.h"
#include "scenes/level_signs.h"
#include "scenes/palette.h"
#include "scenes/road_plan.h"
#include "scenes/roadside_life.h"
#include "scenes/route_geometry.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace cb::scenes {

namespace {

constexpr glm::vec4 kGrass{0.38f, 0.62f, 0.30f, 1.0f};

// Rows are filled by position, so values must stay in the order of LevelLook's fields; two swapped
// floats would still compile. In the first row, after the wall colours, true, 9 and 15 are brick,
// low and high, and the closing 24, 18 and false are tree pitch, lamp pitch and fences. Index 0
// serves level 1.
const std::array<LevelLook, 10> kLooks{{
    // 1: old town: brick terraces, trees in pots, lamps close together.
    {Theme::OldTown, BuildingStyle::Terrace, BuildingStyle::Terrace,
     {{{0.74f, 0.40f, 0.30f, 1.0f}, {0.66f, 0.34f, 0.28f, 1.0f}, {0.80f, 0.55f, 0.42f, 1.0f}}}, true, 9.0f, 15.0f,
     kGrass, TreeKind::Potted, {0.30f, 0.58f, 0.26f, 1.0f}, 24.0f, 18.0f, false},
    // 2: suburb: houses with gardens, round trees.
    {Theme::Suburb, BuildingStyle::House, BuildingStyle::House,
     {{{0.93f, 0.88f, 0.76f, 1.0f}, {0.78f, 0.86f, 0.92f, 1.0f}, {0.95f, 0.80f, 0.70f, 1.0f}}}, false, 6.0f, 8.0f,
     {0.40f, 0.64f, 0.30f, 1.0f}, TreeKind::Round, {0.30f, 0.60f, 0.25f, 1.0f}, 16.0f, 30.0f, false},
    // 3: countryside: barns and fields, fences, conifers.
    {Theme::Countryside, BuildingStyle::Barn, BuildingStyle::House,
     {{{0.90f, 0.86f, 0.74f, 1.0f}, {0.86f, 0.82f, 0.70f, 1.0f}, {0.92f, 0.90f, 0.84f, 1.0f}}}, false, 5.0f, 7.0f,
     {0.46f, 0.66f, 0.30f, 1.0f}, TreeKind::Cone, {0.18f, 0.42f, 0.22f, 1.0f}, 22.0f, 60.0f, true},
    // 4: coast: beach huts on the sand, palms.
    {Theme::Coast, BuildingStyle::BeachHut, BuildingStyle::House,
     {{{0.96f, 0.94f, 0.88f, 1.0f}, {0.70f, 0.85f, 0.95f, 1.0f}, {0.98f, 0.90f, 0.70f, 1.0f}}}, false, 5.0f, 7.0f,
     {0.80f, 0.76f, 0.55f, 1.0f}, TreeKind::Palm, {0.30f, 0.62f, 0.28f, 1.0f}, 20.0f, 36.0f, false},
    // 5: city centre: glass towers.
    {Theme::City, BuildingStyle::Tower, BuildingStyle::Terrace,
     {{{0.70f, 0.72f, 0.76f, 1.0f}, {0.82f, 0.80f, 0.76f, 1.0f}, {0.58f, 0.62f, 0.68f, 1.0f}}}, false, 24.0f, 48.0f,
     {0.36f, 0.56f, 0.30f, 1.0f}, TreeKind::Potted, {0.34f, 0.60f, 0.28f, 1.0f}, 30.0f, 20.0f, false},
    // 6: autumn suburb: brick houses and orange trees.
    {Theme::Suburb, BuildingStyle::House, BuildingStyle::Terrace,
     {{{0.72f, 0.42f, 0.32f, 1.0f}, {0.88f, 0.84f, 0.74f, 1.0f}, {0.68f, 0.38f, 0.30f, 1.0f}}}, true, 6.0f, 9.0f,
     {0.52f, 0.60f, 0.30f, 1.0f}, TreeKind::Round, {0.90f, 0.50f, 0.16f, 1.0f}, 14.0f, 30.0f, false},
    // 7: farmland with orchards: barns, round fruit trees in rows, fences.
    {Theme::Countryside, BuildingStyle::Barn, BuildingStyle::Barn,
     {{{0.92f, 0.88f, 0.78f, 1.0f}, {0.90f, 0.86f, 0.76f, 1.0f}, {0.92f, 0.90f, 0.84f, 1.0f}}}, false, 5.0f, 7.0f,
     {0.56f, 0.70f, 0.32f, 1.0f}, TreeKind::Round, {0.40f, 0.66f, 0.26f, 1.0f}, 10.0f, 80.0f, true},
    // 8: harbour: sheds and warehouses by the water, palms.
    {Theme::Coast, BuildingStyle::Shed, BuildingStyle::BeachHut,
     {{{0.55f, 0.66f, 0.78f, 1.0f}, {0.80f, 0.45f, 0.32f, 1.0f}, {0.70f, 0.74f, 0.72f, 1.0f}}}, false, 7.0f, 10.0f,
     {0.74f, 0.72f, 0.56f, 1.0f}, TreeKind::Palm, {0.28f, 0.58f, 0.26f, 1.0f}, 34.0f, 28.0f, false},
    // 9: old town in colour: plastered terraces, pastel.
    {Theme::OldTown, BuildingStyle::Terrace, BuildingStyle::Tower,
     {{{0.95f, 0.80f, 0.55f, 1.0f}, {0.78f, 0.88f, 0.80f, 1.0f}, {0.92f, 0.68f, 0.62f, 1.0f}}}, false, 10.0f, 16.0f,
     {0.40f, 0.62f, 0.32f, 1.0f}, TreeKind::Potted, {0.26f, 0.55f, 0.24f, 1.0f}, 20.0f, 16.0f, false},
    // 10: the edge of town: sheds, chimneys and the highway.
    {Theme::Industrial, BuildingStyle::Shed, BuildingStyle::Tower,
     {{{0.62f, 0.64f, 0.66f, 1.0f}, {0.52f, 0.60f, 0.70f, 1.0f}, {0.74f, 0.70f, 0.62f, 1.0f}}}, false, 8.0f, 12.0f,
     {0.44f, 0.58f, 0.34f, 1.0f}, TreeKind::Cone, {0.22f, 0.46f, 0.24f, 1.0f}, 40.0f, 40.0f, false},
}};

// True strictly between the range's ends, each pushed outward by `clear`. For 100 to 150 with a
// clearance of 5, 96 and 154 are inside while 95 and 155 are not.
template <class Range>
bool inside(float s, const Range& r, float clear) {
  return s > r.from - clear && s < r.to + clear;
}

// An empty list gives false, so a level without such marks blocks nothing.
bool near_any(float s, const std::vector<float>& marks, float clear) {
  return std::any_of(marks.begin(), marks.end(), [&](float m) { return std::abs(s - m) < clear; });
}

// Places on the road's edges kept free of furniture: the bay, the plazas, the finish.
bool furniture_free(const LevelLayout& level, float s) {
  // A bay at 200 m blocks everything between 186 and 214 m. The plazas and fuel stops get wider
  // gaps, and the last 30 m of the route stay free for the finish.
  if (std::abs(s - level.stop.distance) < 14.0f) return false;
  if (near_any(s, level.toll_plazas, 26.0f) || near_any(s, level.fuel_stops, 20.0f)) return false;
  return s > 8.0f && s < level.length - 30.0f;
}

// Puts the child's origin beside the route at `s` with its local z along the road, so parts meshed
// at positive z reach forward to larger distances. `face_road_left` turns it half round, which
// flips local x and z together.
GameObject& placed(GameObject& parent, const char* name, const LevelLayout& level, float s, float lateral, bool face_road_left) {
  const RouteSpot spot = route_at(level.route, s);
  GameObject& o = parent.add_child(name);
  o.set_position(spot.position + right_of(spot.direction) * lateral);
  o.set_rotation(heading_rotation(heading_of(spot.direction) + (face_road_left ? 180.0f : 0.0f)));
  return o;
}

}  // namespace

// Numbers out of range are clamped: 0 gives level 1's look and 12 gives level 10's. The reference
// points into the static table, so callers may keep it.
const LevelLook& level_look(int number) { return kLooks[static_cast<std::size_t>(std::clamp(number, 1, 10) - 1)]; }

// Expects a level laid out for mode one, because the yard spots are asked for in that mode.
// Everything hangs under one group below the level's root and so follows the root's active state.
void add_street_furniture(GameObject& level_root, const LevelLayout& level, Palette& palette) {
  const LevelLook& look = level_look(level.number);
  GameObject& group = level_root.add_child("Street Furniture");
  const auto leaves = palette.get("leaves " + std::to_string(level.number), look.leaves);
  // Posts and benches stand 0.45 m in from the pavement's outer edge, away from the kerb.
  const float right_edge = kRightKerb + kPavementWidth - 0.45f, left_edge = kLeftKerb - kPavementWidth + 0.45f;
  auto on_highway = [&](float s) {
    return std::any_of(level.highways.begin(), level.highways.end(), [&](const RouteRange& h) { return inside(s, h, 0.0f); });
  };
  const std::vector<float> yards = yard_spots(level, LayoutMode::One);
  const std::vector<float> signs = sign_spots(level);
  std::vector<float> links;  // where the traffic's side streets cross the left pavement
  for (const TrafficLayout& t : level.traffic) links.insert(links.end(), {t.range.from, t.range.to});
  // Side streets join on the left, so a spot on the right is never in a mouth. The gap reaches
  // half the street's width plus 1.5 m to either side of its centre.
  auto in_a_mouth = [&](float s, bool right) { return !right && near_any(s, links, kBackStreetWidth / 2.0f + 1.5f); };
  // Used for trees and fences. Yards and signs block the right side alone, while water blocks its
  // own side with 5 m to spare at both ends.
  auto kept_clear = [&](float s, Side side) {
    if (side == Side::Right && near_any(s, yards, 18.0f)) return true;  // a yard's forecourt
    if (side == Side::Right && near_any(s, signs, kSignWidth)) return true;  // a sign's board
    if (in_a_mouth(s, side == Side::Right)) return true;
    return std::any_of(level.water.begin(), level.water.end(),
                       [&](const WaterLayout& w) { return w.side == side && inside(s, w.range, 5.0f); });
  };

  // Lamp posts on both pavements, staggered; benches and bins between them in town.
  int n = 0;
  // The loop header advances `n` on every `continue` too, so sides and the bench and bin rhythm
  // depend on distance, not on how many posts were placed. With a pitch of 18, n = 0 is right at
  // 10 m, n = 1 left at 28 m and n = 2 right at 46 m.
  for (float s = 10.0f; s < level.length; s += look.lamp_pitch, ++n) {
    if (!furniture_free(level, s)) continue;
    const bool right = n % 2 == 0;
    // Highways keep one post in three: n = 30 stays, 31 and 32 are dropped.
    if (on_highway(s) && n % 3 != 0) continue;
    if (in_a_mouth(s, right)) continue;
    add_lamp_post(placed(group, "Lamp Post", level, s, right ? right_edge : left_edge, !right), palette);
    const bool town = look.theme == Theme::OldTown || look.theme == Theme::City || look.theme == Theme::Suburb;
    // The bench stands 4 m past the lamp, so the side street test is repeated for its own spot. It
    // is also turned the opposite way to the lamp.
    if (town && !on_highway(s) && n % 3 == 1 && !in_a_mouth(s + 4.0f, right))
      add_bench(placed(group, "Bench", level, s + 4.0f, right ? right_edge : left_edge, right), palette);
    if (town && !on_highway(s) && n % 4 == 2 && !in_a_mouth(s - 3.0f, right))
      add_bin(placed(group, "Bin", level, s - 3.0f, right ? right_edge - 0.2f : left_edge + 0.2f, !right), palette);
  }
  // Trees behind the pavements.
  if (look.tree_pitch > 0.0f) {
    int k = 0;
    for (float s = 14.0f; s < level.length; s += look.tree_pitch, ++k) {
      if (!furniture_free(level, s) || on_highway(s)) continue;
      for (const Side side : {Side::Right, Side::Left}) {
        // Left trees are shifted by half a pitch so that the rows alternate: with a pitch of 24
        // the first pair stands at 14 m right and 26 m left.
        const float at = s + (side == Side::Right ? 0.0f : look.tree_pitch / 2.0f);
        if (kept_clear(at, side)) continue;
        const float lateral = side == Side::Right ? 6.8f : -10.2f;
        // Heights vary from 5 to 8 m without a random source, so a level comes out the same on
        // each build. For k = 1 the right tree gets 5 + 10 % 4 = 7 m and the left one 5 + 7 % 4 =
        // 8 m.
        const float height = 5.0f + static_cast<float>((k * 7 + (side == Side::Right ? 3 : 0)) % 4);
        add_tree(placed(group, "Tree", level, at, lateral, false),
                 look.tree, height, leaves, palette);
      }
    }
  }
  // Field fences: posts and two rails behind the pavements.
  if (look.fences) {
    const auto wood = palette.get(Role::Wood);
    for (float s = 12.0f; s < level.length - 12.0f; s += 6.0f) {
      if (!furniture_free(level, s) || on_highway(s)) continue;
      for (const Side side : {Side::Right, Side::Left}) {
        // A panel reaches 6 m ahead of its post, so both of its ends must be clear.
        if (kept_clear(s, side) || kept_clear(s + 6.0f, side)) continue;
        GameObject& f = placed(group, "Fence", level, s, side == Side::Right ? 8.2f : -11.2f, false);
        add_mesh(f, Shape::Box, {0.14f, 1.2f, 0.14f}, {0.0f, 0.6f, 0.0f}, wood);
        // The rails are as long as the loop's step and centred 3 m ahead, so each ends where the
        // next post stands. Changing the step means changing both numbers.
        for (float y : {0.55f, 1.0f}) add_mesh(f, Shape::Box, {0.06f, 0.12f, 6.0f}, {0.0f, y, 3.0f}, wood);
      }
    }
  }
  // Highways: steel rails on both sides.
  const auto rail = palette.get("guard rail", {0.78f, 0.80f, 0.82f, 1.0f});
  for (const RouteRange& h : level.highways) {
    for (float s = h.from; s < h.to; s += 12.0f)
      for (float lateral : {kRightKerb + 0.3f, kLeftKerb - 0.3f}) {
        GameObject& r = placed(group, "Guard Rail", level, s, lateral, false);
        // The piece starts at its post and its length equals the loop's step, so neighbours join
        // end to end: a 24 m highway gets two pieces per side.
        add_mesh(r, Shape::Box, {0.08f, 0.32f, 12.0f}, {0.0f, 0.7f, 6.0f}, rail);
        add_mesh(r, Shape::Box, {0.12f, 0.7f, 0.12f}, {0.0f, 0.35f, 0.0f}, palette.get(Role::Metal));
      }
  }
  // Shores: a sand strip between the road and the water and a wooden pier halfway along.
  for (const WaterLayout& w : level.water) {
    const float sign = w.side == Side::Right ? 1.0f : -1.0f;
    const float road_edge = sign > 0.0f ? kRightKerb + kPavementWidth : kLeftKerb - kPavementWidth;
    // `w.offset` is a distance without a side; `sign` supplies it. If the left pavement ended at
    // -10 and the offset were 14, the shore would lie at -14, the strip would be 4 m wide and the
    // beach centred at -12.
    const float strip = std::abs(w.offset * sign - road_edge);
    const float mid = (w.range.from + w.range.to) / 2.0f;
    GameObject& beach = placed(group, "Beach", level, w.range.from, (road_edge + w.offset * sign) / 2.0f, false);
    add_mesh(beach, Shape::Box, {strip, 0.04f, w.range.to - w.range.from}, {0.0f, 0.0f, (w.range.to - w.range.from) / 2.0f},
             palette.get(Role::Sand));
    // The half turn on the left makes the pier's local x run away from the road on both sides, so
    // one set of mesh offsets serves either shore.
    GameObject& pier = placed(group, "Pier", level, mid, w.offset * sign, w.side == Side::Left);
    const auto wood = palette.get(Role::Wood);
    // Half the water's width, at most 30 m, and shifted by half its own length so it begins at the
    // shore. Water 40 m wide gets a 20 m deck centred at 10 m, with post pairs at 2, 6, 10, 14 and
    // 18 m.
    add_mesh(pier, Shape::Box, {std::min(w.width * 0.5f, 30.0f), 0.2f, 2.4f}, {std::min(w.width * 0.25f, 15.0f), 0.6f, 0.0f}, wood);
    for (float x = 2.0f; x < std::min(w.width * 0.5f, 30.0f); x += 4.0f)
      for (float z : {-1.1f, 1.1f}) add_mesh(pier, Shape::Cylinder, {0.2f, 1.2f, 0.2f}, {x, 0.2f, z}, palette.get(Role::Trunk));
  }
}

}  // namespace cb::scenes
