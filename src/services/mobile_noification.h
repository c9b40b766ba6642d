#pragma once
// The return reminder: when its scene starts it registers the game's notification channel and
// schedules "Hey! Come back!" for 40 minutes later. Nothing is stored or cancelled: every start
// schedules one more reminder.

#include "platform/component.h"

namespace cb {

class Mobile_noification : public Behaviour {
 public:
  static constexpr int kMinutesLater = 40;
  static constexpr const char* kChannelId = "channel_id";

  void on_start() override;
};

}  // namespace cb
