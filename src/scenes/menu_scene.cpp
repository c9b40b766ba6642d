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
#include "scenes/bus_showroom.h"
#include "scenes/bus_specs.h"
#include "scenes/menu_links.h"
#include "scenes/reward_panel.h"
#include "scenes/ui_prefabs.h"
#include "state/game_facts.h"

#include <memory>
#include <string>
#include <vector>

namespace cb::scenes {

namespace {

constexpr int kDriverPictures = 8;
constexpr int kCountryFlags = 12;

constexpr glm::vec4 kPanelColour{0.06f, 0.08f, 0.12f, 0.80f};
constexpr glm::vec4 kBarColour{0.04f, 0.05f, 0.08f, 0.90f};
constexpr glm::vec4 kGlowColour{1.0f, 0.80f, 0.20f, 0.60f};
constexpr glm::vec4 kCoverColour{0.0f, 0.0f, 0.0f, 0.95f};

// The panels that take the screen one at a time; the buttons switch between them.
struct Screens {
  GameObject* main = nullptr;
  GameObject* cars = nullptr;
  GameObject* modes = nullptr;
  GameObject* levels = nullptr;
  GameObject* levels_m2 = nullptr;
  GameObject* settings = nullptr;
  GameObject* profile = nullptr;
  GameObject* reward = nullptr;
  GameObject* quit = nullptr;  ///< the exit confirmation, over whatever panel shows

