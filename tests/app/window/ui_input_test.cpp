/*
 * Drives UiInput with scripted pointers, keys and text against a small scene built in code, and
 * checks the clicks, slider values, field text and driving controls that come out. The fixture
 * builds the widgets once per test and keeps pointers to them. A test then takes a layout, feeds
 * it to the pointer calls at known screen positions, and reads the result from the widgets, from
 * input.state or from input.drive. A layout is a snapshot, so a test that adds or hides a widget
 * has to take another before input can see the change. The editing table runs the same fixture's
 * field through key sequences, one row per case.
 */
#include "app/window/ui_input.h"

#include "platform/engine.h"
#include "platform/ui.h"
#include "support/named_rows.h"

#include <gtest/gtest.h>

namespace cb::app {
namespace {

// Adds a child of the given size centred on a point measured from the top left, so a test can
// press the same coordinates it placed the widget at. The sum holds only for a 1280x720 layout,
// the size the fixture's layout() uses.
GameObject& widget(GameObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size) {
  GameObject& o = parent.add_child(name);
  auto& r = o.add<UiRect>();
  r.anchor_min = r.anchor_max = {0.0f, 0.0f};
  // Centre given top-left as on screen; anchors count from the bottom of the widget area.
  const float bottom = widget_area({1280, 720}).max.y;
  // Turns y over: the Button, centred at y 100 and 50 high, gets offsets bottom - 125 and bottom -
  // 75, which is 75 to 125 down from the top.
  r.offset_min = {centre.x - size.x / 2, bottom - centre.y - size.y / 2};
  r.offset_max = {centre.x + size.x / 2, bottom - centre.y + size.y / 2};
  return o;
}

class UiInputTest : public ::testing::Test {
 protected:
  Engine engine;
  // Declared after the engine, so it is destroyed first, while the objects its state points at
  // still exist.
  UiInput input;
  GameObject* button = nullptr;
  GameObject* slider = nullptr;
  GameObject* field = nullptr;
  GameObject* left = nullptr;
  GameObject* wheel = nullptr;
  GameObject* pedal = nullptr;
  int clicks = 0;
  // The text last handed to the field's on_end_edit; it stays empty until an edit ends.
  std::string ended;

