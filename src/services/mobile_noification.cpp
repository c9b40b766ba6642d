/*
 * Builds the channel and the reminder afresh on each start and hands both to the engine. The
 * channel is registered first because the reminder is then sent under that channel's id.
 */
#include "services/mobile_noification.h"

#include "platform/engine.h"
#include "platform/notifications.h"

namespace cb {

void Mobile_noification::on_start() {
  NotificationChannel channel;
  channel.id = kChannelId;
  channel.name = "Default Channel";
  channel.description = "Generic notification";
  channel.importance = 3;
  engine().notifications().register_channel(channel);

  LocalNotification reminder;
  reminder.title = "Hey! Come back!";
  reminder.text = "Play a Korvana Game";
  reminder.small_icon = "icon";
  reminder.large_icon = "logo";
  reminder.fire_time = engine().device().now() + std::chrono::minutes(kMinutesLater);
  engine().notifications().send(reminder, kChannelId);
}

}  // namespace cb
