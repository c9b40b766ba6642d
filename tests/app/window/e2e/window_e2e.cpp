// End-to-end run of the window front end: the game in a real window (under Xvfb with Mesa's
// software renderer when run by CTest), grabbed at four moments: the menu after start-up, driving
// in mode-one level 1, boarding at the stop, and the completion panel; then the company panel,
// the driver profile with non-Latin names and the daily reward's countdown. Each picture is checked:
// not blank, the panel's own colour where the layout puts it, the bus's colour in view. A tour of
// level 5 then grabs each screen a driver meets (the cabin panel open, driving, the debug
// overlay, low fuel, the stop, boarding, the toll, pause, failure), and every grabbed screen
// passes the layout check. The pictures stay in the output folder for a reviewer.
//
// Each moment is its own run of the window that ends there, so the screenshot written at exit is
// that moment. With a frame limit every frame is 1/60 s of game time, so the runs are repeatable.

#include "app/autoplay.h"
#include "app/window/rain_drop_shaders.h"
#include "app/window/renderer.h"
#include "app/window/screenshot.h"
#include "app/window/ui_layout.h"
#include "app/window/window.h"
#include "e2e_game.h"
#include "image_checks.h"
#include "level/fuelbar.h"
#include "level/gameplay.h"
#include "menu/main_menu.h"
#include "passengers/player_script.h"
#include "passengers/player_script_mode2.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/memory_backend.h"
#include "platform/render.h"
#include "platform/ui.h"

#include <glm/gtc/matrix_transform.hpp>
#include "scenes/assets_dir.h"
#include "scenes/bus_specs.h"
#include "scenes/loading_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/mode_one_scene.h"
#include "scenes/mode_two_scene.h"
#include "scenes/scene_registry.h"
#include "platform/process_state.h"
#include "profile/date_time_extension.h"
#include "state/saved_keys.h"

#include <SDL2/SDL.h>

#include <cstdio>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace cb;
namespace fs = std::filesystem;

// The window's size; a run of the rain moment alone may ask for another.
int screen_w = 1280, screen_h = 720;
bool print_frame_times = false;  // "frame-times" after the rain moment's size
bool make_it_rain = true;        // false: the same moment dry, to weigh the drops' cost
constexpr long kFrameCap = 20000;  // far beyond any moment; each run ends at its moment

int passed = 0, failed = 0;

void check(bool ok, const std::string& what) {
  std::cout << (ok ? "  ok   " : "  FAIL ") << what << "\n";
  (ok ? passed : failed)++;
}

using e2e::Game;

// A window of the test's size whose frames are 1/60 s of game time each.
app::WindowOptions test_window(bool autoplay) {
  app::WindowOptions o;
  o.width = screen_w;
  o.height = screen_h;
  o.frames = kFrameCap;
  o.vsync = false;
  o.player_input = !autoplay;
  o.frame_times = print_frame_times;
  return o;
}

// Runs the window until `until` says the moment has come; the picture is written at exit.
bool grab(Game& game, const fs::path& png, const std::function<bool()>& until, bool autoplay) {
  app::WindowOptions o = test_window(autoplay);
  o.screenshot = png;
  const app::WindowRun run = app::run_window(game.engine, o, [&] { return !until(); }, std::cout);
  if (!run.opened) {
    std::cout << "  FAIL no window: " << run.reason << "\n";
    ++failed;
    return false;
  }
  return fs::exists(png);
}

using e2e::scenes_of;

// Clicks the middle of `name` with the mouse, through the window's own event queue.
bool click_with_mouse(Engine& e, const char* name) {
  GameObject* o = e.active_scene() ? e.active_scene()->find(name) : nullptr;
  const app::UiLayout layout = app::layout_ui(scenes_of(e), glm::vec2(screen_w, screen_h));
  const app::ScreenBox* box = o ? app::box_of(layout, o) : nullptr;
  if (!box) return false;
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event ev{};
    ev.type = type;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    ev.button.clicks = 1;
    ev.button.x = static_cast<int>(box->centre().x);
    ev.button.y = static_cast<int>(box->centre().y);
    SDL_PushEvent(&ev);
  }
  return true;
}

