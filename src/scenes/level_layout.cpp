/*
 * Turns the text of a layout file into level layouts, throwing LayoutError at the first problem
 * found. For each level, read_level checks the JSON's shape and moves positions from level-local
 * to world space; check_level then tests whether the result can be driven and fills in what is
 * derived: route length, the stop's distance and a default par time. The order inside check_level
 * matters, since later checks read the length and stop distance that earlier steps store. Once the
 * levels have passed singly, their ground areas are compared in pairs.
 */
#include "scenes/level_layout.h"

#include "passengers/sit_char.h"
#include "platform/data_file.h"
#include "platform/input_file.h"
#include "scenes/bay_geometry.h"
#include "scenes/fuel_stop_prefab.h"
#include "scenes/route_geometry.h"
#include "scenes/toll_plaza_prefab.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <sstream>

namespace cb::scenes {

namespace {

using nlohmann::json;

// Tolerances and driving room; a simple route-following driver must manage every level.
constexpr float kOnRoute = 0.5f;          // m a stated position may lie off the route
constexpr float kHeadingSlack = 2.0f;     // degrees a stated heading may differ from the road
constexpr float kShortestSegment = 5.0f;  // m
constexpr float kSharpestTurn = 30.0f;    // degrees at one route point
constexpr float kApproach = 40.0f;        // m of straight road before the bay and the finish
constexpr float kLeaveBay = 15.0f;        // m of straight road after the bay
constexpr float kHighwayClear = 30.0f;    // m between a highway and the bay or the finish
constexpr float kWaterClear = 12.0f;      // m from the lane centre to any water
constexpr float kLevelMargin = 300.0f;    // m around each level's route that no other level uses
constexpr float kFacilityClear = 20.0f;   // m between a toll plaza or fuel stop and anything else
constexpr double kLargestNumber = 1e6;    // m or degrees: any position, distance or heading
constexpr float kSmallestCurve = 30.0f;   // m of radius: a bus takes it at corner speed
// Tied to kSmallestCurve and kShortestSegment: a 10 degree chord at 30 m radius is 2 * 30 * sin(5
// degrees) = 5.2 m, barely over the 5 m check_route demands between points. Lowering this or the
// smallest radius can make curves fail that check.
constexpr float kCurveStep = 10.0f;       // degrees of arc per chord at least (chords stay long)
constexpr float kScriptClear = 30.0f;     // m between a scripted volume and the bay or the finish
constexpr float kDegrees = 57.29578f;
constexpr float kShortestPar = 20.0f;     // s: a par time a driver can take part in
constexpr float kLongestPar = 3600.0f;
// Without a par time in the file: the route at a careful town pace, plus the stop's boarding.
constexpr float kParPace = 7.0f;          // m/s
constexpr float kParAtStop = 35.0f;       // s

// Rounds for messages only; the checks compare the unrounded value. A stop 0.52 m off the route is
// therefore rejected with a message that says 0.5 m.
std::string fmt(float v) {
  std::ostringstream s;
  s << std::round(v * 10.0f) / 10.0f;
  return s.str();
}

// A name from the file as a message quotes it (escape sequences shown, not played).
std::string in_quotes(std::string_view s) { return "\"" + printable(s) + "\""; }

// Whole and fractional numbers get different words so that integer() can explain why it refuses
// 3.5: "expected an integer, found a number".
std::string kind_of(const json& v) {
  switch (v.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "an array";
    case json::value_t::object: return "an object";
    default: return v.is_number_integer() || v.is_number_unsigned() ? "an integer" : "a number";
  }
}

// Reads values out of the document; every failure names the file and the JSON path.
class Reader {
 public:
  explicit Reader(std::string file) : file_(std::move(file)) {}

  // Always throws, so callers go on to use a value right after its check without returning. side()
  // depends on the noreturn mark too, as it ends in this call with no value to return.
  [[noreturn]] void fail(const std::string& place, const std::string& problem) const {
    throw LayoutError(file_ + ": " + place + ": " + problem);
  }

