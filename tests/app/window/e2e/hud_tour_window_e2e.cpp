// The driving HUD's quiet view, notices and scripted views in a real window, at 1280x720 and
// 1920x1080: in mode one's level 5 the cabin panel folded and unfolded, "Boarding done", the
// finish distance and the toll's announcement; in mode two each notice at its moment (the road
// block's "Oops", its view with caption and Skip, the road-block notice, the detour's direction, a
// bend's announcement, the flight, the opening, the road-works notice after it and a fuel stop's
// announcement). Every grab passes the layout check and
// shows something; the pictures stay in the output folder (hud_720/NAME.png, hud_1080/NAME.png)
// for a reviewer.
//   citybus_hud_tour_window_e2e OUT_DIR [one_720|block_720|views_720|one_1080|block_1080|views_1080]

#include "app/autoplay.h"
#include "app/window/screenshot.h"
#include "app/window/window.h"
#include "e2e_report.h"
#include "e2e_game.h"
#include "image_checks.h"
#include "menu/main_menu.h"
#include "platform/engine.h"
#include "platform/memory_backend.h"
#include "platform/process_state.h"
#include "platform/ui.h"
#include "scenes/assets_dir.h"
#include "scenes/loading_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/mode_one_scene.h"
#include "scenes/mode_two_scene.h"
#include "scenes/scene_registry.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace cb;
namespace fs = std::filesystem;
using e2e::check;

int screen_w = 1280, screen_h = 720;
constexpr long kFrameCap = 30000;

using e2e::Game;

void check_layout(Engine& e, const std::string& moment) {
  const std::string lines = e2e::layout_fault_lines(e, glm::vec2(screen_w, screen_h));
  check(lines.empty(), moment + ": the layout check passes" + lines);
}

// A moment of a level: its name and when it has come (asked after every frame).
struct Moment {
  std::string name;
  std::function<bool(Scene&)> now;
};

bool shown(Scene& s, const char* name) {
  const GameObject* o = s.find(name);
  return o && o->active_in_hierarchy();
}

bool line_starts(Scene& s, const char* name, const std::string& head) {
  const GameObject* o = s.find(name);
  const Text* t = o && o->active_in_hierarchy() ? o->get<Text>() : nullptr;
  return t && t->text.rfind(head, 0) == 0;
}

void press(Scene& s, const char* name) {
  if (GameObject* o = s.find(name))
    if (Button* b = o->get<Button>()) b->click();
}

// Plays a level with the autoplay driver in the window and grabs each moment once, the frame
// after it has come (so the picture shows it). `act` may change the screen between grabs.
void play(const fs::path& dir, int mode, int level, const std::vector<Moment>& moments,
          const std::function<void(Game&, Scene&, const std::vector<std::string>&)>& act = {}) {
  Game game;
  MainMenu::carNumber = 0;
  const scenes::LevelLayouts& layouts = mode == 2 ? *game.data.mode_two : *game.data.mode_one;
  if (mode == 2) {
    MainMenu::LevelNumberM2 = level;
    game.engine.load_scene(scenes::kModeTwoScene);
  } else {
    MainMenu::LevelNumber = level;
    game.engine.load_scene(scenes::kModeOneScene);
  }
  app::Autoplay driver(game.engine, layouts.levels.at(static_cast<std::size_t>(level - 1)), 0, nullptr);
  std::function<std::string(const fs::path&)> shoot;
  std::vector<std::string> taken;
  std::string due;  // the moment that came in the last frame, grabbed in this one
  app::WindowOptions o;
  o.width = screen_w;
  o.height = screen_h;
  o.frames = kFrameCap;
  o.vsync = false;
  o.player_input = false;
  o.provide_screenshot = [&](std::function<std::string(const fs::path&)> f) { shoot = std::move(f); };
  const app::WindowRun run = app::run_window(game.engine, o, [&] {
    Scene* scene = game.engine.active_scene();
    if (!scene) return true;
    if (!due.empty() && shoot) {
      const fs::path png = dir / (due + ".png");
      const std::string why = shoot(png);
      check(why.empty(), "screenshot " + png.filename().string() + " written " + why);
      check_layout(game.engine, due);
      if (const auto pixels = app::read_png(png)) {
        std::string blank;
        check(e2e::not_blank(*pixels, blank), due + " shows something " + blank);
      }
      taken.push_back(due);
      due.clear();
    }
    if (act) act(game, *scene, taken);
    for (const Moment& m : moments)
      if (due.empty() && std::find(taken.begin(), taken.end(), m.name) == taken.end() && m.now(*scene)) due = m.name;
    if (taken.size() == moments.size()) return false;
    return driver.after_frame() || !due.empty();
  }, std::cout);
  check(run.opened, "the window opened " + run.reason);
  for (const Moment& m : moments)
    check(std::find(taken.begin(), taken.end(), m.name) != taken.end(), "reached " + m.name);
}

