/*
 * Builds the whole menu as one scene: a controller, music, a bus showroom and a canvas of panels,
 * joined by button callbacks. One shared Screens record holds the panels. The builders receive it
 * while it is still being filled, and the callbacks read its fields only when pressed, so a panel
 * can lead to one that is built later. A press that changes screens usually calls the menu
 * controller, which acts on the player's choice, and show(), which swaps the visible panel. Build
 * order is also stacking order on the canvas, so it can't be changed freely.
 */
#include "scenes/menu_scene.h"

#include "menu/audio_system.h"
#include "menu/audio_system_set.h"
#include "menu/fps_display_script.h"
#include "menu/level_lock_images_m2.h"
#include "menu/level_lock_imagess.h"
#include "menu/mode_panel.h"
#include "menu/quaity_change.h"
#include "menu/soundbg.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/ui_looks.h"
#include "state/saved_keys.h"
#include "services/mobile_noification.h"
#include "scenes/bus_showroom.h"
#include "scenes/bus_specs.h"
#include "scenes/career_page.h"
#include "scenes/chosen_when.h"
#include "scenes/company_profile_panels.h"
#include "scenes/driver_profile_panel.h"
#include "scenes/garage_screen.h"
#include "scenes/menu_links.h"
#include "scenes/panel_kit.h"
#include "scenes/rain_drop_row.h"
#include "scenes/reward_panel.h"
#include "scenes/route_bests.h"
#include "scenes/route_cards.h"
#include "scenes/settings_pages.h"
#include "scenes/ui_prefabs.h"
#include "state/game_facts.h"

#include <memory>
#include <string>
#include <vector>

namespace cb::scenes {

namespace {


constexpr glm::vec4 kPanelColour{0.06f, 0.08f, 0.12f, 0.94f};  // the showroom stays out of sight
constexpr glm::vec4 kBarColour{0.04f, 0.05f, 0.08f, 0.90f};
constexpr glm::vec4 kGlowColour{1.0f, 0.80f, 0.20f, 0.60f};
constexpr glm::vec4 kCoverColour{0.0f, 0.0f, 0.0f, 0.95f};

// The panels that take the screen one at a time; the buttons switch between them.
struct Screens {
  // These pointers stay null until build_menu_scene fills them in, hence the null tests in show().
  GameObject* main = nullptr;
  GameObject* cars = nullptr;
  GameObject* modes = nullptr;
  GameObject* levels = nullptr;
  GameObject* levels_m2 = nullptr;
  GameObject* settings = nullptr;
  GameObject* profile = nullptr;
  GameObject* reward = nullptr;
  CompanyPanels company;
  GameObject* top = nullptr;   ///< the top bar, always back with the main panel
  GameObject* quit = nullptr;  ///< the exit confirmation, over whatever panel shows
  std::vector<GameObject*> glows;  ///< the top tabs' highlights: HOME, BUSES, SETTINGS
  GameObject* not_enough = nullptr;  ///< the bus browser's message, closed on the way out

  // The tab a screen belongs to: the bus, mode and route choices are all under BUSES.
  int tab_of(const GameObject* panel) const {
    if (panel == main) return 0;
    if (panel == cars || panel == modes || panel == levels || panel == levels_m2) return 1;
    if (panel == settings) return 2;
    // The profile, reward and company panels have no tab; -1 makes show() leave the highlights as
    // they were.
    return -1;
  }

