#pragma once
// Sits on each bus and, while its bus is the one being driven, keeps the drive record of the
// level from what the game already knows every frame: the bus's speed against the limit where it
// is, how hard it slows and swings round, what it hits, its wheels against the road's strips, the
// doors, and where it stands in the bay when they first open. It stops at the finish line.
// Nothing it does per frame allocates.

#include "platform/component.h"
#include "platform/process_state.h"
#include "score/drive_record.h"

#include <glm/glm.hpp>

#include <array>
#include <vector>

namespace cb {

class GameObject;
class OffRoadWatch;
class StopController;

namespace score {

class DriveRecorder : public Behaviour {
 public:
  /// A stretch of road where the slow-zone limit holds: from `from` to `to` on the ground,
  /// `half_width` either side of that line.
  struct SlowZone {
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    float half_width = 0.0f;
  };
  static constexpr std::size_t kMostZones = 12;
  /// What the recorder knows of one level, index = level number - 1.
  struct LevelFacts {
    float par_seconds = 0.0f;
    glm::vec3 stop_line{0.0f};   ///< where a parked bus's nose belongs
    glm::vec3 bay_centre{0.0f};
    glm::vec3 bay_forward{0.0f, 0.0f, 1.0f};
    std::array<SlowZone, kMostZones> zones{};
    std::size_t zone_count = 0;
  };

  // --- set by the scene ---
  std::vector<LevelFacts> levels;
  StopController* stop = nullptr;            ///< this bus's stop controller
  const OffRoadWatch* road = nullptr;        ///< the road strips of every level
  std::vector<GameObject*> not_driving;      ///< while one shows (pause, fuel panel) nothing counts

  /// The recorder of the bus being driven, or nullptr outside a level.
  static DriveRecorder* running() { return running_; }
  const DriveRecord& record() const { return record_; }
  bool finished() const { return finished_; }
  int mode() const { return mode_; }    ///< 1 or 2
  int level() const { return level_; }  ///< 1-based
  int coins_at_start() const { return coins_at_start_; }

  void on_enabled() override;
  void on_disabled() override;
  void on_destroyed() override { on_disabled(); }
  void on_start() override;
  void on_update() override;
  void on_physics_step() override;
  void on_collision(GameObject& other) override;

 private:
  const LevelFacts* facts() const;
  bool in_slow_zone(const glm::vec3& at) const;
  bool wheels_on_road(const GameObject& bus) const;
  void measure_parking(const GameObject& bus);

  static inline DriveRecorder* running_ = nullptr;
  friend void forget_running_recorder();

  DriveRecord record_;
  int mode_ = 1;
  int level_ = 1;
  int coins_at_start_ = 0;
  bool finished_ = false;
  bool door_was_open_ = false;
  bool measured_bay_ = false;
  float last_speed_ = 0.0f;
  glm::vec3 last_forward_{0.0f, 0.0f, 1.0f};
  bool have_last_ = false;
  glm::vec3 start_{0.0f};
  bool left_start_ = false;
  float hard_stop_for_ = 0.0f;
  bool in_hard_stop_ = false;
  float hard_turn_for_ = 0.0f;
  bool in_hard_turn_ = false;
  /// The latest things hit, so one long scrape or a person lying there counts once.
  std::array<const GameObject*, 8> hit_{};
  std::array<double, 8> hit_at_{};
  std::size_t next_hit_ = 0;
};

/// Process reset: no recorder runs.
inline void forget_running_recorder() { DriveRecorder::running_ = nullptr; }
CITYBUS_PROCESS_RESET(DriveRecorder, &forget_running_recorder);

}  // namespace score
}  // namespace cb
