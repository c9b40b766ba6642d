#pragma once
// The autoplay driver: plays a level of either mode as a player would, only through the player's inputs
// (throttle, brake, steering) and the on-screen buttons it can see. It follows the level's route,
// parks in the bay, opens the doors, waits for boarding, drives to the finish, opens the doors
// again and waits for the completion panel. While a camera sequence holds the controls it keeps
// its hands off. It reads game state only to report what happened.

#include "app/scene_lookup.h"
#include "platform/engine.h"
#include "scenes/level_layout.h"

#include <iosfwd>
#include <string>

namespace cb::app {

class Autoplay {
 public:
  /// `out` receives one line per event; null keeps it quiet.
  Autoplay(Engine& engine, const scenes::LevelLayout& level, int bus, std::ostream* out);

  /// Looks at the frame just run and sets the inputs for the next one. False once the level has
  /// ended (completed, failed or out of time).
  bool after_frame();

  bool completed() const { return phase_ == Phase::Done; }
  bool failed() const { return phase_ == Phase::Failed; }
  /// One line: how the level went.
  std::string summary() const;
  /// Game seconds the level took so far.
  double game_seconds() const;

  /// Game time after which the driver gives up.
  double time_limit = 900.0;

 private:
  enum class Phase { Start, ToBay, AtBay, Boarding, ToFinish, AtFinish, DropOff, Done, Failed };

  void drive_to(float target_distance, bool stop_there);
  /// Pays tolls and buys fuel as a player would; true while a toll or the fuel panel holds the bus.
  bool roadside_stops();
  bool click(GameObject* object);
  bool click_named(std::string_view name);
  void say(const std::string& line);
  void watch_events();
  void fail(const std::string& why);

  Engine& engine_;
  ObjectLookup lookup_{engine_};
  const scenes::LevelLayout& level_;
  int bus_;
  std::ostream* out_;
  Phase phase_ = Phase::Start;
  double phase_since_ = 0.0;
  double started_at_ = 0.0;
  float bay_distance_ = 0.0f;   // route distance of the bus centre parked in the bay
  float bus_length_ = 0.0f;
  int seated_ = 0;
  int last_count_ = 0;
  int coins_at_start_ = 0;
  /// `coins` less the balance at the start, wide enough for any two saved balances.
  long long gained(int coins) const { return static_cast<long long>(coins) - coins_at_start_; }
  bool was_complete_ = false;
  bool conductor_seen_ = false;
  bool held_at_toll_ = false;
  bool watching_ = false;  // a camera sequence has the controls
  double video_asked_at_ = -1.0;  // game time of the last rewarded-video request
  bool topped_up_here_ = false;   // this fuel stop has served us
  float fuel_before_video_ = 0.0f;
  int tolls_ = 0;
  int fuel_buys_ = 0;
  int bumps_ = 0;
  int bumps_seen_ = -1;  // the bus's bump count last seen; -1 before the first look
  std::string failure_;
};

}  // namespace cb::app
