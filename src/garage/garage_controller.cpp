/*
 * Runs the garage screen for the bus in MainMenu::carNumber. Buying takes the coins first, then
 * swaps the item's buttons and saves it as bought; applying saves the choice and shows it;
 * previewing shows an item without saving it. The back methods undo previews by showing the saved
 * or last applied choice again. Choices are kept per bus for buses 0 to 2, while purchases, the
 * logo and the drivers are shared, and statics_ carries the logo, colours and camera view between
 * calls.
 */
#include "garage/garage_controller.h"

#include "garage/garage_catalogue.h"
#include "menu/main_menu.h"
#include "platform/animator.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/scene_refs.h"
#include "platform/ui.h"
#include "state/coins.h"
#include "state/saved_keys.h"

#include <algorithm>
#include <array>

namespace cb {

using scene_refs::entry;
using scene_refs::entry_of;
using scene_refs::set_active;

namespace {

constexpr int kRenderersPerBus = 6;

// The flags of the garage camera, in the order they are cleared.
constexpr std::array<const char*, 5> kEnter{"target1", "target2", "target3", "target4", "target5"};
constexpr std::array<const char*, 5> kExit{"target1Exit", "target2Exit", "target3Exit", "target4Exit",
                                           "target5Exit"};

// An index without an entry gives an empty name. set_texture takes that as "leave the material
// alone", whereas show_on writes it to the renderers.
std::string texture_at(const std::vector<std::string>& list, int index) {
  const std::string* t = entry_of(list, index);
  return t ? *t : std::string();
}

// Label 0 of a row is the level and label 1 the price; a missing row, label or Text gives null,
// which callers test.
Text* row_label(GameObject* rows, int row, int label) {
  GameObject* r = rows ? rows->child(static_cast<std::size_t>(row)) : nullptr;
  GameObject* l = r ? r->child(static_cast<std::size_t>(label)) : nullptr;
  return l ? l->get<Text>() : nullptr;
}

// The exit flag of the view that `previous` entered (views 2, 3, 4 and 5), or null.
const char* exit_of(int previous) {
  switch (previous) {
    case 2: return "target2Exit";
    case 3: return "target3Exit";
    case 4: return "target4Exit";
    case 9: return "target5Exit";
    default: return nullptr;
  }
}

}  // namespace

int GarageController::car() const { return MainMenu::carNumber; }

KeyValueStore& GarageController::store() const { return engine().store(); }

// A click still sounding is stopped before the next one is played.
void GarageController::click() const {
  if (!ButtonSound) return;
  if (auto* s = ButtonSound->get<SoundSource>()) {
    s->stop();
    s->play();
  }
}

// Takes the coins and refreshes the balance label from the store. On false the message is already
// showing, and the caller must return before it unlocks or saves anything.
bool GarageController::pay(int price) {
  if (!debit_coins(store(), price)) {
    set_active(notEnoughMsg, true);
    return false;
  }
  if (youHave) youHave->text = std::to_string(store().GetInt(keys::coins));
  return true;
}

void GarageController::hide_all(const std::vector<GameObject*>& buttons) {
  for (GameObject* b : buttons) set_active(b, false);
}

// The saved number is checked against this bus's own texture list, so a number past its end gives
// the stock skin. The key counts buses from 1: bus 0 reads skinZ(1).
std::string GarageController::saved_skin(int b) const {
  const SkinSetting* skins = entry_of(SkinTextures, b);
  if (!skins) return {};
  const int skin = garage::saved_index(store(), keys::skinZ(b + 1), static_cast<int>(skins->BusTexture.size()));
  return texture_at(skins->BusTexture, skin);
}

void GarageController::set_texture(Material* m, const std::string& texture) {
  if (m && !texture.empty()) m->main_texture = texture;
}

// "_Color" takes all four channels and m->color just the first three. Paint 1, {255, 0, 0, 0},
// gives "_Color" (1, 0, 0, 0) but m->color (1, 0, 0, 1).
void GarageController::set_tint(Material* m, const glm::vec4& tint) {
  if (!m) return;
  m->set_color("_Color", tint);
  // The alpha byte is the paint's gloss, not its opacity: the body stays solid.
  m->color = glm::vec4(glm::vec3(tint), 1.0f);
}

// Writes the same picture to up to six renderers of one bus; a shorter list or an empty slot is
// skipped.
void GarageController::show_on(const std::vector<SpriteRenderer*>& renderers, const std::string& sprite) {
  for (int i = 0; i < kRenderersPerBus; ++i)
    if (SpriteRenderer* r = entry(renderers, i)) r->sprite = sprite;
}

// The buy side is switched through the button's parent. hide_all switches the buttons themselves,
// so the two states stay independent and showing the parent does not bring back a button hidden by
// a preview.
void GarageController::show_bought(const std::vector<GameObject*>& buy_buttons,
                                   const std::vector<GameObject*>& apply_buttons, int index, bool bought) {
  set_active(entry(apply_buttons, index), bought);
  if (GameObject* b = entry(buy_buttons, index)) set_active(b->parent(), !bought);
}

// The payment comes before every change, so a refused purchase leaves buttons and saved data as
// they were. `extras` runs after the payment and before the bought flag is saved; an empty
// `bought_key` saves no flag.
void GarageController::buy_item(int price, const std::vector<GameObject*>& buy_buttons,
                                const std::vector<GameObject*>& apply_buttons, int index, const std::string& bought_key,
                                const std::function<void()>& extras) {
  click();
  if (!pay(price)) return;
  show_bought(buy_buttons, apply_buttons, index, true);
  if (extras) extras();
  if (!bought_key.empty()) store().SetInt(bought_key, 1);
}

// --- opening ---

void GarageController::on_enabled() {
  RestorePurchases();
  if (youHave) youHave->text = std::to_string(store().GetInt(keys::coins));
  Driver();
}

void GarageController::RestorePurchases() {
  KeyValueStore& s = store();
  // For skins, colours, seats, tyres and rims, n is both the saved number and the place in the
  // button lists; entry 0 is skipped because it is not for sale.
  for (int n = 1; n < garage::kSkins; ++n) show_bought(BuySkinButton, SkinUnlockButton, n, s.GetInt(keys::skin(n)) == 1);
  for (int n = 1; n < garage::kColors; ++n)
    show_bought(BuyColorButton, ColorUnlockButton, n, s.GetInt(keys::color(n)) == 1);
  for (int n = 1; n < garage::kSeats; ++n) show_bought(BuySeatButton, SeatUnlockButton, n, s.GetInt(keys::seat(n)) == 1);
  for (int n = 1; n < garage::kTyres; ++n) show_bought(BuyTyreButton, TyreUnlockButton, n, s.GetInt(keys::tyre(n)) == 1);
  for (int n = 1; n < garage::kRims; ++n) show_bought(BuyRimButton, RimUnlockButton, n, s.GetInt(keys::rim(n)) == 1);
  // Logos have no stock entry: they are saved as 1 to 5 but sit in the lists at 0 to 4, hence n -
  // 1.
  for (int n = 1; n <= garage::kLogos; ++n)
    show_bought(BuyLogoButton, LogoUnlockButton, n - 1, s.GetInt(keys::logo(n)) == 1);
  // Bought designs show on the garage's buses as they do in the level.
  for (int d = 0; d < garage::kDesigns; ++d) {
    const bool bought = s.GetInt(keys::Design(d + 1)) == 1;
    // Personalize is one flat list with five decals per bus: design 3 on bus 1 is entry 1 * 5 + 3
    // = 8. A design is bought once for all three buses.
    for (int b = 0; b < garage::kSavedBuses; ++b) set_active(entry(Personalize, b * garage::kDesigns + d), bought);
  }
}

// --- buy ---

void GarageController::BuySkinMethod(int buy) {
  buy_item(garage::kSkinPrice, BuySkinButton, SkinUnlockButton, buy, buy >= 1 && buy <= 15 ? keys::skin(buy) : "");
}

// Besides the bought flag, colorLast keeps the number of the paint bought most recently; it has no
// bus in its key.
void GarageController::BuyColorMethod(int buy) {
  buy_item(garage::kColorPrice, BuyColorButton, ColorUnlockButton, buy, buy >= 1 && buy <= 15 ? keys::color(buy) : "",
           [&] { store().SetInt(keys::colorLast, buy); });
}

void GarageController::BuySeatMethod(int buy) {
  buy_item(garage::kSeatPrice, BuySeatButton, SeatUnlockButton, buy, buy >= 1 && buy <= 7 ? keys::seat(buy) : "");
}

// tyreSpriteLast records the latest purchase and is separate from the per-bus choice that TyreTex
// saves. BuyRimMethod does the same for rims.
void GarageController::BuyTyreMethod(int buy) {
  buy_item(garage::kTyrePrice, BuyTyreButton, TyreUnlockButton, buy, buy >= 1 && buy <= 6 ? keys::tyre(buy) : "",
           [&] { store().SetInt(keys::tyreSpriteLast, buy); });
}

void GarageController::BuyRimMethod(int buy) {
  buy_item(garage::kRimPrice, BuyRimButton, RimUnlockButton, buy, buy >= 1 && buy <= 6 ? keys::rim(buy) : "",
           [&] { store().SetInt(keys::rimSpriteLast, buy); });
}

void GarageController::BuyLogoMethod(int buy) {
  // Buying a logo also selects it. Logo 3 unlocks list entry 2, saves logoSprite as 2 and sets
  // selectlogo to 3; selectlogo counts from 1 so that 0 can mean that none is selected.
  buy_item(garage::kLogoPrice, BuyLogoButton, LogoUnlockButton, buy - 1, buy >= 1 && buy <= 5 ? keys::logo(buy) : "",
           [&] {
             store().SetInt(keys::logoSprite, buy - 1);
             statics_.selectlogo = buy;
           });
}

// Designs have no apply step, so both of the design's buttons go away once it is paid for. The
// decal shown by PersonalizeFun then stays on, because PersonalizeBack finds the saved flag.
void GarageController::BuyDesignMethod(int buy) {
  click();
  if (!pay(garage::kDesignPrice)) return;
  set_active(entry(DesignUnlockButton, buy), false);
  set_active(entry(BuyDesignButton, buy), false);
  if (buy >= 0 && buy <= 4) store().SetInt(keys::Design(buy + 1), 1);
}

// --- apply ---

void GarageController::SkinTex(int skin) {
  IfClicked = true;
  click();
  const int c = car();
  if (const std::string key = garage::choice_key(keys::skinZ, c); !key.empty()) {
    store().SetInt(key, skin);
    // The skin replaces any paint on this bus; the saved colour says so, so a restart shows the skin.
    store().SetInt(keys::colorZ(c + 1), 0);
  }
  const SkinSetting* skins = entry_of(SkinTextures, c);
  const std::string texture = skins ? texture_at(skins->BusTexture, skin) : std::string();
  // SkinMat is the applied look and SkinLockMat the one previews change. Both get the texture and
  // the neutral tint; without the tint, earlier paint would still colour the new skin.
  set_texture(entry(SkinMat, c), texture);
  set_texture(entry(SkinLockMat, c), texture);
  set_tint(entry(SkinLockMat, c), garage::neutral_tint());
  set_tint(entry(SkinMat, c), garage::neutral_tint());
  // These two flags change together and have no bus in their keys: they record that a skin, not a
  // paint, was applied last.
  store().SetInt(keys::SetSkin, 1);
  store().SetInt(keys::SetColor, 0);
}

// Works like SkinTex without the tint steps. The choice is saved before backSeat can run, so
// leaving the panel shows this seat again rather than the former one.
void GarageController::SeatTex(int seat) {
  IfClicked = true;
  click();
  const int c = car();
  if (const std::string key = garage::choice_key(keys::seatZ, c); !key.empty()) store().SetInt(key, seat);
  const SeatSetting* seats = entry_of(SeatTextures, c);
  const std::string texture = seats ? texture_at(seats->BusSeatTexture, seat) : std::string();
  set_texture(entry(SeatMat, c), texture);
  set_texture(entry(SeatLockMat, c), texture);
}

// IfClicked is not set here because backTyre restores the pictures without looking at it. Rims
// follow the same pattern.
void GarageController::TyreTex(int tyre) {
  click();
  const int c = car();
  if (const std::string key = garage::choice_key(keys::tyreSprite, c); !key.empty()) store().SetInt(key, tyre);
  if (const TyreSetting* t = entry_of(TyreTextures, c)) show_on(t->TyreRenderer, texture_at(tyres, tyre));
}

void GarageController::RimTex(int rim) {
  click();
  const int c = car();
  if (const std::string key = garage::choice_key(keys::rimSprite, c); !key.empty()) store().SetInt(key, rim);
  if (const RimSetting* r = entry_of(RimTextures, c)) show_on(r->RimRenderer, texture_at(rims, rim));
}

// `logo` is the 0-based list entry, so selectlogo gets logo + 1. The saved logo has no bus in its
// key, though just the current bus's renderer is updated here.
void GarageController::LogoTex(int logo) {
  click();
  statics_.selectlogo = logo + 1;
  const int c = car();
  set_active(entry(LogoObject, c), true);
  if (SpriteRenderer* r = entry(logoRenderer, c)) r->sprite = texture_at(logos, logo);
  store().SetInt(keys::logoSprite, logo);
}

// --- preview ---

void GarageController::SkinLockTex(int skinLock) {
  IfClicked = true;
  click();
  hide_all(BuySkinButton);
  const SkinSetting* skins = entry_of(SkinTextures, car());
  if (skins) set_texture(entry(SkinLockMat, car()), texture_at(skins->BusTexture, skinLock));
}

void GarageController::SeatLockTex(int seatLock) {
  IfClicked = true;
  click();
  hide_all(BuySeatButton);
  const SeatSetting* seats = entry_of(SeatTextures, car());
  if (seats) set_texture(entry(SeatLockMat, car()), texture_at(seats->BusSeatTexture, seatLock));
}

// Tyres have no separate preview material: the picture goes straight onto the renderers TyreTex
// uses, so backTyre must run to bring the saved tyre back.
void GarageController::TyreLockTex(int tyreLock) {
  click();
  hide_all(BuyTyreButton);
  if (const TyreSetting* t = entry_of(TyreTextures, car())) show_on(t->TyreRenderer, texture_at(tyres, tyreLock));
}

void GarageController::RimLockTex(int rimLock) {
  click();
  hide_all(BuyRimButton);
  if (const RimSetting* r = entry_of(RimTextures, car())) show_on(r->RimRenderer, texture_at(rims, rimLock));
}

// Neither selectlogo nor the store changes, which is how backLogo knows what to put back. The
// holder is switched on because it may be hidden while no logo is selected.
void GarageController::LogoLockTex(int logoLock) {
  click();
  hide_all(BuyLogoButton);
  set_active(entry(LogoObject, car()), true);
  if (SpriteRenderer* r = entry(logoRenderer, car())) r->sprite = texture_at(logos, logoLock);
}

// Shows one decal on the current bus as a preview. Both button lists are cleared first, so the
// buttons of a design looked at earlier disappear; a design already bought gets none.
void GarageController::PersonalizeFun(int obj) {
  click();
  const int c = car();
  if (c >= 0 && c < garage::kSavedBuses) set_active(entry(Personalize, c * garage::kDesigns + obj), true);
  hide_all(BuyDesignButton);
  hide_all(DesignUnlockButton);
  if (store().GetInt(keys::Design(obj + 1)) != 1) {
    set_active(entry(DesignUnlockButton, obj), true);
    set_active(entry(BuyDesignButton, obj), true);
  }
}

// --- leaving a panel ---

void GarageController::backSkin() {
  click();
  // The skin, seat and colour panels share this flag. Clearing it keeps the next panel from
  // restoring when nothing was clicked there.
  if (IfClicked) {
    for (int b = 0; b < garage::kSavedBuses; ++b) set_texture(entry(SkinLockMat, b), saved_skin(b));
    IfClicked = false;
  }
  hide_all(BuySkinButton);
  set_active(entry(skinbar, car()), false);
}

void GarageController::backColor() {
  debug_log("selectcolor1" + std::to_string(statics_.selectcolor1));
  debug_log("selectcolor2" + std::to_string(statics_.selectcolor2));
  debug_log("selectcolor3" + std::to_string(statics_.selectcolor3));
  click();
  if (IfClicked) {
    // The applied colours come from statics_, not from the store, one for each of buses 0 to 2.
    const int applied[garage::kSavedBuses] = {statics_.selectcolor1, statics_.selectcolor2, statics_.selectcolor3};
    for (int b = 0; b < garage::kSavedBuses; ++b) {
      const int s = applied[b];
      // Colour 0 means the bus wears a skin, so its texture and the neutral tint return. Other
      // colours restore just the tint on the garage material, and a number without a tint, such as
      // 15, changes nothing.
      if (s == 0) {
        const std::string skin = saved_skin(b);
        set_texture(entry(SkinMat, b), skin);
        set_texture(entry(SkinLockMat, b), skin);
        set_tint(entry(SkinLockMat, b), garage::neutral_tint());
      } else if (const auto t = garage::tint(s)) {
        set_tint(entry(SkinLockMat, b), *t);
      }
    }
    IfClicked = false;
  }
  hide_all(BuyColorButton);
}

void GarageController::backSeat() {
  click();
  if (IfClicked) {
    for (int b = 0; b < garage::kSavedBuses; ++b) {
      const SeatSetting* seats = entry_of(SeatTextures, b);
      // A bus without a seat list is passed over, leaving its seat material unchanged.
      if (!seats) continue;
      const int seat =
          garage::saved_index(store(), keys::seatZ(b + 1), static_cast<int>(seats->BusSeatTexture.size()));
      set_texture(entry(SeatLockMat, b), texture_at(seats->BusSeatTexture, seat));
    }
    IfClicked = false;
  }
  hide_all(BuySeatButton);
  set_active(entry(seatbar, car()), false);
}

// Shared by tyres and rims: `renderers` is a pointer to the member that holds a bus's renderers
// and `key` builds its saved key. One picture list serves every bus, so a saved number is checked
// against that list's size, and a number outside it shows picture 0.
template <class Setting>
void GarageController::restore_wheels(const std::vector<std::string>& sprites, const std::vector<Setting>& settings,
                                      std::vector<SpriteRenderer*> Setting::*renderers, std::string (*key)(int)) {
  for (int b = 0; b < garage::kSavedBuses; ++b) {
    const int saved = garage::saved_index(store(), key(b + 1), static_cast<int>(sprites.size()));
    if (const Setting* s = entry_of(settings, b)) show_on(s->*renderers, texture_at(sprites, saved));
  }
}

void GarageController::backTyre() {
  click();
  restore_wheels(tyres, TyreTextures, &TyreSetting::TyreRenderer, keys::tyreSprite);
  hide_all(BuyTyreButton);
}

void GarageController::backRim() {
  click();
  restore_wheels(rims, RimTextures, &RimSetting::RimRenderer, keys::rimSprite);
  hide_all(BuyRimButton);
}

// Ends a logo preview on the current bus. With selectlogo 3 the renderer gets entry 2 again; with
// 0 the holder that the preview switched on is hidden.
void GarageController::backLogo() {
  click();
  if (statics_.selectlogo != 0) {
    if (SpriteRenderer* r = entry(logoRenderer, car())) {
      const std::string* sprite = entry_of(logos, statics_.selectlogo - 1);
      // A selected logo the list does not hold falls back to the first one.
      r->sprite = sprite ? *sprite : texture_at(logos, 0);
    }
  } else {
    set_active(entry(LogoObject, car()), false);
  }
  hide_all(BuyLogoButton);
}

// Sets each decal by its bought flag on all three saved buses, which removes previews of designs
// that were not bought.
void GarageController::PersonalizeBack() {
  click();
  for (int d = 0; d < garage::kDesigns; ++d) {
    const bool bought = store().GetInt(keys::Design(d + 1)) == 1;
    for (int b = 0; b < garage::kSavedBuses; ++b) set_active(entry(Personalize, d + b * garage::kDesigns), bought);
  }
}

// All bars are closed first, so one left open for another bus cannot stay beside the current bus's
// bar. SeatPanels does the same.
void GarageController::SkinPanels() {
  for (GameObject* bar : skinbar) set_active(bar, false);
  set_active(entry(skinbar, car()), true);
}

void GarageController::SeatPanels() {
  for (GameObject* bar : seatbar) set_active(bar, false);
  set_active(entry(seatbar, car()), true);
}

// --- upgrades ---

void GarageController::upgrade_step(int row) {
  const auto kind = static_cast<garage::Upgrade>(row);
  const int bus = car();
  auto* sound = object().get<SoundSource>();
  // Both are held to the ladder's range first: a hand-edited price (negative, or near the integer
  // limit) must neither pay the player nor overflow the balance or the next price.
  const int level = garage::saved_upgrade_level(store(), kind, bus);
  const int price = garage::saved_upgrade_price(store(), kind, bus);
  // The level is tested first, and || stops there, so no coins are taken at level 10. Both
  // refusals play the error sound on this object instead of opening the not-enough message.
  if (level == garage::kMaxUpgradeLevel || !debit_coins(store(), price)) {
    if (sound) sound->play_one_shot(error);
    return;
  }
  // A step bought at 3000 makes the next one 4000; from 10000 the price stays at 10000, the
  // highest the readers accept.
  const int next_price = std::min(price + garage::kUpgradeStep, garage::kMostUpgradePrice);
  store().SetInt(garage::price_key(kind, bus), next_price);
  store().SetInt(garage::level_key(kind, bus), level + 1);
  GameObject* rows = scene_refs::first_child(upgradePanal);
  if (Text* t = row_label(rows, row, 0)) t->text = "Lvl " + std::to_string(level + 1);
  // The step from level 9 to 10 shows "Max" in place of the price, as CarSpecs does, although a
  // price is still saved.
  if (Text* t = row_label(rows, row, 1))
    t->text = level + 1 == garage::kMaxUpgradeLevel ? std::string("Max") : "$" + std::to_string(next_price);
  if (youHave) youHave->text = "$" + std::to_string(store().GetInt(keys::coins));
  if (sound) sound->play_one_shot(upgrade);
}

// The numbers are the values of garage::Upgrade: handling is 2 and speed 3.
void GarageController::EngineUpgrade() { upgrade_step(0); }
void GarageController::NitroUpgrade() { upgrade_step(1); }
void GarageController::HandlingUpgrade() { upgrade_step(2); }
void GarageController::SpeedUpgrade() { upgrade_step(3); }

// --- camera and drivers ---

void GarageController::Cameratargets(int Camtarget) {
  const int previous = statics_.target;
  statics_.target = Camtarget;
  if (!CameraAnim) return;
  // Flags stay set until cleared, so old ones are lowered before new ones go up; otherwise an
  // earlier enter or exit would still be raised beside the new view.
  for (const char* f : kEnter) CameraAnim->set_bool(f, false);
  for (const char* f : kExit) CameraAnim->set_bool(f, false);
  auto raise = [this](const char* flag) {
    if (flag) CameraAnim->set_bool(flag, true);
  };
  // Views 2 to 5 switch among one another: entering one leaves the current one.
  auto leave_other = [&](int self) {
    // Asking again for the current view raises its enter flag without its exit flag.
    if (previous != self) raise(exit_of(previous));
  };
  switch (Camtarget) {
    case 1: raise("target1"); break;
    case 2: raise("target2"); leave_other(2); break;
    case 3: raise("target3"); leave_other(3); break;
    case 4: raise("target4"); leave_other(4); break;
    // Calls 5 to 8 and 10 raise a fixed exit flag whatever the previous view was.
    case 5: raise("target1Exit"); break;
    case 6: raise("target2Exit"); break;
    case 7: raise("target3Exit"); break;
    case 8: raise("target4Exit"); break;
    case 9: raise("target5"); leave_other(9); break;
    case 10: raise("target5Exit"); break;
    // Leaves whichever of views 2 to 5 was entered last: after 9 it raises target5Exit. A second
    // 11 in a row finds no view to leave and raises nothing.
    case 11: raise(exit_of(previous)); break;
    default: break;
  }
}

// Swaps the hire button for the employed mark of each driver already hired; the others are left as
// the scene has them. Driver i is saved under D(i + 1).
void GarageController::Driver() {
  for (int i = 0; i < garage::kDrivers; ++i) {
    if (store().GetInt(keys::D(i + 1)) != 1) continue;
    set_active(entry(DriverHire, i), false);
    set_active(entry(DriverEmploye, i), true);
  }
}

void GarageController::DiverHiring(int hire) {
  click();
  // Checked before the wage lookup, which has entries just for 0 to 9.
  if (hire < 0 || hire >= garage::kDrivers) return;
  if (!debit_coins(store(), garage::kDriverWages[static_cast<std::size_t>(hire)])) {
    set_active(notEnoughMsg, true);
    return;
  }
  // Saved after the wage is taken, so a refused hire leaves no mark. Hire 0 costs 10100 and is
  // saved under D(1), where Driver() finds it at the next opening.
  store().SetInt(keys::D(hire + 1), 1);
  set_active(entry(DriverHire, hire), false);
  set_active(entry(DriverEmploye, hire), true);
}

}  // namespace cb
