#include "platform/notifications.h"

#include "platform/log.h"
#include "platform/url_opener.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace cb {

namespace {

bool on_path(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string_view rest = path;
  while (!rest.empty()) {
    const auto colon = rest.find(':');
    const std::string dir(rest.substr(0, colon));
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return false;
}

// The user's service-manager bus: without it systemd-run --user cannot schedule anything.
bool user_bus() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  struct stat st {};
  return stat((std::string(runtime) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

// Control characters would only garble the desktop's notification; the text stays as written
// otherwise (it is one argument, never seen by a shell).
std::string plain(std::string_view s) {
  std::string out;
  for (char c : s) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? ' ' : c;
  return out;
}

}  // namespace

DesktopNotifications::DesktopNotifications(std::string icon, std::string app_name)
    : icon_(std::move(icon)), app_name_(std::move(app_name)) {}

bool DesktopNotifications::available() { return user_bus() && on_path("systemd-run") && on_path("notify-send"); }

void DesktopNotifications::register_channel(const NotificationChannel&) {
  // The desktop has no channels: every notification goes out under the game's name.
}

long long DesktopNotifications::delay_seconds(Clock::time_point fire_time, Clock::time_point now) {
  // The timer counts whole seconds: rounded up, so the clock read a moment after the fire time was
  // set never brings the reminder a second early.
  return std::chrono::ceil<std::chrono::seconds>(fire_time - now).count();
}

std::vector<std::string> DesktopNotifications::command(const LocalNotification& n, long long delay_seconds) const {
  return {"systemd-run",
          "--user",
          "--quiet",
          "--collect",
          "--on-active=" + std::to_string(delay_seconds < 1 ? 1 : delay_seconds) + "s",
          "--timer-property=AccuracySec=1s",
          "--",
          "notify-send",
          "--app-name=" + app_name_,
          "--icon=" + icon_,
          "--",
          plain(n.title),
          plain(n.text)};
}

int DesktopNotifications::send(const LocalNotification& n, std::string_view) {
  if (!available()) {
    if (!reported_missing_)
      debug_log("Notifications: no user service manager or notify-send here; the reminder is not scheduled");
    reported_missing_ = true;
    return 0;
  }
  if (!spawn_detached(command(n, delay_seconds(n.fire_time, now())))) return 0;
  return ++sent_;
}

}  // namespace cb