// The panel's own pixels show its colour over whatever is behind it.
void check_panel(Engine& e, const app::Pixels& shot, const char* name) {
  GameObject* panel = e.active_scene() ? e.active_scene()->find(name) : nullptr;
  const UiRect* rect = panel ? panel->get<UiRect>() : nullptr;
  if (!rect || !panel->active_in_hierarchy()) {
    check(false, std::string("panel ") + name + " is on screen");
    return;
  }
  const app::UiLayout layout = app::layout_ui(scenes_of(e), glm::vec2(shot.width, shot.height));
  glm::vec3 median{0.0f};
  const bool sampled = e2e::median_uncovered(shot, layout, panel, median);
  check(sampled && e2e::blends_from(median, rect->color),
        std::string("panel ") + name + " shows its colour (median " + std::to_string(median.r) + ", " +
            std::to_string(median.g) + ", " + std::to_string(median.b) + ")");
}

// Where the screen's camera shows the bus: its box projected.
std::optional<app::ScreenBox> bus_on_screen(Engine& e, int bus, glm::vec2 screen) {
  const Camera* best = e2e::screen_camera(e);
  GameObject* body = Gameplay::Instance ? Gameplay::Instance->selected_bus() : nullptr;
  if (!best || !body) return std::nullopt;
  return e2e::bus_box(*best, *body, bus, screen);
}

// The bus's colour fills a good part of where the camera shows the bus.
void check_bus(Engine& e, const app::Pixels& shot, int bus, double at_least) {
  const glm::vec3 colour(scenes::bus_spec(bus).colour);
  const auto box = bus_on_screen(e, bus, glm::vec2(shot.width, shot.height));
  if (!box) {
    check(false, "bus " + std::to_string(bus) + " is in front of the camera");
    return;
  }
  const double share = e2e::share_of_colour(shot, colour, &*box);
  check(share >= at_least, "bus " + std::to_string(bus) + " in view (" + std::to_string(share * 100.0) +
                               "% of its screen box has its colour, want " + std::to_string(at_least * 100.0) + "%)");
}

// The screen as laid out now passes the layout check.
void check_layout(Engine& e, const std::string& moment) {
  const std::string lines = e2e::layout_fault_lines(e, glm::vec2(screen_w, screen_h));
  check(lines.empty(), moment + ": the layout check passes" + lines);
}

std::optional<app::Pixels> load(const fs::path& png) {
  auto p = app::read_png(png);
  check(p.has_value(), "screenshot " + png.filename().string() + " written");
  if (!p) return std::nullopt;
  check(p->width == screen_w && p->height == screen_h, "screenshot is " + std::to_string(screen_w) + "x" + std::to_string(screen_h));
  std::string why;
  check(e2e::not_blank(*p, why), "screenshot is not blank " + why);
  return p;
}

void menu(const fs::path& dir) {
  std::cout << "menu after start-up\n";
  Game game;
  game.engine.load_scene(scenes::kLoadingSceneIndex);
  int in_menu = 0;
  bool clicked = false;
  bool saved = false;
  const fs::path png = dir / "menu.png";
  if (!grab(game, png, [&] {
        const Scene* s = game.engine.active_scene();
        in_menu = s && s->build_index() == scenes::kMenuSceneIndex ? in_menu + 1 : 0;
        // A first start shows the company's edit panel over the driver profile; the player saves
        // the company, then closes the driver profile, both with the mouse.
        if (in_menu == 15) saved = click_with_mouse(game.engine, "save");
        if (in_menu == 25) clicked = click_with_mouse(game.engine, "CloseProfile");
        return in_menu >= 50;
      }, false))
    return;
  auto shot = load(png);
  if (!shot) return;
  check(game.engine.active_scene()->build_index() == scenes::kMenuSceneIndex, "the loading scene handed over to the menu");
  GameObject* edit = game.engine.active_scene()->find("EditProfilePanel");
  check(saved && edit && !edit->active_in_hierarchy(), "a mouse click on SAVE closed the company's edit panel");
  GameObject* profile = game.engine.active_scene()->find("ProfilePanel");
  check(clicked && profile && !profile->active_in_hierarchy(), "a mouse click on CLOSE closed the driver profile");
  check_panel(game.engine, *shot, "TopBar");
  check_layout(game.engine, "menu");
}

