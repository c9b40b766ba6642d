// The driving score in the window: the menu with its CAREER button, the career page of a new player, the completion card with its
// stars, score and deductions after a short drive with a swerve and a hard stop, the route list
// with best results on its cards, and the career page with a few weeks of routes behind it. Each
// screen is grabbed into the output folder for a reviewer and passes the layout check. The part's
// name is the window's size: "1280x720" or "1920x1080".
//   citybus_score_window_e2e OUT_DIR WxH

#include "app/window/screenshot.h"
#include "app/window/window.h"
#include "image_checks.h"
#include "level/gameplay.h"
#include "menu/main_menu.h"
#include "platform/engine.h"
#include "platform/memory_backend.h"
#include "platform/process_state.h"
#include "platform/ui.h"
#include "scenes/assets_dir.h"
#include "scenes/loading_scene.h"
#include "scenes/scene_registry.h"
#include "score/run_log.h"
#include "score/score_card.h"
#include "state/game_facts.h"
#include "state/saved_keys.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace cb;
namespace fs = std::filesystem;

int screen_w = 1280, screen_h = 720;
int passed = 0, failed = 0;

void check(bool ok, const std::string& what) {
  std::cout << (ok ? "  ok   " : "  FAIL ") << what << "\n";
  (ok ? passed : failed)++;
}

void check_layout(Engine& e, const std::string& moment) {
  const std::string lines = e2e::layout_fault_lines(e, glm::vec2(screen_w, screen_h));
  check(lines.empty(), moment + ": the layout check passes" + lines);
}

// A few weeks of routes before today: every mode-one route and two of mode two, one to three stars.
void past_routes(KeyValueStore& store, long long now) {
  store.SetInt(keys::levels, 10);  // every route of mode one open, as after driving them all
  store.SetInt(keys::Levels, 3);
  const int scores[] = {92, 71, 88, 54, 97, 66, 79, 85, 45, 90, 83, 62};
  for (int i = 0; i < 24; ++i) {
    score::CompletedRun r;
    r.mode = i % 12 < 10 ? 1 : 2;
    r.level = r.mode == 1 ? i % 12 + 1 : i % 12 - 9;
    r.score = scores[i % 12] - (i < 12 ? 9 : 0);
    r.seconds = 80 + 15 * (i % 10);
    r.date = score::local_date(now - 86400LL * (24 - i) / 3);
    r.metres = 300 + 270 * (i % 10);
    r.passengers = 2 + i % 5;
    r.coins = 5000 - (i % 3) * 500;
    r.balance = 25000 + 4300 * i;
    score::record_run(store, r);
  }
}

struct Step {
  int frame;
  std::function<void()> act;
};

