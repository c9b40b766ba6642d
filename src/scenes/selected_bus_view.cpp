#include "scenes/selected_bus_view.h"

#include "menu/main_menu.h"
#include "platform/route_display.h"
#include "platform/vehicle_camera.h"
#include "scenes/bus_cab.h"
#include "scenes/bus_model.h"

namespace cb::scenes {

void SelectedBusView::on_created() {
  // Created runs before every start of the scene, so the minimaps pick the bus when they start.
  Minimap::selected_target = MainMenu::carNumber;
  const auto bus = static_cast<std::size_t>(MainMenu::carNumber);
  if (camera && bus < buses.size()) {
    camera->set_target(buses[bus]);
    // The cab views sit where this bus's driver and bonnet are.
    const BusSpec& figures = bus_spec(MainMenu::carNumber);
    const BusKind kind = bus_kind(MainMenu::carNumber);
    const BusShell shell = bus_shell(kind, figures);
    camera->wheel_offset = driver_eye(kind, figures);
    camera->hood_offset = {0.0f, shell.window_high - 0.1f, figures.length / 2.0f + 0.3f};
  }
}

}  // namespace cb::scenes