// The profile screens of a returning player with names in Cyrillic and CJK: the company panel,
// the driver profile and the daily reward counting down, each grabbed, checked for its own colour
// and its layout, and for the names and the countdown it shows. The engine's clock stands still,
// so the countdown reads the same at every run.
void profile_screens(const fs::path& dir) {
  std::cout << "profile and reward panels\n";
  Game game;
  KeyValueStore& store = game.engine.store();
  for (std::string_view done : {keys::GetInfo, keys::EditProfile, keys::User_Profile}) store.SetInt(done, 1);
  const std::string company = "\xd0\x90\xd0\xb2\xd1\x82\xd0\xbe\xd0\xb1\xd1\x83\xd1\x81\xd1\x8b "
                              "\xd0\xa1\xd0\xb5\xd0\xb2\xd0\xb5\xd1\x80\xd0\xb0";  // Автобусы Севера
  const std::string owner = "\xe7\x8e\x8b\xe5\xb0\x8f\xe6\x98\x8e";                          // 王小明
  const std::string driver = "\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd \xe7\x8e\x8b\xe5\xb0\x8f";  // Иван 王小
  const std::string country = "\xd0\xa0\xd0\xbe\xd1\x81\xd1\x81\xd0\xb8\xd1\x8f";          // Россия
  store.SetString(keys::CompanyName, company);
  store.SetString(keys::OwnerName, owner);
  store.SetString(keys::UserName, driver);
  store.SetString(keys::CountryName, country);
  store.SetInt(keys::CompanyLogo, 3);
  store.SetInt(keys::AvatarLogo, 5);
  store.SetInt(keys::UserProfile, 2);
  store.SetInt(keys::CountryProfile, 4);
  store.SetFloat(keys::Rewardscore, 3.0f);
  const auto left = std::chrono::hours(1) + std::chrono::minutes(5) + std::chrono::seconds(9) + std::chrono::milliseconds(500);
  DateTimeExtension::SaveDate(store, game.engine.device().now() + left, keys::SavedDate);
  game.engine.load_scene(scenes::kMenuSceneIndex);

  std::function<std::string(const fs::path&)> shoot;
  auto find = [&](const char* name) { return game.engine.active_scene() ? game.engine.active_scene()->find(name) : nullptr; };
  auto press = [&](const char* name) {
    Button* b = find(name) ? find(name)->get<Button>() : nullptr;
    check(b && b->click(), std::string("pressed ") + name);
  };
  auto text_of = [&](const char* name) {
    const Text* t = find(name) ? find(name)->get<Text>() : nullptr;
    return t ? t->text : std::string("(no text)");
  };
  auto grab_now = [&](const std::string& name, const char* panel) {
    const fs::path png = dir / (name + ".png");
    const std::string why = shoot ? shoot(png) : "no screenshot";
    check(why.empty(), "screenshot " + name + ".png written " + why);
    if (auto shot = app::read_png(png)) check_panel(game.engine, *shot, panel);
    check_layout(game.engine, name);
  };
  struct Step {
    int frame;
    std::function<void()> act;
  };
  const std::vector<Step> steps{
      {20, [&] { press("CompanyBadge"); }},
      {50, [&] {
         grab_now("company_panel", "CompanyCard");
         check(text_of("ComapnyPanelOwnerNameholder") == owner, "the company panel shows the owner " + owner);
         press("CloseCompany");
       }},
      {60, [&] { press("Profile"); }},
      {90, [&] {
         grab_now("driver_profile", "ProfileCard");
         check(text_of("MenuCherName") == driver, "the driver's name " + driver + " is on the menu badge");
         press("CloseProfile");
       }},
      {100, [&] { press("DailyReward"); }},
      {130, [&] {
         grab_now("reward_panel", "RewardCard");
         check(text_of("txt_timer1") == "1:5:9", "the reward counts down from 1:5:9 (shows " + text_of("txt_timer1") + ")");
         check(text_of("txt_timer") == "No Reward Yet!!", "the reward waits (shows " + text_of("txt_timer") + ")");
         check(text_of("highscoretext") == std::to_string(store.GetInt(keys::coins)),
               "the reward panel shows the balance (" + text_of("highscoretext") + ")");
       }},
  };
  int frame = 0;
  app::WindowOptions o = test_window(false);
  o.provide_screenshot = [&](std::function<std::string(const fs::path&)> f) { shoot = std::move(f); };
  const app::WindowRun run = app::run_window(game.engine, o, [&] {
    ++frame;
    for (const Step& s : steps)
      if (s.frame == frame) s.act();
    return frame < steps.back().frame;
  }, std::cout);
  check(run.opened, "the window opened for the profile screens " + run.reason);
}

