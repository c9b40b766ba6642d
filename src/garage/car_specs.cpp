/*
 * Fills a bus's card whenever it is enabled: bars from the component's own values, level and price
 * labels from the saved game through the catalogue's range-held readers. Nothing is written back
 * to the store.
 */
#include "garage/car_specs.h"

#include "garage/garage_catalogue.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace cb {

namespace {

// The value becomes the X scale, so 0.5 draws the bar at half its length.
void bar(GameObject* o, float value) {
  if (o) o->set_local_scale({value, 1.0f, 1.0f});
}

void label(GameObject* rows, int row, int which, const std::string& text) {
  GameObject* r = rows ? rows->child(static_cast<std::size_t>(row)) : nullptr;
  GameObject* l = r ? r->child(static_cast<std::size_t>(which)) : nullptr;
  if (Text* t = l ? l->get<Text>() : nullptr) t->text = text;
}

}  // namespace

void CarSpecs::on_enabled() {
  bar(top, topValue);
  bar(handle, handleValue);
  bar(accel, accelValue);
  bar(grip, gripValue);
  KeyValueStore& store = engine().store();
  for (int r = 0; r < garage::kUpgradeRows; ++r) {
    // The row number is also the Upgrade value, so the panel's children must keep the enum's
    // order.
    const auto kind = static_cast<garage::Upgrade>(r);
    // Shown as the shop will sell them: held to the ladder's range.
    const int level = garage::saved_upgrade_level(store, kind, carNumb);
    label(upgradePannal, r, 0, "Lvl " + std::to_string(level));
    label(upgradePannal, r, 1,
          level == garage::kMaxUpgradeLevel ? std::string("Max")
                                            : "$" + std::to_string(garage::saved_upgrade_price(store, kind, carNumb)));
  }
}

}  // namespace cb
