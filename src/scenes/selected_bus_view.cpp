#include "scenes/selected_bus_view.h"

#include "menu/main_menu.h"
#include "platform/route_display.h"
#include "platform/vehicle_camera.h"

namespace cb::scenes {

void SelectedBusView::on_created() {
  // Created runs before every start of the scene, so the minimaps pick the bus when they start.
  Minimap::selected_target = MainMenu::carNumber;
  const auto bus = static_cast<std::size_t>(MainMenu::carNumber);
  if (camera && bus < buses.size()) camera->set_target(buses[bus]);
}

}  // namespace cb::scenes