// A level run driven by the autoplay driver, grabbed when `moment` says so.
void level(const fs::path& dir, const std::string& name, const std::function<bool(app::Autoplay&)>& moment,
           const std::function<void(Game&, const app::Pixels&, app::Autoplay&)>& checks) {
  std::cout << name << "\n";
  Game game;
  MainMenu::LevelNumber = 1;
  MainMenu::carNumber = 0;
  game.engine.load_scene(scenes::kModeOneScene);
  app::Autoplay driver(game.engine, game.data.mode_one->levels.at(0), 0, nullptr);
  bool ended = false;
  int settle = -1;  // frames left after the moment, while panels fade in and count up
  const fs::path png = dir / (name + ".png");
  if (!grab(game, png, [&] {
        if (settle >= 0) return --settle < 0;
        ended = !driver.after_frame();
        if (ended || moment(driver)) settle = 40;  // cards fade in, their numbers count up
        return false;
      }, true))
    return;
  auto shot = load(png);
  if (shot) checks(game, *shot, driver);
  check_layout(game.engine, name);
}

bool active(const GameObject* o) { return o && o->active_in_hierarchy(); }

// Level 5 driven by the autoplay driver, grabbed at each screen a driver meets on the way; the
// run ends once the toll is behind and the pause and failure panels have been seen.
void tour(const fs::path& dir) {
  std::cout << "tour of level 5\n";
  Game game;
  MainMenu::LevelNumber = 5;
  MainMenu::carNumber = 0;
  game.engine.load_scene(scenes::kModeOneScene);
  app::Autoplay driver(game.engine, game.data.mode_one->levels.at(4), 0, nullptr);
  std::function<std::string(const fs::path&)> shoot;
  std::vector<std::string> taken;
  auto grab_now = [&](const std::string& name) {
    if (!shoot) return;
    const std::string why = shoot(dir / (name + ".png"));
    check(why.empty(), "screenshot " + name + ".png written " + why);
    check_layout(game.engine, name);
    taken.push_back(name);
  };
  auto seen = [&](const std::string& name) { return std::find(taken.begin(), taken.end(), name) != taken.end(); };
  Scene* scene = nullptr;
  auto find = [&](const char* name) { return scene ? scene->find(name) : nullptr; };
  int step = 0;  // what the tour does next once driving
  double toll_at = -1.0, toll_seen_at = -1.0, conductor_at = -1.0;
  int ending = 0, settled = 0;
  constexpr int kSettle = 20;  // frames a card takes to fade in fully, and a little more
  // The minimap's mean brightness in a grabbed picture, in its frame as laid out while driving
  // (the driving HUD, and so the frame, hides under a card): a dialog card dims it with the road.
  std::optional<app::ScreenBox> map_box;
  auto map_brightness = [&](const std::string& name) {
    const auto shot = load(dir / (name + ".png"));
    if (!map_box) {
      const app::UiLayout layout = app::layout_ui(scenes_of(game.engine), glm::vec2(screen_w, screen_h));
      if (const app::ScreenBox* b = find("Map") ? app::box_of(layout, find("Map")) : nullptr) map_box = *b;
    }
    if (!shot || !map_box) return -1.0;
    const app::ScreenBox* box = &*map_box;
    double sum = 0.0;
    int n = 0;
    for (int y = static_cast<int>(box->min.y) + 8; y < static_cast<int>(box->max.y) - 8; ++y)
      for (int x = static_cast<int>(box->min.x) + 8; x < static_cast<int>(box->max.x) - 8; ++x, ++n) {
        const std::uint8_t* c = shot->at(x, y);
        sum += (c[0] + c[1] + c[2]) / 3.0;
      }
    return n > 0 ? sum / n : -1.0;
  };
  double map_driving = -1.0;
  auto check_map_dimmed = [&](const std::string& name) {
    const double b = map_brightness(name);
    check(map_driving > 0.0 && b >= 0.0 && b < 0.6 * map_driving,
          "the minimap is dimmed under the " + name + " card (" + std::to_string(b) + " against " +
              std::to_string(map_driving) + " while driving)");
  };

  app::WindowOptions o = test_window(true);
  o.provide_screenshot = [&](std::function<std::string(const fs::path&)> f) { shoot = std::move(f); };
  const app::WindowRun run = app::run_window(game.engine, o, [&] {
    scene = game.engine.active_scene();
    // The end: the pause panel, then the failure panel of driving into the water, each grabbed
    // once its card has faded in.
    if (ending > 0 && ++settled < kSettle) return true;
    settled = 0;
    if (ending == 1) {
      grab_now("paused");
      check_map_dimmed("paused");
      if (Button* resume = find("Resume") ? find("Resume")->get<Button>() : nullptr) resume->click();
      if (Gameplay::Instance) Gameplay::Instance->LevelFail();
      ending = 2;
      return true;
    }
    if (ending == 2) {
      grab_now("failed");
      check_map_dimmed("failed");
      GameObject* fail = find("FailPanel");
      const GameObject* reason = fail ? fail->find("Reason") : nullptr;
      const Text* words = reason ? reason->get<Text>() : nullptr;
      check(active(reason) && words && words->text == "You drove into the water", "the failure card says why");
      return false;
    }
    if (!driver.after_frame()) return false;
    const double t = driver.game_seconds();
    if (step == 0 && t > 5.0) {
      grab_now("driving");
      map_driving = map_brightness("driving");
      for (const char* name : {"DebugInfo"})
        if (GameObject* debug = find(name)) debug->set_active(true);
      step = 1;
    } else if (step == 1) {
      grab_now("debug_overlay");
      if (GameObject* debug = find("DebugInfo")) debug->set_active(false);
      fuelbar::health = 8.0f;  // a tenth of a tank is left: the gauge warns
      step = 2;
    } else if (step == 2) {
      grab_now("low_fuel");
      fuelbar::health = 100.0f;
      // The cabin panel starts folded: the cabin button opens it.
      if (Button* cabin = find("Cabin") ? find("Cabin")->get<Button>() : nullptr) cabin->click();
      step = 3;
    } else if (step == 3 && active(find("CabinPanel"))) {
      grab_now("cabin_open");
      if (Button* cabin = find("Cabin") ? find("Cabin")->get<Button>() : nullptr) cabin->click();
      step = 4;
    }
    if (!seen("stop") && PlayerScript::Instance && active(PlayerScript::Instance->DoorOpenBtn) && !PlayerScript::complete)
      grab_now("stop");
    if (conductor_at < 0.0 && PlayerScript::ConductorMove) conductor_at = t;
    if (!seen("boarding") && conductor_at >= 0.0 && t > conductor_at + 3.0) grab_now("boarding");
    if (toll_seen_at < 0.0 && active(find("Toolpanel"))) toll_seen_at = t;
    if (!seen("toll") && toll_seen_at >= 0.0 && t > toll_seen_at + kSettle / 60.0) {
      grab_now("toll");
      toll_at = t;
    }
    if (toll_at >= 0.0 && t > toll_at + 4.0) {
      if (Button* pause = find("Pause") ? find("Pause")->get<Button>() : nullptr) pause->click();
      ending = 1;
    }
    return !driver.failed() && t < 400.0;
  }, std::cout);
  check(run.opened, "the window opened for the tour " + run.reason);
  for (const char* name : {"cabin_open", "driving", "debug_overlay", "low_fuel", "stop", "boarding", "toll", "paused", "failed"})
    check(seen(name), std::string("the tour reached ") + name);
}