void mode_one(const fs::path& dir) {
  std::cout << "mode one, level 5: the cabin panel and the road ahead\n";
  bool opened = false;
  play(dir, 1, 5,
       {{"cabin_folded", [](Scene& s) { return shown(s, "Cabin") && !shown(s, "CabinPanel"); }},
        {"cabin_unfolded", [](Scene& s) { return shown(s, "CabinPanel"); }},
        {"finish_distance", [](Scene& s) { return line_starts(s, "Objective", "Drive to the finish: "); }},
        {"boarding_done", [](Scene& s) { return line_starts(s, "Notice", "Boarding done"); }},
        {"toll_ahead", [](Scene& s) { return line_starts(s, "Notice", "Toll plaza in "); }}},
       [&](Game&, Scene& s, const std::vector<std::string>& taken) {
         // Folded first; once grabbed the cabin button opens it, and once that is grabbed it folds.
         const bool folded_seen = std::find(taken.begin(), taken.end(), "cabin_folded") != taken.end();
         const bool open_seen = std::find(taken.begin(), taken.end(), "cabin_unfolded") != taken.end();
         if (folded_seen && !opened && !shown(s, "CabinPanel")) {
           press(s, "Cabin");
           opened = true;
         }
         if (open_seen && shown(s, "CabinPanel")) press(s, "Cabin");
       });
}

void mode_two_block(const fs::path& dir) {
  std::cout << "mode two, level 1: the road block and the bends after it\n";
  play(dir, 2, 1,
       {{"oops", [](Scene& s) { return shown(s, "Opps"); }},
        {"road_block_view", [](Scene& s) { return shown(s, "SkipSequence") && shown(s, "Caption Card"); }},
        {"road_block_notice", [](Scene& s) { return shown(s, "RoadBlockNotice"); }},
        {"detour", [](Scene& s) { return line_starts(s, "Notice", "Detour: "); }},
        {"bend_ahead", [](Scene& s) { return line_starts(s, "Notice", "Sharp bend "); }}});
}

void mode_two_views(const fs::path& dir) {
  std::cout << "mode two, levels 2 and 3: the flight, the opening and the fuel stop after it\n";
  play(dir, 2, 2, {{"flight_view", [](Scene& s) { return shown(s, "Flight Camera Rig") && shown(s, "SkipSequence"); }}});
  play(dir, 2, 3,
       {{"opening_view", [](Scene& s) { return shown(s, "SkipSequence") && shown(s, "Caption Card"); }},
        {"road_works_notice", [](Scene& s) { return shown(s, "FarmRoadNotice"); }},
        {"fuel_ahead", [](Scene& s) { return line_starts(s, "Notice", "Fuel stop in "); }}});
}

}  // namespace

int main(int argc, char** argv) {
  // OUT_DIR [PART_SIZE]: a part (one, block, views) at a window size (720, 1080); none runs all.
  const fs::path out = fs::absolute(argc > 1 ? argv[1] : "hud_tour");
  const std::string only = argc > 2 ? argv[2] : "";
  const std::string part = only.substr(0, only.find('_'));
  const std::string size = only.find('_') == std::string::npos ? "" : only.substr(only.find('_') + 1);
  if ((!only.empty() && part != "one" && part != "block" && part != "views") || (size != "720" && size != "1080" && !only.empty())) {
    std::cerr << "usage: citybus_hud_tour_window_e2e OUT_DIR [one|block|views _720|_1080]\n";
    return 2;
  }
  for (const std::string s : {"720", "1080"}) {
    if (!size.empty() && s != size) continue;
    screen_w = s == "1080" ? 1920 : 1280;
    screen_h = s == "1080" ? 1080 : 720;
    const fs::path dir = out / ("hud_" + s);
    fs::create_directories(dir);
    if (part.empty() || part == "one") mode_one(dir);
    if (part.empty() || part == "block") mode_two_block(dir);
    if (part.empty() || part == "views") mode_two_views(dir);
  }
  std::cout << (e2e::failed ? "FAILED" : "passed") << "\n";
  return e2e::failed ? 1 : 0;
}