  void show(GameObject* panel) const {
    for (GameObject* p : {main, cars, modes, levels, levels_m2, settings, profile, reward})
      if (p) p->set_active(p == panel);
  }
};
using ScreensRef = std::shared_ptr<Screens>;

// A centred box on the parent, in 720p pixels from its centre.
UiPlace at(float x, float y, float w, float h) { return box({0.5f, 0.5f}, {w, h}, {x, y}); }

std::vector<std::string> numbered(const std::string& prefix, int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) names.push_back(prefix + std::to_string(i));
  return names;
}

void build_top_bar(GameObject& canvas, MainMenu& menu, const ScreensRef& screens) {
  GameObject& bar =
      ui_panel(canvas, "TopBar", UiPlace{{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -90.0f}, {}}, kBarColour);
  // Driver badge: filled in by the menu once the driver profile is complete.
  GameObject& badge =
      ui_panel(bar, "DriverBadge", box({0.0f, 0.5f}, {330.0f, 80.0f}, {175.0f, 0.0f}), glm::vec4(0.0f));
  menu.MenuProfile =
      &ui_image(badge, "MenuProfile", "driver_default", box({0.0f, 0.5f}, {64.0f, 64.0f}, {40.0f, 0.0f}));
  menu.MenuCherName = &ui_text(badge, "MenuCherName", "Driver", box({0.5f, 0.7f}, {200.0f, 30.0f}, {20.0f, 0.0f}));
  menu.MenuCountryProfile =
      &ui_image(badge, "MenuCountryProfile", "flag_default", box({0.5f, 0.25f}, {36.0f, 24.0f}, {-60.0f, 0.0f}));
  menu.MenuCountry_Name =
      &ui_text(badge, "MenuCountry_Name", "", box({0.5f, 0.25f}, {150.0f, 26.0f}, {40.0f, 0.0f}), 20);
  menu.Pictures = numbered("driver_", kDriverPictures);
  menu.CountryPictures = numbered("flag_", kCountryFlags);

  const char* tabs[] = {"HOME", "BUSES", "SETTINGS"};
  for (int i = 0; i < 3; ++i) {
    Button& tab = ui_button(bar, "Topbtn" + std::to_string(i), tabs[i],
                            box({0.5f, 0.5f}, {170.0f, 60.0f}, {-190.0f + 190.0f * static_cast<float>(i), 0.0f}),
                            "Topbtn(" + std::to_string(i) + ")", [&menu, screens, i] {
                              menu.Topbtn(i);
                              if (i == 0) screens->show(screens->main);
                              if (i == 1) {
                                screens->show(screens->cars);
                                menu.SelectCar();
                              }
                              if (i == 2) screens->show(screens->settings);
                            });
    menu.TopButtonGlow.push_back(&ui_panel(tab.object(), "Glow", fill(), kGlowColour, i == 0));
  }

  menu.totalCoins = &ui_text(bar, "totalCoins", "0", box({1.0f, 0.5f}, {180.0f, 50.0f}, {-330.0f, 0.0f}), 30);
  ui_button(bar, "ShowRewarded", "+3000", box({1.0f, 0.5f}, {150.0f, 60.0f}, {-100.0f, 0.0f}), "ShowRewarded",
            [&menu] { menu.ShowRewarded(); });
}

GameObject& build_main_panel(GameObject& canvas, MainMenu& menu, const ScreensRef& screens) {
  GameObject& main = ui_panel(canvas, "Main", fill(), glm::vec4(0.0f));
  ui_button(main, "play", "PLAY", at(0.0f, 40.0f, 320.0f, 100.0f), "play", [&menu, screens] {
    menu.play();
    screens->show(screens->cars);
    menu.SelectCar();
  });
  ui_button(main, "Profile", "DRIVER", at(0.0f, -90.0f, 240.0f, 64.0f), "Profile",
            [screens] { screens->show(screens->profile); });
  ui_button(main, "DailyReward", "DAILY REWARD", box({1.0f, 0.5f}, {240.0f, 64.0f}, {-150.0f, -90.0f}),
            "DailyReward", [screens] { screens->show(screens->reward); });
  const char* words[] = {"rateus", "more", "policy"};
  const char* labels[] = {"RATE US", "MORE GAMES", "PRIVACY"};
  for (int i = 0; i < 3; ++i) {
    const std::string word = words[i];
    ui_button(main, word, labels[i],
              box({0.5f, 0.0f}, {220.0f, 56.0f}, {-360.0f + 240.0f * static_cast<float>(i), 60.0f}),
              "MenuSelection(" + word + ")", [&menu, word] { menu.MenuSelection(word); });
  }
  ui_button(main, "Exit", "EXIT", box({0.5f, 0.0f}, {220.0f, 56.0f}, {360.0f, 60.0f}), "Exit", [screens] {
    if (screens->quit) screens->quit->set_active(true);
  });
  return main;
}

GameObject& build_bus_browser(GameObject& canvas, MainMenu& menu, const ScreensRef& screens) {
  GameObject& cars = ui_panel(canvas, "CarSelection", fill(), glm::vec4(0.0f), false);
  for (int i = 0; i < kBusCount; ++i) {
    Text& name = ui_text(cars, "CarName" + std::to_string(i), std::string(bus_spec(i).name),
                         box({0.5f, 1.0f}, {500.0f, 60.0f}, {0.0f, -150.0f}), 40);
    name.object().set_active(i == 0);
    menu.CarName.push_back(&name.object());
  }
  menu.CoinsCars =
      &ui_text(cars, "CoinsCars", "Purchased", box({0.5f, 0.0f}, {400.0f, 50.0f}, {0.0f, 200.0f}), 32);
  ui_button(cars, "CarNumberDecrease", "<", box({0.0f, 0.5f}, {90.0f, 120.0f}, {80.0f, 0.0f}), "CarNumberDecrease",
            [&menu] { menu.CarNumberDecrease(); });
  ui_button(cars, "CarNumberIncrease", ">", box({1.0f, 0.5f}, {90.0f, 120.0f}, {-80.0f, 0.0f}),
            "CarNumberIncrease", [&menu] { menu.CarNumberIncrease(); });
  menu.SelectBtn =
      &ui_button(cars, "SelectCar", "SELECT", box({0.5f, 0.0f}, {280.0f, 80.0f}, {0.0f, 100.0f}), "SelectCar",
                 [&menu, screens] {
                   menu.SelectCar();
                   screens->show(screens->modes);
                 })
           .object();
  for (int bus = 1; bus < kBusCount; ++bus) {
    const std::string label = "BUY " + std::string(MainMenu::price_label(bus));
    menu.purchase.push_back(&ui_button(
                                 cars, "BuyMethod" + std::to_string(bus), label,
                                 box({0.5f, 0.0f}, {280.0f, 80.0f}, {0.0f, 100.0f}), "BuyMethod",
                                 [&menu] { menu.BuyMethod(); }, false)
                                 .object());
  }
  ui_button(cars, "BackFromCars", "BACK", box({0.0f, 0.0f}, {160.0f, 60.0f}, {100.0f, 60.0f}), "Back",
            [screens] { screens->show(screens->main); });

  menu.notEnoughMsg = &not_enough_coins_message(cars, "notEnoughMsg", "CloseMessage", "CloseMessage");
  return cars;
}

GameObject& build_mode_choice(GameObject& canvas, const ScreensRef& screens) {
  GameObject& modes = ui_panel(canvas, "ModeChoice", fill(), kPanelColour, false);
  auto& pictures = modes.add<mode_panel>();
  pictures._cyclelength = 2.0f;
  const char* names[] = {"ModeOne", "ModeTwo"};
  const char* labels[] = {"CITY ROUTES", "COUNTRY ROUTES"};
  for (int i = 0; i < 2; ++i) {
    Button& pick =
        ui_button(modes, names[i], labels[i], at(-220.0f + 440.0f * static_cast<float>(i), 0.0f, 360.0f, 240.0f),
                  names[i], [screens, i] { screens->show(i == 0 ? screens->levels : screens->levels_m2); });
    pictures.mode1img.push_back(&ui_image(pick.object(), "Picture", i == 0 ? "mode_city" : "mode_country",
                                          box({0.5f, 0.6f}, {300.0f, 140.0f}))
                                     .object());
  }
  ui_button(modes, "BackFromModes", "BACK", box({0.0f, 0.0f}, {160.0f, 60.0f}, {100.0f, 60.0f}), "Back",
            [screens] { screens->show(screens->cars); });
  return modes;
}

// A level list: `count` buttons in rows of five; level one authored open, the rest locked.
template <class Dresser>
GameObject& build_level_list(GameObject& canvas, MainMenu& menu, const ScreensRef& screens, const char* panel_name,
                             const std::string& prefix, int count, bool mode_two,
                             std::vector<GameObject*> Dresser::*buttons) {
  GameObject& list = ui_panel(canvas, panel_name, fill(), kPanelColour, false);
  auto& dresser = list.add<Dresser>();
  for (int level = 1; level <= count; ++level) {
    const int column = (level - 1) % 5;
    const int row = (level - 1) / 5;
    const std::string word = mode_two ? "playM2" : "play";
    const std::string operation = std::string(mode_two ? "LevelsM2(" : "Levels(") + std::to_string(level) + ")";
    GameObject& button = level_button(list, prefix + std::to_string(level), level,
                                      at(-400.0f + 200.0f * static_cast<float>(column),
                                         90.0f - 180.0f * static_cast<float>(row), 150.0f, 150.0f),
                                      level == 1, operation, [&menu, level, mode_two, word] {
                                        if (mode_two)
                                          menu.LevelsM2(level);
                                        else
                                          menu.Levels(level);
                                        if (menu.LoadingADPanel) menu.LoadingADPanel->set_active(true);
                                        menu.MenuSelection(word);
                                      });
    (dresser.*buttons).push_back(&button);
  }
  ui_button(list, std::string("BackFrom") + panel_name, "BACK",
            box({0.0f, 0.0f}, {160.0f, 60.0f}, {100.0f, 60.0f}), "Back",
            [screens] { screens->show(screens->modes); });
  return list;
}

GameObject& build_settings(GameObject& canvas, MainMenu& menu, const ScreensRef& screens, SoundSource& music,
                           SoundSource& click) {
  GameObject& settings = ui_panel(canvas, "Settings", at(0.0f, -20.0f, 700.0f, 460.0f), kPanelColour, false);
  auto& audio = settings.add<AudioSystem>();
  audio.Music = &ui_slider(settings, "MusicSlider", "MUSIC", box({0.5f, 0.8f}, {600.0f, 60.0f}), 0.0f, 1.0f, 1.0f);
  audio.Sound = &ui_slider(settings, "SoundSlider", "SOUND", box({0.5f, 0.6f}, {600.0f, 60.0f}), 0.0f, 1.0f, 1.0f);
  audio.MusicClip = &music;
  audio.SoundClip = &click;
  ui_text(settings, "ControlsCaption", "CONTROLS", box({0.5f, 0.4f}, {600.0f, 40.0f}));
  ui_button(settings, "steeering", "STEERING WHEEL", box({0.5f, 0.25f}, {260.0f, 60.0f}, {-150.0f, 0.0f}),
            "steeering", [&menu] { menu.steeering(); });
  ui_button(settings, "arrows", "ARROWS", box({0.5f, 0.25f}, {260.0f, 60.0f}, {150.0f, 0.0f}), "arrows",
            [&menu] { menu.arrows(); });
  ui_button(settings, "CloseSettings", "CLOSE", box({0.5f, 0.08f}, {200.0f, 56.0f}), "CloseSettings",
            [&menu, screens] {
              menu.Topbtn(0);
              screens->show(screens->main);
            });
  return settings;
}

GameObject& build_quit_panel(GameObject& canvas, MainMenu& menu) {
  GameObject& quit = ui_panel(canvas, "QuitPanel", at(0.0f, 0.0f, 520.0f, 240.0f), kCoverColour, false);
  ui_text(quit, "Question", "Leave the game?", box({0.5f, 0.7f}, {480.0f, 60.0f}), 34);
  ui_button(quit, "yes", "YES", box({0.5f, 0.25f}, {160.0f, 60.0f}, {-100.0f, 0.0f}), "MenuSelection(yes)",
            [&menu] { menu.MenuSelection("yes"); });
  ui_button(quit, "no", "NO", box({0.5f, 0.25f}, {160.0f, 60.0f}, {100.0f, 0.0f}), "no",
            [&quit] { quit.set_active(false); });
  return quit;
}

// The driver profile panel; its editing arrives with the driver profile, until then it closes.
GameObject& build_profile_panel(GameObject& canvas, const ScreensRef& screens) {
  GameObject& profile = ui_panel(canvas, "ProfilePanel", fill(), kCoverColour, false);
  ui_text(profile, "Title", "DRIVER PROFILE", box({0.5f, 0.75f}, {600.0f, 70.0f}), 44);
  ui_button(profile, "CloseProfile", "CLOSE", box({0.5f, 0.2f}, {220.0f, 64.0f}), "CloseProfile",
            [screens] { screens->show(screens->main); });
  return profile;
}

}  // namespace