// A mode-two level played by the autoplay driver until `moment`; the picture is of that moment.
void level_m2(const fs::path& dir, const std::string& name, int number,
              const std::function<bool(Game&, app::Autoplay&)>& moment,
              const std::function<void(Game&, const app::Pixels&, app::Autoplay&)>& checks) {
  std::cout << name << "\n";
  Game game;
  MainMenu::LevelNumberM2 = number;
  MainMenu::carNumber = 0;
  game.engine.load_scene(scenes::kModeTwoScene);
  app::Autoplay driver(game.engine, game.data.mode_two->levels.at(static_cast<std::size_t>(number - 1)), 0, nullptr);
  const fs::path png = dir / (name + ".png");
  if (!grab(game, png, [&] { return !driver.after_frame() || moment(game, driver); }, true)) return;
  auto shot = load(png);
  if (shot) checks(game, *shot, driver);
}

bool active_named(Engine& e, const char* name) {
  GameObject* o = e.active_scene() ? e.active_scene()->find(name) : nullptr;
  return o && o->active_in_hierarchy();
}

// The driving camera's weather child is its snow in mode two.
bool snowing(Engine& e) {
  GameObject* cam = e.active_scene() ? e.active_scene()->find("Driving Camera") : nullptr;
  return cam && cam->child(0) && cam->child(0)->active_in_hierarchy();
}

