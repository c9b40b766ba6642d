/*
 * Builds the garage: a stage with the buses, a screen of item tabs over it, and the buttons that
 * open and close both. Two controllers, one for most items and one for paint, are wired to the
 * same bus materials, balance text and click sound. The tile rows fill the controllers' button
 * lists, and only then are the buttons given their "on the bus" checks. A shared Tabs object keeps
 * the open tab and runs each tab's leave and open steps, which also move the camera. Callbacks
 * read the current bus from MainMenu::carNumber when they run.
 */
#include "scenes/garage_screen.h"

#include "garage/car_specs.h"
#include "garage/garage_catalogue.h"
#include "garage/vehicle_selection.h"
#include "garage/vehicle_selection1.h"
#include "menu/main_menu.h"
#include "platform/art_library.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/key_value_store.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "scenes/bus_looks.h"
#include "scenes/chosen_when.h"
#include "scenes/garage_art.h"
#include "scenes/garage_tiles.h"
#include "scenes/ui_kit.h"
#include "scenes/ui_prefabs.h"
#include "state/coin_text.h"
#include "state/saved_keys.h"

#include <functional>
#include <memory>
#include <string>

namespace cb::scenes {

namespace {

constexpr glm::vec4 kBarColour{0.04f, 0.05f, 0.08f, 0.88f};
constexpr glm::vec4 kCardColour{0.06f, 0.08f, 0.12f, 0.86f};
constexpr glm::vec4 kTabGlow{1.0f, 0.90f, 0.60f, 0.9f};  // under the open tab's words

// One tab of the garage: what opening and leaving it does.
struct Family {
  std::string name;
  // Panel, glow and both callbacks may be missing; Tabs::show checks each one before using it.
  GameObject* panel = nullptr;
  GameObject* glow = nullptr;
  std::function<void()> open, leave;
};

// Which tab is open; leaving it runs its cancel before the next one opens.
struct Tabs {
  std::vector<Family> families;
  // An index into families, or -1 while no tab is open.
  int current = -1;
  GameObject* message = nullptr;  ///< "Not enough coins": put away when the player moves on
  // Closes the open tab completely before opening the next: show(2) after show(0) runs the leave
  // step of tab 0, hides its panel and glow, then shows tab 2 and runs its open step. Passing -1
  // only closes. Passing the open tab's own index leaves and reopens it. Any other index must be
  // inside families, as only negative values are checked.
  void show(int index) {
    if (message) message->set_active(false);
    if (current >= 0) {
      Family& f = families[static_cast<std::size_t>(current)];
      if (f.leave) f.leave();
      if (f.panel) f.panel->set_active(false);
      if (f.glow) f.glow->set_active(false);
    }
    // Stored before the early return, so a second show(-1) finds nothing open and does not run the
    // leave step twice.
    current = index;
    if (index < 0) return;
    Family& f = families[static_cast<std::size_t>(index)];
    if (f.panel) f.panel->set_active(true);
    if (f.glow) f.glow->set_active(true);
    // Runs last, so the callback finds its panel already active.
    if (f.open) f.open();
  }
};
using TabsRef = std::shared_ptr<Tabs>;

// Gives either garage controller the same buses to work on. The per-bus lists are built by
// appending in bus order, so index b means bus b in each of them, and a second call on the same
// controller would double the entries.
template <class G>
void wire_shared(G& g, const GarageStage& stage, GameObject& sound, Text& balance) {
  g.youHave = &balance;
  g.ButtonSound = &sound;
  g.CameraAnim = stage.animator;
  for (int b = 0; b < kBusCount; ++b) {
    // Taken by reference, because the controllers keep plain pointers to its materials and the
    // look goes on owning them.
    BusMaterialSet& m = bus_look(b);
    g.SkinMat.push_back(m.body.get());
    g.SkinLockMat.push_back(m.body_garage.get());
    g.SeatMat.push_back(m.seat.get());
    g.SeatLockMat.push_back(m.seat_garage.get());
    g.SkinTextures.push_back({bus_skin_textures(b)});
    g.SeatTextures.push_back({bus_seat_textures()});
    g.skinWhiteTextures.push_back(garage_art::white_texture(b));
    const BusDressing& d = stage.dressing[static_cast<std::size_t>(b)];
    g.TyreTextures.push_back({d.tyres});
    g.RimTextures.push_back({d.rims});
    g.logoRenderer.push_back(d.logo);
    g.LogoObject.push_back(d.logo_holder);
    // One flat list, bus after bus, for the saved buses only. If each bus brings five decals,
    // design 2 of bus 1 is entry 1 * 5 + 2 = 7.
    if (b < garage::kSavedBuses) g.Personalize.insert(g.Personalize.end(), d.decals.begin(), d.decals.end());
  }
  g.tyres = tyre_sprites();
  g.rims = rim_sprites();
  g.logos = logo_sprites();
}

GameObject& family_panel(GameObject& screen, const std::string& name, const std::string& caption) {
  // Anchored to the bottom edge and stretched across the screen. The left margin of 190 clears the
  // tab column, which ends at 178. The panel starts hidden and waits for Tabs::show.
  GameObject& p = ui_panel(screen, name, UiPlace{{0.0f, 0.0f}, {1.0f, 0.0f}, {190.0f, 24.0f}, {-24.0f, 248.0f}},
                           kBarColour, false);
  ui_text(p, "FamilyCaption", caption, box({0.0f, 1.0f}, {600.0f, 30.0f}, {312.0f, -18.0f}), 20);
  return p;
}

// Marks the USE button of the item the current bus has on, against the other bought ones;
// `on_bus(n)` says whether item n is it.
void mark_on_bus(const std::vector<GameObject*>& use_buttons, int first, int list_offset,
                 const std::function<bool(int)>& on_bus) {
  // Here n is the item's number and n - list_offset its place in the list. For logos both first
  // and list_offset are 1, so item 1 uses button 0 and five buttons cover items 1 to 5. Empty
  // places are skipped, and an empty list marks nothing. The check is copied into each button's
  // callback, since the parameter is gone once this returns.
  for (int n = first; n - list_offset < static_cast<int>(use_buttons.size()); ++n)
    if (GameObject* b = use_buttons[static_cast<std::size_t>(n - list_offset)])
      mark_chosen_when(*b, [on_bus, n] { return on_bus(n); });
}

template <class T>
const T* entry(const std::vector<T>& list, int i) {
  // Gives null for a negative or too large index, so callers can chain lookups without checking
  // ranges themselves.
  return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(i)] : nullptr;
}

// Whether the material the current bus wears shows texture `n` of its list.
template <class Setting>
bool wears(const std::vector<Material*>& worn, const std::vector<Setting>& settings,
           std::vector<std::string> Setting::*textures, int n) {
  // Read on each call, so the mark follows the current bus.
  const int car = MainMenu::carNumber;
  Material* const* m = entry(worn, car);
  const Setting* set = entry(settings, car);
  // The member pointer selects the skin or the seat list, which lets one function serve both. A
  // missing bus or item ends in null here and in false below.
  const std::string* t = set ? entry(set->*textures, n) : nullptr;
  return m && *m && t && (*m)->main_texture == *t;
}

// The current bus's saved choice of a family keyed per bus ("tyreSprite1" for bus 0), when the
// bus is one whose choices are saved.
bool saved_choice_is(const GarageController& g, garage::KeyFamily family, int n) {
  // An empty key stands for a bus whose choices are not saved, and then no item is marked.
  const std::string key = garage::choice_key(family, MainMenu::carNumber);
  return !key.empty() && g.engine().store().GetInt(key) == n;
}

// Needs the button lists already filled, because mark_on_bus walks them once. The checks hold
// references to both controllers and so must not outlive them.
void mark_items_on_bus(VehicleSelection& g, VehicleSelection1& shop) {
  // Skins and seats: what the worn material shows (previews change only the garage's copy).
  using G = GarageController;
  mark_on_bus(g.SkinUnlockButton, 0, 0, [&g](int n) { return wears(g.SkinMat, g.SkinTextures, &G::SkinSetting::BusTexture, n); });
  mark_on_bus(g.SeatUnlockButton, 0, 0,
              [&g](int n) { return wears(g.SeatMat, g.SeatTextures, &G::SeatSetting::BusSeatTexture, n); });
  // Tyres, rims and paint: the saved choice (previews change the wheels themselves).
  mark_on_bus(g.TyreUnlockButton, 0, 0, [&g](int n) { return saved_choice_is(g, keys::tyreSprite, n); });
  mark_on_bus(g.RimUnlockButton, 0, 0, [&g](int n) { return saved_choice_is(g, keys::rimSprite, n); });
  mark_on_bus(shop.ColorUnlockButton, 0, 0, [&shop](int n) { return saved_choice_is(shop, keys::colorZ, n); });
  // The logo the level shows, while the bus wears one.
  mark_on_bus(g.LogoUnlockButton, 1, 1, [&g](int n) {
    // The saved logo number is 0-based and the same for all buses, so logo 1 is saved as 0. The
    // number alone cannot tell whether this bus wears a logo; the holder's active state does.
    GameObject* const* holder = entry(g.LogoObject, MainMenu::carNumber);
    return holder && *holder && (*holder)->active_self() && g.engine().store().GetInt(keys::logoSprite) == n - 1;
  });
}

}  // namespace

