/*
 * Types into an InputField from a grid of keys, with letters and digits on one page and accented
 * letters on the other. open() ties the keyboard to a field, command() moves the selected row and
 * column or presses the key there, and press() edits the field's text or changes shift or page.
 * The field is held by handle, so a destroyed field makes press() do nothing.
 */
#include "platform/on_screen_keyboard.h"

#include "platform/ui.h"
#include "platform/utf8.h"

#include <algorithm>

namespace cb {

namespace {

std::vector<std::string> letters(const std::string& utf8) {
  std::vector<std::string> out;
  for (std::size_t at = 0; at < utf8.size();) {
    const std::size_t next = utf8_next(utf8, at);
    out.push_back(utf8.substr(at, next - at));
    at = next;
  }
  return out;
}

// The page key has the same place on both pages, so pressing it twice returns to the first page.
std::vector<std::string> with_controls(const char* page_key) {
  return {OnScreenKeyboard::kShift, OnScreenKeyboard::kSpace, OnScreenKeyboard::kDelete, page_key,
          OnScreenKeyboard::kDone};
}

// Upper case of the letters on the keys (ASCII and the Latin-1 accented ones, whose capitals sit
// 32 code points lower; ß has none).
std::string upper(const std::string& key) {
  if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') return std::string(1, static_cast<char>(key[0] - 32));
  if (key.size() == 2 && static_cast<unsigned char>(key[0]) == 0xC3) {
    const auto second = static_cast<unsigned char>(key[1]);
    // é is C3 A9 and becomes C3 89. The range leaves out ß (9F) and ÿ (BF), whose capital is not
    // 32 lower, and B7 is the division sign.
    if (second >= 0xA0 && second <= 0xBE && second != 0xB7) return std::string{key[0], static_cast<char>(second - 32)};
  }
  if (key == "\xC5\x93") return "\xC5\x92";  // œ
  return key;
}

}  // namespace

const std::vector<std::vector<std::string>>& OnScreenKeyboard::rows(int page) {
  static const std::vector<std::vector<std::string>> first{
      letters("1234567890"), letters("qwertyuiop"), letters("asdfghjkl-"), letters("zxcvbnm.'&"),
      with_controls(kAccents)};
  static const std::vector<std::vector<std::string>> second{
      letters("\xC3\xA0\xC3\xA1\xC3\xA2\xC3\xA4\xC3\xA3\xC3\xA5\xC3\xA6\xC3\xA7"),
      letters("\xC3\xA8\xC3\xA9\xC3\xAA\xC3\xAB\xC3\xAC\xC3\xAD\xC3\xAE\xC3\xAF"),
      letters("\xC3\xB2\xC3\xB3\xC3\xB4\xC3\xB6\xC3\xB5\xC3\xB8\xC5\x93\xC3\xB1"),
      letters("\xC3\xB9\xC3\xBA\xC3\xBB\xC3\xBC\xC3\xBD\xC3\xBF\xC3\x9F\xC3\xB0"), with_controls(kLetters)};
  return page == 0 ? first : second;
}

void OnScreenKeyboard::open(GameObject* field) {
  // Reopening the same field keeps its page, selection and shift; another field first ends the
  // edit of the old one.
  if (field_.get() == field) return;
  close();
  field_ = ObjectHandle(field);
  page_ = row_ = column_ = 0;
  shift_ = false;
}

void OnScreenKeyboard::close() {
  GameObject* o = field_.get();
  // Cleared before end_edit, so a nested close() finds no field and cannot end the edit twice.
  field_ = ObjectHandle();
  if (InputField* f = o ? o->get<InputField>() : nullptr) f->end_edit();
}

std::string OnScreenKeyboard::typed_by(const std::string& label) const {
  if (label == kSpace) return " ";
  if (label == kShift || label == kDelete || label == kAccents || label == kLetters || label == kDone) return {};
  return shift_ ? upper(label) : label;
}

void OnScreenKeyboard::press(const std::string& label) {
  InputField* f = field_.get() ? field_.get()->get<InputField>() : nullptr;
  if (!f) return;
  if (label == kDone) return close();
  if (label == kShift) {
    shift_ = !shift_;
    return;
  }
  if (label == kAccents || label == kLetters) {
    page_ = 1 - page_;
    row_ = std::min(row_, static_cast<int>(rows(page_).size()) - 1);
    // Rows differ in width between pages: column 9 of a ten-key row becomes 7 on the accents page,
    // whose letter rows have eight keys.
    column_ = std::min(column_, static_cast<int>(rows(page_)[static_cast<std::size_t>(row_)].size()) - 1);
    return;
  }
  if (label == kDelete) {
    if (!f->text.empty()) f->text.erase(utf8_prev(f->text, f->text.size()));
    f->cut = 0;
    return;
  }
  const std::string typed = typed_by(label);
  // The field's limit counts characters, as typing on a keyboard does.
  if (f->character_limit > 0 && utf8_count(f->text) >= static_cast<std::size_t>(f->character_limit)) {
    // The letter is refused and shift stays on, since this returns before shift is cleared; delete
    // sets cut back to 0.
    f->cut = 1;
    return;
  }
  f->text += typed;
  // A capital starts a name; the next letter is small again.
  shift_ = false;
}

void OnScreenKeyboard::command(NavCommand c) {
  if (!is_open()) return;
  const auto& keys = rows(page_);
  const int n_rows = static_cast<int>(keys.size());
  auto width = [&](int r) { return static_cast<int>(keys[static_cast<std::size_t>(r)].size()); };
  auto move_row = [&](int by) {
    // The same place across the row, as the key under the finger.
    const float across = (static_cast<float>(column_) + 0.5f) / static_cast<float>(width(row_));
    // Adding n_rows keeps the remainder from going negative: up from row 0 of 5 gives 4.
    row_ = (row_ + by + n_rows) % n_rows;
    // From column 3 of ten keys, across is 0.35, which lands on column 1 of the five control keys
    // (1.75 cut down).
    column_ = std::clamp(static_cast<int>(across * static_cast<float>(width(row_))), 0, width(row_) - 1);
  };
  switch (c) {
    case NavCommand::Up: move_row(-1); break;
    case NavCommand::Down: move_row(1); break;
    case NavCommand::Left: column_ = (column_ + width(row_) - 1) % width(row_); break;
    case NavCommand::Right: column_ = (column_ + 1) % width(row_); break;
    case NavCommand::Press: press(keys[static_cast<std::size_t>(row_)][static_cast<std::size_t>(column_)]); break;
    case NavCommand::Back: close(); break;
    case NavCommand::NextTab:
    case NavCommand::PreviousTab: press(page_ == 0 ? kAccents : kLetters); break;
    default: break;
  }
}

}  // namespace cb