  // An object with exactly these fields (each one required).
  const json& object(const json& v, const std::string& place, std::initializer_list<const char*> fields,
                     std::initializer_list<const char*> optional = {}) const {
    if (!v.is_object()) fail(place, "expected an object, found " + kind_of(v));
    // Required fields are proved present here because the callers then index the const object with
    // v["name"], which in nlohmann::json is undefined behaviour for a missing key. Call object()
    // before reading any field.
    for (const char* f : fields)
      if (!v.contains(f)) fail(join(place, f), "missing");
    // Unknown keys are errors, so a misspelt optional field such as par_time is reported instead
    // of being silently left out.
    for (const auto& item : v.items()) {
      const std::string& key = item.key();  // a plain name: lambdas may not capture bindings in clang 14
      auto is_key = [&](const char* f) { return key == f; };
      const bool known = std::any_of(fields.begin(), fields.end(), is_key) ||
                         std::any_of(optional.begin(), optional.end(), is_key);
      if (!known) fail(join(place, printable(key)), "unknown field");
    }
    return v;
  }
  const json& array(const json& v, const std::string& place) const {
    if (!v.is_array()) fail(place, "expected an array, found " + kind_of(v));
    return v;
  }
  float number(const json& v, const std::string& place) const {
    if (!v.is_number()) fail(place, "expected a number, found " + kind_of(v));
    const double d = v.get<double>();
    // The range is tested as a double, before the narrowing to float. Later checks can rely on
    // finite numbers and need no NaN handling of their own.
    if (!std::isfinite(d) || d < -kLargestNumber || d > kLargestNumber)
      fail(place, "expected a number from -" + std::to_string(static_cast<long>(kLargestNumber)) + " to " +
                      std::to_string(static_cast<long>(kLargestNumber)));
    return static_cast<float>(d);
  }
  // A whole number from `lo` to `hi`; the bounds keep counts from asking for absurd amounts.
  int integer(const json& v, const std::string& place, int lo, int hi) const {
    if (!v.is_number_integer()) fail(place, "expected an integer, found " + kind_of(v));
    // The parser stores non-negative integers as unsigned, and those are compared with hi as
    // unsigned first: 2^64 - 1 turned into a signed number would be -1 and slip under hi. Only a
    // value already known to be at most hi is cast for the test against lo. hi must not be
    // negative, or its own cast would become a huge bound.
    const bool fits = v.is_number_unsigned() ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(hi) &&
                                                   static_cast<std::int64_t>(v.get<std::uint64_t>()) >= lo
                                             : v.get<std::int64_t>() >= lo && v.get<std::int64_t>() <= hi;
    if (!fits) fail(place, "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    return static_cast<int>(v.get<std::int64_t>());
  }
  // An array of at most `most` items.
  const json& array(const json& v, const std::string& place, std::size_t most) const {
    // The type is checked before the size because size() gives 0 for null and 1 for a plain
    // number, either of which could pass as a short array.
    array(v, place);
    if (v.size() > most)
      fail(place, std::to_string(v.size()) + " items; at most " + std::to_string(most));
    return v;
  }
  bool boolean(const json& v, const std::string& place) const {
    if (!v.is_boolean()) fail(place, "expected true or false, found " + kind_of(v));
    return v.get<bool>();
  }
  std::string text(const json& v, const std::string& place) const {
    if (!v.is_string()) fail(place, "expected a string, found " + kind_of(v));
    return v.get<std::string>();
  }
  // A bad component is named by its index, as in levels[0].start.position[2].
  glm::vec3 vec3(const json& v, const std::string& place) const {
    if (!v.is_array() || v.size() != 3) fail(place, "expected [x, y, z], found " + kind_of(v));
    glm::vec3 out;
    for (int i = 0; i < 3; ++i) out[i] = number(v[static_cast<std::size_t>(i)], place + "[" + std::to_string(i) + "]");
    return out;
  }
  Side side(const json& v, const std::string& place) const {
    const std::string s = text(v, place);
    if (s == "left") return Side::Left;
    if (s == "right") return Side::Right;
    fail(place, "expected \"left\" or \"right\", found " + in_quotes(s));
  }

  // join and at build the JSON paths used in messages: at("levels", 0) gives levels[0], and
  // joining "stop" to that gives levels[0].stop.
  static std::string join(const std::string& place, std::string_view key) { return place + "." + std::string(key); }
  static std::string at(const std::string& place, std::size_t i) { return place + "[" + std::to_string(i) + "]"; }

 private:
  std::string file_;
};

// --- reading one level ---

RouteRange read_range(const Reader& r, const json& v, const std::string& place) {
  // The caller must have passed v through object() with from and to. Both are metres along the
  // route, so the level's origin is not added; their order and bounds wait for check_range, which
  // needs the finished route.
  return RouteRange{r.number(v["from"], Reader::join(place, "from")), r.number(v["to"], Reader::join(place, "to"))};
}

// A rounded corner: the arc of `radius` tangent to both legs at `corner`, as chords of at least
// kCurveStep degrees each. `before` and `after` are the neighbouring points as written.
void add_curve(const Reader& r, std::vector<glm::vec3>& route, const glm::vec3& before, const glm::vec3& corner,
               const glm::vec3& after, float radius, float room_before, const std::string& place) {
  const glm::vec3 in = corner - before, out = after - corner;
  // Lengths are measured on the ground, ignoring height, because the arc is laid flat at the
  // corner's own height.
  const float len_in = glm::length(glm::vec2(in.x, in.z)), len_out = glm::length(glm::vec2(out.x, out.z));
  if (len_in < 1e-3f || len_out < 1e-3f) r.fail(place, "a curve needs a point before and after it");
  const glm::vec3 d_in = glm::normalize(glm::vec3(in.x, 0.0f, in.z));
  const glm::vec3 d_out = glm::normalize(glm::vec3(out.x, 0.0f, out.z));
  const float turn = heading_gap(heading_of(d_in), heading_of(d_out)) / kDegrees;  // radians
  // A nearly straight corner stays a single point. At 30 m radius a 1 degree turn would put its
  // two tangent points only about 0.5 m apart, far below kShortestSegment.
  if (turn * kDegrees < 1.0f) {
    route.push_back(corner);
    return;
  }
  // Distance from the corner to where the arc leaves each leg: radius 30 m and a 60 degree turn
  // give 30 * tan(30 degrees) = 17.3 m.
  const float tangent = radius * std::tan(turn / 2.0f);
  // room_before is what the previous curve already took from the incoming leg, and
  // kShortestSegment keeps a usable straight between the two. A following curve is not known here;
  // it makes the same test on the shared leg when its turn comes. Two 90 degree curves of 30 m
  // radius thus need 30 + 30 + 5 = 65 m between their corners.
  if (tangent + room_before + kShortestSegment > len_in || tangent + kShortestSegment > len_out)
    r.fail(place, "a curve of radius " + fmt(radius) + " m needs " + fmt(tangent) +
                      " m of straight road on each side; the neighbouring points are too close");
  const glm::vec3 t1 = corner - d_in * tangent;
  // The centre lies on the inside of the turn.
  const float side = glm::dot(right_of(d_in), d_out) > 0.0f ? 1.0f : -1.0f;
  const glm::vec3 centre = t1 + right_of(d_in) * (side * radius);
  // Rounding down makes chords longer than kCurveStep, not shorter: 45 degrees gives 4 chords of
  // 11.25 degrees. A turn below 10 degrees still gets one chord. No chord spans 20 degrees or
  // more, so the bends inside an arc stay within kSharpestTurn.
  const int chords = std::max(1, static_cast<int>(std::floor(turn * kDegrees / kCurveStep)));
  const glm::vec3 from = t1 - centre;
  // The arc's first point is the tangent point on the incoming leg; read_route measures from this
  // point afterwards, so it must be appended first. The loop ends on the tangent point of the
  // outgoing leg.
  route.push_back(glm::vec3(t1.x, corner.y, t1.z));
  for (int i = 1; i <= chords; ++i) {
    // Signed angle swept so far: positive for a right turn, negative for a left one. At i = chords
    // it is the whole turn.
    const float a = side * turn * static_cast<float>(i) / static_cast<float>(chords);
    const float c = std::cos(a), s = std::sin(a);
    // Rotation about the vertical: heading grows towards the right-hand side.
    const glm::vec3 p = centre + glm::vec3(from.x * c + from.z * s, 0.0f, -from.x * s + from.z * c);
    route.push_back(glm::vec3(p.x, corner.y, p.z));
  }
}

// The route's points: plain [x, y, z] points, or {"corner": [x, y, z], "radius": r} for a corner
// taken as an arc (mode two's curves).
void read_route(const Reader& r, const json& points, const glm::vec3& origin, const std::string& route,
                std::vector<glm::vec3>& out) {
  // Points are collected first and expanded in a second pass, because a curve needs the point
  // after it. written and radius run in parallel, and a radius of 0 marks a plain point, which
  // cannot be confused with a curve since those have at least kSmallestCurve.
  std::vector<glm::vec3> written;
  std::vector<float> radius;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const std::string at = Reader::at(route, i);
    if (points[i].is_object()) {
      r.object(points[i], at, {"corner", "radius"});
      written.push_back(origin + r.vec3(points[i]["corner"], Reader::join(at, "corner")));
      radius.push_back(r.number(points[i]["radius"], Reader::join(at, "radius")));
      if (radius.back() < kSmallestCurve)
        r.fail(Reader::join(at, "radius"), fmt(radius.back()) + " m is too tight; at least " + fmt(kSmallestCurve));
      // This also keeps written[i - 1] and written[i + 1] in the second pass inside the vector.
      if (i == 0 || i + 1 == points.size()) r.fail(at, "the first and last points cannot be curves");
    } else {
      written.push_back(origin + r.vec3(points[i], at));
      radius.push_back(0.0f);
    }
  }
  float used = 0.0f;  // of the current leg, by the curve at its start
  for (std::size_t i = 0; i < written.size(); ++i) {
    if (radius[i] <= 0.0f) {
      // A plain point starts its outgoing leg at full length, so nothing of it counts as used.
      out.push_back(written[i]);
      used = 0.0f;
      continue;
    }
    const std::size_t before = out.size();
    // Neighbours are passed as written, not as the last arc point appended: the legs run from
    // corner to corner, and their directions define the tangents.
    add_curve(r, out, written[i - 1], written[i], written[i + 1], radius[i], used, Reader::at(route, i));
    // out[before] is the first point the curve appended. Its distance from the corner is the
    // tangent length, which is the same on the outgoing leg and so is what the next curve finds
    // taken. For a corner kept as a single point this comes to 0.
    used = glm::length(glm::vec2(written[i].x - out[before].x, written[i].z - out[before].z));
  }
}

// Reads one level without judging whether it can be driven. The object() call for the mode fixes
// which fields exist, so a field added to the format must be listed there as well as read below.
LevelLayout read_level(const Reader& r, const json& v, const std::string& place, LayoutMode mode) {
  if (mode == LayoutMode::One)
    r.object(v, place,
             {"number", "origin", "start", "route", "stop", "finish", "second_leg", "highways", "water", "traffic",
              "pedestrians", "arrows", "traffic_sounds", "toll_plazas", "fuel_stops"},
             {"par_time"});
  else
    r.object(v, place,
             {"number", "origin", "start", "route", "stop", "finish", "highways", "water", "traffic", "pedestrians",
              "toll_plazas", "fuel_stops", "road_blocks", "camera_flights", "animal_sounds", "snow", "bridges"},
             {"par_time"});
  LevelLayout level;
  // The upper bound is the same for both modes and only limits the size; check_level demands the
  // exact number for the level's place in the list.
  level.number = r.integer(v["number"], Reader::join(place, "number"), 1, kModeOneLevels);
  level.origin = r.vec3(v["origin"], Reader::join(place, "origin"));

  const std::string start = Reader::join(place, "start");
  r.object(v["start"], start, {"position", "heading"});
  // Positions in the file are relative to the level's origin, so a whole level moves by changing
  // that one value. Headings and distances along the route are kept as written.
  level.start.position = level.origin + r.vec3(v["start"]["position"], Reader::join(start, "position"));
  level.start.heading = r.number(v["start"]["heading"], Reader::join(start, "heading"));

  const std::string route = Reader::join(place, "route");
  // read_route adds the origin to the points itself; adding it again here would shift the route
  // away from the start, stop and finish.
  read_route(r, r.array(v["route"], route, kMaxRoutePoints), level.origin, route, level.route);

  const std::string stop = Reader::join(place, "stop");
  r.object(v["stop"], stop, {"position", "heading", "passengers", "waiting"});
  level.stop.position = level.origin + r.vec3(v["stop"]["position"], Reader::join(stop, "position"));
  level.stop.heading = r.number(v["stop"]["heading"], Reader::join(stop, "heading"));
  // The upper bound is the number of known passenger names. Zero is accepted at this point and
  // refused by check_stop.
  level.stop.passengers = r.integer(v["stop"]["passengers"], Reader::join(stop, "passengers"), 0,
                                    static_cast<int>(SitChar::kPassengers.size()));
  const std::string waiting = Reader::join(stop, "waiting");
  const json& names = r.array(v["stop"]["waiting"], waiting, SitChar::kPassengers.size());
  for (std::size_t i = 0; i < names.size(); ++i) level.stop.waiting.push_back(r.text(names[i], Reader::at(waiting, i)));

  const std::string finish = Reader::join(place, "finish");
  r.object(v["finish"], finish, {"position"});
  level.finish = level.origin + r.vec3(v["finish"]["position"], Reader::join(finish, "position"));
  // A par time in the file is range-checked here. The default cannot be worked out yet, because
  // the route's length is only measured in check_level.
  if (v.contains("par_time")) {
    const std::string par = Reader::join(place, "par_time");
    level.par_time = r.number(v["par_time"], par);
    if (level.par_time < kShortestPar || level.par_time > kLongestPar)
      r.fail(par, "expected seconds from " + fmt(kShortestPar) + " to " + fmt(kLongestPar));
  }

  // Runs read_one on each item of the list called key, giving it the item's path for messages. A
  // missing key cannot be an oversight in this mode's data, as object() has already required this
  // mode's lists.
  auto each = [&](const char* key, auto&& read_one) {
    if (!v.contains(key)) return;  // a field of the other mode
    const std::string list = Reader::join(place, key);
    const std::string_view name(key);
    // The limit depends on the list. The key is held as a string_view so that == compares the
    // text; on the bare const char* it would compare addresses.
    const std::size_t most = name == "arrows" ? kMaxArrows
                             : name == "toll_plazas" || name == "fuel_stops" ? kMaxFacilities
                                                                             : kMaxStretches;
    const json& items = r.array(v[key], list, most);
    for (std::size_t i = 0; i < items.size(); ++i) read_one(items[i], Reader::at(list, i));
  };
  // Read only in mode one: object() refuses this field in mode two, and indexing the missing key
  // would be undefined.
  if (mode == LayoutMode::One) level.second_leg = r.boolean(v["second_leg"], Reader::join(place, "second_leg"));
  each("highways", [&](const json& item, const std::string& at) {
    r.object(item, at, {"from", "to"});
    level.highways.push_back(read_range(r, item, at));
  });
  each("water", [&](const json& item, const std::string& at) {
    r.object(item, at, {"from", "to", "side", "offset", "width"});
    level.water.push_back(WaterLayout{read_range(r, item, at), r.side(item["side"], Reader::join(at, "side")),
                                      r.number(item["offset"], Reader::join(at, "offset")),
                                      r.number(item["width"], Reader::join(at, "width"))});
  });
  each("traffic", [&](const json& item, const std::string& at) {
    r.object(item, at, {"from", "to", "cars"});
    level.traffic.push_back(TrafficLayout{read_range(r, item, at), r.integer(item["cars"], Reader::join(at, "cars"), 1, kMaxCarsPerStretch)});
  });
  each("pedestrians", [&](const json& item, const std::string& at) {
    r.object(item, at, {"from", "to", "side", "walking"});
    level.pedestrians.push_back(PedestrianLayout{read_range(r, item, at),
                                                 r.side(item["side"], Reader::join(at, "side")),
                                                 r.boolean(item["walking"], Reader::join(at, "walking"))});
  });
  each("arrows", [&](const json& item, const std::string& at) { level.arrows.push_back(r.number(item, at)); });
  each("traffic_sounds", [&](const json& item, const std::string& at) {
    r.object(item, at, {"from", "to"});
    level.traffic_sounds.push_back(read_range(r, item, at));
  });
  each("toll_plazas", [&](const json& item, const std::string& at) { level.toll_plazas.push_back(r.number(item, at)); });
  each("fuel_stops", [&](const json& item, const std::string& at) { level.fuel_stops.push_back(r.number(item, at)); });
  // "at" is a distance along the route, while "barrier" is a position and therefore gets the
  // origin added.
  each("road_blocks", [&](const json& item, const std::string& at) {
    r.object(item, at, {"at", "barrier"});
    level.road_blocks.push_back(
        RoadBlockLayout{r.number(item["at"], Reader::join(at, "at")),
                        level.origin + r.vec3(item["barrier"], Reader::join(at, "barrier"))});
  });
  each("camera_flights", [&](const json& item, const std::string& at) { level.camera_flights.push_back(r.number(item, at)); });
  each("animal_sounds", [&](const json& item, const std::string& at) { level.animal_sounds.push_back(r.number(item, at)); });
  each("snow", [&](const json& item, const std::string& at) { level.snow.push_back(r.number(item, at)); });
  each("bridges", [&](const json& item, const std::string& at) {
    r.object(item, at, {"from", "to"});
    level.bridges.push_back(read_range(r, item, at));
  });
  return level;
}

// --- checking that a level can be driven ---

void check_route(const Reader& r, const LevelLayout& level, const std::string& place) {
  // Runs on the expanded route, so the joints of a curve's chords face the same length and turn
  // limits as points written by hand.
  const std::string route = Reader::join(place, "route");
  // Two points are the least that route[0] and route[1] in check_level's heading test need.
  if (level.route.size() < 2) r.fail(route, "needs at least 2 points, found " + std::to_string(level.route.size()));
  for (std::size_t i = 1; i < level.route.size(); ++i) {
    const glm::vec3 d = level.route[i] - level.route[i - 1];
    // Measured on the ground: two points that differ only in height would have no heading, and are
    // rejected here before one is computed.
    if (glm::length(glm::vec2(d.x, d.z)) < kShortestSegment)
      r.fail(Reader::at(route, i), "less than " + fmt(kShortestSegment) + " m from the point before");
    if (i + 1 < level.route.size()) {
      const float turn = heading_gap(heading_of(d), heading_of(level.route[i + 1] - level.route[i]));
      if (turn > kSharpestTurn)
        r.fail(Reader::at(route, i), "a turn of " + fmt(turn) + " degrees; at most " + fmt(kSharpestTurn));
    }
  }
}

// The road's heading comes from its direction vector, and the stated one must lie within
// kHeadingSlack of it. The stated value is kept as written, not replaced.
void check_heading(const Reader& r, float stated, const glm::vec3& road, const std::string& place) {
  const float expected = heading_of(road);
  if (heading_gap(stated, expected) > kHeadingSlack)
    r.fail(place, fmt(stated) + " does not match the road's heading " + fmt(expected) + " there");
}

// A distance along the route, inside it.
void check_distance(const Reader& r, const LevelLayout& level, float d, const std::string& place) {
  // Both ends of the route count as inside. level.length must already be set, so this may not run
  // before check_level has measured the route.
  if (d < 0.0f || d > level.length)
    r.fail(place, fmt(d) + " m is outside the route (0 to " + fmt(level.length) + " m)");
}

// A stretch along the route, inside it and on one straight segment.
void check_range(const Reader& r, const LevelLayout& level, const RouteRange& range, const std::string& place) {
  if (!(range.from < range.to)) r.fail(place, "from " + fmt(range.from) + " to " + fmt(range.to) + " m is empty");
  check_distance(r, level, range.from, Reader::join(place, "from"));
  check_distance(r, level, range.to, Reader::join(place, "to"));
  const RouteSpot a = route_at(level.route, range.from);
  const RouteSpot b = route_at(level.route, range.to);
  // A distance exactly on a route point may be reported as the end of one segment or the start of
  // the next. With a point at 100 m, 40 to 100 m is accepted even if its end lands at 0 m of the
  // next segment, and 90 to 110 m is refused.
  const bool same = a.segment == b.segment || (b.segment == a.segment + 1 && b.along_segment <= 0.0f) ||
                    (a.along_segment >= a.segment_length && a.segment + 1 == b.segment);
  if (!same) r.fail(place, "crosses route point " + std::to_string(b.segment) + "; keep it on one straight segment");
}

// Ranges that only share an end do not meet: 0 to 10 and 10 to 20 give false, because 10 < 10
// fails.
bool ranges_meet(float a0, float a1, float b0, float b1) { return a0 < b1 && b0 < a1; }

void check_stop(const Reader& r, LevelLayout& level, const std::string& place) {
  const std::string stop = Reader::join(place, "stop");
  const RouteFix fix = locate_on_route(level.route, level.stop.position);
  if (fix.off_route > kOnRoute) r.fail(Reader::join(stop, "position"), fmt(fix.off_route) + " m off the route");
  // Stored for the highway, facility and scripted checks, which measure their distance from the
  // bay with it; check_stop must run before them.
  level.stop.distance = fix.distance;
  const float half = kBayLength / 2.0f;
  // The position is the middle of the bay, so half its length is added to the room on both sides.
  // The whole stretch must fit on one segment: with a half of 8 m, the middle would need 48 m of
  // that segment before it and 23 m after it.
  if (fix.spot.along_segment < half + kApproach || fix.spot.segment_length - fix.spot.along_segment < half + kLeaveBay)
    r.fail(Reader::join(stop, "position"), "the bay needs " + fmt(kApproach) + " m of straight road before it and " +
                                               fmt(kLeaveBay) + " m after it");
  check_heading(r, level.stop.heading, fix.spot.direction, Reader::join(stop, "heading"));
  if (level.stop.passengers < 1) r.fail(Reader::join(stop, "passengers"), "at least 1 passenger must board");

  const std::string waiting = Reader::join(stop, "waiting");
  for (std::size_t i = 0; i < level.stop.waiting.size(); ++i) {
    const std::string& name = level.stop.waiting[i];
    // Names must match exactly, including upper and lower case.
    if (std::find(SitChar::kPassengers.begin(), SitChar::kPassengers.end(), name) == SitChar::kPassengers.end())
      r.fail(Reader::at(waiting, i), "unknown passenger " + in_quotes(name) +
                                         "; the seats are Girl_11 to Girl_77, Man_11 to Man_99 and Man_00");
    // Only the names before i are searched, so a name does not match itself and the later of two
    // equal names is the one reported.
    if (std::find(level.stop.waiting.begin(), level.stop.waiting.begin() + static_cast<long>(i), name) !=
        level.stop.waiting.begin() + static_cast<long>(i))
      r.fail(Reader::at(waiting, i), in_quotes(name) + " is waiting twice");
  }
  // Every waiting passenger walks to a seat, and the doors close at the boarding target: the two
  // must agree, or the level waits for passengers who never come (or leaves some on the way in).
  const std::size_t target = static_cast<std::size_t>(level.stop.passengers);
  // Too few and too many are tested apart to give each its own message; together they require as
  // many waiting names as passengers to board.
  if (level.stop.waiting.size() < target)
    r.fail(waiting, std::to_string(level.stop.waiting.size()) + " waiting for " + std::to_string(target) + " to board");
  if (level.stop.waiting.size() > target)
    r.fail(waiting, std::to_string(level.stop.waiting.size()) + " waiting but " + std::to_string(target) +
                        " to board; every waiting passenger must board, or the level cannot be finished");
}

// Toll plazas and fuel stops stand on straight road over their whole length, away from the
// highways (the bus must arrive at town speed), the bay, the finish and each other.
void check_facilities(const Reader& r, const LevelLayout& level, const std::string& place) {
  struct Taken {
    std::string name;
    float from, to;
  };
  // Stretches accepted so far, toll plazas first and then fuel stops. Each new one is compared
  // with those before it, so each pair is tested once, whether or not the two are of the same
  // kind.
  std::vector<Taken> taken;
  // before and after are the lengths the facility takes up on either side of its stated distance,
  // which need not be equal.
  auto check = [&](const std::vector<float>& places, const char* key, const char* what, float before, float after) {
    for (std::size_t i = 0; i < places.size(); ++i) {
      const std::string name = std::string(key) + "[" + std::to_string(i) + "]";
      const std::string at = Reader::join(place, name);
      const float d = places[i];
      check_distance(r, level, d, at);
      const RouteSpot spot = route_at(level.route, d);
      // Staying on one segment also keeps the stretch from reaching back past the route's start,
      // so no separate test is made for that end.
      if (spot.along_segment < before || spot.segment_length - spot.along_segment < after)
        r.fail(at, std::string(what) + " needs " + fmt(before) + " m of straight road before it and " + fmt(after) +
                       " m after it");
      const float from = d - before, to = d + after;
      // Only one of the two ranges is widened, so the clearance counts once: a highway ending at
      // 100 m allows a facility's stretch to begin at 130 m, not at 129 m.
      for (std::size_t j = 0; j < level.highways.size(); ++j)
        if (ranges_meet(from - kHighwayClear, to + kHighwayClear, level.highways[j].from, level.highways[j].to))
          r.fail(at, "within " + fmt(kHighwayClear) + " m of highways[" + std::to_string(j) + "]");
      const float bay = kBayLength / 2.0f + kFacilityClear;
      if (ranges_meet(from, to, level.stop.distance - bay, level.stop.distance + bay))
        r.fail(at, "within " + fmt(kFacilityClear) + " m of the stop bay");
      if (to + kFacilityClear > level.length) r.fail(at, "within " + fmt(kFacilityClear) + " m of the finish");
      for (const Taken& t : taken)
        if (ranges_meet(from - kFacilityClear, to + kFacilityClear, t.from, t.to))
          r.fail(at, "within " + fmt(kFacilityClear) + " m of " + t.name);
      // Recorded without the clearance, which the comparison above adds for the newcomer. Widening
      // it here too would double the required gap.
      taken.push_back({name, from, to});
    }
  };
  check(level.toll_plazas, "toll_plazas", "a toll plaza", kTollLaneBefore, kTollLaneAfter);
  check(level.fuel_stops, "fuel_stops", "a fuel stop", kFuelStopLength / 2.0f, kFuelStopLength / 2.0f);
}

// Mode two's scripted volumes hold the bus where they stand: away from the bay and the finish, on
// the route. A bridge is a stretch like any other and keeps clear of the bay.
void check_scripted(const Reader& r, const LevelLayout& level, const std::string& place) {
  // For volumes at a single point that must keep clear of the bay and the finish. In mode one the
  // lists below are empty, since read_level skips the missing keys, and this whole check passes.
  auto clear = [&](float d, const std::string& at) {
    check_distance(r, level, d, at);
    const float bay = kBayLength / 2.0f + kScriptClear;
    // The point is given a length of 0.1 m so that ranges_meet can compare it with the bay's
    // stretch.
    if (ranges_meet(d, d + 0.1f, level.stop.distance - bay, level.stop.distance + bay))
      r.fail(at, "within " + fmt(kScriptClear) + " m of the stop bay");
    if (d > level.length - kScriptClear) r.fail(at, "within " + fmt(kScriptClear) + " m of the finish");
  };
  for (std::size_t i = 0; i < level.road_blocks.size(); ++i)
    clear(level.road_blocks[i].at, Reader::join(Reader::at(Reader::join(place, "road_blocks"), i), "at"));
  for (std::size_t i = 0; i < level.camera_flights.size(); ++i)
    clear(level.camera_flights[i], Reader::at(Reader::join(place, "camera_flights"), i));
  // Sounds and snow only have to lie on the route; they may stand near the bay or the finish.
  for (std::size_t i = 0; i < level.animal_sounds.size(); ++i)
    check_distance(r, level, level.animal_sounds[i], Reader::at(Reader::join(place, "animal_sounds"), i));
  for (std::size_t i = 0; i < level.snow.size(); ++i)
    check_distance(r, level, level.snow[i], Reader::at(Reader::join(place, "snow"), i));
  // Bridges use the 20 m facility clearance, not the 30 m of the scripted points, and have no
  // limit at the finish beyond the route's end.
  const float bay0 = level.stop.distance - kBayLength / 2.0f - kFacilityClear;
  const float bay1 = level.stop.distance + kBayLength / 2.0f + kFacilityClear;
  for (std::size_t i = 0; i < level.bridges.size(); ++i) {
    const std::string at = Reader::at(Reader::join(place, "bridges"), i);
    check_range(r, level, level.bridges[i], at);
    if (ranges_meet(level.bridges[i].from, level.bridges[i].to, bay0, bay1))
      r.fail(at, "runs within " + fmt(kFacilityClear) + " m of the stop bay");
  }
}

void check_level(const Reader& r, LevelLayout& level, std::size_t index, const std::string& place) {
  // Levels must stand in order and count from 1: the item at index 0 has number 1. The overlap
  // message in parse_level_layouts relies on this when it names a level by its index plus one.
  if (level.number != static_cast<int>(index) + 1)
    r.fail(Reader::join(place, "number"),
           "expected " + std::to_string(index + 1) + ", found " + std::to_string(level.number));
  check_route(r, level, place);
  // Set before the calls below because check_distance, check_stop's followers and the finish tests
  // all read it.
  level.length = route_length(level.route);
  // A 1400 m route without a par time gets 1400 / 7 + 35 = 235 s.
  if (level.par_time <= 0.0f) level.par_time = level.length / kParPace + kParAtStop;

  // Height counts here as well as ground distance, so the start must also be at the level of the
  // first point.
  if (glm::length(level.start.position - level.route.front()) > kOnRoute)
    r.fail(Reader::join(place, "start.position"), "expected the route's first point");
  check_heading(r, level.start.heading, level.route[1] - level.route[0], Reader::join(place, "start.heading"));

  check_stop(r, level, place);

  const RouteSpot end = route_at(level.route, level.length);
  if (glm::length(level.finish - level.route.back()) > kOnRoute)
    r.fail(Reader::join(place, "finish.position"), "expected the route's last point");
  // The straight before the finish is the route's last segment. After a curve it begins where the
  // arc ends, not at the corner written in the file.
  if (end.segment_length < kApproach)
    r.fail(Reader::join(place, "finish.position"), "the finish needs " + fmt(kApproach) + " m of straight road before it");
  // Measured along the route from the far end of the bay, over any bends between. check_stop
  // separately requires the shorter straight right after the bay.
  if (level.stop.distance + kBayLength / 2.0f + kApproach > level.length)
    r.fail(Reader::join(place, "finish.position"), "too close after the stop");

  // The bay with the highway clearance on both sides: a highway may end exactly at bay0 or begin
  // exactly at bay1.
  const float bay0 = level.stop.distance - kBayLength / 2.0f - kHighwayClear;
  const float bay1 = level.stop.distance + kBayLength / 2.0f + kHighwayClear;
  for (std::size_t i = 0; i < level.highways.size(); ++i) {
    const std::string at = Reader::at(Reader::join(place, "highways"), i);
    const RouteRange& h = level.highways[i];
    check_range(r, level, h, at);
    if (ranges_meet(h.from, h.to, bay0, bay1)) r.fail(at, "runs within " + fmt(kHighwayClear) + " m of the stop bay");
    if (h.to > level.length - kHighwayClear) r.fail(at, "runs within " + fmt(kHighwayClear) + " m of the finish");
    // The stop controller lowers the limits on leaving any highway volume: they must not touch.
    for (std::size_t j = 0; j < i; ++j)
      if (ranges_meet(h.from, h.to, level.highways[j].from, level.highways[j].to))
        r.fail(at, "overlaps highways[" + std::to_string(j) + "]");
  }
  for (std::size_t i = 0; i < level.water.size(); ++i) {
    const std::string at = Reader::at(Reader::join(place, "water"), i);
    check_range(r, level, level.water[i].range, at);
    // offset is compared with the clearance required from the lane centre; the width plays no part
    // in this test and only has to be positive.
    if (level.water[i].offset < kWaterClear)
      r.fail(Reader::join(at, "offset"),
             fmt(level.water[i].offset) + " m is too close to the road; at least " + fmt(kWaterClear));
    if (!(level.water[i].width > 0.0f)) r.fail(Reader::join(at, "width"), "must be more than 0");
  }
  for (std::size_t i = 0; i < level.traffic.size(); ++i) {
    const std::string at = Reader::at(Reader::join(place, "traffic"), i);
    check_range(r, level, level.traffic[i].range, at);
  }
  for (std::size_t i = 0; i < level.pedestrians.size(); ++i)
    check_range(r, level, level.pedestrians[i].range, Reader::at(Reader::join(place, "pedestrians"), i));
  for (std::size_t i = 0; i < level.traffic_sounds.size(); ++i)
    check_range(r, level, level.traffic_sounds[i], Reader::at(Reader::join(place, "traffic_sounds"), i));
  for (std::size_t i = 0; i < level.arrows.size(); ++i)
    check_distance(r, level, level.arrows[i], Reader::at(Reader::join(place, "arrows"), i));
  // These two come last because they use the stop's distance, and the facilities are also held
  // against highways whose ranges have been checked above.
  check_facilities(r, level, place);
  check_scripted(r, level, place);
}

// The ground each level uses; all levels share one scene, so their volumes must never meet.
struct Area {
  // Seen from above: the y of these vectors holds the world's z.
  glm::vec2 min, max;
};
Area area_of(const LevelLayout& level) {
  // Starts inside out, so the first route point replaces both corners whatever its coordinates
  // are.
  Area a{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (const glm::vec3& p : level.route) {
    // The margin is added to each level, so two routes' boxes need 600 m between them on x or on
    // z. A route over x 0 to 1000 takes -300 to 1300, and one beside it can begin at x = 1600.
    a.min = glm::min(a.min, glm::vec2(p.x, p.z) - kLevelMargin);
    a.max = glm::max(a.max, glm::vec2(p.x, p.z) + kLevelMargin);
  }
  return a;
}

}  // namespace

LevelLayouts parse_level_layouts(std::string_view text, std::string_view file, LayoutMode mode) {
  const Reader r{std::string(file)};
  std::string error;
  std::optional<json> parsed = parse_data_json(text, file, error);
  // The parser's error text is thrown as it is, without a JSON path, since there is no document to
  // point into yet.
  if (!parsed) throw LayoutError(error);
  json doc = std::move(*parsed);
  r.object(doc, "top level", {"levels"});
  const json& levels = r.array(doc["levels"], "levels");
  const int count = mode == LayoutMode::One ? kModeOneLevels : kModeTwoLevels;
  // The count must be exact for the mode, so a successful result holds one layout for each of its
  // levels.
  if (levels.size() != static_cast<std::size_t>(count))
    r.fail("levels", "expected " + std::to_string(count) + " levels, found " + std::to_string(levels.size()));

  LevelLayouts out;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const std::string place = Reader::at("levels", i);
    LevelLayout level = read_level(r, levels[i], place, mode);
    // Changes the level as well as checking it: the length, stop distance and default par time are
    // filled in here, so it must come before the move into out.
    check_level(r, level, i, place);
    out.levels.push_back(std::move(level));
  }
  // Each pair is compared once, and the later level is the one reported. Separation on a single
  // axis is enough, and areas that only share an edge pass.
  for (std::size_t i = 0; i < out.levels.size(); ++i) {
    const Area a = area_of(out.levels[i]);
    for (std::size_t j = 0; j < i; ++j) {
      const Area b = area_of(out.levels[j]);
      if (a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y)
        r.fail(Reader::join(Reader::at("levels", i), "origin"),
               "the level's ground comes within " + fmt(kLevelMargin) + " m of level " + std::to_string(j + 1) + "'s");
    }
  }
  return out;
}

// Reading failures and layout failures both reach the caller as LayoutError, so one handler covers
// them. The path is made printable because it is quoted in messages.
LevelLayouts load_level_layouts(const std::filesystem::path& file, LayoutMode mode) {
  std::string error;
  const std::optional<std::string> text = read_data_file(file, error);
  if (!text) throw LayoutError(error);
  return parse_level_layouts(*text, printable_path(file), mode);
}

}  // namespace cb::scenes
