#include "app/window/ui_input.h"

#include "platform/engine.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

namespace cb::app {
namespace {

GameObject& widget(GameObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size) {
  GameObject& o = parent.add_child(name);
  auto& r = o.add<UiRect>();
  r.anchor_min = r.anchor_max = {0.0f, 0.0f};
  // Centre given top-left as on screen; anchors count from the bottom of the widget area.
  const float bottom = widget_area({1280, 720}).max.y;
  r.offset_min = {centre.x - size.x / 2, bottom - centre.y - size.y / 2};
  r.offset_max = {centre.x + size.x / 2, bottom - centre.y + size.y / 2};
  return o;
}

class UiInputTest : public ::testing::Test {
 protected:
  Engine engine;
  UiInput input;
  GameObject* button = nullptr;
  GameObject* slider = nullptr;
  GameObject* field = nullptr;
  GameObject* left = nullptr;
  GameObject* wheel = nullptr;
  GameObject* pedal = nullptr;
  int clicks = 0;
  std::string ended;

  void SetUp() override {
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
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(input.state(0).pressed, button);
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
  input.pointer_down(UiInput::kMouse, {350, 100}, l);
  EXPECT_FLOAT_EQ(slider->get<Slider>()->value(), 0.25f);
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
  input.text("cd");
  EXPECT_EQ(field->get<InputField>()->text, "ab\xc3\xa9" "c");
  input.backspace();
  input.backspace();
  EXPECT_EQ(field->get<InputField>()->text, "ab");
  // A press elsewhere ends the edit as the player leaving the field does.
  input.pointer_down(UiInput::kMouse, {900, 400}, l);
  EXPECT_FALSE(input.editing());
  EXPECT_EQ(ended, "ab");
}

TEST_F(UiInputTest, HeldControlsDriveAndSeveralFingersWorkAtOnce) {
  const UiLayout l = layout();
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
  const OnScreenDrive d = input.drive();
  EXPECT_NEAR(d.steer, 0.75f, 0.01f);                        // 90° of the 120° lock
  EXPECT_NEAR(input.state(0).turn.at(wheel), 3.14159f / 2.0f, 0.01f);
  input.pointer_move(UiInput::kMouse, {400, 680}, l);        // half a turn: held at full lock
  EXPECT_FLOAT_EQ(input.drive().steer, 1.0f);
}

TEST_F(UiInputTest, AHiddenControlLetsGo) {
  const UiLayout l = layout();
  input.pointer_down(1, {1200, 600}, l);
  pedal->set_active(false);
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
  const UiLayout l = layout();
  input.pointer_down(1, {700, 400}, l);
  EXPECT_FALSE(input.drive().active);
  input.pointer_down(2, {900, 400}, l);
  EXPECT_FLOAT_EQ(input.drive().brake, 1.0f);
  odd.get<OnScreenControl>()->set_enabled(false);
  EXPECT_EQ(drive_control_of(odd), DriveControl::None);
}

}  // namespace
}  // namespace cb::app