// The bus runs into the scripted volume `name` as soon as the level runs (the drive there is the
// autoplay tests' business): the camera sequence starts at once.
bool cue(Game& g, const char* name) {
  GameObject* volume = g.engine.active_scene() ? g.engine.active_scene()->find(name) : nullptr;
  if (!PlayerScriptMode2::Instance || !volume || !volume->active_in_hierarchy()) return false;
  PlayerScriptMode2::Instance->on_trigger_enter(*volume->get<BoxCollider>());
  return true;
}

// The bus waits at the road block, its camera on the barrier.
void m2_road_block(const fs::path& dir) {
  bool blocked = false;
  level_m2(dir, "m2_road_block_notice", 1,
           [&](Game& g, app::Autoplay&) {
             if (!blocked) blocked = cue(g, "Road Block Volume");
             return active_named(g.engine, "RoadBlockNotice");
           },
           [&](Game& g, const app::Pixels& shot, app::Autoplay& d) {
             check(!d.failed() && blocked, "the bus waits at the road block (" + d.summary() + ")");
             check(active_named(g.engine, "Block Camera"), "the block camera shows the barrier");
             check_panel(g.engine, shot, "RoadBlockNotice");
             std::string why;
             check(e2e::not_blank(shot, why), "the road block picture is not blank " + why);
           });
}