  void SetUp() override {
    // The builder captures this to fill in the widget pointers, so they are usable only once the
    // scene has been loaded.
    engine.register_scene(0, "Ui", [this](Scene& s) {
      GameObject& canvas = s.create("Canvas");
      canvas.add<UiRect>();
      button = &widget(canvas, "Button", {100, 100}, {100, 50});
      button->get<UiRect>()->color = {0.2f, 0.2f, 0.2f, 1.0f};
      button->add<Button>().bind("Press", [this] { ++clicks; });
      slider = &widget(canvas, "Slider", {400, 100}, {200, 20});
      slider->add<Slider>();
      field = &widget(canvas, "Field", {400, 300}, {200, 40});
      auto& f = field->add<InputField>();
      // Counted in characters, not bytes; the tests below rely on 4 unless they set their own
      // limit.
      f.character_limit = 4;
      f.on_end_edit = [this](const std::string& t) { ended = t; };
      left = &widget(canvas, "Left", {100, 600}, {100, 100});
      left->add<Image>().sprite = "arrow_left";
      left->add<OnScreenControl>().kind = DriveControl::SteerLeft;
      wheel = &widget(canvas, "Wheel", {400, 600}, {200, 200});
      wheel->add<Image>().sprite = "steering_wheel";
      wheel->add<OnScreenControl>().kind = DriveControl::Wheel;
      pedal = &widget(canvas, "Pedal", {1200, 600}, {80, 150});
      pedal->add<Image>().sprite = "pedal_accelerator";
      pedal->add<OnScreenControl>().kind = DriveControl::Throttle;
    });
    engine.load_scene(0);
    engine.frame(1.0 / 60);
  }
  UiLayout layout() { return layout_ui({engine.active_scene()}, {1280, 720}); }
};

TEST_F(UiInputTest, AClickIsAPressAndAReleaseOnTheSameButton) {
  const UiLayout l = layout();
  input.pointer_down(UiInput::kMouse, {100, 100}, l);
  // Pressing alone must not click, since the player can still slide off the button.
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(input.state(0).pressed, button);
  // Five pixels away from the press but still inside the button, which spans 50 to 150 across and
  // 75 to 125 down.
  input.pointer_up(UiInput::kMouse, {105, 95}, l);
  EXPECT_EQ(clicks, 1);
  input.pointer_down(UiInput::kMouse, {100, 100}, l);
  input.pointer_up(UiInput::kMouse, {700, 500}, l);  // dragged off: no click
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiInputTest, HoverFollowsTheMouse) {
  const UiLayout l = layout();
  input.pointer_move(UiInput::kMouse, {100, 100}, l);
  EXPECT_EQ(input.state(0).hovered, button);
  input.pointer_move(UiInput::kMouse, {900, 100}, l);
  EXPECT_EQ(input.state(0).hovered, nullptr);
}

TEST_F(UiInputTest, DraggingASliderSetsItsValue) {
  const UiLayout l = layout();
  // The slider runs from x 300 to 500, so 350 is 50 of 200 pixels along: 0.25.
  input.pointer_down(UiInput::kMouse, {350, 100}, l);
  EXPECT_FLOAT_EQ(slider->get<Slider>()->value(), 0.25f);
  // Past the right end: the drag goes on outside the slider and the value stops at 1.
  input.pointer_move(UiInput::kMouse, {600, 100}, l);
  EXPECT_FLOAT_EQ(slider->get<Slider>()->value(), 1.0f);
}

TEST_F(UiInputTest, AnInputFieldTakesTextUpToItsLimit) {
  const UiLayout l = layout();
  input.pointer_down(UiInput::kMouse, {400, 300}, l);
  input.pointer_up(UiInput::kMouse, {400, 300}, l);
  ASSERT_TRUE(input.editing());
  input.text("ab");
  input.text("\xc3\xa9");  // é: one character of two bytes
  // Three characters are in already, so of these two only the c fits under the limit of 4.
  input.text("cd");
  // The literal is split because a hex escape takes in every hex digit after it, and c is one.
  EXPECT_EQ(field->get<InputField>()->text, "ab\xc3\xa9" "c");
  input.backspace();
  input.backspace();
  // Two backspaces took the c and then both bytes of the accented letter.
  EXPECT_EQ(field->get<InputField>()->text, "ab");
  // A press elsewhere ends the edit as the player leaving the field does.
  input.pointer_down(UiInput::kMouse, {900, 400}, l);
  EXPECT_FALSE(input.editing());
  EXPECT_EQ(ended, "ab");
}

// One editing session: the field starts with `start`, the caret at its end; each step is a key
// (L R H E for the arrows, Home and End, B backspace, D delete) or text typed or pasted ("+...").
struct Editing {
  const char* name;
  std::string start;
  std::vector<std::string> steps;
  std::string result;
  // Replaces the fixture's limit of 4, leaving room enough that only the rows about limits reach
  // it.
  int limit = 24;
  int cut = 0;  ///< characters the last typing could not keep, which the screen reports
};
CITYBUS_ROWS_PRINT_AS_NAME(Editing)

class UiInputEditing : public UiInputTest, public ::testing::WithParamInterface<Editing> {};

TEST_P(UiInputEditing, KeysWorkByCharacterAtTheCaret) {
  const Editing& e = GetParam();
  InputField& f = *field->get<InputField>();
  // Set before the press that opens the field, so that editing starts with the caret after this
  // text.
  f.text = e.start;
  f.character_limit = e.limit;
  const UiLayout l = layout();
  input.pointer_down(UiInput::kMouse, {400, 300}, l);
  input.pointer_up(UiInput::kMouse, {400, 300}, l);
  ASSERT_TRUE(input.editing());
  using Caret = UiInput::Caret;
  for (const std::string& step : e.steps) {
    // Tested first, so typed text may begin with a letter that is also a key code, as in "+City".
    if (step[0] == '+') input.text(step.substr(1));
    else if (step == "L") input.move_caret(Caret::Left);
    else if (step == "R") input.move_caret(Caret::Right);
    else if (step == "H") input.move_caret(Caret::Home);
    else if (step == "E") input.move_caret(Caret::End);
    else if (step == "B") input.backspace();
    else if (step == "D") input.delete_forward();
    else FAIL() << "unknown step " << step;
    // The caret always stands on a character's start.
    const std::size_t caret = input.state(0).caret;
    // Must stop the test on failure, because the next check indexes the text by the caret. A caret
    // equal to the size is valid: it stands after the last character.
    ASSERT_LE(caret, f.text.size());
    if (caret < f.text.size()) {
      // UTF-8 continuation bytes have 10 as their top two bits, so a match would mean the caret is
      // inside a character.
      EXPECT_NE(static_cast<unsigned char>(f.text[caret]) & 0xc0, 0x80) << step;
    }
  }
  EXPECT_EQ(f.text, e.result);
  // Compared after the last step, so a row ending in a backspace expects the earlier report to be
  // cleared.
  EXPECT_EQ(f.cut, e.cut);
}

// In the row with a stored name over its limit, "abcdef" loses one letter and, at five against a
// limit of 4, still refuses the x: the text stays "abcde" with a cut of 1. Text already there is
// not trimmed while it is being edited.
INSTANTIATE_TEST_SUITE_P(
    Keys, UiInputEditing,
    ::testing::Values(
        Editing{"backspace_takes_a_cyrillic_letter", "\xd0\x98\xd0\xb2", {"B"}, "\xd0\x98"},
        Editing{"delete_at_the_end_does_nothing", "ab", {"D"}, "ab"},
        Editing{"delete_after_home_takes_a_cjk_letter", "\xe7\x8e\x8b\xe5\xb0\x8f", {"H", "D"}, "\xe5\xb0\x8f"},
        Editing{"left_then_delete_takes_the_last_letter", "Jos\xc3\xa9", {"L", "D"}, "Jos"},
        Editing{"typing_goes_in_at_the_caret", "Ivn", {"L", "+a"}, "Ivan"},
        Editing{"home_then_type_prefixes", "Bus", {"H", "+City"}, "CityBus"},
        Editing{"end_after_home", "ab", {"H", "E", "+c"}, "abc"},
        Editing{"arrows_stop_at_the_ends", "ab", {"R", "R", "H", "L", "L", "+x"}, "xab"},
        Editing{"backspace_at_the_start_does_nothing", "ab", {"H", "B"}, "ab"},
        Editing{"emoji_is_one_character", "a\xf0\x9f\x9a\x8c", {"L", "D", "B"}, ""},
        Editing{"paste_is_one_line", "", {"+Ivan\nPetrov\x01"}, "Ivan Petrov"},
        Editing{"paste_drops_broken_bytes", "", {"+a\xff\xe7\x8e" "b"}, "ab"},
        Editing{"paste_stops_at_the_limit_by_characters", "", {"+\xe7\x8e\x8b\xe5\xb0\x8f\xe7\x8e\x8b"}, "\xe7\x8e\x8b\xe5\xb0\x8f", 2, 1},
        Editing{"a_full_field_takes_nothing_more", "abcd", {"H", "+x"}, "abcd", 4, 1},
        Editing{"a_stored_name_over_the_limit_can_still_be_shortened", "abcdef", {"B", "+x"}, "abcde", 4, 1},
        Editing{"broken_stored_bytes_go_one_by_one", "a\xff\xfe", {"B", "L", "D"}, "a"},
        Editing{"a_backspace_after_a_refused_letter_clears_the_report", "abcd", {"+x", "B"}, "abc", 4, 0}),
    cb::test::RowName{});

TEST_F(UiInputTest, LeavingAFieldCutsItToItsLimitByCharacters) {
  InputField& f = *field->get<InputField>();
  f.text = "\xe7\x8e\x8b\xe5\xb0\x8f\xe6\x98\x8e\xd0\x98\xd0\xb2\xd0\xb0";  // six letters, fifteen bytes
  // Ends the edit on the field itself, without UiInput; the limit of 4 keeps three three-byte
  // letters and one two-byte letter, 11 bytes in all.
  f.end_edit();
  EXPECT_EQ(f.text, "\xe7\x8e\x8b\xe5\xb0\x8f\xe6\x98\x8e\xd0\x98");
  // The callback receives the text after the cut, not before it.
  EXPECT_EQ(ended, f.text);
  EXPECT_EQ(f.cut, 2);  // said, not dropped silently
}

TEST_F(UiInputTest, HeldControlsDriveAndSeveralFingersWorkAtOnce) {
  const UiLayout l = layout();
  // Each finger has its own pointer id, so lifting one lets go only of the control that finger
  // holds.
  input.pointer_down(1, {100, 600}, l);
  input.pointer_down(2, {1200, 600}, l);
  OnScreenDrive d = input.drive();
  EXPECT_TRUE(d.active);
  EXPECT_FLOAT_EQ(d.steer, -1.0f);
  EXPECT_FLOAT_EQ(d.throttle, 1.0f);
  input.pointer_up(1, {100, 600}, l);
  d = input.drive();
  EXPECT_FLOAT_EQ(d.steer, 0.0f);
  EXPECT_FLOAT_EQ(d.throttle, 1.0f);
  input.pointer_up(2, {1200, 600}, l);
  EXPECT_FALSE(input.drive().active);
}

TEST_F(UiInputTest, TurningTheWheelSteers) {
  const UiLayout l = layout();
  input.pointer_down(UiInput::kMouse, {400, 520}, l);        // top of the wheel
  input.pointer_move(UiInput::kMouse, {480, 600}, l);        // a quarter turn clockwise
  // The turn is measured round the wheel's centre at (400, 600): from straight above it to
  // straight right of it is 90°, and 90 / 120 gives 0.75.
  const OnScreenDrive d = input.drive();
  EXPECT_NEAR(d.steer, 0.75f, 0.01f);                        // 90° of the 120° lock
  EXPECT_NEAR(input.state(0).turn.at(wheel), 3.14159f / 2.0f, 0.01f);
  // Straight below the centre makes 180° in all, more than the 120° lock, so steering stays at 1.
  input.pointer_move(UiInput::kMouse, {400, 680}, l);        // half a turn: held at full lock
  EXPECT_FLOAT_EQ(input.drive().steer, 1.0f);
}

TEST_F(UiInputTest, AHiddenControlLetsGo) {
  const UiLayout l = layout();
  input.pointer_down(1, {1200, 600}, l);
  pedal->set_active(false);
  // The finger is never lifted: refreshing with a layout taken after the pedal was hidden is what
  // releases it.
  input.refresh(layout());
  EXPECT_FALSE(input.drive().active);
}

TEST_F(UiInputTest, AControlIsWhatItsTypeSaysNotWhatItIsCalled) {
  // A picture named like a pedal does nothing without its control kind; a kind works under any name.
  GameObject& canvas = *engine.active_scene()->find("Canvas");
  GameObject& lookalike = widget(canvas, "Accelerator", {700, 400}, {80, 80});
  lookalike.add<Image>().sprite = "pedal_accelerator";
  GameObject& odd = widget(canvas, "Thing", {900, 400}, {80, 80});
  odd.add<OnScreenControl>().kind = DriveControl::Brake;
  // Taken after both widgets are added, or the presses would find neither.
  const UiLayout l = layout();
  input.pointer_down(1, {700, 400}, l);
  EXPECT_FALSE(input.drive().active);
  input.pointer_down(2, {900, 400}, l);
  EXPECT_FLOAT_EQ(input.drive().brake, 1.0f);
  // The kind is still Brake, but a disabled component no longer counts as a control.
  odd.get<OnScreenControl>()->set_enabled(false);
  EXPECT_EQ(drive_control_of(odd), DriveControl::None);
}

}  // namespace
}  // namespace cb::app
