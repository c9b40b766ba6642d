#pragma once
// The levels of a mode as its data file describes them: where the bus starts, the route it drives
// (start, stop bay, finish), and what lies along it. Mode two's file has the same form with its
// own scripted places (road blocks, camera flights, snow, animal sounds, bridges) and no minimap
// legs, guide arrows or traffic noise. Positions in the file are relative to each
// level's origin; everything here is in world coordinates. Distances along the route ("from",
// "to", "at") are metres from the route's start.
//
// A file that does not parse, lacks a field or describes a level that cannot be driven stops the
// start: LayoutError's text is one line naming the file, the place and the problem.

#include "state/game_facts.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace cb::scenes {

class LayoutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Mode one has this many levels, one per level button.
inline constexpr int kModeOneLevels = facts::kModeOneLevels;
/// Mode two has this many.
inline constexpr int kModeTwoLevels = facts::kModeTwoLevels;

/// Which mode's file a layout is: it decides the level count and the fields.
enum class LayoutMode { One, Two };

// The most a level may list; a file beyond them is refused like any other broken file.
inline constexpr std::size_t kMaxRoutePoints = 64;
inline constexpr std::size_t kMaxStretches = 16;   ///< each of highways, water, traffic, pedestrians, traffic_sounds
inline constexpr std::size_t kMaxArrows = 64;
inline constexpr std::size_t kMaxFacilities = 8;   ///< each of toll_plazas, fuel_stops
inline constexpr int kMaxCarsPerStretch = 20;

enum class Side { Left, Right };

/// A stretch of the route in metres from its start; it lies on one straight segment.
struct RouteRange {
  float from = 0.0f;
  float to = 0.0f;
};

struct StartPose {
  glm::vec3 position{0.0f};
  float heading = 0.0f;  ///< degrees about the vertical, 0 along +z
};

struct StopLayout {
  glm::vec3 position{0.0f};          ///< centre of the bay, on the route
  float heading = 0.0f;              ///< the way a bus faces standing in the bay
  int passengers = 1;                ///< boarding target of the level
  std::vector<std::string> waiting;  ///< passenger names waiting at the kerb, exactly `passengers`
  float distance = 0.0f;             ///< along the route to the bay centre (derived)
};

struct WaterLayout {
  RouteRange range;
  Side side = Side::Left;
  float offset = 0.0f;  ///< metres from the bus's lane centre to the water's near edge
  float width = 0.0f;
};

struct TrafficLayout {
  RouteRange range;  ///< the cars loop along this stretch, away from the bus's lane
  int cars = 1;
};

struct PedestrianLayout {
  RouteRange range;  ///< a walker paces this stretch of pavement; a stander stands at its middle
  Side side = Side::Left;
  bool walking = true;
};

/// A road closed ahead: the volume that starts the road-block sequence, and the barrier beyond it
/// where the old road ends (the route turns off before it).
struct RoadBlockLayout {
  float at = 0.0f;             ///< along the route: the sequence's volume
  glm::vec3 barrier{0.0f};     ///< world position of the barrier
};

struct LevelLayout {
  int number = 0;
  glm::vec3 origin{0.0f};
  StartPose start;
  std::vector<glm::vec3> route;  ///< the lane the bus drives: start -> bay -> finish
  StopLayout stop;
  glm::vec3 finish{0.0f};        ///< the route's last point
  bool second_leg = false;       ///< the minimap shows the way to the bay first, then the rest
  std::vector<RouteRange> highways;
  std::vector<WaterLayout> water;
  std::vector<TrafficLayout> traffic;
  std::vector<PedestrianLayout> pedestrians;
  std::vector<float> arrows;
  std::vector<RouteRange> traffic_sounds;
  std::vector<float> toll_plazas;  ///< barrier of each toll plaza
  std::vector<float> fuel_stops;   ///< centre of each fuel stop
  // --- mode two ---
  std::vector<RoadBlockLayout> road_blocks;
  std::vector<float> camera_flights;  ///< volumes that start the flight over the route ahead
  std::vector<float> animal_sounds;   ///< volumes that start the animal sounds
  std::vector<float> snow;            ///< volumes that start the snow
  std::vector<RouteRange> bridges;    ///< the road crosses water: on the water, off it fails
  float length = 0.0f;                ///< of the route (derived)
  /// Seconds a careful driver takes from the start to the finish line, the stop included: the
  /// driving score's par. Optional in the file; without it, worked out from the route.
  float par_time = 0.0f;
};

struct LevelLayouts {
  std::vector<LevelLayout> levels;  ///< index = level number - 1
};

/// Parses and checks the text of a layout file; `file` names it in errors.
LevelLayouts parse_level_layouts(std::string_view text, std::string_view file, LayoutMode mode = LayoutMode::One);
/// Reads and parses a layout file.
LevelLayouts load_level_layouts(const std::filesystem::path& file, LayoutMode mode = LayoutMode::One);

}  // namespace cb::scenes
