#pragma once
// The second garage: everything the first one does, with its own last choices, plus applying and
// previewing the paint colours.

#include "garage/garage_controller.h"
#include "platform/process_state.h"

namespace cb {

class VehicleSelection1 : public GarageController {
 public:
  static inline GarageStatics statics;
  static void reset_statics() { statics = {}; }

  VehicleSelection1() : GarageController(statics) {}

  /// Applies bought colour `color` to the current bus: a white body with the tint (0: the saved
  /// skins back on buses 0 to 2).
  void SkinColor(int color);
  /// Previews colour `color` on the current bus.
  void SkinLockColor(int color);

 private:
  /// Saved skins on both body materials of buses 0 to 2.
  void restore_saved_skins();
};
CITYBUS_PROCESS_RESET(VehicleSelection1, &VehicleSelection1::reset_statics);

}  // namespace cb
