/*
 * Drives UiMotion with laid-out scenes and chosen times, and checks what it would have the UI
 * draw. Both fixtures build a small scene in a real engine; update() takes the layout, the pressed
 * object or null and the time in seconds, and effect() or shown_text() then answers for that
 * moment. The first fixture passes times by hand, the second the engine's unscaled time. A change
 * to the scene is followed by another update() before its result is checked.
 */
#include "app/window/ui_motion.h"

#include "platform/engine.h"
#include "platform/ui.h"
#include "platform/ui_looks.h"

#include <gtest/gtest.h>

namespace cb::app {
namespace {

class UiMotionTest : public ::testing::Test {
 protected:
  Engine engine;
  // The three objects belong to the engine's scene; the builder in SetUp fills the pointers, so
  // they are null until scene 0 has been loaded.
  GameObject* card = nullptr;
  GameObject* label = nullptr;
  GameObject* button = nullptr;
  UiMotion motion;

  void SetUp() override {
    engine.register_scene(0, "Ui", [this](Scene& s) {
      card = &s.create("Card");
      card->add<UiRect>();
      card->add<UiLook>().kind = LookKind::Card;
      label = &card->add_child("Label");
      label->add<UiRect>();
      button = &s.create("Button");
      button->add<UiRect>();
      button->add<Button>();
    });
    engine.load_scene(0);
    engine.frame(1.0 / 60);
  }
  // Laid out afresh at each call, so a set_active() between two updates shows in the next layout.
  UiLayout layout() { return layout_ui({engine.active_scene()}, {1280, 720}); }
};

TEST_F(UiMotionTest, ACardFadesAndSlidesInWithWhatItCarries) {
  motion.update(layout(), nullptr, 10.0);
  EXPECT_FLOAT_EQ(motion.effect(label).alpha, 0.0f);
  EXPECT_FLOAT_EQ(motion.effect(label).shift.y, UiMotion::kSlide);
  motion.update(layout(), nullptr, 10.0 + UiMotion::kAppear / 2);
  const UiMotion::Effect half = motion.effect(label);
  EXPECT_GT(half.alpha, 0.5f);  // eased: most of the way in by half time
  EXPECT_LT(half.alpha, 1.0f);
  EXPECT_GT(half.shift.y, 0.0f);
  motion.update(layout(), nullptr, 10.0 + UiMotion::kAppear);
  EXPECT_FLOAT_EQ(motion.effect(label).alpha, 1.0f);
  EXPECT_FLOAT_EQ(motion.effect(label).shift.y, 0.0f);
  EXPECT_FLOAT_EQ(motion.effect(button).alpha, 1.0f);  // not on the card: never faded
  // Hidden and shown again, it comes in again.
  card->set_active(false);
  // This layout is taken while the card is hidden; at 12.0 the fade starts over from 0, although
  // it had already reached 1.
  motion.update(layout(), nullptr, 11.0);
  card->set_active(true);
  motion.update(layout(), nullptr, 12.0);
  EXPECT_FLOAT_EQ(motion.effect(card).alpha, 0.0f);
}

TEST_F(UiMotionTest, APressedButtonSinksAndSpringsBack) {
  motion.update(layout(), button, 1.0);
  EXPECT_FLOAT_EQ(motion.effect(button).shift.y, UiMotion::kSink);
  // The way back is timed from this release at 1.1, not from the press at 1.0, so the checks below
  // add kSpring to 1.1.
  motion.update(layout(), nullptr, 1.1);  // let go: it starts coming back up
  motion.update(layout(), nullptr, 1.1 + UiMotion::kSpring / 2);
  const float half = motion.effect(button).shift.y;
  EXPECT_GT(half, 0.0f);
  EXPECT_LT(half, UiMotion::kSink);
  motion.update(layout(), nullptr, 1.1 + UiMotion::kSpring);
  EXPECT_FLOAT_EQ(motion.effect(button).shift.y, 0.0f);
}

// The completion card's numbers count up over half a second of the engine's clock when the card
// appears; the texts themselves hold their values all along.
class CountUpTest : public ::testing::Test {
 protected:
  Engine engine;
  GameObject* card = nullptr;
  Text* reward = nullptr;
  Text* balance = nullptr;
  UiMotion motion;