  // Each listed panel is switched on or off by comparing it with `panel`, so opening one closes
  // the others and a null argument would close them all. The exit question is not in the list and
  // keeps its state. The top bar and the company card are only switched on here, never off.
  void show(GameObject* panel) const {
    for (GameObject* p : {main, cars, modes, levels, levels_m2, settings, profile, reward, company.overview,
                          company.edit, company.logos, company.avatars})
      if (p) p->set_active(p == panel);
    // The message has an active flag of its own, so without this it would reappear when the
    // browser is next opened.
    if (not_enough) not_enough->set_active(false);
    // The open tab's highlight follows the screen however it was reached (PLAY, BACK, CLOSE).
    if (const int tab = tab_of(panel); tab >= 0)
      for (std::size_t i = 0; i < glows.size(); ++i)
        if (glows[i]) glows[i]->set_active(static_cast<int>(i) == tab);
    if (panel == main) {
      for (GameObject* p : {top, company.card})
        if (p) p->set_active(true);
    }
  }
};
using ScreensRef = std::shared_ptr<Screens>;

// A centred box on the parent, in 720p pixels from its centre.
UiPlace at(float x, float y, float w, float h) { return box({0.5f, 0.5f}, {w, h}, {x, y}); }

// Counts from 1: ("flag_", 3) gives flag_1, flag_2 and flag_3, and a count of zero gives an empty
// list.
std::vector<std::string> numbered(const std::string& prefix, int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) names.push_back(prefix + std::to_string(i));
  return names;
}

// Menu layout, in 720p pixels: the title bar's height and the margin kept from every edge.
constexpr float kBar = 72.0f;
constexpr float kMargin = 24.0f;
constexpr glm::vec4 kMutedText{0.78f, 0.80f, 0.86f, 1.0f};
constexpr glm::vec4 kAccentText{0.98f, 0.66f, 0.22f, 1.0f};

// Boxes from a corner of the parent, `size` pixels, its near corner `margin` in from both edges.
UiPlace bottom_left(glm::vec2 size, glm::vec2 margin = {kMargin, kMargin}) {
  // The box is placed by its centre, so half the size is added to the margin: 160 by 52 pixels at
  // the usual margin of 24 is centred at (104, 50).
  return box({0.0f, 0.0f}, size, margin + size / 2.0f);
}
UiPlace bottom_right(glm::vec2 size, glm::vec2 margin = {kMargin, kMargin}) {
  // Mirrored in x only: a box of 300 by 96 has its centre 174 pixels left of the right edge and 72
  // up from the bottom.
  return box({1.0f, 0.0f}, size, {-margin.x - size.x / 2.0f, margin.y + size.y / 2.0f});
}
// A screen's heading, under the title bar.
void heading(GameObject& panel, const std::string& text) {
  // The centre lies 108 pixels below the top edge: 72 for the bar, a gap of 16 and half the text's
  // height of 40.
  ui_text(panel, "Heading", text, box({0.5f, 1.0f}, {640.0f, 40.0f}, {0.0f, -kBar - 16.0f - 20.0f}), 28);
}
// Keeps BACK in the same corner on the screens that use it. `fn` decides where it leads, because
// no history of visited screens is kept.
Button& back_button(GameObject& panel, std::string name, std::function<void()> fn) {
  return back_step(outline_button(ui_button(panel, std::move(name), "BACK", bottom_left({160.0f, 52.0f}), "Back", std::move(fn))));
}


// Stores the badge, tab highlights and coin text it makes in the controller's fields, which is how
// the controller reaches them later. The screens behind the tabs are looked up when a tab is
// pressed; most of them exist by now, but nothing here depends on it.
GameObject& build_top_bar(GameObject& canvas, MainMenu& menu, const ScreensRef& screens) {
  // Both anchors sit on the top edge, so the bar stretches with the canvas width and the lower
  // offset of -72 alone gives its height.
  GameObject& bar = ui_panel(canvas, "TopBar", UiPlace{{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -kBar}, {}}, kBarColour);
  with_look(bar, LookKind::Bar);
  Text& title = ui_text(bar, "GameTitle", "CITYBUS", box({0.0f, 0.5f}, {170.0f, 44.0f}, {kMargin + 85.0f, 0.0f}), 28);
  title.color = kAccentText;
  // Driver badge: filled in by the menu once the driver profile is complete.
  GameObject& badge =
      ui_panel(bar, "DriverBadge", box({0.0f, 0.5f}, {260.0f, 64.0f}, {210.0f + 130.0f, 0.0f}), glm::vec4(0.0f));
  menu.MenuProfile =
      &ui_image(badge, "MenuProfile", "driver_1", box({0.0f, 0.5f}, {48.0f, 48.0f}, {28.0f, 0.0f}));
  menu.MenuCherName = &ui_text(badge, "MenuCherName", "Driver", box({0.5f, 0.72f}, {190.0f, 26.0f}, {30.0f, 0.0f}), 20);
  // A name of any length has to fit the 190 pixels beside the picture.
  menu.MenuCherName->shorten = true;
  menu.MenuCountryProfile =
      &ui_image(badge, "MenuCountryProfile", "flag_1", box({0.5f, 0.28f}, {30.0f, 20.0f}, {-50.0f, 0.0f}));
  menu.MenuCountry_Name =
      &ui_text(badge, "MenuCountry_Name", "", box({0.5f, 0.28f}, {150.0f, 22.0f}, {50.0f, 0.0f}), 16);
  menu.MenuCountry_Name->shorten = true;
  // Entry 0 is driver_1, so an index into either list is one less than the number in the picture's
  // name.
  menu.Pictures = numbered("driver_", kDriverPictureCount);
  menu.CountryPictures = numbered("flag_", kCountryFlagCount);

  const char* tabs[] = {"HOME", "BUSES", "SETTINGS"};
  for (int i = 0; i < 3; ++i) {
    // The centres fall at -82, 64 and 210: tabs 136 wide at a step of 146 leave gaps of 10 pixels.
    Button& tab = ui_button(bar, "Topbtn" + std::to_string(i), tabs[i],
                            box({0.5f, 0.5f}, {136.0f, 48.0f}, {-82.0f + 146.0f * static_cast<float>(i), 0.0f}),
                            "Topbtn(" + std::to_string(i) + ")", [&menu, screens, i] {
                              // show() comes after Topbtn, so its choice of highlight is the one
                              // that stands.
                              menu.Topbtn(i);
                              if (i == 0) screens->show(screens->main);
                              if (i == 1) {
                                screens->show(screens->cars);
                                menu.SelectCar();
                              }
                              if (i == 2) screens->show(screens->settings);
                            });
    outline_button(tab);
    // The open tab is underlined.
    GameObject& glow =
        ui_panel(tab.object(), "Glow", UiPlace{{0.0f, 0.0f}, {1.0f, 0.0f}, {8.0f, 4.0f}, {-8.0f, 8.0f}}, kGlowColour, i == 0);
    menu.TopButtonGlow.push_back(&glow);
    // The tab's chosen state is read from its highlight, so the two cannot disagree.
    mark_chosen_when(tab.object(), [g = &glow] { return g->active_self(); });
  }
  // Copied after the loop, when all three highlights are in. Their order has to match the numbers
  // tab_of() returns.
  screens->glows = menu.TopButtonGlow;

  // Laid out from the right edge inwards: the reward button takes 24 to 174 pixels from it, the
  // count 190 to 314 and the coin 317 to 347, so none overlap.
  GameObject& coin = ui_panel(bar, "CoinIcon", box({1.0f, 0.5f}, {30.0f, 30.0f}, {-332.0f, 0.0f}), glm::vec4(0.0f));
  coin.add<CardMark>().kind = CardMarkKind::Coin;
  menu.totalCoins = &ui_text(bar, "totalCoins", "0", box({1.0f, 0.5f}, {124.0f, 40.0f}, {-252.0f, 0.0f}), 28);
  outline_button(ui_button(bar, "ShowRewarded", "+3000", box({1.0f, 0.5f}, {150.0f, 48.0f}, {-kMargin - 75.0f, 0.0f}),
                           "ShowRewarded", [&menu] { menu.ShowRewarded(); }));
  return bar;
}

// The panel fills the canvas but is fully transparent, which leaves the showroom's bus in view
// behind the buttons.
GameObject& build_main_panel(GameObject& canvas, MainMenu& menu, const ScreensRef& screens) {
  GameObject& main = ui_panel(canvas, "Main", fill(), glm::vec4(0.0f));
  // PLAY stands beside the bus on its turntable, never over it.
  Text& hint = ui_text(main, "PlayHint", "Pick a bus, a mode and a route", bottom_right({300.0f, 28.0f}, {kMargin, 132.0f}), 18);
  hint.color = kMutedText;
  // The browser is opened before SelectCar is called, so that call runs with the bus screen
  // already active. The BUSES tab keeps the same order.
  accent_button(ui_button(main, "play", "PLAY", bottom_right({300.0f, 96.0f}), "play", [&menu, screens] {
    menu.play();
    screens->show(screens->cars);
    menu.SelectCar();
  }));
  // DRIVER and DAILY REWARD form a second row: the row below starts 24 pixels up and is 48 high,
  // so it ends at 72 and leaves a gap of 12.
  outline_button(ui_button(main, "Profile", "DRIVER", bottom_left({200.0f, 52.0f}, {kMargin, 84.0f}), "Profile",
                           [screens] { screens->show(screens->profile); }));
  outline_button(ui_button(main, "DailyReward", "DAILY REWARD", bottom_left({200.0f, 52.0f}, {kMargin + 210.0f, 84.0f}),
                           "DailyReward", [screens] { screens->show(screens->reward); }));
  const char* words[] = {"rateus", "more", "policy"};
  const char* labels[] = {"RATE US", "MORE GAMES", "PRIVACY"};
  for (int i = 0; i < 3; ++i) {
    // The word is both the object's name and the argument MenuSelection receives. The callback
    // takes its own copy, since it outlives this loop.
    const std::string word = words[i];
    outline_button(ui_button(main, word, labels[i],
                             bottom_left({160.0f, 48.0f}, {kMargin + 170.0f * static_cast<float>(i), kMargin}),
                             "MenuSelection(" + word + ")", [&menu, word] { menu.MenuSelection(word); }));
  }
  // Asks first instead of leaving at once. An offset of 510 is three steps of 170, which makes
  // this the fourth button in the row.
  outline_button(ui_button(main, "Exit", "EXIT", bottom_left({160.0f, 48.0f}, {kMargin + 510.0f, kMargin}), "Exit",
                           [screens] {
                             if (screens->quit) screens->quit->set_active(true);
                           }));
  return main;
}

GameObject& build_bus_browser(GameObject& canvas, MainMenu& menu, const ScreensRef& screens) {
  GameObject& cars = ui_panel(canvas, "CarSelection", fill(), glm::vec4(0.0f), false);
  for (int i = 0; i < kBusCount; ++i) {
    Text& name = ui_text(cars, "CarName" + std::to_string(i), std::string(bus_spec(i).name),
                         box({0.5f, 1.0f}, {600.0f, 56.0f}, {0.0f, -kBar - 16.0f - 28.0f}), 40);
    // All the names share one box, so only the first may start active.
    name.object().set_active(i == 0);
    menu.CarName.push_back(&name.object());
  }
  menu.CoinsCars = &ui_text(cars, "CoinsCars", "Purchased", box({0.5f, 0.0f}, {400.0f, 40.0f}, {0.0f, 136.0f}), 28);
  // Moving on to another bus, or buying, puts the last "Not enough coins" away.
  auto put_away = [&menu] {
    // The message is built further down, so its pointer is read when a button is pressed, not
    // captured now.
    if (menu.notEnoughMsg) menu.notEnoughMsg->set_active(false);
  };
  outline_button(ui_button(cars, "CarNumberDecrease", "<", box({0.0f, 0.5f}, {72.0f, 120.0f}, {kMargin + 36.0f, 0.0f}),
                           "CarNumberDecrease", [&menu, put_away] {
                             put_away();
                             menu.CarNumberDecrease();
                           }));
  outline_button(ui_button(cars, "CarNumberIncrease", ">",
                           box({1.0f, 0.5f}, {72.0f, 120.0f}, {-kMargin - 36.0f, 0.0f}), "CarNumberIncrease",
                           [&menu, put_away] {
                             put_away();
                             menu.CarNumberIncrease();
                           }));
  // SELECT and the buy buttons all stand in this one place, so no two of them should be active
  // together; the buy buttons start hidden.
  const UiPlace action = box({0.5f, 0.0f}, {280.0f, 72.0f}, {0.0f, kMargin + 36.0f});
  // The opposite order to PLAY: SelectCar runs while the browser is still showing, and the mode
  // choice then replaces it.
  menu.SelectBtn = &accent_button(ui_button(cars, "SelectCar", "SELECT", action, "SelectCar", [&menu, screens] {
                      menu.SelectCar();
                      screens->show(screens->modes);
                    })).object();
  // Bus 0 has no buy button, so purchase[0] belongs to bus 1 and an index into the list is the bus
  // number less one. The label carries the bus's price, but the callback passes no number, so
  // BuyMethod has to know the bus from the controller's own state.
  for (int bus = 1; bus < kBusCount; ++bus) {
    const std::string label = "BUY " + std::string(MainMenu::price_label(bus));
    menu.purchase.push_back(&accent_button(ui_button(cars, "BuyMethod" + std::to_string(bus), label, action, "BuyMethod",
                                                     [&menu, put_away] {
                                                       put_away();
                                                       menu.BuyMethod();
                                                     },
                                                     false))
                                 .object());
  }
  back_button(cars, "BackFromCars", [screens] { screens->show(screens->main); });

  menu.notEnoughMsg = &not_enough_coins_message(cars, "notEnoughMsg", "CloseMessage", "CloseMessage");
  // show() needs the message as well, for a player who leaves by a tab or by BACK without closing
  // it.
  screens->not_enough = menu.notEnoughMsg;
  return cars;
}

// A tile: its picture in the upper part, its name and a line under it.
void dress_tile(Button& tile, const std::string& line) {
  GameObject& o = tile.object();
  with_look(o, LookKind::Tile);
  o.get<UiRect>()->color = kPanelColour;
  // The button comes with its label as a child, found here by name and moved into a band from 17
  // to 33 percent of the height. On a tile 300 pixels high that is 51 to 99 from the bottom, with
  // the small line below it and the picture above.
  for (const auto& child : o.children())
    if (child->name() == "Label") {
      UiRect& r = *child->get<UiRect>();
      r.anchor_min = {0.0f, 0.17f};
      r.anchor_max = {1.0f, 0.33f};
      r.offset_min = {12.0f, 0.0f};
      r.offset_max = {-12.0f, 0.0f};
      child->get<Text>()->font_size = 28;
    }
  Text& about = ui_text(o, "About", line, UiPlace{{0.0f, 0.03f}, {1.0f, 0.17f}, {12.0f, 0.0f}, {-12.0f, 0.0f}}, 16);
  about.color = kMutedText;
}

// Takes no controller, because picking a mode changes no game state: it only decides which level
// list opens, and that list's buttons carry the mode with them.
GameObject& build_mode_choice(GameObject& canvas, const ScreensRef& screens) {
  GameObject& modes = ui_panel(canvas, "ModeChoice", fill(), kPanelColour, false);
  heading(modes, "CHOOSE A MODE");
  auto& pictures = modes.add<mode_panel>();
  pictures._cyclelength = 2.0f;
  // Parallel arrays: entry 0 is mode one and opens `levels`, entry 1 is mode two and opens
  // `levels_m2`.
  const char* names[] = {"ModeOne", "ModeTwo"};
  const char* labels[] = {"CITY ROUTES", "COUNTRY ROUTES"};
  const char* lines[] = {"Ten routes through town, suburb and coast", "Five long drives between villages"};
  const PictureKind kinds[] = {PictureKind::CityRoutes, PictureKind::CountryRoutes};
  for (int i = 0; i < 2; ++i) {
    // Centres at -230 and 230 with tiles 420 wide leave 40 pixels between them.
    Button& pick =
        ui_button(modes, names[i], labels[i], at(-230.0f + 460.0f * static_cast<float>(i), -10.0f, 420.0f, 300.0f),
                  names[i], [screens, i] { screens->show(i == 0 ? screens->levels : screens->levels_m2); });
    dress_tile(pick, lines[i]);
    // Starts at 36 percent of the tile's height, just clear of the label, which dress_tile ends at
    // 33.
    GameObject& picture = ui_panel(pick.object(), "Picture", UiPlace{{0.03f, 0.36f}, {0.97f, 0.96f}, {}, {}}, glm::vec4(0.0f));
    auto& art = picture.add<Picture>();
    art.kind = kinds[i];
    art.variant = i;
    pictures.mode1img.push_back(&picture);
  }
  back_button(modes, "BackFromModes", [screens] { screens->show(screens->cars); });
  return modes;
}

// A level list: `cards` in rows of five; level one authored open, the rest locked.
template <class Dresser>
GameObject& build_level_list(GameObject& canvas, MainMenu& menu, const ScreensRef& screens, const char* panel_name,
                             const std::string& prefix, const std::vector<RouteCard>& cards, bool mode_two,
                             std::vector<GameObject*> Dresser::*buttons) {
  // `Dresser` is the mode's lock component and `buttons` points at its member list. That lets both
  // modes share this builder although their classes name the list differently, `levels` in one and
  // `LevelsM2` in the other.
  GameObject& list = ui_panel(canvas, panel_name, fill(), kPanelColour, false);
  heading(list, mode_two ? "COUNTRY ROUTES" : "CHOOSE A ROUTE");
  auto& dresser = list.add<Dresser>();
  auto& ticks = list.add<RouteTicks>();
  // The two constants differ only in their first letter: `Levels` is mode two's key and `levels`
  // is mode one's. Swapping them would tick one mode's cards by the other's progress.
  ticks.key = std::string(mode_two ? keys::Levels : keys::levels);
  for (const RouteCard& card : cards) {
    const int level = card.number;
    // Levels count from 1 and the grid from 0: level 7 gives column 1, row 1, centred at (-236,
    // -130). Steps of 236 and 220 leave 20 pixels between cards of 216 by 200.
    const int column = (level - 1) % 5;
    const int row = (level - 1) / 5;
    const std::string word = mode_two ? "playM2" : "play";
    const std::string operation = std::string(mode_two ? "LevelsM2(" : "Levels(") + std::to_string(level) + ")";
    const LevelCard made = level_button(list, prefix + std::to_string(level), card,
                                        at(-472.0f + 236.0f * static_cast<float>(column),
                                           90.0f - 220.0f * static_cast<float>(row), 216.0f, 200.0f),
                                        level == 1, operation, [&menu, level, mode_two, word] {
                                          // The order matters: the controller is told the level,
                                          // the cover goes up, and only then does MenuSelection
                                          // start it. The cover is built after this list, so its
                                          // pointer is read at the press.
                                          if (mode_two)
                                            menu.LevelsM2(level);
                                          else
                                            menu.Levels(level);
                                          if (menu.LoadingADPanel) menu.LoadingADPanel->set_active(true);
                                          menu.MenuSelection(word);
                                        });
    (dresser.*buttons).push_back(made.button);
    add_route_best(*made.button, mode_two ? 2 : 1, level);
    // Buttons and ticks are appended in the same turn, so one index means the same card in both
    // lists.
    ticks.ticks.push_back(made.tick);
  }
  back_button(list, std::string("BackFrom") + panel_name, [screens] { screens->show(screens->modes); });
  return list;
}

GameObject& build_settings(GameObject& canvas, MainMenu& menu, const ScreensRef& screens, SoundSource& music,
                           SoundSource& click) {
  // A card on the dimmed menu, as the level's panels are; the title bar stays lit above it. Its
  // tabs switch between the general page (volumes, the control scheme, the rain drops) and the
  // display, graphics and controls pages.
  GameObject& settings = dialog_card(canvas, "Settings", {780.0f, 540.0f}, "SETTINGS");
  // Both offsets drop by 30, so the card moves down and keeps its height of 540.
  settings.get<UiRect>()->offset_min.y -= 30.0f;
  settings.get<UiRect>()->offset_max.y -= 30.0f;
  GameObject& general = scenes::settings_page(settings, "GeneralPage", true);
  // Pixels up from the page's bottom edge.
  auto row = [](float y, glm::vec2 size, float x = 0.0f) { return box({0.5f, 0.0f}, size, {x, y}); };
  auto& audio = settings.add<AudioSystem>();
  audio.Music = &ui_slider(general, "MusicSlider", "MUSIC", row(286.0f, {600.0f, 48.0f}), 0.0f, 1.0f, 1.0f);
  audio.Sound = &ui_slider(general, "SoundSlider", "SOUND", row(232.0f, {600.0f, 48.0f}), 0.0f, 1.0f, 1.0f);
  // These are the same two sound sources that AudioSystemSet receives in build_menu_scene, so the
  // sliders act on the menu's own music and click.
  audio.MusicClip = &music;
  audio.SoundClip = &click;
  Text& caption = ui_text(general, "ControlsCaption", "CONTROLS", row(188.0f, {600.0f, 32.0f}), 20);
  caption.color = kMutedText;
  Button& wheel = outline_button(ui_button(general, "steeering", "STEERING WHEEL", row(144.0f, {260.0f, 48.0f}, -150.0f),
                                           "steeering", [&menu] { menu.steeering(); }));
  Button& arrows = outline_button(ui_button(general, "arrows", "ARROWS", row(144.0f, {260.0f, 48.0f}, 150.0f), "arrows",
                                            [&menu] { menu.arrows(); }));
  // The scheme in force is the saved one: "Steer" 0 the wheel (also before any choice), 1 arrows.
  mark_chosen_when(wheel.object(), [&menu] { return menu.engine().store().GetInt(keys::Steer) == 0; });
  // Asking the store, not remembering the press, keeps the two marks exclusive: one saved number
  // cannot be both 0 and 1.
  mark_chosen_when(arrows.object(), [&menu] { return menu.engine().store().GetInt(keys::Steer) == 1; });
  add_rain_drop_row(general, 48.0f / 320.0f);
  // Needs the general page as an argument because the tabs have to switch that page along with the
  // ones added here.
  scenes::add_settings_pages(settings, general);
  back_step(accent_button(ui_button(settings, "CloseSettings", "CLOSE", box({0.5f, 0.0f}, {200.0f, 56.0f}, {0.0f, kMargin + 28.0f}),
                                    "CloseSettings", [&menu, screens] {
                                      // Does what the HOME tab does, in the same order, so closing
                                      // the card and pressing HOME end in the same state.
                                      menu.Topbtn(0);
                                      screens->show(screens->main);
                                    })));
  return settings;
}

GameObject& build_quit_panel(GameObject& canvas, MainMenu& menu) {
  GameObject& quit = dialog_card(canvas, "QuitPanel", {520.0f, 260.0f}, "");
  // Relies on dialog_card having made a child called "Title". The heading is hidden because this
  // dialog asks its question in a text of its own.
  quit.find("Title")->set_active(false);
  ui_text(quit, "Question", "Leave the game?", box({0.5f, 0.68f}, {440.0f, 60.0f}), 36);
  outline_button(ui_button(quit, "yes", "YES", box({0.5f, 0.0f}, {160.0f, 56.0f}, {-100.0f, kMargin + 28.0f}),
                           "MenuSelection(yes)", [&menu] { menu.MenuSelection("yes"); }));
  // Hiding the dialog is enough: the panel under it was never switched off, so nothing has to be
  // reopened. `quit` refers to an object of the scene, not to a local, so the callback may keep
  // the reference.
  back_step(accent_button(ui_button(quit, "no", "NO", box({0.5f, 0.0f}, {160.0f, 56.0f}, {100.0f, kMargin + 28.0f}), "no",
                                    [&quit] { quit.set_active(false); })));
  return quit;
}

}  // namespace

