/*
 * Checks text that types itself into a label while its object is active. Activation writes the
 * first letter at once and each further letter waits letterPause in scaled time, so the tests stop
 * the engine around the 0.2 s marks.
 */
#include "passengers/auto_type_text.h"

#include "platform/object.h"
#include "platform/ui.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

namespace cb {
namespace {

class AutoTypeTextTest : public test::EngineTest {
 protected:
  AutoTypeText* typer = nullptr;
  Text* label = nullptr;

  void SetUp() override {
    load([this](Scene& s) {
      // Created inactive, so that the word and pause are set before typing begins and each test
      // chooses the moment.
      GameObject& o = s.create("Notice", false);
      label = &o.add<Text>();
      typer = &o.add<AutoTypeText>();
      typer->word = "HELLO";
      typer->letterPause = 0.2f;
    });
  }
  GameObject& notice() { return typer->object(); }
};

TEST_F(AutoTypeTextTest, TypesALetterPerPauseAndEndsAfterThePauseOfTheLast) {
  notice().set_active(true);
  EXPECT_EQ(label->text, "H");
  EXPECT_TRUE(typer->typing());
  // Letters come at 0, 0.2, 0.4, 0.6 and 0.8 s, so four are visible now.
  engine.run_for(0.75);
  EXPECT_EQ(label->text, "HELL");
  engine.run_for(0.05);  // 0.8 s
  EXPECT_EQ(label->text, "HELLO");
  engine.run_for(0.15);
  EXPECT_TRUE(typer->typing());
  engine.run_for(0.05);  // 1.0 s
  EXPECT_FALSE(typer->typing());
  EXPECT_EQ(label->text, "HELLO");
}

TEST_F(AutoTypeTextTest, DeactivationEmptiesTheLabelAndReactivationTypesAgain) {
  notice().set_active(true);
  engine.run_for(0.5);
  EXPECT_EQ(label->text, "HEL");
  notice().set_active(false);
  EXPECT_EQ(label->text, "");
  EXPECT_FALSE(typer->typing());
  // Typing that had survived the deactivation would write into the label during this second.
  engine.run_for(1.0);
  EXPECT_EQ(label->text, "");

  notice().set_active(true);
  EXPECT_EQ(label->text, "H");
  engine.run_for(1.0);
  EXPECT_EQ(label->text, "HELLO");
}

TEST_F(AutoTypeTextTest, TypingHaltsAtTimeScaleZero) {
  engine.time().time_scale = 0.0;
  notice().set_active(true);
  engine.run_for(2.0);
  EXPECT_EQ(label->text, "H");
  engine.time().time_scale = 1.0;
  engine.run_for(0.2);
  EXPECT_EQ(label->text, "HE");
}

}  // namespace
}  // namespace cb