void tour(const fs::path& dir) {
  reset_process_state();
  Engine engine;
  engine.set_store(std::make_unique<KeyValueStore>(std::make_unique<MemoryBackend>()));
  const scenes::SceneData data = scenes::register_scenes(engine, scenes::find_assets_dir().value_or("data"));
  scenes::register_loading_scene(engine);
  KeyValueStore& store = engine.store();
  for (std::string_view done : {keys::GetInfo, keys::EditProfile, keys::User_Profile, keys::onceOnce}) store.SetInt(done, 1);
  store.SetInt(keys::coins, 25000);
  store.SetString(keys::UserName, "Alex");
  store.SetString(keys::CountryName, "France");
  engine.load_scene(facts::kMenuScene);

  const std::string size = std::to_string(screen_w) + "x" + std::to_string(screen_h);
  std::function<std::string(const fs::path&)> shoot;
  // An object by its name, or by a path of names ("CareerPage/Total1/Value") down from the first.
  auto find = [&](const char* name) -> GameObject* {
    std::string_view rest(name);
    const std::size_t cut = rest.find('/');
    GameObject* o = engine.active_scene() ? engine.active_scene()->find(rest.substr(0, cut)) : nullptr;
    while (o && cut != std::string_view::npos) {
      rest.remove_prefix(rest.find('/') + 1);
      const std::size_t next = rest.find('/');
      o = o->find(rest.substr(0, next));
      if (next == std::string_view::npos) break;
    }
    return o;
  };
  auto shows = [&](const char* name) {
    const GameObject* o = find(name);
    return o && o->active_in_hierarchy();
  };
  auto press = [&](const char* name) {
    Button* b = find(name) ? find(name)->get<Button>() : nullptr;
    check(b && b->click(), std::string("pressed ") + name);
  };
  auto text_of = [&](const char* name) {
    const Text* t = find(name) ? find(name)->get<Text>() : nullptr;
    return t ? t->text : std::string("(no text)");
  };
  auto grab_now = [&](const std::string& name) {
    const fs::path png = dir / (name + "_" + size + ".png");
    const std::string why = shoot ? shoot(png) : "no screenshot";
    check(why.empty(), "screenshot " + png.filename().string() + " written " + why);
    if (auto shot = app::read_png(png)) {
      check(shot->width == screen_w && shot->height == screen_h, "it is " + size);
      std::string blank;
      check(e2e::not_blank(*shot, blank), "it is not blank " + blank);
    }
    check_layout(engine, name);
  };
  DrivingInput& in = engine.input();
  const long long now =
      std::chrono::duration_cast<std::chrono::seconds>(engine.device().now().time_since_epoch()).count();

  const std::vector<Step> steps{
      {20, [&] {
         grab_now("menu_with_career");
         press("Career");
       }},
      {50, [&] {
         grab_now("career_empty");
         check(text_of("CareerPage/Total1/Value") == "0", "a new player has completed no routes");
         check(shows("ScoreChart/Plot/Empty"), "the score chart says it has nothing yet");
         press("BackFromCareer");
         MainMenu::LevelNumber = 1;
         MainMenu::carNumber = 0;
         engine.load_scene(facts::kModeOneScene);
       }},
      {80, [&] { press("Engine"); }},
      {90, [&] { in.throttle = 1.0f; }},
      {330, [&] { in.steer = 1.0f; }},  // 4 s flat out: a swerve one way and back
      {385, [&] { in.steer = -1.0f; }},
      {440, [&] {  // and a full brake
         in.clear();
         in.brake = 1.0f;
       }},
      {600, [&] { Gameplay::Instance->LevelComplete(); }},
      {680, [&] {  // the stars have lit and the score has counted up
         grab_now("completion_card");
         check(text_of("CompletePanel/Reward") == "Reward +5000", "the rule's reward text stands as it was");
         check(text_of("CompletePanel/DriveScore/Score").rfind("Score ", 0) == 0,
               "the card shows the score (" + text_of("CompletePanel/DriveScore/Score") + ")");
         check(text_of("CompletePanel/DriveScore/Deduction1") != "A clean drive: nothing deducted",
               "the hard stop and the swerve are on the card (" + text_of("CompletePanel/DriveScore/Deduction1") + ")");
         past_routes(store, now);
         engine.load_scene(facts::kMenuScene);
       }},
      {700, [&] { press("play"); }},
      {730, [&] { press("SelectCar"); }},
      {740, [&] { press("ModeOne"); }},
      {780, [&] {
         grab_now("route_list");
         check(shows("Level1/Best"), "the first route's card shows its best");
         check(text_of("Level5/Best/BestScore") == "Best 97", "the fifth route's best is its best run (" +
                                                                   text_of("Level5/Best/BestScore") + ")");
         press("BackFromLevel");
       }},
      {790, [&] { press("BackFromModes"); }},
      {800, [&] { press("BackFromCars"); }},
      {810, [&] { press("Career"); }},
      {850, [&] {
         grab_now("career");
         check(text_of("CareerPage/Total1/Value") == "25", "25 routes completed (" + text_of("CareerPage/Total1/Value") + ")");
         check(find("CoinChart/Plot/Empty") && !shows("CoinChart/Plot/Empty"), "the balance chart has bars");
       }},
  };
  int frame = 0;
  app::WindowOptions o;
  o.width = screen_w;
  o.height = screen_h;
  o.frames = 20000;
  o.vsync = false;
  o.player_input = false;
  o.provide_screenshot = [&](std::function<std::string(const fs::path&)> f) { shoot = std::move(f); };
  const app::WindowRun run = app::run_window(engine, o, [&] {
    ++frame;
    for (const Step& s : steps)
      if (s.frame == frame) s.act();
    return frame < steps.back().frame;
  }, std::cout);
  check(run.opened, "the window opened " + run.reason);
  reset_process_state();
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path dir = argc > 1 ? argv[1] : "score_window_e2e";
  if (argc > 2 && std::sscanf(argv[2], "%dx%d", &screen_w, &screen_h) != 2) {
    std::cerr << "citybus_score_window_e2e: the part is a size, WxH\n";
    return 2;
  }
  fs::create_directories(dir);
  std::cout << "the driving score at " << screen_w << "x" << screen_h << "\n";
  tour(dir);
  std::cout << passed << " passed, " << failed << " failed\n";
  return failed == 0 ? 0 : 1;
}
