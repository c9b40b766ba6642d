// The camera tour: a level played by the autoplay driver in the window, and at the start, at the
// stop, at each fuel stop and toll and at the finish every view of the camera cycle is grabbed
// (camera_<level>_<moment>_<view>.png, kept for a reviewer). No picture may be mostly one flat
// colour (a lens inside a wall or a roof), and in the views that look at the bus from outside the
// bus must fill a fair share of the frame. Between the moments the game runs without drawing, one
// 1/60 s step at a time, so a whole level costs a few dozen pictures.
//   citybus_camera_tour_e2e OUT_DIR [m1_N | m2_N]   (no level: all of them)

#include "app/autoplay.h"
#include "app/window/screenshot.h"
#include "app/window/window.h"
#include "e2e_game.h"
#include "e2e_report.h"
#include "environment/game_scene.h"
#include "image_checks.h"
#include "level/level_controller.h"
#include "level/running_level.h"
#include "menu/main_menu.h"
#include "passengers/stop_controller.h"
#include "platform/engine.h"
#include "platform/vehicle_camera.h"
#include "scenes/mode_one_scene.h"
#include "scenes/mode_two_scene.h"
#include "scenes/route_geometry.h"
#include "state/saved_keys.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace cb;
using e2e::check;

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr double kStep = 1.0 / 60.0;
constexpr double kGiveUp = 900.0;  // game seconds; the autoplay driver gives up before

// In the views that show the bus from outside, the bus's own colour must cover at least this share
// of the frame. The chase view at its full boom shows the bus over about a tenth of the frame,
// and the HUD covers some of it; a bus hidden behind a prop, or far off, falls well below.
constexpr double kChaseShare = 0.02;
// The top and cinematic views stand farther off (the bus fills about 1 % of the frame there, and a
// lamp post or a gantry's leg may cross it as the cinematic view circles); the roadside camera of
// the fixed view watches the bus come and go, so it is only asked to see it.
constexpr double kFarShare = 0.005;
constexpr double kFixedShare = 0.002;
// A picture whose commonest colour (to 1/16 per channel) covers more than this share is one flat
// surface: the lens sits in a wall or under a roof slab. A lens pressed on the roof measured 69-76 %;
// the flattest good frame, a top view over grass with nothing drawn under the HUD, 61.5 %.
constexpr double kFlat = 0.66;

struct View {
  CameraView view;
  const char* name;
  double bus_share;  // 0: the bus is not asked for (the views from the cab)
};
constexpr std::array<View, 6> kViews{{{CameraView::Chase, "chase", kChaseShare},
                                      {CameraView::Top, "top", kFarShare},
                                      {CameraView::Hood, "hood", 0.0},
                                      {CameraView::Wheel, "wheel", 0.0},
                                      {CameraView::Fixed, "fixed", kFixedShare},
                                      {CameraView::Cinematic, "cinematic", kFarShare}}};

// Share of the frame the bus's own colour covers inside the box its body projects to.
double bus_share(const app::Pixels& shot, const Camera& cam, const GameObject& bus, int number) {
  const glm::vec2 screen(shot.width, shot.height);
  const auto box = e2e::bus_box(cam, bus, number, screen);
  if (!box) return 0.0;
  const double in_box = e2e::share_of_colour(shot, glm::vec3(scenes::bus_spec(number).colour), &*box);
  return in_box * box->size().x * box->size().y / (screen.x * screen.y);
}

// Share of the commonest colour, each channel cut to 16 steps.
double flattest(const app::Pixels& shot) {
  std::vector<int> count(16 * 16 * 16, 0);
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      const std::uint8_t* c = shot.at(x, y);
      ++count[(c[0] >> 4) * 256 + (c[1] >> 4) * 16 + (c[2] >> 4)];
    }
  return *std::max_element(count.begin(), count.end()) / (static_cast<double>(shot.width) * shot.height);
}

// The moments of a level still to come, by route distance, in route order.
using Moments = std::vector<std::pair<float, std::string>>;

Moments moments_of(const scenes::LevelLayout& layout) {
  Moments m{{0.0f, "start"}, {layout.stop.distance - 10.0f, "stop"}, {layout.length - 12.0f, "finish"}};
  for (std::size_t i = 0; i < layout.fuel_stops.size(); ++i) m.push_back({layout.fuel_stops[i], "fuel" + std::to_string(i + 1)});
  for (std::size_t i = 0; i < layout.toll_plazas.size(); ++i)  // in the booth, short of the barrier
    m.push_back({layout.toll_plazas[i] - 6.0f, "toll" + std::to_string(i + 1)});
  std::sort(m.begin(), m.end());
  return m;
}