void register_menu_scene(Engine& engine) {
  const MainMenu::WebLinks links = find_menu_links();
  engine.register_scene(kMenuSceneIndex, std::string(kMenuSceneName),
                        [links](Scene& scene) { build_menu_scene(scene, links); });
}

void build_menu_scene(Scene& scene, const MainMenu::WebLinks& links) {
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

  menu.car = build_bus_showroom(scene);

  GameObject& canvas = ui_canvas(scene, "MenuCanvas");
  auto screens = std::make_shared<Screens>();
  screens->main = &build_main_panel(canvas, menu, screens);
  screens->cars = &build_bus_browser(canvas, menu, screens);
  screens->modes = &build_mode_choice(canvas, screens);
  screens->levels = &build_level_list<LevelLockImagess>(canvas, menu, screens, "Level", "Level",
                                                        facts::kModeOneLevels, false, &LevelLockImagess::levels);
  screens->levels_m2 = &build_level_list<LevelLockImagesM2>(
      canvas, menu, screens, "LevelM2", "LevelM2_", facts::kModeTwoLevels, true, &LevelLockImagesM2::LevelsM2);
  screens->settings = &build_settings(canvas, menu, screens, music, click);
  build_top_bar(canvas, menu, screens);
  screens->profile = &build_profile_panel(canvas, screens);
  screens->reward = &build_reward_panel(canvas, [screens] { screens->show(screens->main); });
  screens->quit = &build_quit_panel(canvas, menu);

  menu.Main = screens->main;
  menu.Level = screens->levels;
  menu.ProfilePanel = screens->profile;

  GameObject& loading = ui_panel(canvas, "LoadingADPanel", fill(), kCoverColour, false);
  ui_text(loading, "LoadingText", "Loading...", box({0.5f, 0.5f}, {400.0f, 60.0f}), 36);
  menu.LoadingADPanel = &loading;

  auto& fps = ui_text(canvas, "FPS", "", box({1.0f, 0.0f}, {140.0f, 30.0f}, {-80.0f, 25.0f}), 18);
  fps.object().add<FPSDisplayScript>().fpsTitle = &fps;
}

}  // namespace cb::scenes