  void SetUp() override {
    engine.register_scene(0, "Ui", [this](Scene& s) {
      // Created inactive, so that a test decides when the card appears and the count starts.
      card = &s.create("Card", false);
      card->add<UiRect>();
      GameObject& r = card->add_child("Reward");
      r.add<UiRect>();
      reward = &r.add<Text>();
      reward->text = "Reward +5000";
      r.add<CountUp>();
      GameObject& b = card->add_child("Balance");
      b.add<UiRect>();
      balance = &b.add<Text>();
      balance->text = "30000";
      // The count starts this much below the text's value: 30000 - 5000 = 25000. The reward above
      // sets no `by` and starts from 0.
      b.add<CountUp>().by = 5000;
    });
    engine.load_scene(0);
    engine.frame(1.0 / 60);
  }
  void step(double seconds) {
    engine.run_for(seconds);
    motion.update(layout_ui({engine.active_scene()}, {1280, 720}), nullptr, engine.time().unscaled_time);
  }
  std::string shown(const Text* t) const { return motion.shown_text(&t->object(), t->text); }
  // Reads the number from its first digit on, "Reward +2500" giving 2500; the text must hold a
  // digit, as substr() throws otherwise.
  static long long number(const std::string& s) { return std::stoll(s.substr(s.find_first_of("0123456789"))); }
};

TEST_F(CountUpTest, RewardAndBalanceCountUpOverHalfASecondAndEndAtTheirValues) {
  step(0.1);
  card->set_active(true);
  step(0.0);
  EXPECT_EQ(shown(reward), "Reward +0");
  EXPECT_EQ(shown(balance), "25000") << "the balance rises by the reward";
  step(0.25);
  const long long mid_reward = number(shown(reward)), mid_balance = number(shown(balance));
  EXPECT_GT(mid_reward, 0);
  EXPECT_LT(mid_reward, 5000);
  EXPECT_GT(mid_balance, 25000);
  EXPECT_LT(mid_balance, 30000);
  EXPECT_EQ(shown(reward).rfind("Reward +", 0), 0u);
  EXPECT_EQ(reward->text, "Reward +5000") << "the text itself keeps its value";
  step(0.26);
  EXPECT_EQ(shown(reward), "Reward +5000");
  EXPECT_EQ(shown(balance), "30000");
  // A new value counts on from the one shown.
  balance->text = "32000";
  // Had the 5000 been taken off again, this would show 27000; a change on a visible card starts
  // from the 30000 on screen.
  step(0.0);
  EXPECT_EQ(shown(balance), "30000");
  step(0.5);
  EXPECT_EQ(shown(balance), "32000");
  // Hidden and shown again, it counts up again.
  card->set_active(false);
  step(0.1);
  card->set_active(true);
  step(0.0);
  EXPECT_EQ(shown(reward), "Reward +0");
}

TEST_F(CountUpTest, APlaceholderFilledInOnTheNextFrameStillCountsFromBeforeTheReward) {
  // The completion card shows "0" on its first frame, until its behaviour reads the balance.
  balance->text = "0";
  card->set_active(true);
  step(0.0);
  EXPECT_EQ(shown(balance), "0");
  balance->text = "30000";
  // The 0 of the frame before is not counted on from, unlike the 30000 in the test above: the
  // count begins at 30000 - 5000.
  step(1.0 / 60);
  EXPECT_EQ(shown(balance), "25000");
  step(0.5);
  EXPECT_EQ(shown(balance), "30000");
}

TEST_F(CountUpTest, ATextWithoutANumberOrWithoutTheMarkIsDrawnAsItIs) {
  card->set_active(true);
  reward->text = "Well done";
  step(0.0);
  EXPECT_EQ(shown(reward), "Well done");
  // With the mark disabled the count is dropped at once: no time is asked for, yet the full value
  // shows.
  balance->object().get<CountUp>()->set_enabled(false);
  step(0.0);
  EXPECT_EQ(shown(balance), "30000");
}

}  // namespace
}  // namespace cb::app
