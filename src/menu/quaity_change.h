#pragma once
// Picks the graphics quality level from the device's memory when its scene starts. Memory of
// exactly 2500, 3500 or 4500 MB falls between the table's rows and keeps the level as it was.

#include "platform/component.h"

namespace cb {

class QuaityChange : public Behaviour {
 public:
  /// Sets the quality level for the device's memory, without the expensive changes at once.
  void on_start() override;
  /// The quality level for `memory_mb`, or -1 when it falls between the rows.
  static int level_for(int memory_mb);
};

}  // namespace cb