void register_menu_scene(Engine& engine, const LevelLayouts* mode_one) {
  // The callback holds the links and the cards, so each return to the menu reuses them and a
  // changed links file has no effect until the scene is registered again.
  const MainMenu::WebLinks links = find_menu_links();
  engine.register_scene(kMenuSceneIndex, std::string(kMenuSceneName),
                        [links, cards = mode_one_cards(mode_one)](Scene& scene) { build_menu_scene(scene, links, cards); });
}

void build_menu_scene(Scene& scene, const MainMenu::WebLinks& links, const std::vector<RouteCard>& mode_one) {
  // The controller is made first because the builders below store their widgets in its fields and
  // capture it in their callbacks.
  GameObject& controller = scene.create("MainMenu");
  auto& menu = controller.add<MainMenu>();
  auto& click = controller.add<SoundSource>();
  click.clip = "click";
  menu.links = links;

  // Menu music: a random playlist at the saved volumes.
  GameObject& music_object = scene.create("MenuMusic");
  auto& music = music_object.add<SoundSource>();
  auto& playlist = music_object.add<soundbg>();
  playlist.myAudio = &music;
  playlist.myMusic = {"menu_theme_1", "menu_theme_2", "menu_theme_3"};
  auto& volumes = music_object.add<AudioSystemSet>();
  volumes.MusicClip = &music;
  volumes.SoundClip = &click;

  scene.create("QuaityChange").add<QuaityChange>();
  scene.create("Mobile_noification").add<Mobile_noification>();

  const BusShowroom showroom = build_bus_showroom(scene);
  menu.car = showroom.models;

  GameObject& canvas = ui_canvas(scene, "MenuCanvas");
  // Each callback that switches panels keeps a copy of this pointer, so the record lives on after
  // the function returns.
  auto screens = std::make_shared<Screens>();
  // Later children of the canvas lie over earlier ones: the screens come first, then the bar that
  // stays above them, then the panels that may cover the bar.
  screens->main = &build_main_panel(canvas, menu, screens);
  screens->cars = &build_bus_browser(canvas, menu, screens);
  screens->modes = &build_mode_choice(canvas, screens);
  screens->levels = &build_level_list<LevelLockImagess>(canvas, menu, screens, "Level", "Level", mode_one,
                                                        false, &LevelLockImagess::levels);
  screens->levels_m2 = &build_level_list<LevelLockImagesM2>(canvas, menu, screens, "LevelM2", "LevelM2_",
                                                            mode_two_cards(), true, &LevelLockImagesM2::LevelsM2);
  add_career_page(canvas, *screens->main);  // under the top bar, like the other screens
  screens->settings = &build_settings(canvas, menu, screens, music, click);
  screens->top = &build_top_bar(canvas, menu, screens);
  menu.Main = screens->main;
  // The showroom rests while the garage is open and dresses its bus again on the way back.
  build_garage(scene, canvas, *screens->main, {screens->main, screens->top, showroom.stage});
  // This panel, the reward panel and the company panels know nothing of Screens; each is handed a
  // callback that leads back to the main panel.
  screens->profile = &build_driver_profile_panel(canvas, menu, [screens] { screens->show(screens->main); });
  screens->reward = &build_reward_panel(canvas, [screens] { screens->show(screens->main); });
  // Over the driver profile: on the very first visit the company is named first.
  screens->company = build_company_profile(canvas, *screens->main, *screens->top, [screens] { screens->show(screens->main); });
  screens->quit = &build_quit_panel(canvas, menu);

  menu.Main = screens->main;
  menu.Level = screens->levels;
  menu.LevelM2 = screens->levels_m2;
  menu.ProfilePanel = screens->profile;

  // Comes after the screens and the exit question, so its nearly opaque black covers them. It
  // starts hidden, and a level button raises it.
  GameObject& loading = ui_panel(canvas, "LoadingADPanel", fill(), kCoverColour, false);
  ui_text(loading, "LoadingText", "Loading...", box({0.5f, 0.5f}, {400.0f, 60.0f}), 36);
  menu.LoadingADPanel = &loading;

  // Small, in the bottom-left corner's margin: out of the way of every control.
  auto& fps = ui_text(canvas, "FPS", "", box({0.0f, 0.0f}, {80.0f, 16.0f}, {44.0f, 10.0f}), 14);
  // Added after the cover, so the counter stays in view while a level is loading.
  fps.color = {1.0f, 1.0f, 1.0f, 0.6f};
  fps.object().add<FPSDisplayScript>().fpsTitle = &fps;
}

}  // namespace cb::scenes
