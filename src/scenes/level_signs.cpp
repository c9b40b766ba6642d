/*
 * Places a level's roadside signs and reports where they stand so that other builders can keep
 * clear. Both jobs derive their distances from the same constants, highways and slow stretches, so
 * a sign added or moved in one must be matched in the other.
 */
#include "scenes/level_signs.h"

#include "platform/object.h"
#include "scenes/place_names.h"
#include "scenes/road_signs.h"
#include "scenes/route_geometry.h"
#include "scenes/slow_zones.h"
#include "score/drive_weights.h"

#include <string>

namespace cb::scenes {

namespace {

constexpr float kStartSign = 45.0f;       // m from the start: read once the bus is rolling
constexpr float kBeforeHighway = 20.0f;   // m before a highway: its blue sign
constexpr float kThroughAhead = 60.0f;    // the halfway place is named while this far ahead

GameObject& roadside(GameObject& parent, const char* name, const LevelLayout& level, float s) {
  const RouteSpot spot = route_at(level.route, s);
  GameObject& o = parent.add_child(name);
  o.set_position(spot.position + right_of(spot.direction) * kSignLateral);
  o.set_rotation(heading_rotation(heading_of(spot.direction)));
  return o;
}

// The road must be longer than 105 m: a 100 m level gets no start sign, a 120 m one does.
bool start_sign_fits(const LevelLayout& level) { return level.length > kStartSign + 60.0f; }

}  // namespace

// The list is grouped by kind, not sorted by distance, so callers should not assume ascending
// order.
std::vector<float> sign_spots(const LevelLayout& level) {
  std::vector<float> spots;
  if (start_sign_fits(level)) spots.push_back(kStartSign);
  for (const RouteRange& h : level.highways) {
    spots.push_back(h.from - kBeforeHighway);
    spots.push_back(h.from);
  }
  for (const SlowStretch& s : slow_stretches(level)) spots.push_back(s.from);
  return spots;
}

// On a 400 m level, a sign at 45 m is 155 m short of halfway and names both places. At 150 m only
// 50 m remain, so the destination stands alone with 250 m to go.
std::vector<SignLine> places_ahead(const LevelLayout& level, LayoutMode mode, float s) {
  const LevelPlaces& places = level_places(mode, level.number);
  std::vector<SignLine> lines;
  const float halfway = level.length / 2.0f;
  if (halfway - s > kThroughAhead) lines.push_back({places.through, sign_distance(halfway - s)});
  lines.push_back({places.destination, sign_distance(level.length - s)});
  return lines;
}

void add_level_signs(GameObject& level_root, const LevelLayout& level, LayoutMode mode, Palette& palette) {
  if (start_sign_fits(level))
    add_direction_sign(roadside(level_root, "Direction Sign", level, kStartSign), places_ahead(level, mode, kStartSign),
                       SignBoard::Direction, palette, kSignWidth);
  // Built once, as all of the level's highway signs name the same destination; their distance
  // column is left empty.
  const std::string to = std::string("to ") + level_places(mode, level.number).destination;
  for (const RouteRange& h : level.highways)
    add_direction_sign(roadside(level_root, "Highway Sign", level, h.from - kBeforeHighway), {{"HIGHWAY", ""}, {to, ""}},
                       SignBoard::Highway, palette, kSignWidth);
  // The slow zones the score asks for are signed where they start.
  for (const SlowStretch& s : slow_stretches(level))
    add_speed_sign(roadside(level_root, "Speed Sign", level, s.from), static_cast<int>(score::kSlowZoneKmh), palette);
}

}  // namespace cb::scenes
