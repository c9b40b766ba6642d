#pragma once
// The garage's item bars and shop cards: a row of item pictures, the row of buttons under them
// (try a locked item, buy it, use a bought one), the design decal row, the upgrade shop with a
// figures card per bus, and the drivers for hire.

#include <functional>
#include <string>
#include <vector>

namespace cb {
class GameObject;
class GarageController;
}  // namespace cb

namespace cb::scenes {

/// One family's buttons: items first..last; list entry = item - list_offset.
struct TileFamily {
  std::string prefix;  ///< "Skin": buttons "UseSkin3", "TrySkin3", "BuySkin3"
  int first = 0;
  int last = 0;
  int price = 0;
  bool stock_first = false;  ///< item `first` is the free stock item: always usable, never sold
  int list_offset = 0;
  std::function<void(int)> use;
  std::string use_op;
  std::function<void(int)> preview;
  std::string preview_op;
  std::function<void(int)> buy;
  std::string buy_op;
};

/// Pictures of items first..last in the tile places.
void add_tile_pictures(GameObject& parent, int count, int first, const std::function<std::string(int)>& picture);
/// The buttons of every item; fills the family's buy and apply lists.
void add_tile_row(GameObject& parent, const TileFamily& family, std::vector<GameObject*>& buy_buttons,
                  std::vector<GameObject*>& apply_buttons);
/// Designs 0 to 4: show (preview), the unlock prompt and the buy button.
void add_design_row(GameObject& parent, GarageController& garage);
/// The upgrade shop card; sets the garage's upgradePanal.
GameObject& add_upgrade_shop(GameObject& screen, GarageController& garage);
/// Shows the figures card of bus `car` alone.
void show_figures_of(GameObject& shop, int car, int bus_count);
/// The ten drivers; fills DriverHire and DriverEmploye.
GameObject& add_driver_list(GameObject& screen, GarageController& garage);

}  // namespace cb::scenes