void tour(const fs::path& dir, int mode, int number) {
  const std::string level = "m" + std::to_string(mode) + "_" + std::to_string(number);
  std::cout << "camera views on mode " << mode << " level " << number << "\n";
  e2e::Game game;
  // Tolls and fuel are paid from the balance: the tour is about the pictures, not the adverts.
  game.engine.store().SetInt(keys::coins, 1000000);
  GameScene::forced_preset = 0;  // sunny: the same light at every run
  MainMenu::carNumber = 0;
  const scenes::LevelLayout* layout = nullptr;
  if (mode == 1) {
    MainMenu::LevelNumber = number;
    game.engine.load_scene(scenes::kModeOneScene);
    layout = &game.data.mode_one->levels.at(static_cast<std::size_t>(number - 1));
  } else {
    MainMenu::LevelNumberM2 = number;
    game.engine.load_scene(scenes::kModeTwoScene);
    layout = &game.data.mode_two->levels.at(static_cast<std::size_t>(number - 1));
  }
  app::Autoplay driver(game.engine, *layout, 0, nullptr);
  Moments todo = moments_of(*layout);
  std::vector<std::string> expected;
  for (const auto& [at, name] : todo) expected.push_back(name);

  std::function<std::string(const fs::path&)> shoot;
  std::vector<std::string> seen;
  bool ended = false;

  // Every view of the cycle at this moment, then back to the view the player had.
  auto grab_views = [&](const std::string& moment) {
    GameObject* cam_object = game.engine.active_scene()->find("Driving Camera");
    VehicleCamera* cam = cam_object ? cam_object->get<VehicleCamera>() : nullptr;
    GameObject* bus = running_level::controller() ? running_level::controller()->selected_bus() : nullptr;
    if (!cam || !bus || !shoot) {
      check(false, level + " " + moment + ": the driving camera and the bus are there");
      return true;
    }
    // A camera sequence (the pick-up, a flight) has the screen: the moment waits until it is over.
    if (e2e::screen_camera(game.engine) != cam_object->get<Camera>()) return false;
    seen.push_back(moment);
    const CameraView was = cam->view();
    for (const View& v : kViews) {
      cam->set_view(v.view);
      const Camera* drawn = cam_object->get<Camera>();
      const std::string name = level + "_" + moment + "_" + v.name;
      const fs::path png = dir / ("camera_" + name + ".png");
      const std::string why = shoot(png);
      const auto shot = why.empty() ? app::read_png(png) : std::nullopt;
      check(shot.has_value(), name + ".png written " + why);
      if (!shot) continue;
      const double flat = flattest(*shot);
      check(flat < kFlat, name + ": not one flat colour (" + std::to_string(flat * 100.0) + " % of the commonest)");
      if (v.bus_share > 0.0) {
        const double share = bus_share(*shot, *drawn, *bus, 0);
        char line[160];
        std::snprintf(line, sizeof line, ": the bus covers %.1f %% of the frame (want %.1f %%)", share * 100.0,
                      v.bus_share * 100.0);
        check(share >= v.bus_share, name + line);
      }
    }
    cam->set_view(was);
    return true;
  };

  // Runs the game undrawn until the next moment is due; empty once the level is over.
  auto run_to_moment = [&]() -> std::string {
    while (!ended) {
      GameObject* bus = running_level::controller() ? running_level::controller()->selected_bus() : nullptr;
      if (bus && !todo.empty() && driver.game_seconds() >= 0.5 &&
          scenes::locate_on_route(layout->route, bus->position()).distance >= todo.front().first)
        return todo.front().second;
      game.engine.frame(kStep);
      ended = !driver.after_frame() || driver.game_seconds() > kGiveUp;
    }
    return "";
  };

  app::WindowOptions o;
  o.width = kWidth;
  o.height = kHeight;
  o.frames = 1000000;
  o.vsync = false;
  o.player_input = false;
  o.provide_screenshot = [&](std::function<std::string(const fs::path&)> f) { shoot = std::move(f); };
  const app::WindowRun run = app::run_window(game.engine, o, [&] {
    ended = ended || !driver.after_frame();
    const std::string moment = run_to_moment();
    if (!moment.empty() && grab_views(moment)) todo.erase(todo.begin());
    return !ended && !todo.empty();
  }, std::cout);
  check(run.opened, "the window opened " + run.reason);
  check(!driver.failed(), level + " went well (" + driver.summary() + ")");
  for (const std::string& m : expected)
    check(std::find(seen.begin(), seen.end(), m) != seen.end(), level + ": the tour reached " + m);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: citybus_camera_tour_e2e OUT_DIR [m1_N | m2_N]\n";
    return 2;
  }
  const fs::path dir = fs::absolute(argv[1]);
  fs::create_directories(dir);
  std::vector<std::pair<int, int>> levels;
  if (argc > 2) {
    int mode = 0, number = 0;
    if (std::sscanf(argv[2], "m%d_%d", &mode, &number) != 2 || mode < 1 || mode > 2 || number < 1 ||
        number > (mode == 1 ? 10 : 5)) {
      std::cerr << "citybus_camera_tour_e2e: no level named " << argv[2] << "\n";
      return 2;
    }
    levels.push_back({mode, number});
  } else {
    for (int n = 1; n <= 10; ++n) levels.push_back({1, n});
    for (int n = 1; n <= 5; ++n) levels.push_back({2, n});
  }
  for (const auto& [mode, number] : levels) tour(dir, mode, number);
  std::cout << (e2e::failed ? "FAILED" : "passed") << "\n";
  return e2e::failed ? 1 : 0;
}