// The flight halfway: its camera 11 s into its 22 s, far over the route ahead.
void m2_flight(const fs::path& dir) {
  double flight_at = -1.0;
  bool flying = false;
  level_m2(dir, "m2_flight_midway", 2,
           [&](Game& g, app::Autoplay& d) {
             if (!flying) flying = cue(g, "Flight Volume");
             if (flight_at < 0.0 && active_named(g.engine, "Flight Camera")) flight_at = d.game_seconds();
             return flight_at >= 0.0 && d.game_seconds() > flight_at + 11.0;
           },
           [](Game& g, const app::Pixels& shot, app::Autoplay&) {
             check(active_named(g.engine, "Flight Camera"), "the flight camera shows the route ahead");
             std::string why;
             check(e2e::not_blank(shot, why), "the flight picture is not blank " + why);
           });
}

// Mode two's snow falls on the driving camera.
void m2_snow(const fs::path& dir) {
  double snow_at = -1.0;
  level_m2(dir, "m2_snow", 4,
           [&](Game& g, app::Autoplay& d) {
             if (snow_at < 0.0 && snowing(g.engine)) snow_at = d.game_seconds();
             return snow_at >= 0.0 && d.game_seconds() > snow_at + 3.0;
           },
           [](Game& g, const app::Pixels& shot, app::Autoplay&) {
             check(snowing(g.engine), "it snows on the driving camera");
             int white = 0;
             for (int y = 0; y < shot.height; ++y)
               for (int x = 0; x < shot.width; ++x) {
                 const std::uint8_t* px = shot.at(x, y);
                 if (px[0] > 235 && px[1] > 235 && px[2] > 235) ++white;
               }
             const double share = static_cast<double>(white) / (static_cast<double>(shot.width) * shot.height);
             check(share > 0.01, "snowflakes over the picture (" + std::to_string(share * 100.0) + " % near white)");
           });
}

// Rain on the driving camera at the moment "driving" is grabbed: the drops change the picture
// there, the bus still shows through them. With the drop shader broken on purpose the effect
// goes off with one line naming the shader and the driver's complaint, and the game draws on.
void rain_drops(const fs::path& dir, bool broken) {
  const std::string size = std::to_string(screen_w) + "x" + std::to_string(screen_h);
  const std::string name = broken ? "rain_drops_broken_shader" : (make_it_rain ? "rain_drops_" : "dry_") + size;
  const char* shader = "Hidden/RealisticRainDrop";
  const std::vector<app::ShaderSource> kept = app::post_shader_passes(shader);
  if (broken) app::replace_post_shader_passes(shader, {{kept.at(0).vertex, "#version 330 core\nvoid main() { oops }\n"}});
  LogCapture said;
  level(dir, name,
        [](app::Autoplay& d) {
          if (GameObject* cam = Gameplay::Instance
                                    ? Gameplay::Instance->object().scene().find("Driving Camera")
                                    : nullptr)
            if (GameObject* rain = cam->find("Rain")) rain->set_active(make_it_rain);
          return d.game_seconds() > 6.0;
        },
        [&](Game& g, const app::Pixels& shot, app::Autoplay& d) {
          check(!d.failed(), "the bus is on its way in the rain (" + d.summary() + ")");
          check_bus(g.engine, shot, 0, broken ? 0.3 : 0.15);
          const auto dry = screen_w == 1280 ? app::read_png(dir / "driving.png") : std::nullopt;
          if (dry && dry->width == shot.width && dry->height == shot.height) {
            // Drops are clear water: they bend the scene more than they tint it.
            const double changed = e2e::share_changed(*dry, shot, 8);
            if (broken)
              check(changed < 0.005, "without its shader the picture is the dry one (" + std::to_string(changed * 100.0) + " % changed)");
            else
              check(changed > 0.03, "drops on the screen change the picture (" + std::to_string(changed * 100.0) + " % changed)");
          }
        });
  std::size_t lines = 0;
  std::string line;
  for (const std::string& l : said.lines())
    if (l.find(shader) != std::string::npos) {
      ++lines;
      line = l;
    }
  if (broken) {
    check(lines == 1 && line.find("did not build") != std::string::npos && line.find("error") != std::string::npos,
          "one line names the broken shader and the driver's message: " + line);
    app::replace_post_shader_passes(shader, kept);
  } else {
    check(lines == 0, "the drop shader builds (" + line + ")");
  }
}


