#pragma once
// A label that types its message letter by letter in game time (so the typing halts at time
// scale 0). It starts over each time its object becomes active and is emptied when it goes.

#include "platform/component.h"
#include "platform/routine.h"

#include <string>

namespace cb {

class AutoTypeText : public Behaviour {
 public:
  // --- set by the scene author ---
  std::string word;          ///< the message to type
  float letterPause = 0.2f;  ///< seconds of game time after each letter

  AutoTypeText();

  /// True while the typing sequence runs (until the pause after the last letter is over).
  bool typing() const { return typing_; }
  /// The typing sequence: appends one letter of `word` to the label, then waits letterPause.
  Routine TypeText();

  void on_enabled() override;
  void on_disabled() override;

 private:
  bool typing_ = false;
};

}  // namespace cb
