#pragma once
// The keyboard a gamepad types with: a text field pressed from a pad opens it over the bottom of
// the screen. The d-pad or stick moves between its keys, A types the key, B or the Done key ends
// the edit; letters with accents are on a second page. A physical keyboard never needs it.

#include "platform/object.h"
#include "platform/ui_focus.h"

#include <string>
#include <vector>

namespace cb {

class OnScreenKeyboard {
 public:
  /// The keys that do something other than type their label.
  static constexpr const char* kShift = "Shift";
  static constexpr const char* kSpace = "Space";
  static constexpr const char* kDelete = "Delete";
  static constexpr const char* kAccents = "\xC3\xA0\xC3\xA9";  // "àé": the second page
  static constexpr const char* kLetters = "abc";               // back to the first
  static constexpr const char* kDone = "Done";

  /// The keys of page `page` (0 or 1), row by row, as labels (letters shown in lower case).
  static const std::vector<std::vector<std::string>>& rows(int page);

  void open(GameObject* field);
  /// Ends the edit as leaving the field does; the field keeps what was typed.
  void close();
  bool is_open() const { return field_.get() != nullptr; }
  GameObject* field() const { return field_.get(); }

  /// Takes every command while open: moves, types, deletes, switches page, closes.
  void command(NavCommand c);

  int page() const { return page_; }
  int row() const { return row_; }
  int column() const { return column_; }
  bool shifted() const { return shift_; }
  /// What key `label` types now (upper case while shifted); empty for a key that types nothing.
  std::string typed_by(const std::string& label) const;

 private:
  void press(const std::string& label);
  ObjectHandle field_;
  int page_ = 0, row_ = 0, column_ = 0;
  bool shift_ = false;
};

}  // namespace cb
