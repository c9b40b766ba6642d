/*
 * Checks that starting the scene registers a notification channel and schedules one reminder forty
 * minutes ahead on the device's clock. The fixture only registers the scene, so a test can read
 * the clock or swap the device before start() loads it and runs a frame. What was sent is then
 * read from the recording service, which keeps adding up over several starts in one test. The last
 * test follows the fire time on to the desktop's timer command, using a clock that moves between
 * readings.
 */
#include "services/mobile_noification.h"

#include "support/engine_fixture.h"

#include "platform/notifications.h"

namespace cb::test {
namespace {

class MobileNoificationTest : public EngineTest {
 protected:
  RecordingNotifications& sent() { return dynamic_cast<RecordingNotifications&>(engine.notifications()); }
  // Works only while the fixture's own device is installed: after another type is set, the
  // reference cast throws std::bad_cast.
  FakeDevice& device() { return dynamic_cast<FakeDevice&>(engine.device()); }
  void start() {
    engine.load_scene(0);
    engine.frame(1.0 / 60);
  }
  void SetUp() override {
    engine.register_scene(0, "Menu", [](Scene& s) { s.create("Reminder").add<Mobile_noification>(); });
  }
};

TEST_F(MobileNoificationTest, RegistersTheChannelAndSchedulesTheReminderFortyMinutesAfterTheStart) {
  // Read before the start, so the expected time does not depend on anything the start does.
  const Clock::time_point ten_o_clock = device().clock;
  start();
  ASSERT_EQ(sent().channels.size(), 1u);
  const NotificationChannel& c = sent().channels[0];
  EXPECT_EQ(c.id, "channel_id");
  EXPECT_EQ(c.name, "Default Channel");
  EXPECT_EQ(c.description, "Generic notification");
  EXPECT_EQ(c.importance, 3);
  EXPECT_FALSE(c.can_bypass_dnd || c.can_show_badge || c.enable_lights || c.enable_vibration);
  EXPECT_TRUE(c.vibration_pattern.empty());
  EXPECT_EQ(c.lock_screen_visibility, 0);

  ASSERT_EQ(sent().scheduled.size(), 1u);
  const auto& s = sent().scheduled[0];
  EXPECT_EQ(s.channel_id, "channel_id");
  EXPECT_EQ(s.notification.title, "Hey! Come back!");
  EXPECT_EQ(s.notification.text, "Play a Korvana Game");
  EXPECT_EQ(s.notification.small_icon, "icon");
  EXPECT_EQ(s.notification.large_icon, "logo");
  EXPECT_EQ(s.notification.fire_time, ten_o_clock + std::chrono::minutes(40));
}

TEST_F(MobileNoificationTest, ThreeStartsScheduleThreeRemindersEachFromItsOwnStart) {
  const Clock::time_point first = device().clock;
  for (int i = 0; i < 3; ++i) {
    start();
    // Moves the clock between starts, so the reminders fall 40, 42 and 44 minutes after the first
    // start.
    device().clock += std::chrono::minutes(2);
  }
  ASSERT_EQ(sent().scheduled.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(sent().scheduled[static_cast<std::size_t>(i)].notification.fire_time,
              first + std::chrono::minutes(40 + 2 * i));
  EXPECT_EQ(sent().channels.size(), 3u);  // registered again at every start
}

// A clock that moves on a little each time it is read, as a real one does between two readings.
class TickingDevice : public DeviceInfo {
 public:
  int memory_mb() const override { return 4096; }
  Clock::time_point now() const override {
    const Clock::time_point t = clock_;
    // The step comes after the copy, so the first reading returns the set time itself and each
    // later one is 300 microseconds on.
    clock_ += std::chrono::microseconds(300);
    return t;
  }
  void set_clock(Clock::time_point t) override { clock_ = t; }

 private:
  // Mutable because now() is const but still has to move the clock.
  mutable Clock::time_point clock_ = Clock::time_point{} + std::chrono::hours(24 * 365 * 56);
};

TEST_F(MobileNoificationTest, TheDesktopTimerIsSetForExactlyFortyMinutes) {
  auto ticking = std::make_unique<TickingDevice>();
  // Taken before the move, because the engine owns the device afterwards and the test still needs
  // to read its clock.
  TickingDevice& clock = *ticking;
  engine.set_device(std::move(ticking));
  start();
  ASSERT_EQ(sent().scheduled.size(), 1u);
  // The desktop counts the delay from its own reading of the same clock, a moment after the
  // reminder's fire time was set.
  const LocalNotification& n = sent().scheduled[0].notification;
  // At least 300 microseconds have passed since the fire time was worked out, so a little under
  // 2400 s is left. Cutting that to whole seconds would give 2399.
  const long long delay = DesktopNotifications::delay_seconds(n.fire_time, clock.now());
  EXPECT_EQ(delay, 2400);
  EXPECT_EQ(DesktopNotifications("icon").command(n, delay)[4], "--on-active=2400s");
}

}  // namespace
}  // namespace cb::test