// The driver's parts, in the order a whole run takes them; CTest runs each as its own test, side
// by side. The rain moments come with "driving": their pictures are weighed against its picture.
std::vector<std::pair<std::string, std::function<void(const fs::path&)>>> parts() {
  return {
      {"menu", menu},
      {"profile", profile_screens},
      {"driving",
       [](const fs::path& dir) {
         level(dir, "driving", [](app::Autoplay& d) { return d.game_seconds() > 6.0; },
               [](Game& g, const app::Pixels& shot, app::Autoplay& d) {
                 check(!d.failed(), "the bus is on its way (" + d.summary() + ")");
                 check_bus(g.engine, shot, 0, 0.3);
                 check_panel(g.engine, shot, "Pause");
               });
         rain_drops(dir, false);
         rain_drops(dir, true);
       }},
      {"boarding",
       [](const fs::path& dir) {
         double conductor_at = -1.0;
         level(dir, "boarding",
               [&](app::Autoplay& d) {
                 if (conductor_at < 0.0 && PlayerScript::ConductorMove) conductor_at = d.game_seconds();
                 return conductor_at >= 0.0 && d.game_seconds() > conductor_at + 3.0;
               },
               [](Game& g, const app::Pixels& shot, app::Autoplay&) {
                 GameObject* cam = g.engine.active_scene()->find("Pick Cam");
                 check(cam && cam->active_in_hierarchy(), "the pick-up camera shows the boarding");
                 check_bus(g.engine, shot, 0, 0.3);
               });
       }},
      {"complete",
       [](const fs::path& dir) {
         level(dir, "complete", [](app::Autoplay&) { return false; },
               [](Game& g, const app::Pixels& shot, app::Autoplay& d) {
                 check(d.completed(), "the level completed (" + d.summary() + ")");
                 check_panel(g.engine, shot, "CompletePanel");
                 check_panel(g.engine, shot, "Next");
                 check_bus(g.engine, shot, 0, 0.05);  // dimmed under the panel, partly behind its buttons
               });
       }},
      {"mode_two_road_block", m2_road_block},
      {"mode_two_flight", m2_flight},
      {"mode_two_snow", m2_snow},
      {"tour", tour},
  };
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path dir = argc > 1 ? argv[1] : "window_e2e";
  fs::create_directories(dir);
  // "rain WxH [frame-times]": the rain moment alone at that size (the display must be as large);
  // "dry ..." the same moment without rain. A part's name runs that part alone; none runs them all.
  const std::string only = argc > 2 ? argv[2] : "";
  if (argc > 3 && (only == "rain" || only == "dry") && std::sscanf(argv[3], "%dx%d", &screen_w, &screen_h) == 2) {
    print_frame_times = argc > 4 && std::string(argv[4]) == "frame-times";
    make_it_rain = only == "rain";
    rain_drops(dir, false);
    std::cout << passed << " passed, " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
  }

  // A part alone writes into a folder of its own: parts run side by side, and some grab pictures
  // of the same name (the tour's "driving" is of level 5).
  bool known = only.empty();
  for (const auto& [name, run] : parts())
    if (only.empty() || only == name) {
      known = true;
      const fs::path part_dir = only.empty() ? dir : dir / name;
      fs::create_directories(part_dir);
      run(part_dir);
    }
  if (!known) {
    std::cerr << "citybus_window_e2e: no part named " << only << "\n";
    return 2;
  }
  std::cout << passed << " passed, " << failed << " failed\n";
  return failed == 0 ? 0 : 1;
}
