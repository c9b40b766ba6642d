#pragma once
// A blinking lamp: while its object is active its first child is lit for 0.3 s of game time and
// dark for 0.3 s, over and over. Each activation starts afresh, lit.

#include "platform/component.h"
#include "platform/routine.h"

namespace cb {

class BlinkLight : public Behaviour {
 public:
  static constexpr double kHalfPeriod = 0.3;  ///< seconds of game time lit, then dark

  void on_enabled() override;

 private:
  Routine Blink();
  void set_lit(bool lit);
};

}  // namespace cb
