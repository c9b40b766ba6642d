/*
 * Builds the reward card on a dimming cover and connects it to a Timer24hrs component living on
 * the card. The builder makes the widgets and stores pointers to them in the timer; claim clicks
 * go back into the timer, while the close click runs the caller's callback.
 */
#include "scenes/reward_panel.h"

#include "platform/object.h"
#include "profile/timer24hrs.h"
#include "scenes/ui_kit.h"
#include "state/coin_text.h"

#include <string>

namespace cb::scenes {

namespace {

constexpr glm::vec4 kCardBack{0.11f, 0.13f, 0.18f, 0.97f};
constexpr glm::vec4 kDayBack{0.12f, 0.16f, 0.24f, 0.95f};
constexpr glm::vec4 kMarkerGlow{1.0f, 0.80f, 0.20f, 0.55f};
constexpr glm::vec4 kCoinGold{1.0f, 0.84f, 0.30f, 1.0f};
constexpr glm::vec4 kMuted{0.75f, 0.80f, 0.88f, 1.0f};

}  // namespace

GameObject& build_reward_panel(GameObject& canvas, std::function<void()> close) {
  GameObject& cover = with_look(ui_panel(canvas, "RewardPanel", fill(), glm::vec4(0.0f, 0.0f, 0.0f, 0.62f), false),
                                LookKind::Backdrop);
  GameObject& card =
      with_look(ui_panel(cover, "RewardCard", box({0.5f, 0.5f}, {1080.0f, 540.0f}, {0.0f, -45.0f}), kCardBack), LookKind::Card);
  // Added before the widgets, since they are stored in its fields and the claim buttons capture it
  // by reference.
  auto& timer = card.add<Timer24hrs>();

  ui_text(card, "RewardTitle", "DAILY REWARD", box({0.5f, 1.0f}, {600.0f, 60.0f}, {0.0f, -50.0f}), 40);
  timer.txt_timer = &ui_text(card, "txt_timer", "", box({0.5f, 1.0f}, {700.0f, 40.0f}, {0.0f, -100.0f}), 28);
  timer.txt_timer->color = kCoinGold;

  for (int i = 0; i < static_cast<int>(Timer24hrs::kLadder.size()); ++i) {
    const std::string day = std::to_string(i + 1);
    // Seven days spread evenly about the card's centre: day 1 at -435, day 4 at 0, day 7 at 435.
    // Tiles 130 wide leave gaps of 15; another ladder length would need a new start offset.
    const float x = -435.0f + 145.0f * static_cast<float>(i);
    GameObject& tile = ui_panel(card, "Day" + day, box({0.5f, 0.5f}, {130.0f, 170.0f}, {x, 45.0f}), kDayBack);
    // Despite its name, this list holds the marker panels. It grows in step with ClaimButton, so
    // one index means the same day in both.
    timer.buttons.push_back(&ui_panel(tile, "Marker" + day, fill(), kMarkerGlow, false));
    ui_text(tile, "DayLabel", "DAY " + day, box({0.5f, 0.8f}, {120.0f, 34.0f}), 24).color = kMuted;
    ui_image(tile, "Coin", "coin", box({0.5f, 0.5f}, {48.0f, 48.0f}));
    ui_text(tile, "Coins", coin_text(Timer24hrs::kLadder[static_cast<std::size_t>(i)]),
            box({0.5f, 0.2f}, {120.0f, 34.0f}), 26)
        .color = kCoinGold;
    // Only the object names carry the day; each button makes the same ClaimReward call without a
    // day number.
    timer.ClaimButton.push_back(&accent_button(ui_button(card, "ClaimReward" + day, "CLAIM",
                                                         box({0.5f, 0.5f}, {130.0f, 54.0f}, {x, -80.0f}), "ClaimReward",
                                                         [&timer] { timer.ClaimReward(); }, false))
                                     .object());
  }

  ui_text(card, "NextRewardCaption", "NEXT REWARD IN", box({0.5f, 0.0f}, {300.0f, 30.0f}, {-200.0f, 150.0f}), 22)
      .color = kMuted;
  timer.txt_timer1 = &ui_text(card, "txt_timer1", "", box({0.5f, 0.0f}, {300.0f, 44.0f}, {-200.0f, 112.0f}), 34);
  // Room for 16 characters up front, so rewriting the countdown in place need not allocate.
  timer.txt_timer1->text.reserve(16);
  ui_text(card, "BalanceCaption", "BALANCE", box({0.5f, 0.0f}, {300.0f, 30.0f}, {200.0f, 150.0f}), 22).color =
      kMuted;
  timer.highscoretext = &ui_text(card, "highscoretext", "", box({0.5f, 0.0f}, {300.0f, 44.0f}, {200.0f, 112.0f}), 34);
  timer.highscoretext->color = kCoinGold;

  back_step(outline_button(ui_button(card, "CloseReward", "CLOSE", box({0.5f, 0.0f}, {200.0f, 56.0f}, {0.0f, 42.0f}),
                                     "CloseReward", std::move(close))));
  // The cover is the root of the whole panel; the timer sits one level down, on the card.
  return cover;
}

}  // namespace cb::scenes
