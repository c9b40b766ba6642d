/*
 * Builds the widgets of the garage's item bars, upgrade shop and driver cards and ties each button
 * to a callback. Widgets whose state changes later are handed over as raw pointers, in the
 * family's two lists or in fields of the GarageController, and the position in such a list is what
 * links an item number to its button. What depends on a purchase starts hidden. The design and
 * driver rows append to the controller's lists, so each is built once, in index order. The
 * callbacks hold the controller by reference, so it has to outlive the buttons.
 */
#include "scenes/garage_tiles.h"

#include "garage/car_specs.h"
#include "garage/garage_catalogue.h"
#include "garage/garage_controller.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "scenes/bus_specs.h"
#include "scenes/garage_art.h"
#include "scenes/ui_kit.h"
#include "state/coin_text.h"

namespace cb::scenes {

namespace {

// Column width. A picture of 58 leaves a gap of 8 between neighbours and a button of 64 leaves 2,
// so wider buttons need a larger pitch.
constexpr float kPitch = 66.0f;
constexpr glm::vec2 kPicture{58.0f, 58.0f};
constexpr glm::vec2 kSmall{64.0f, 30.0f};  // room for a price of five digits
// Heights of the three layers of a tile: the use or try button lowest, the picture above it, the
// price on top.
constexpr float kPictureY = 100.0f, kUseY = 44.0f, kBuyY = 152.0f;
constexpr glm::vec4 kCard{0.06f, 0.08f, 0.12f, 0.9f};
constexpr glm::vec4 kTrack{0.2f, 0.22f, 0.26f, 1.0f};
constexpr glm::vec4 kFill{0.98f, 0.72f, 0.1f, 1.0f};
constexpr glm::vec4 kHired{0.1f, 0.55f, 0.25f, 0.95f};
constexpr glm::vec4 kLocked{0.0f, 0.0f, 0.0f, 0.6f};

// Middle of column i after a left margin of 8: column 0 is at 41, column 1 at 107. Pictures and
// buttons both take their x from here, which keeps them lined up.
float column_x(int i) { return 8.0f + kPitch / 2.0f + kPitch * static_cast<float>(i); }

UiPlace at_bottom(float x, float y, glm::vec2 size) { return box({0.0f, 0.0f}, size, {x, y}); }

// A ui_button with smaller lettering. It expects the label to be the button's first child and to
// carry a Text, and does not check for either.
Button& small_button(GameObject& parent, std::string name, std::string label, const UiPlace& place, std::string op,
                     std::function<void()> fn, bool active = true) {
  Button& b = ui_button(parent, std::move(name), std::move(label), place, std::move(op), std::move(fn), active);
  b.object().child(0)->get<Text>()->font_size = 16;
  return b;
}

// The text form of a button's action, for instance "BuyDesignMethod(2)"; it goes to ui_button
// beside the callback that does the work.
std::string call(const std::string& op, int arg) { return op + "(" + std::to_string(arg) + ")"; }

}  // namespace

// `picture` receives the item number, not the column: with first 1 and count 3 it is asked for
// items 1, 2 and 3, which land in columns 0, 1 and 2.
void add_tile_pictures(GameObject& parent, int count, int first, const std::function<std::string(int)>& picture) {
  for (int i = 0; i < count; ++i)
    ui_image(parent, "ItemPicture" + std::to_string(first + i), picture(first + i), at_bottom(column_x(i), kPictureY, kPicture));
}

// Each item gets a slot holding a USE button and, unless it is the stock item, a locked panel with
// BUY and TRY. USE and TRY share one place, so only one of them should be on at a time.
void add_tile_row(GameObject& parent, const TileFamily& f, std::vector<GameObject*>& buy_buttons,
                  std::vector<GameObject*>& apply_buttons) {
  GameObject& row = ui_panel(parent, f.prefix + "Buttons", fill(), glm::vec4(0.0f));
  // The lists run from list_offset to last, so list_offset must not be above first. With first 1,
  // last 5 and offset 0 there are six entries and entry 0 stays null.
  const std::size_t size = static_cast<std::size_t>(f.last - f.list_offset + 1);
  buy_buttons.assign(size, nullptr);
  apply_buttons.assign(size, nullptr);
  for (int n = f.first; n <= f.last; ++n) {
    const float x = column_x(n - f.first);
    const auto index = static_cast<std::size_t>(n - f.list_offset);
    const bool stock = f.stock_first && n == f.first;
    GameObject& slot = ui_panel(row, f.prefix + "Slot" + std::to_string(n), fill(), glm::vec4(0.0f));
    // Only the stock item's USE starts visible. The callbacks copy the function and n out of the
    // family, because `f` may be gone by the time a button is pressed.
    apply_buttons[index] = &small_button(slot, "Use" + f.prefix + std::to_string(n), "USE",
                                         at_bottom(x, kUseY, kSmall), call(f.use_op, n), [use = f.use, n] { use(n); },
                                         stock)
                                .object();
    // The stock item has no locked panel, and its entry in buy_buttons stays null, so whoever
    // walks that list must check for null.
    if (stock) continue;
    // The buy button's parent: off once the item is bought.
    GameObject& locked = ui_panel(slot, f.prefix + "Locked" + std::to_string(n), fill(), glm::vec4(0.0f));
    GameObject& buy = small_button(locked, "Buy" + f.prefix + std::to_string(n), coin_text(f.price),
                                   at_bottom(x, kBuyY, kSmall), call(f.buy_op, n), [b = f.buy, n] { b(n); }, false)
                          .object();
    // Trying an item offers it for sale: the preview hides every buy button, then this one shows.
    small_button(locked, "Try" + f.prefix + std::to_string(n), "TRY", at_bottom(x, kUseY, kSmall),
                 call(f.preview_op, n), [preview = f.preview, n, b = &buy] {
                   // The order matters: showing the button before the preview would let the
                   // preview hide it again.
                   preview(n);
                   b->set_active(true);
                 });
    buy_buttons[index] = &buy;
  }
}

// SHOW is on from the start, while the LOCKED prompt and the buy button wait hidden for the
// controller's lists to be used. Entry d belongs to design d only if both lists were empty before
// this ran.
void add_design_row(GameObject& parent, GarageController& garage) {
  GameObject& row = ui_panel(parent, "DesignButtons", fill(), glm::vec4(0.0f));
  for (int d = 0; d < garage::kDesigns; ++d) {
    const float x = column_x(d);
    small_button(row, "ShowDesign" + std::to_string(d), "SHOW", at_bottom(x, kUseY, kSmall), call("PersonalizeFun", d),
                 [&garage, d] { garage.PersonalizeFun(d); });
    GameObject& prompt = ui_panel(row, "DesignLocked" + std::to_string(d), at_bottom(x, kPictureY, {58.0f, 20.0f}),
                                  kLocked, false);
    ui_text(prompt, "Label", "LOCKED", fill(), 14);
    garage.DesignUnlockButton.push_back(&prompt);
    garage.BuyDesignButton.push_back(&small_button(row, "BuyDesign" + std::to_string(d), coin_text(garage::kDesignPrice),
                                                   at_bottom(x, kBuyY, kSmall), call("BuyDesignMethod", d),
                                                   [&garage, d] { garage.BuyDesignMethod(d); }, false)
                                          .object());
  }
}

// The left 55 percent holds one row per upgrade, the right part a stack of bus cards in the same
// place. All cards start hidden; show_figures_of picks the one to see.
GameObject& add_upgrade_shop(GameObject& screen, GarageController& garage) {
  GameObject& shop = ui_panel(screen, "UpgradePanel",
                              UiPlace{{0.0f, 0.0f}, {1.0f, 0.0f}, {190.0f, 24.0f}, {-24.0f, 300.0f}}, kCard, false);
  garage.upgradePanal = &shop;
  GameObject& rows = ui_panel(shop, "Rows", UiPlace{{0.0f, 0.0f}, {0.55f, 1.0f}, {12.0f, 12.0f}, {0.0f, -12.0f}},
                              glm::vec4(0.0f));
  // names, ops and fns are read with the same index, so a row added or moved in one must be
  // changed in all three.
  const char* names[garage::kUpgradeRows] = {"ENGINE", "NITRO", "HANDLING", "TOP SPEED"};
  const char* ops[garage::kUpgradeRows] = {"EngineUpgrade", "NitroUpgrade", "HandlingUpgrade", "SpeedUpgrade"};
  void (GarageController::*fns[garage::kUpgradeRows])() = {&GarageController::EngineUpgrade, &GarageController::NitroUpgrade,
                                                           &GarageController::HandlingUpgrade,
                                                           &GarageController::SpeedUpgrade};
  for (int r = 0; r < garage::kUpgradeRows; ++r) {
    // Rows fill from the top, each a quarter of the height: row 0 spans 0.75 to 1, row 3 spans 0
    // to 0.25. The 0.25 assumes four rows.
    GameObject& row = ui_panel(rows, std::string(ops[r]) + "Row",
                               UiPlace{{0.0f, 1.0f - 0.25f * static_cast<float>(r + 1)},
                                       {1.0f, 1.0f - 0.25f * static_cast<float>(r)}, {0.0f, 3.0f}, {0.0f, -3.0f}},
                               glm::vec4(1.0f, 1.0f, 1.0f, 0.06f));
    ui_text(row, "LevelLabel", "Lvl 0", box({0.0f, 0.5f}, {90.0f, 30.0f}, {210.0f, 0.0f}), 20);
    ui_text(row, "PriceLabel", "$0", box({0.0f, 0.5f}, {110.0f, 30.0f}, {320.0f, 0.0f}), 20);
    ui_text(row, "RowName", names[r], box({0.0f, 0.5f}, {150.0f, 30.0f}, {85.0f, 0.0f}), 20);
    // Copied out of the local array, which no longer exists when the button is pressed.
    auto fn = fns[r];
    ui_button(row, ops[r], "UPGRADE", box({1.0f, 0.5f}, {130.0f, 44.0f}, {-70.0f, 0.0f}), ops[r],
              [&garage, fn] { (garage.*fn)(); });
  }
  // A card per bus; its values are the scene's, the levels and prices come from the saved data.
  const char* bars[4] = {"TOP SPEED", "HANDLING", "ACCELERATION", "GRIP"};
  // One line per bus, its columns in the order of `bars`: the second bus has top speed 0.5 and
  // handling 0.95.
  const float values[kBusCount][4] = {{0.7f, 0.75f, 0.55f, 0.7f}, {0.5f, 0.95f, 0.7f, 0.8f},
                                      {0.85f, 0.55f, 0.8f, 0.65f}, {0.7f, 0.45f, 0.75f, 0.9f}};
  for (int b = 0; b < kBusCount; ++b) {
    // The name is the key by which show_figures_of finds the card, so the two must keep the same
    // prefix.
    GameObject& card = ui_panel(shop, "BusFigures" + std::to_string(b),
                                UiPlace{{0.57f, 0.0f}, {1.0f, 1.0f}, {0.0f, 12.0f}, {-12.0f, -12.0f}},
                                glm::vec4(0.0f), false);
    auto& figures = card.add<CarSpecs>();
    figures.carNumb = b;
    figures.upgradePannal = &rows;
    figures.topValue = values[b][0];
    figures.handleValue = values[b][1];
    figures.accelValue = values[b][2];
    figures.gripValue = values[b][3];
    // Addresses of the component's own pointers, in the order of `bars`, so the loop below can
    // store each new bar in its field.
    GameObject** targets[4] = {&figures.top, &figures.handle, &figures.accel, &figures.grip};
    ui_text(card, "FiguresBusName", std::string(bus_spec(b).name), box({0.5f, 1.0f}, {300.0f, 30.0f}, {0.0f, -18.0f}), 24);
    for (int i = 0; i < 4; ++i) {
      // Steps of 56 down from the card's top: -62, -118, -174, -230. The caption goes 16 above
      // that line and the track 8 below it.
      const float y = -62.0f - 56.0f * static_cast<float>(i);
      ui_text(card, std::string(bars[i]) + " Caption", bars[i], box({0.0f, 1.0f}, {200.0f, 24.0f}, {100.0f, y + 16.0f}), 16);
      GameObject& track = ui_panel(card, std::string(bars[i]) + " Track", box({0.0f, 1.0f}, {260.0f, 14.0f}, {140.0f, y - 8.0f}),
                                   kTrack);
      *targets[i] = &ui_panel(track, "SpecBar", UiPlace{{0.0f, 0.0f}, {1.0f, 1.0f}, {}, {}}, kFill);
    }
  }
  return shop;
}

// Cards not found are skipped, so a `car` without a card leaves them all hidden.
void show_figures_of(GameObject& shop, int car, int bus_count) {
  for (int b = 0; b < bus_count; ++b)
    if (GameObject* card = shop.find("BusFigures" + std::to_string(b))) card->set_active(false);
  // Comes after the loop, which would otherwise switch the chosen card off again.
  if (GameObject* card = shop.find("BusFigures" + std::to_string(car))) card->set_active(true);
}

// Fills DriverHire and DriverEmploye so that entry i of both belongs to driver i. The names and
// captions of the cards count from 1, while the buttons, the badges and DiverHiring count from 0.
GameObject& add_driver_list(GameObject& screen, GarageController& garage) {
  GameObject& list = ui_panel(screen, "DriverPanel",
                              UiPlace{{0.0f, 0.0f}, {1.0f, 0.0f}, {190.0f, 24.0f}, {-24.0f, 300.0f}}, kCard, false);
  for (int i = 0; i < garage::kDrivers; ++i) {
    // Five cards to a row, the first row on top. Driver index 7 gives column 2, row 1: 0.4 to 0.6
    // across and 0 to 0.5 up.
    const int column = i % 5, row = i / 5;
    GameObject& card = ui_panel(list, "Driver" + std::to_string(i + 1),
                                UiPlace{{0.2f * static_cast<float>(column), 0.5f - 0.5f * static_cast<float>(row)},
                                        {0.2f * static_cast<float>(column + 1), 1.0f - 0.5f * static_cast<float>(row)},
                                        {6.0f, 6.0f},
                                        {-6.0f, -6.0f}},
                                glm::vec4(1.0f, 1.0f, 1.0f, 0.06f));
    ui_image(card, "DriverPicture", garage_art::driver_portrait(i), box({0.0f, 0.5f}, {48.0f, 48.0f}, {34.0f, 12.0f}));
    ui_text(card, "DriverName", "Driver " + std::to_string(i + 1), box({0.5f, 1.0f}, {128.0f, 26.0f}, {30.0f, -22.0f}), 18);
    ui_text(card, "DriverWage", "Wage " + coin_text(garage::kDriverWages[static_cast<std::size_t>(i)]),
            box({0.5f, 1.0f}, {128.0f, 26.0f}, {30.0f, -50.0f}), 18);
    garage.DriverHire.push_back(&ui_button(card, "DriverHire" + std::to_string(i), "HIRE",
                                           box({0.5f, 0.0f}, {120.0f, 40.0f}, {0.0f, 30.0f}), call("DiverHiring", i),
                                           [&garage, i] { garage.DiverHiring(i); })
                                     .object());
    // Takes exactly the place of the HIRE button, so a hired driver's card should show the badge
    // and not the button.
    GameObject& badge = ui_panel(card, "DriverEmploye" + std::to_string(i), box({0.5f, 0.0f}, {120.0f, 40.0f}, {0.0f, 30.0f}),
                                 kHired, false);
    ui_text(badge, "Label", "HIRED", fill(), 20);
    garage.DriverEmploye.push_back(&badge);
  }
  return list;
}

}  // namespace cb::scenes
