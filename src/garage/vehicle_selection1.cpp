/*
 * Paints the current bus by changing the textures and tints of its two body materials. A non-zero
 * colour goes over the bus's white texture, and zero brings back the saved skins and a neutral
 * tint. SkinColor also records the choice in the statics and the store, while SkinLockColor
 * records no colour.
 */
#include "garage/vehicle_selection1.h"

#include "garage/garage_catalogue.h"
#include "menu/main_menu.h"
#include "platform/engine.h"
#include "platform/scene_refs.h"
#include "state/saved_keys.h"

namespace cb {

using scene_refs::entry;
using scene_refs::entry_of;

void VehicleSelection1::restore_saved_skins() {
  for (int b = 0; b < garage::kSavedBuses; ++b) {
    const std::string skin = saved_skin(b);
    set_texture(entry(SkinMat, b), skin);
    set_texture(entry(SkinLockMat, b), skin);
  }
}

void VehicleSelection1::SkinColor(int color) {
  IfClicked = true;
  click();
  const int c = car();
  // Maps the bus number to its own static field: bus 2 writes selectcolor3 and colorZ(3). Other
  // bus numbers record no colour.
  int* applied[garage::kSavedBuses] = {&statics_.selectcolor1, &statics_.selectcolor2, &statics_.selectcolor3};
  if (c >= 0 && c < garage::kSavedBuses) {
    *applied[c] = color;
    store().SetInt(keys::colorZ(c + 1), color);
  }
  if (color != 0) {
    const std::string* white = entry_of(skinWhiteTextures, c);
    if (white) {
      set_texture(entry(SkinLockMat, c), *white);
      set_texture(entry(SkinMat, c), *white);
    }
    // A colour for which garage::tint has no value leaves the previous tint in place.
    if (const auto t = garage::tint(color)) {
      set_tint(entry(SkinMat, c), *t);
      set_tint(entry(SkinLockMat, c), *t);
    }
  } else {
    restore_saved_skins();
    set_tint(entry(SkinMat, c), garage::neutral_tint());
    set_tint(entry(SkinLockMat, c), garage::neutral_tint());
  }
  store().SetInt(keys::SetColor, 1);
  store().SetInt(keys::SetSkin, 0);
}

void VehicleSelection1::SkinLockColor(int color) {
  IfClicked = true;
  click();
  const int c = car();
  if (color != 0) {
    if (const std::string* white = entry_of(skinWhiteTextures, c)) {
      set_texture(entry(SkinLockMat, c), *white);
      set_texture(entry(SkinMat, c), *white);
    }
    if (const auto t = garage::tint(color)) set_tint(entry(SkinLockMat, c), *t);
  } else {
    restore_saved_skins();
    set_tint(entry(SkinLockMat, c), garage::neutral_tint());
  }
  hide_all(BuyColorButton);
}

}  // namespace cb
