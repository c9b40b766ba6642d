// Focus without a pointer on small screens built for the purpose: moves by direction, presses, the
// way back, tabs, cards that take focus and give it back, the driving HUD, the on-screen keyboard.
#include "support/engine_fixture.h"

#include "platform/on_screen_keyboard.h"
#include "platform/pause_hook.h"
#include "platform/ui.h"
#include "platform/ui_focus.h"
#include "platform/ui_layout.h"
#include "platform/ui_looks.h"
#include "platform/ui_navigation.h"

#include <string>

namespace cb {
namespace {

const glm::vec2 kScreen{1280.0f, 720.0f};

class UiFocusTest : public test::EngineTest {
 protected:
  // A button of `size` reference pixels with its bottom-left corner at `at` (from the bottom-left).
  GameObject& button(GameObject& parent, const std::string& name, glm::vec2 at, glm::vec2 size = {100.0f, 50.0f}) {
    GameObject& o = parent.add_child(name);
    auto& r = o.add<UiRect>();
    r.anchor_min = r.anchor_max = glm::vec2(0.0f);
    r.offset_min = at;
    r.offset_max = at + size;
    o.add<Button>().bind(name, [this, name] { pressed += name + " "; });
    return o;
  }
  // A card that dims the screen, hidden until shown.
  GameObject& card(GameObject& parent, const std::string& name) {
    GameObject& o = parent.add_child(name, false);
    o.add<UiRect>().color = {0.0f, 0.0f, 0.0f, 0.6f};
    o.add<UiLook>().kind = LookKind::Dialog;
    return o;
  }
  UiLayout refresh() { return refresh_focus(engine, kScreen); }
  std::string focused() {
    refresh();
    const GameObject* o = engine.focus().focused();
    return o ? o->name() : "(none)";
  }
  UiFocus::Outcome press(NavCommand c, NavDevice d = NavDevice::Keyboard) {
    const UiLayout layout = refresh();
    const UiFocus::Outcome done = navigate(engine, layout, c, d);
    engine.frame(1.0 / 60);
    return done;
  }
  std::string pressed;
};

// A grid of two rows of three, with a wide button under it:
//   A B C
//   D E F
//   WIDE
TEST_F(UiFocusTest, MovesGoToTheNearestControlThatWayAndStayPutAtTheEdge) {
  load([this](Scene& s) {
    GameObject& root = s.create("Screen");
    root.add<UiRect>();
    const char* names[] = {"A", "B", "C", "D", "E", "F"};
    for (int i = 0; i < 6; ++i)
      button(root, names[i], {100.0f + 200.0f * static_cast<float>(i % 3), 500.0f - 150.0f * static_cast<float>(i / 3)});
    button(root, "WIDE", {100.0f, 100.0f}, {500.0f, 50.0f});
  });
  EXPECT_EQ(focused(), "A");  // reading order: top left first
  struct Step {
    NavCommand c;
    const char* then;
  };
  const Step steps[] = {{NavCommand::Right, "B"}, {NavCommand::Right, "C"}, {NavCommand::Right, "C"},
                        {NavCommand::Down, "F"},  {NavCommand::Left, "E"},  {NavCommand::Down, "WIDE"},
                        {NavCommand::Down, "WIDE"}, {NavCommand::Up, "E"},  {NavCommand::Up, "B"},
                        {NavCommand::Up, "B"},    {NavCommand::Previous, "A"}, {NavCommand::Previous, "WIDE"},
                        {NavCommand::Next, "A"}};
  for (const Step& s : steps) {
    press(s.c);
    EXPECT_EQ(focused(), s.then);
  }
  // A control that cannot be pressed now is passed over.
  engine.active_scene()->find("B")->get<Button>()->interactable = false;
  press(NavCommand::Right);
  EXPECT_EQ(focused(), "C");
  EXPECT_EQ(press(NavCommand::Press), UiFocus::Outcome::Pressed);
  EXPECT_EQ(pressed, "C ");
}

TEST_F(UiFocusTest, ACardTakesTheFocusToItsMainActionAndGivesItBackWhenItCloses) {
  GameObject* dialog = nullptr;
  load([&](Scene& s) {
    GameObject& root = s.create("Screen");
    root.add<UiRect>();
    button(root, "Play", {100.0f, 500.0f});
    GameObject& opener = button(root, "Quit", {100.0f, 300.0f});
    dialog = &card(root, "QuitCard");
    button(*dialog, "Yes", {400.0f, 300.0f});
    GameObject& no = button(*dialog, "No", {600.0f, 300.0f});
    no.add<UiLook>().kind = LookKind::Accent;
    no.add<BackButton>();
    no.get<Button>()->bind("No", [d = dialog] { d->set_active(false); });
    opener.get<Button>()->bind("Quit", [d = dialog] { d->set_active(true); });
  });
  press(NavCommand::Down);
  EXPECT_EQ(focused(), "Quit");
  press(NavCommand::Press);
  EXPECT_EQ(focused(), "No");  // the accent answer, not the first in reading order
  press(NavCommand::Up);       // what lies under the card is out of reach
  EXPECT_EQ(focused(), "No");
  press(NavCommand::Left);
  EXPECT_EQ(focused(), "Yes");
  EXPECT_EQ(press(NavCommand::Back), UiFocus::Outcome::Pressed);  // Escape presses the card's own NO
  EXPECT_FALSE(dialog->active_self());
  EXPECT_EQ(focused(), "Quit");
  // The screen under it has no way back: Escape is left to the game.
  EXPECT_EQ(press(NavCommand::Back), UiFocus::Outcome::Ignored);
}

TEST_F(UiFocusTest, ShoulderButtonsPressTheNextAndPreviousTabAround) {
  load([this](Scene& s) {
    GameObject& root = s.create("Screen");
    root.add<UiRect>();
    for (int i = 0; i < 3; ++i) {
      GameObject& tab = button(root, "Tab" + std::to_string(i), {100.0f, 500.0f - 60.0f * static_cast<float>(i)});
      tab.add<TabButton>();
      tab.add<Chosen>().on = i == 0;
    }
    button(root, "Other", {600.0f, 300.0f});
  });
  press(NavCommand::NextTab, NavDevice::Pad);
  EXPECT_EQ(pressed, "Tab1 ");
  EXPECT_EQ(focused(), "Tab1");
  pressed.clear();
  press(NavCommand::PreviousTab, NavDevice::Pad);  // Tab0 is still the chosen one here: around to the last
  EXPECT_EQ(pressed, "Tab2 ");
}

TEST_F(UiFocusTest, WhileDrivingOnlyACardOverTheLevelTakesKeys) {
  GameObject* pause = nullptr;
  load([&](Scene& s) {
    GameObject& root = s.create("Hud");
    root.add<UiRect>();
    root.add<PauseHook>().pause = [] { return true; };
    button(root, "Door", {100.0f, 300.0f});
    pause = &card(root, "PauseCard");
    button(*pause, "Resume", {500.0f, 300.0f}).add<BackButton>();
  });
  EXPECT_EQ(focused(), "(none)");
  EXPECT_EQ(press(NavCommand::Press), UiFocus::Outcome::Ignored);  // Space stays the handbrake
  EXPECT_EQ(pressed, "");
  pause->set_active(true);
  EXPECT_EQ(focused(), "Resume");
  press(NavCommand::Back);
  EXPECT_EQ(pressed, "Resume ");
}

TEST_F(UiFocusTest, APadOpensTheOnScreenKeyboardOnAFieldAndAKeyboardTypesStraightIn) {
  InputField* field = nullptr;
  load([&](Scene& s) {
    GameObject& root = s.create("Screen");
    root.add<UiRect>();
    GameObject& o = root.add_child("Name");
    auto& r = o.add<UiRect>();
    r.anchor_min = r.anchor_max = glm::vec2(0.0f);
    r.offset_min = {100.0f, 500.0f};
    r.offset_max = {400.0f, 550.0f};
    field = &o.add<InputField>();
    field->character_limit = 3;
  });
  EXPECT_EQ(press(NavCommand::Press, NavDevice::Keyboard), UiFocus::Outcome::EditField);
  EXPECT_FALSE(engine.keyboard().is_open());
  press(NavCommand::Press, NavDevice::Pad);
  ASSERT_TRUE(engine.keyboard().is_open());
  // Shift is the first key of the last row; two rows up, the same place across is the "s" of "asdf".
  for (NavCommand c : {NavCommand::Down, NavCommand::Down, NavCommand::Down, NavCommand::Down, NavCommand::Press,
                       NavCommand::Up, NavCommand::Up, NavCommand::Press, NavCommand::Press})
    press(c, NavDevice::Pad);
  EXPECT_EQ(field->text, "Ss");  // a capital, then small again
  press(NavCommand::NextTab, NavDevice::Pad);  // the accents, on the same key: "ó"
  press(NavCommand::Press, NavDevice::Pad);
  press(NavCommand::Press, NavDevice::Pad);  // past the limit: kept out, and said so
  EXPECT_EQ(field->text, "Ss\xC3\xB3");
  EXPECT_EQ(field->cut, 1);
  std::string ended;
  field->on_end_edit = [&](const std::string& t) { ended = t; };
  press(NavCommand::Back, NavDevice::Pad);
  EXPECT_FALSE(engine.keyboard().is_open());
  EXPECT_EQ(ended, "Ss\xC3\xB3");
}

TEST(NavCommands, KeysAndPadButtonsByName) {
  struct Case {
    const char* name;
    bool pad;
    NavCommand c;
  };
  const Case cases[] = {{"Up", false, NavCommand::Up},         {"S", false, NavCommand::Down},
                        {"Return", false, NavCommand::Press},  {"Space", false, NavCommand::Press},
                        {"Escape", false, NavCommand::Back},   {"PageDown", false, NavCommand::NextTab},
                        {"P", false, NavCommand::None},        {"a", true, NavCommand::Press},
                        {"B", true, NavCommand::Back},         {"LB", true, NavCommand::PreviousTab},
                        {"rightshoulder", true, NavCommand::NextTab}, {"dpleft", true, NavCommand::Left},
                        {"Start", true, NavCommand::None}};
  for (const Case& c : cases) EXPECT_EQ(c.pad ? nav_command_for_pad(c.name) : nav_command_for_key(c.name), c.c) << c.name;
  EXPECT_EQ(nav_command_for_key("Tab", true), NavCommand::Previous);
  EXPECT_EQ(pad_button_sdl_name("LB"), "leftshoulder");
  EXPECT_EQ(pad_button_sdl_name("Z"), "");
}

}  // namespace
}  // namespace cb
