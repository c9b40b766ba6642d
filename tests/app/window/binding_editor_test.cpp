// Rebinding from the controls page: the next key or button goes into the picked slot, one that
// another action holds is refused with a message naming that action, the defaults come back on
// reset, and the file the page writes reads back to exactly what the page shows.

#include "app/window/binding_editor.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace cb::app {
namespace {

// Accepts every key name, so a parse failure in these tests cannot come from the key check;
// gamepad buttons are still checked by the parser.
bool any_key(const std::string&) { return true; }

// Loads the file the way a start of the game would see it and expects no notice, so a file that is
// only partly accepted fails here too. EXPECT is used because gtest's ASSERT macros need a
// function returning void.
KeyBindings read_back(const std::filesystem::path& file) {
  std::string notice;
  const KeyBindings b = load_bindings(file, any_key, notice);
  EXPECT_EQ(notice, "");
  return b;
}

// gtest builds a new fixture for each test, so every test starts from the default bindings. The
// members initialise in declaration order: file needs dir, and editor needs file.
class Rebinding : public ::testing::Test {
 protected:
  test::TempDir dir;
  std::filesystem::path file = dir / "key_bindings.txt";
  // Starts empty and is filled only by the editor's callback, so comparing it with the editor's
  // bindings shows that the change was passed on.
  KeyBindings heard;
  BindingEditor editor{default_bindings(), file, [this](const KeyBindings& b) { heard = b; }};
};

TEST_F(Rebinding, TheNextKeyGoesIntoThePickedSlotAndTheFileAndTheDevicesHaveIt) {
  // Slots count from 0 and the last argument picks buttons (true) or keys (false). Horn holds only
  // H, so slot 1 adds K behind it, giving H, K.
  editor.listen(static_cast<int>(Action::Horn), 1, false);
  EXPECT_EQ(editor.listening(), static_cast<int>(Action::Horn));
  EXPECT_EQ(editor.message(), "Press a key for Horn (Escape cancels)");
  EXPECT_TRUE(editor.take("K"));
  EXPECT_EQ(editor.listening(), -1);
  EXPECT_EQ(editor.message(), "");
  EXPECT_EQ(editor.bindings().of(Action::Horn), (std::vector<std::string>{"H", "K"}));
  EXPECT_EQ(heard, editor.bindings());
  EXPECT_EQ(read_back(file), editor.bindings());
  EXPECT_FALSE(editor.take("J"));  // nothing waits any more: the key does what it always does
}

TEST_F(Rebinding, AKeyAnotherActionHoldsIsRefusedNamingThatAction) {
  struct Case {
    Action action;
    int slot;
    bool pad;
    const char* name;
    const char* message;
  };
  // The third field chooses the device, so the clash with Handbrake is tried both for its key
  // (Space) and for its button (Pad A).
  const Case cases[] = {
      {Action::Horn, 0, false, "Space", "Space is already used by Handbrake"},
      {Action::Throttle, 1, false, "Escape", ""},  // Escape gives up the wait
      {Action::Pause, 0, true, "Pad A", "Pad A is already used by Handbrake"},
      {Action::Brake, 0, false, "F11", "F11 is already used by Fullscreen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editor.listen(static_cast<int>(c.action), c.slot, c.pad);
    // True means the input was consumed, not that it was bound: a refused key and Escape both
    // return true here.
    EXPECT_TRUE(editor.take(c.name));
    EXPECT_EQ(editor.message(), c.message);
    EXPECT_EQ(editor.bindings(), default_bindings());
    // A refusal leaves the editor waiting, so the wait is ended before the next case.
    editor.cancel();
  }
  EXPECT_FALSE(std::filesystem::exists(file));  // nothing changed, nothing written
}

TEST_F(Rebinding, ARefusalKeepsWaitingAndTheOtherDevicesInputIsNotTaken) {
  editor.listen(static_cast<int>(Action::Horn), 0, true);
  EXPECT_TRUE(editor.take("Space"));  // a key while a button is awaited
  EXPECT_TRUE(editor.take(""));       // a key without a name
  EXPECT_EQ(editor.listening(), static_cast<int>(Action::Horn));
  EXPECT_TRUE(editor.take("Pad Y"));
  EXPECT_EQ(editor.message(), "Pad Y is already used by Camera view");
  EXPECT_EQ(editor.listening(), static_cast<int>(Action::Horn));
  EXPECT_TRUE(editor.take("Pad X"));
  // Pad X replaces the default Pad B in slot 0 instead of joining it.
  EXPECT_EQ(editor.bindings().pads_of(Action::Horn), (std::vector<std::string>{"Pad X"}));
}

TEST_F(Rebinding, TheActionsOwnOtherKeySwapsPlaces) {
  editor.listen(static_cast<int>(Action::Throttle), 0, false);
  EXPECT_TRUE(editor.take("W"));
  // W already belongs to Throttle, so it is neither refused nor listed twice: it moves to slot 0
  // and Up takes the other place.
  EXPECT_EQ(editor.bindings().of(Action::Throttle), (std::vector<std::string>{"W", "Up"}));
}

TEST_F(Rebinding, ResetPutsTheDefaultsBackAndWritesThem) {
  editor.listen(static_cast<int>(Action::Horn), 0, false);
  editor.take("K");
  // Left waiting on purpose: the reset has to end a pending wait as well as undo the K binding.
  editor.listen(static_cast<int>(Action::Pause), 0, true);
  editor.reset_to_defaults();
  EXPECT_EQ(editor.listening(), -1);
  EXPECT_EQ(editor.bindings(), default_bindings());
  EXPECT_EQ(heard, default_bindings());
  EXPECT_EQ(read_back(file), default_bindings());
}

TEST_F(Rebinding, EveryRowShowsItsKeysButtonsAndTheStickOrTriggerThatAlwaysDrives) {
  const std::vector<BindingRow> rows = editor.rows();
  // An assertion, because the lines below index the rows directly; a row's position follows the
  // order of the actions.
  ASSERT_EQ(rows.size(), kActionCount);
  EXPECT_EQ(rows[0].action, "Throttle");
  EXPECT_EQ(rows[0].fixed_pad, "RT");
  EXPECT_EQ(rows[4].action, "Handbrake");
  EXPECT_EQ(rows[4].keys, (std::vector<std::string>{"Space"}));
  EXPECT_EQ(rows[4].pads, (std::vector<std::string>{"Pad A"}));
}

TEST(BindingsFile, AFileWrittenByThePageReadsBackIdentically) {
  KeyBindings b = default_bindings();
  // Receives the action in conflict when a rebind is refused; every rebind below must succeed, so
  // its value is not read.
  Action other{};
  ASSERT_TRUE(rebind(b, Action::Horn, 0, "K", other));
  ASSERT_TRUE(rebind(b, Action::Horn, 1, "J", other));
  // No device flag here: the "Pad " name itself puts the binding among the buttons.
  ASSERT_TRUE(rebind(b, Action::Fullscreen, 0, "Pad LB", other));
  ASSERT_TRUE(rebind(b, Action::Pause, 0, "Pad Back", other));
  ASSERT_TRUE(rebind(b, Action::SteerLeft, 2, "Pad Left", other));
  KeyBindings parsed;
  std::string error;
  ASSERT_TRUE(parse_bindings(format_bindings(b), any_key, parsed, error)) << error;
  EXPECT_EQ(parsed, b);
  EXPECT_EQ(format_bindings(parsed), format_bindings(b));
  // Rebinding the two keys leaves Horn's default button alone, and the line lists keys before
  // buttons.
  EXPECT_NE(format_bindings(b).find("horn = K, J, Pad B\n"), std::string::npos) << format_bindings(b);
}

TEST(BindingsFile, ALineWithoutButtonsKeepsTheDefaultButtonsAndABadButtonNamesTheLine) {
  KeyBindings parsed;
  std::string error;
  ASSERT_TRUE(parse_bindings("horn = K\n", any_key, parsed, error)) << error;
  EXPECT_EQ(parsed.pads_of(Action::Horn), (std::vector<std::string>{"Pad B"}));
  // One unknown button fails the whole parse even though K is acceptable, and the error counts
  // lines from 1.
  EXPECT_FALSE(parse_bindings("horn = K, Pad Z\n", any_key, parsed, error));
  EXPECT_EQ(error, "line 1: unknown gamepad button 'Pad Z'");
}

}  // namespace
}  // namespace cb::app
