#pragma once
// Local notifications: a channel to post on and notifications scheduled for a local time. The
// game registers its channel and schedules; how the notification is kept and delivered (even
// after the game has quit) is the platform's.

#include "platform/device.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cb {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 0;  ///< 3 is the default importance
  bool can_bypass_dnd = false;
  bool can_show_badge = false;
  bool enable_lights = false;
  bool enable_vibration = false;
  std::vector<long> vibration_pattern;
  int lock_screen_visibility = 0;
};

struct LocalNotification {
  std::string title;
  std::string text;
  std::string small_icon;  ///< icon resource name
  std::string large_icon;  ///< icon resource name
  Clock::time_point fire_time{};
};

class Notifications {
 public:
  virtual ~Notifications() = default;
  virtual void register_channel(const NotificationChannel& channel) = 0;
  /// Schedules `n` on `channel_id`; answers the notification's id (0 when it could not be scheduled).
  virtual int send(const LocalNotification& n, std::string_view channel_id) = 0;
};

/// Keeps what was registered and scheduled (tests, headless runs).
class RecordingNotifications : public Notifications {
 public:
  struct Scheduled {
    LocalNotification notification;
    std::string channel_id;
  };
  std::vector<NotificationChannel> channels;
  std::vector<Scheduled> scheduled;

  void register_channel(const NotificationChannel& channel) override { channels.push_back(channel); }
  int send(const LocalNotification& n, std::string_view channel_id) override {
    scheduled.push_back({n, std::string(channel_id)});
    return static_cast<int>(scheduled.size());
  }
};

/// The desktop's notifications: each one becomes a transient timer of the user's service manager
/// (systemd-run --user) that runs notify-send at the fire time, so it arrives even when the game
/// has quit. Without a user service manager or notify-send (a container, a CI machine) it says so
/// once in the log and schedules nothing.
class DesktopNotifications : public Notifications {
 public:
  /// The icon shown with every notification (an installed icon name or a file).
  explicit DesktopNotifications(std::string icon, std::string app_name = "CityBus");
  /// The clock fire times are given in (the device's local clock, which a script may move).
  std::function<Clock::time_point()> now = [] { return Clock::now(); };
  void register_channel(const NotificationChannel& channel) override;
  int send(const LocalNotification& n, std::string_view channel_id) override;

  /// Whole seconds from `now` (one reading of the clock) to `fire_time`, rounded up.
  static long long delay_seconds(Clock::time_point fire_time, Clock::time_point now);
  /// The command that schedules `n` `delay_seconds` from now, one argument a word (no shell).
  std::vector<std::string> command(const LocalNotification& n, long long delay_seconds) const;
  /// Whether the user's service manager and notify-send can be reached from here.
  static bool available();

 private:
  std::string icon_;
  std::string app_name_;
  int sent_ = 0;
  bool reported_missing_ = false;
};

}  // namespace cb
