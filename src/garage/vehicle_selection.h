#pragma once
// The garage: dresses, upgrades and staffs the bus chosen in the menu. Paint colours can be bought
// here but only applied in the second garage (VehicleSelection1).

#include "garage/garage_controller.h"
#include "platform/process_state.h"

namespace cb {

class VehicleSelection : public GarageController {
 public:
  /// This class's last choices and camera view, shared by all its instances.
  static inline GarageStatics statics;
  static void reset_statics() { statics = {}; }

  VehicleSelection() : GarageController(statics) {}
};
CITYBUS_PROCESS_RESET(VehicleSelection, &VehicleSelection::reset_statics);

}  // namespace cb