// The order matters: the stage comes first, then the wiring, the tile rows, the marks, and the
// tabs that use the finished panels. The message comes after all of these.
GarageScreen build_garage(Scene& scene, GameObject& canvas, GameObject& main_panel,
                          std::vector<GameObject*> hidden_while_open) {
  // Opening builds the item art once for the whole run.
  garage_art::build_garage_art(ArtLibrary::shared());

  GarageScreen out;
  out.stage = build_garage_stage(scene);
  GameObject& screen = ui_panel(canvas, "Garage", fill(), glm::vec4(0.0f), false);
  out.panel = &screen;
  auto& garage = screen.add<VehicleSelection>();
  out.garage = &garage;
  auto& shop_sound = screen.add<SoundSource>();  // the upgrade and error clips
  (void)shop_sound;

  GameObject& sound = screen.add_child("ButtonSound");
  sound.add<SoundSource>().clip = "click";

  // Title bar: name, balance, the bus shown.
  GameObject& bar = ui_panel(screen, "GarageBar", UiPlace{{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -70.0f}, {}}, kBarColour);
  ui_text(bar, "GarageTitle", "GARAGE", box({0.0f, 0.5f}, {240.0f, 50.0f}, {144.0f, 0.0f}), 44);
  std::vector<Text*> bus_names;
  // All the names share one spot and start hidden; opening the garage shows the one for the
  // current bus.
  for (int b = 0; b < kBusCount; ++b) {
    Text& t = ui_text(bar, "GarageBusName" + std::to_string(b), std::string(bus_spec(b).name),
                      box({0.0f, 0.5f}, {260.0f, 40.0f}, {420.0f, 0.0f}), 28);
    t.object().set_active(false);
    bus_names.push_back(&t);
  }
  ui_image(bar, "CoinIcon", garage_art::coin_icon(), box({1.0f, 0.5f}, {36.0f, 36.0f}, {-250.0f, 0.0f}));
  Text& balance = ui_text(bar, "youHave", "0", box({1.0f, 0.5f}, {200.0f, 44.0f}, {-124.0f, 0.0f}), 28);

  wire_shared(garage, out.stage, sound, balance);

  auto tabs = std::make_shared<Tabs>();
  // A copy, because the open and close callbacks keep it after this function has returned.
  const GarageStage stage = out.stage;
  // Holds a pointer to the garage instead of a reference to a local, so the copies made by the [=]
  // callbacks below stay valid.
  auto view = [g = &garage](int arg) { g->Cameratargets(arg); };
  // Leaves the cabin view when the next tab looks elsewhere.
  auto leave_cabin = [g = &garage] {
    // Target 1 is the cabin, and argument 5 is used only to come out of it. From any other view
    // this does nothing, so it can be called before each change of view.
    if (VehicleSelection::statics.target == 1) g->Cameratargets(5);
  };

  // --- cosmetic families ---
  GameObject& skins = family_panel(screen, "SkinPanel", "PAINT SKINS  -  " + coin_text(garage::kSkinPrice) + " each");
  // Skin pictures differ from bus to bus, so each bus has its own bar, and its place in skinbar is
  // the bus number.
  for (int b = 0; b < kBusCount; ++b) {
    GameObject& pictures = ui_panel(skins, "SkinBar" + std::to_string(b), fill(), glm::vec4(0.0f), false);
    add_tile_pictures(pictures, garage::kSkins, 0, [b](int n) { return garage_art::skin_texture(b, n); });
    garage.skinbar.push_back(&pictures);
  }
  // The row gets three calls by item number, each followed by its name as text, and then the
  // controller's own button lists to fill. mark_items_on_bus reads the second list later.
  add_tile_row(skins, TileFamily{"Skin", 0, garage::kSkins - 1, garage::kSkinPrice, true, 0,
                                 [&garage](int n) { garage.SkinTex(n); }, "SkinTex",
                                 [&garage](int n) { garage.SkinLockTex(n); }, "SkinLockTex",
                                 [&garage](int n) { garage.BuySkinMethod(n); }, "BuySkinMethod"},
               garage.BuySkinButton, garage.SkinUnlockButton);

  GameObject& seats = family_panel(screen, "SeatPanel", "SEAT COVERS  -  " + coin_text(garage::kSeatPrice) + " each");
  // The pictures are the same for every bus, but seatbar is still filled with one bar per bus,
  // like skinbar.
  for (int b = 0; b < kBusCount; ++b) {
    GameObject& pictures = ui_panel(seats, "SeatBar" + std::to_string(b), fill(), glm::vec4(0.0f), false);
    add_tile_pictures(pictures, garage::kSeats, 0, garage_art::seat_texture);
    garage.seatbar.push_back(&pictures);
  }
  add_tile_row(seats, TileFamily{"Seat", 0, garage::kSeats - 1, garage::kSeatPrice, true, 0,
                                 [&garage](int n) { garage.SeatTex(n); }, "SeatTex",
                                 [&garage](int n) { garage.SeatLockTex(n); }, "SeatLockTex",
                                 [&garage](int n) { garage.BuySeatMethod(n); }, "BuySeatMethod"},
               garage.BuySeatButton, garage.SeatUnlockButton);

  GameObject& tyres = family_panel(screen, "TyrePanel", "TYRES  -  " + coin_text(garage::kTyrePrice) + " each");
  add_tile_pictures(tyres, garage::kTyres, 0, garage_art::tyre_sprite);
  add_tile_row(tyres, TileFamily{"Tyre", 0, garage::kTyres - 1, garage::kTyrePrice, true, 0,
                                 [&garage](int n) { garage.TyreTex(n); }, "TyreTex",
                                 [&garage](int n) { garage.TyreLockTex(n); }, "TyreLockTex",
                                 [&garage](int n) { garage.BuyTyreMethod(n); }, "BuyTyreMethod"},
               garage.BuyTyreButton, garage.TyreUnlockButton);

  GameObject& rims = family_panel(screen, "RimPanel", "RIMS  -  " + coin_text(garage::kRimPrice) + " each");
  add_tile_pictures(rims, garage::kRims, 0, garage_art::rim_sprite);
  add_tile_row(rims, TileFamily{"Rim", 0, garage::kRims - 1, garage::kRimPrice, true, 0,
                                [&garage](int n) { garage.RimTex(n); }, "RimTex",
                                [&garage](int n) { garage.RimLockTex(n); }, "RimLockTex",
                                [&garage](int n) { garage.BuyRimMethod(n); }, "BuyRimMethod"},
               garage.BuyRimButton, garage.RimUnlockButton);

  // Logos are numbered from 1 for sale and applied by their 0-based list index.
  GameObject& logos = family_panel(screen, "LogoPanel", "LOGOS  -  " + coin_text(garage::kLogoPrice) + " each");
  // Sale number n shows picture n - 1. For logo 5 the row therefore calls LogoTex(4) and
  // LogoLockTex(4), but BuyLogoMethod(5).
  add_tile_pictures(logos, garage::kLogos, 1, [](int n) { return garage_art::logo_sprite(n - 1); });
  add_tile_row(logos, TileFamily{"Logo", 1, garage::kLogos, garage::kLogoPrice, false, 1,
                                 [&garage](int n) { garage.LogoTex(n - 1); }, "LogoTex",
                                 [&garage](int n) { garage.LogoLockTex(n - 1); }, "LogoLockTex",
                                 [&garage](int n) { garage.BuyLogoMethod(n); }, "BuyLogoMethod"},
               garage.BuyLogoButton, garage.LogoUnlockButton);

  GameObject& designs = family_panel(screen, "DesignPanel", "DESIGN DECALS  -  " + coin_text(garage::kDesignPrice) + " each, shown on every bus");
  add_tile_pictures(designs, garage::kDesigns, 0, garage_art::decal_sprite);
  add_design_row(designs, garage);

  // --- the paint shop: the second garage controller on the same buses ---
  GameObject& paint = family_panel(screen, "PaintPanel", "PAINT SHOP  -  " + coin_text(garage::kColorPrice) + " each");
  auto& shop = paint.add<VehicleSelection1>();
  out.paint_shop = &shop;
  // Uses the same stage as the first garage, so both controllers change the same materials and
  // write to the same balance text.
  wire_shared(shop, out.stage, sound, balance);
  add_tile_pictures(paint, garage::kColors, 0, garage_art::paint_swatch);
  add_tile_row(paint, TileFamily{"Color", 0, garage::kColors - 1, garage::kColorPrice, true, 0,
                                 [&shop](int n) { shop.SkinColor(n); }, "SkinColor",
                                 [&shop](int n) { shop.SkinLockColor(n); }, "SkinLockColor",
                                 [&shop](int n) { shop.BuyColorMethod(n); }, "BuyColorMethod"},
               shop.BuyColorButton, shop.ColorUnlockButton);
  // The first garage restores its colour buttons through the same lists.
  garage.BuyColorButton = shop.BuyColorButton;
  // These are copies of the lists, so they must be taken after add_tile_row has filled the shop's;
  // taken earlier, they would be empty.
  garage.ColorUnlockButton = shop.ColorUnlockButton;

  // Placed after the last tile row, since a list that is still empty would get no marks.
  mark_items_on_bus(garage, shop);

  GameObject& upgrades = add_upgrade_shop(screen, garage);
  GameObject& drivers = add_driver_list(screen, garage);

  const int car_count = kBusCount;
  // The position in this table is the tab's index, and opening the garage shows index 0, the
  // skins. The glows are null because the tab buttons do not exist yet; the loop below fills them
  // in. Only SEATS moves into the cabin, so it alone skips leave_cabin; its leave step does not
  // bring the camera out, as the next tab's open step or the close button does that.
  tabs->families = {
      {"SKINS", &skins, nullptr, [=, g = &garage] { leave_cabin(); g->SkinPanels(); view(3); }, [g = &garage] { g->backSkin(); }},
      {"SEATS", &seats, nullptr, [=, g = &garage] { g->SeatPanels(); view(1); }, [g = &garage] { g->backSeat(); }},
      {"TYRES", &tyres, nullptr, [=] { leave_cabin(); view(2); }, [g = &garage] { g->backTyre(); }},
      {"RIMS", &rims, nullptr, [=] { leave_cabin(); view(2); }, [g = &garage] { g->backRim(); }},
      {"LOGOS", &logos, nullptr, [=] { leave_cabin(); view(4); }, [g = &garage] { g->backLogo(); }},
      {"DECALS", &designs, nullptr, [=] { leave_cabin(); view(3); }, [g = &garage] { g->PersonalizeBack(); }},
      {"PAINT", &paint, nullptr, [=] { leave_cabin(); view(11); }, [s = &shop] { s->backColor(); }},
      {"UPGRADES", &upgrades, nullptr,
       [=, u = &upgrades] {
         leave_cabin();
         view(9);
         // The bus number is read at opening time, so the figures belong to the bus then chosen.
         show_figures_of(*u, MainMenu::carNumber, car_count);
       },
       nullptr},
      {"DRIVERS", &drivers, nullptr, [=, g = &garage] { leave_cabin(); view(11); g->Driver(); }, nullptr},
  };
  GameObject& column = ui_panel(screen, "GarageTabs", UiPlace{{0.0f, 0.0f}, {0.0f, 1.0f}, {24.0f, 240.0f}, {178.0f, -84.0f}},
                                glm::vec4(0.0f));
  // Each callback holds the shared Tabs, which keeps it alive after this function returns, and the
  // index of its family. Tabs are 38 high and 42 apart: the first is centred at -20, the ninth at
  // -20 - 42 * 8 = -356.
  for (std::size_t i = 0; i < tabs->families.size(); ++i) {
    Family& f = tabs->families[i];
    Button& tab = tab_step(ui_button(column, "GarageTab_" + f.name, f.name,
                                     box({0.5f, 1.0f}, {150.0f, 38.0f}, {0.0f, -20.0f - 42.0f * static_cast<float>(i)}),
                                     "GarageTab(" + f.name + ")", [tabs, i] { tabs->show(static_cast<int>(i)); }));
    f.glow = &ui_panel(tab.object(), "TabGlow", UiPlace{{0.0f, 0.0f}, {1.0f, 0.0f}, {8.0f, 3.0f}, {-8.0f, 6.0f}}, kTabGlow, false);
    // The mark reads the glow's active state, so Tabs::show drives both and they cannot disagree.
    mark_chosen_when(tab.object(), [g = f.glow] { return g->active_self(); });
  }

  // Camera views: 1 to 4 and the high view (5), and back to the overview.
  GameObject& views = ui_panel(screen, "GarageViews", box({1.0f, 1.0f}, {460.0f, 44.0f}, {-254.0f, -104.0f}),
                               glm::vec4(0.0f));
  // TOP passes 9 and not 5, because 5 is kept for coming out of the cabin.
  const int args[5] = {1, 2, 3, 4, 9};
  const char* labels[5] = {"CABIN", "WHEELS", "SIDE", "FRONT", "TOP"};
  for (int v = 0; v < 5; ++v) {
    const int arg = args[v];
    // Buttons are 72 wide and 76 apart, leaving gaps of 4. The ALL button follows as the sixth,
    // centred at 418 and ending at 454 within the strip's 460.
    auto& b = ui_button(views, "View" + std::to_string(v + 1), labels[v],
                        box({0.0f, 0.5f}, {72.0f, 40.0f}, {38.0f + 76.0f * static_cast<float>(v), 0.0f}),
                        "Cameratargets(" + std::to_string(arg) + ")", [=] {
                          // Going to the cabin itself needs no way out first; every other view
                          // does.
                          if (arg != 1) leave_cabin();
                          view(arg);
                        });
    // Relies on the button's first child being its label.
    b.object().child(0)->get<Text>()->font_size = 16;
    mark_chosen_when(b.object(), [arg] { return VehicleSelection::statics.target == arg; });
  }
  // From the cabin this only steps out, with argument 5; from elsewhere it asks for 11.
  auto& home = ui_button(views, "ViewHome", "ALL", box({0.0f, 0.5f}, {72.0f, 40.0f}, {38.0f + 76.0f * 5.0f, 0.0f}),
                         "Cameratargets(11)", [=] {
                           if (VehicleSelection::statics.target == 1)
                             view(5);
                           else
                             view(11);
                         });
  home.object().child(0)->get<Text>()->font_size = 16;
  // The overview: any view but the five close ones.
  mark_chosen_when(home.object(), [] {
    // These five numbers must match args above, or a view would light both its own button and ALL,
    // or neither.
    const int t = VehicleSelection::statics.target;
    return t != 1 && t != 2 && t != 3 && t != 4 && t != 9;
  });

  // Last, so it is drawn over every panel of the garage.
  GameObject& message = not_enough_coins_message(screen, "GarageNotEnoughMsg", "CloseGarageMessage", "CloseMessage");
  // One message serves both controllers, and Tabs::show hides it at each change of tab.
  garage.notEnoughMsg = &message;
  shop.notEnoughMsg = &message;
  tabs->message = &message;

  // In and out.
  auto open = [tabs, stage, bus_names, screen_ptr = &screen, hidden_while_open] {
    // Null entries are allowed and skipped, here and when closing.
    for (GameObject* o : hidden_while_open)
      if (o) o->set_active(false);
    const int car = MainMenu::carNumber;
    // The buses and their names are matched by index, so exactly the current bus and its name are
    // shown.
    for (int b = 0; b < static_cast<int>(stage.buses.size()); ++b) {
      stage.buses[static_cast<std::size_t>(b)]->set_active(b == car);
      bus_names[static_cast<std::size_t>(b)]->object().set_active(b == car);
    }
    fit_cabin_view(stage, car);
    stage.root->set_active(true);
    screen_ptr->set_active(true);
    // Comes last, so the first tab's open step moves the camera on a stage and screen that are
    // already active.
    tabs->show(0);
  };
  // Undoes the opening: the open tab's leave step runs first, while the screen and stage are still
  // active, and the camera is back at the overview before they are hidden.
  auto close = [tabs, stage, screen_ptr = &screen, hidden_while_open, leave_cabin, view] {
    tabs->show(-1);
    leave_cabin();
    view(11);
    screen_ptr->set_active(false);
    stage.root->set_active(false);
    // Switches on every listed object, whatever its state was before opening, so the list should
    // hold only things that belong on the main screen.
    for (GameObject* o : hidden_while_open)
      if (o) o->set_active(true);
  };
  // Sits 150 below the column's lower edge at 240, so it is centred 90 above the screen's bottom,
  // to the left of the item panels.
  back_step(ui_button(column, "GarageBack", "BACK", box({0.5f, 0.0f}, {150.0f, 48.0f}, {0.0f, -150.0f}), "GarageBack", close));
  // Lives on the main panel, because the garage screen is inactive until this button is pressed.
  ui_button(main_panel, "OpenGarage", "GARAGE", box({1.0f, 0.5f}, {200.0f, 64.0f}, {-136.0f, 0.0f}), "OpenGarage", open);
  return out;
}

}  // namespace cb::scenes
