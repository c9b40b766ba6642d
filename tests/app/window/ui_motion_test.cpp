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
  motion.update(layout(), nullptr, 11.0);
  card->set_active(true);
  motion.update(layout(), nullptr, 12.0);
  EXPECT_FLOAT_EQ(motion.effect(card).alpha, 0.0f);
}

TEST_F(UiMotionTest, APressedButtonSinksAndSpringsBack) {
  motion.update(layout(), button, 1.0);
  EXPECT_FLOAT_EQ(motion.effect(button).shift.y, UiMotion::kSink);
  motion.update(layout(), nullptr, 1.1);  // let go: it starts coming back up
  motion.update(layout(), nullptr, 1.1 + UiMotion::kSpring / 2);
  const float half = motion.effect(button).shift.y;
  EXPECT_GT(half, 0.0f);
  EXPECT_LT(half, UiMotion::kSink);
  motion.update(layout(), nullptr, 1.1 + UiMotion::kSpring);
  EXPECT_FLOAT_EQ(motion.effect(button).shift.y, 0.0f);
}

}  // namespace
}  // namespace cb::app
