#include "passengers/auto_type_text.h"

#include "platform/object.h"
#include "platform/ui.h"

#include <cmath>

namespace cb {

AutoTypeText::AutoTypeText() { register_routine("TypeText", &AutoTypeText::TypeText); }

void AutoTypeText::on_enabled() { start_routine("TypeText"); }

void AutoTypeText::on_disabled() {
  // The deactivation has already stopped the sequence.
  typing_ = false;
  if (auto* label = object().get<Text>()) label->text.clear();
}

Routine AutoTypeText::TypeText() {
  typing_ = true;
  const std::string letters = word;  // a copy: the word may change while the sequence waits
  // Taken to the microsecond: 0.2f widened to double is 0.2 s and 3 ns, enough to miss the frame
  // at which 0.2 s are up and to slip one frame per letter.
  const double pause = std::round(static_cast<double>(letterPause) * 1e6) / 1e6;
  for (char letter : letters) {
    if (auto* label = object().get<Text>()) label->text += letter;
    co_await wait_game{pause};
  }
  typing_ = false;
}

}  // namespace cb
