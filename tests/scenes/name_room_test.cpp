// The line under a name input: the room left, "Full" at the cap, and what the last edit could not
// keep, in the colour that says which.

#include "scenes/name_room.h"

#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "support/named_rows.h"

#include <gtest/gtest.h>

namespace cb::scenes {
namespace {

struct Room {
  const char* name;
  std::string typed;
  int limit;
  const char* says;
};
CITYBUS_ROWS_PRINT_AS_NAME(Room)

class NameRoomLine : public ::testing::TestWithParam<Room> {};

TEST_P(NameRoomLine, SaysTheRoomLeftOrWhatWasNotKept) {
  const Room r = GetParam();
  Engine engine;
  InputField* field = nullptr;
  Text* line = nullptr;
  engine.register_scene(0, "Ui", [&](Scene& s) {
    GameObject& o = s.create("Panel");
    field = &o.add_child("Input").add<InputField>();
    field->character_limit = r.limit;
    line = &o.add_child("Room").add<Text>();
    auto& room = line->object().add<NameRoom>();
    room.field = field;
    room.text = line;
  });
  engine.load_scene(0);
  engine.frame(1.0 / 60);
  ASSERT_NE(field, nullptr);
  field->text = r.typed;
  field->end_edit();  // a script or a paste past the cap: cut, and counted
  engine.frame(1.0 / 60);
  EXPECT_EQ(line->text, r.says);
}

INSTANTIATE_TEST_SUITE_P(Names, NameRoomLine,
                         ::testing::Values(Room{"empty", "", 24, "24 left"}, Room{"short", "Ana", 24, "21 left"},
                                           Room{"letters_not_bytes", "\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd", 24, "20 left"},
                                           Room{"at_the_cap", "abcd", 4, "Full"},
                                           Room{"past_the_cap", "abcdefg", 4, "3 not kept"}),
                         cb::test::RowName{});

}  // namespace
}  // namespace cb::scenes
