#include "scenes/mode_two_scene.h"

#include "level/mode_two.h"
#include "menu/main_menu.h"
#include "passengers/player_script_mode2.h"
#include "platform/animator.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "platform/vehicle_camera.h"
#include "platform/vehicle_controller.h"
#include "scenes/bay_hint.h"
#include "scenes/bus_prefab.h"
#include "scenes/camera_track.h"
#include "scenes/fuel_stop_prefab.h"
#include "scenes/hud_prefab.h"
#include "scenes/level_locks_prefab.h"
#include "scenes/level_prefab.h"
#include "scenes/level_scene_parts.h"
#include "scenes/level_signs.h"
#include "scenes/mode_two_places.h"
#include "scenes/palette.h"
#include "scenes/place_names.h"
#include "scenes/roadside_life.h"
#include "scenes/score_prefab.h"
#include "scenes/panels_prefab.h"
#include "scenes/road_plan.h"
#include "scenes/road_prefab.h"
#include "scenes/road_signs.h"
#include "scenes/route_geometry.h"
#include "scenes/guidance.h"
#include "scenes/hud_gauges.h"
#include "scenes/hud_kit.h"
#include "scenes/route_notices.h"
#include "scenes/sequence_view.h"
#include "scenes/toll_plaza_prefab.h"
#include "scenes/ui_kit.h"
#include "scenes/weather_prefab.h"

#include <algorithm>
#include <string>

namespace cb::scenes {

namespace {

constexpr int kRigCameraDepth = 8;  // over the driving camera, under the pick-up camera
constexpr glm::vec4 kNoticeColour{0.55f, 0.08f, 0.06f, 0.88f};

// `active` concerns the camera object alone. The road block rig is itself active and keeps its
// camera off, while the other two rigs are off as a whole and hold a camera that is already on.
GameObject& rig_camera(GameObject& parent, const std::string& name, bool active) {
  GameObject& cam = parent.add_child(name, active);
  cam.add<Camera>().depth = kRigCameraDepth;
  return cam;
}

// Points along the route from `from` to `to` metres, `height` above it and `lateral` to the right.
std::vector<glm::vec3> over_route(const LevelLayout& level, float from, float to, int count, float height,
                                  float lateral) {
  // `count` must be at least 2, because the steps are divided by count - 1. From 85 to 800 with 6
  // points the step is 143, giving 85, 228, 371, 514, 657 and 800. Distances outside the route are
  // pulled back to its ends.
  std::vector<glm::vec3> out;
  for (int i = 0; i < count; ++i) {
    const float d = std::clamp(from + (to - from) * static_cast<float>(i) / static_cast<float>(count - 1), 0.0f,
                               level.length);
    const RouteSpot s = route_at(level.route, d);
    out.push_back(s.position + right_of(s.direction) * lateral + glm::vec3(0.0f, height, 0.0f));
  }
  return out;
}

// Rig 0, the road block: child 0 the block camera's view, child 1 the driving view's sky sign
// that the sequence hides for good, child 2 the animator that moves the camera along the detour.
GameObject& road_block_rig(Scene& scene, const LevelLayout* level, Palette& palette) {
  GameObject& rig = scene.create("Road Block Camera Rig");
  GameObject& view = rig_camera(rig, "Block Camera", false);
  GameObject& hint = rig.add_child("Straight On Sign");
  GameObject& mover = rig.add_child("Block Camera Animator");
  auto& animator = mover.add<Animator>();
  animator.set_enabled(false);
  auto& track = mover.add<CameraTrack>();
  track.camera = &view;
  track.animator = &animator;
  track.seconds = kBlockCameraSeconds;
  if (level && !level->road_blocks.empty()) {
    const RoadBlockLayout& block = level->road_blocks.front();
    const RouteSpot at = route_at(level->route, block.at);
    // From behind the bus over the barrier, down the detour the route takes, and back round to
    // where the closed road and the detour part.
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    const RouteSpot junction = route_at(level->route, block.at + 60.0f);
    const RouteSpot detour = route_at(level->route, block.at + 150.0f);
    const RouteSpot beyond = route_at(level->route, block.at + 230.0f);
    track.eyes = {at.position - at.direction * 12.0f + up * 9.0f,
                  junction.position - right_of(junction.direction) * 15.0f + up * 20.0f,
                  detour.position + up * 14.0f,
                  detour.position + right_of(detour.direction) * 25.0f + up * 18.0f};
    track.targets = {block.barrier, block.barrier, beyond.position, (block.barrier + junction.position) * 0.5f};
    // A sign pointing straight on, that the closed road makes a lie of.
    hint.set_position(at.position + right_of(at.direction) * kSignLateral);
    hint.set_rotation(heading_rotation(heading_of(at.direction)));
    add_straight_on_sign(hint, level_places(LayoutMode::Two, level->number).destination, palette);
  }
  return rig;
}

// Rig 1, the level-two flight: high over the bus, out along the route ahead and back down.
GameObject& flight_rig(Scene& scene, const LevelLayout* level) {
  // The rig starts off with its camera on inside it, so activating the rig is enough to bring up
  // the view.
  GameObject& rig = scene.create("Flight Camera Rig", false);
  GameObject& cam = rig_camera(rig, "Flight Camera", true);
  auto& track = rig.add<CameraTrack>();
  track.camera = &cam;
  track.seconds = kFlightSeconds;
  if (level && !level->camera_flights.empty()) {
    const float at = level->camera_flights.front();
    // Covers up to 700 m of route, less when the level ends sooner.
    const float end = std::min(level->length, at + 700.0f);
    track.eyes = over_route(*level, at - 15.0f, end, 6, 45.0f, -35.0f);
    // Sets an absolute world height, whereas the other points are raised relative to the route.
    // The flight thus starts low and climbs to 45 m by its second point.
    track.eyes.front().y = 12.0f;
    // Both ends are the same distance, since two points is the fewest the helper can give, and one
    // of them is used. This seventh eye brings the camera back to 20 m behind the volume and 8 m
    // up.
    track.eyes.push_back(over_route(*level, at - 20.0f, at - 20.0f, 2, 8.0f, 0.0f).front());
    // The targets run ahead of the eyes, by 55 m at the start and up to 80 m at the end, so the
    // camera looks forward along the route. One more is added below to match the seventh eye.
    track.targets = over_route(*level, at + 40.0f, std::min(level->length, end + 80.0f), 6, 0.0f, 0.0f);
    track.targets.push_back(over_route(*level, at + 30.0f, at + 30.0f, 2, 1.0f, 0.0f).front());
  }
  return rig;
}

// Rig 2, the level-three opening: a slow turn from the fields to the road the bus will take.
GameObject& opening_rig(Scene& scene, const LevelLayout* level) {
  GameObject& rig = scene.create("Opening Camera Rig", false);
  GameObject& cam = rig_camera(rig, "Opening Camera", true);
  auto& track = rig.add<CameraTrack>();
  track.camera = &cam;
  track.seconds = kOpeningSeconds;
  if (level) {
    const RouteSpot start = route_at(level->route, 0.0f);
    const glm::vec3 right = right_of(start.direction);
    // Works for a level without animal sounds too, so a null level is the only case to guard
    // against.
    const glm::vec3 farm = farm_spot(*level);
    // The eyes go from 40 m right of the road to its left side, then back to 14 m behind the
    // start, sinking from 25 m to 5 m. The first two targets are the farm and the last two the
    // road ahead, so the turn happens between the second and third points.
    track.eyes = {start.position + right * 40.0f + start.direction * 120.0f + glm::vec3(0.0f, 25.0f, 0.0f),
                  start.position - right * 20.0f + start.direction * 150.0f + glm::vec3(0.0f, 18.0f, 0.0f),
                  start.position - right * 25.0f + start.direction * 20.0f + glm::vec3(0.0f, 10.0f, 0.0f),
                  start.position - start.direction * 14.0f + glm::vec3(0.0f, 5.0f, 0.0f)};
    track.targets = {farm, farm, start.position + start.direction * 60.0f,
                     start.position + start.direction * 40.0f};
  }
  return rig;
}

// A notice of the level's script, in the HUD's notice slot under the objective line.
GameObject& notice(GameObject& canvas, const std::string& name, const std::string& text, float width) {
  GameObject& panel = ui_panel(canvas, name, notice_slot({width, 48.0f}), kNoticeColour, false);
  ui_icon(panel, "Icon", IconKind::Hazard, corner({0.0f, 0.5f}, {34.0f, 34.0f}, {10.0f, 0.0f}), {1.0f, 0.8f, 0.2f, 1.0f});
  Text& line = ui_text(panel, "Text", text, fill(), 22);
  line.object().get<UiRect>()->offset_min.x = 50.0f;
  line.object().get<UiRect>()->offset_max.x = -16.0f;
  return panel;
}

// While a scripted view plays: its caption under the notices and, after 2 s, Skip at the top
// right, where mode one has its minimap; the cabin, weather and camera buttons and the gauges are
// put away, as the driving controls are.
void add_sequence_view(GameObject& canvas, const HudParts& hud, Mode_Two& game) {
  auto& view = hud.driving->add<SequenceView>();
  view.game = &game;
  GameObject& card = ui_panel(*hud.driving, "Caption Card", caption_slot(620.0f),
                              {0.05f, 0.06f, 0.08f, 0.85f}, false);
  view.caption = &ui_text(card, "Caption Line", "", fill(), 22);
  Button& skip = ui_button(*hud.driving, "SkipSequence", "Skip", corner({1.0f, 1.0f}, {150.0f, 56.0f}, {kMargin, kMargin}),
                           "SkipSequence", [g = &game] { g->SkipSequence(); }, false);
  outline_button(skip);
  ui_icon(skip.object(), "Icon", IconKind::ArrowRight, corner({1.0f, 0.5f}, {26.0f, 26.0f}, {14.0f, 0.0f}));
  view.skip = &skip.object();
  // The engine button stays: starting the engine while the view plays has the bus ready after it.
  for (const char* name : {"Cabin", "CabinPanel", "SPEED_BOOST", "ChangeView", "Speedometer", "FuelBox", "Bay Hint",
                           "WeatherToggle", "Weather_bar"})
    if (GameObject* o = canvas.find(name)) view.hidden_during.push_back(o);
}

// Level numbers count from 1, so level 3 is index 2. A number of 0 becomes -1 and then a huge
// unsigned index, so the one comparison catches numbers that are too low as well as too high.
const LevelLayout* level_at(const LevelLayouts& layouts, int number) {
  const auto i = static_cast<std::size_t>(number - 1);
  return i < layouts.levels.size() ? &layouts.levels[i] : nullptr;
}

// The level that carries a kind of scripted place, for the rig that shows it.
template <class Has>
const LevelLayout* first_with(const LevelLayouts& layouts, Has has) {
  // The result points into the layouts themselves, so it is valid only while they are. When
  // several levels match, the first in the list wins.
  for (const LevelLayout& l : layouts.levels)
    if (has(l)) return &l;
  return nullptr;
}

// The arrow the road-block sequence leaves standing: at the junction, pointing down the detour.
GameObject& direction_arrow(Scene& scene, const LevelLayout* level, Palette& palette) {
  // A level without a road block yields an empty, inactive object, so callers can take its address
  // without a check.
  GameObject& arrow = scene.create("Detour Arrow", false);
  if (!level || level->road_blocks.empty()) return arrow;
  const float at = level->road_blocks.front().at;
  const RouteSpot spot = route_at(level->route, at + 40.0f);
  arrow.set_position(spot.position + glm::vec3(0.0f, 4.2f, 0.0f));
  // The arrow's tip is on its local +z side, so the extra 90 degrees turn it to the right of the
  // route's heading at this spot.
  arrow.set_rotation(heading_rotation(heading_of(spot.direction) + 90.0f));
  const auto yellow = palette.get(Role::Warning);
  add_mesh(arrow, Shape::Box, {0.3f, 0.9f, 3.2f}, {0.0f, 0.0f, -0.4f}, yellow);
  add_mesh(arrow, Shape::Box, {0.3f, 2.0f, 0.9f}, {0.0f, 0.0f, 1.3f}, yellow);
  // The post is 4.2 m long and hangs from the arrow's centre height, which is 4.2 m above the
  // route, so its foot meets the ground.
  add_mesh(arrow, Shape::Box, {0.2f, 4.2f, 0.2f}, {0.0f, -2.1f, -1.8f}, palette.get(Role::Metal));
  return arrow;
}

// Activating the object starts the loop, so a sequence needs only the object and not its sound
// source.
GameObject& looping_sound(Scene& scene, const char* name, const char* clip) {
  GameObject& o = scene.create(name, false);
  auto& s = o.add<SoundSource>();
  s.clip = clip;
  s.loop = true;
  s.play_on_enable = true;
  return o;
}

}  // namespace

void build_mode_two_scene(Scene& scene, const LevelLayouts& layouts) {
  Palette palette;

  // The level controller first: it places the bus before the cameras start.
  auto& game = add_level_controller<Mode_Two>(scene, "Mode_Two");
  add_level_audio(scene);

  const std::vector<BusParts> buses = build_buses(scene, palette, LayoutMode::Two);
  const std::vector<GameObject*> bus_objects = per_bus(buses, [](const BusParts& b) { return b.bus; });

  GameObject& traffic = scene.create("Traffic");
  const int first_count = layouts.levels.empty() ? 1 : layouts.levels.front().stop.passengers;
  std::vector<LevelParts> levels;
  for (const LevelLayout& level : layouts.levels) {
    levels.push_back(build_level(scene, level, bus_objects, traffic, std::max(level.stop.passengers, first_count),
                                 palette, LayoutMode::Two));
    GameObject& root = *levels.back().root;
    add_toll_plazas(root, level, palette);
    add_fuel_stops(root, level, palette);
    add_mode_two_places(root, level, palette);
    add_country_scenery(root, level, palette, facade_materials_per_level(layouts.levels.size()));
  }
  add_light_pools(scene, palette);

  GameObject& camera = add_driving_camera(scene, bus_objects, "Snow");

  const LevelLayout* block_level = first_with(layouts, [](const LevelLayout& l) { return !l.road_blocks.empty(); });
  const LevelLayout* flight_level = first_with(layouts, [](const LevelLayout& l) { return !l.camera_flights.empty(); });
  std::vector<GameObject*> rigs = {&road_block_rig(scene, block_level, palette), &flight_rig(scene, flight_level),
                                   &opening_rig(scene, level_at(layouts, Mode_Two::kOpeningLevel))};
  GameObject& arrow = direction_arrow(scene, block_level, palette);
  GameObject& animals = looping_sound(scene, "Animal Sounds", "farm_animals_ambience");
  GameObject& on_water = looping_sound(scene, "On Water", "river_water_ambience");

  GameObject& canvas = scene.create("Canvas");
  canvas.add<UiRect>();
  const HudParts hud = build_hud(canvas, game, bus_objects, *camera.get<VehicleCamera>());
  hud.map->set_active(false);  // mode two shows no minimap
  const FuelScreens fuel = build_fuel_screens(canvas, *hud.driving, game);  // sets Fuelpanel, nocoins
  const TollScreens tolls = build_toll_screens(canvas, game);
  // Last, so pause, completion and failure cover the toll and fuel panels when they come up.
  const PanelParts panels = build_panels(canvas, game);
  wire_fuel_gauge(hud, fuel);
  GameObject& oops = notice(canvas, "Opps", "Oops! The road is blocked", 420.0f);
  std::vector<GameObject*> notices = {
      &notice(canvas, "RoadBlockNotice", "Road closed ahead: take the detour to the right", 640.0f),
      &notice(canvas, "FarmRoadNotice", "Road works on the farm road: drive slowly", 600.0f)};

  // --- the level controller ---
  wire_level_controller(game, levels, buses, hud, panels);
  for (const LevelParts& l : levels) game.LevelM2.push_back(l.root);
  if (panels.complete) add_level_locks_m2(*panels.complete);  // completing a level opens the next
  game.Down_panel = hud.interior;
  add_pause_hook(game);
  add_level_weather(scene, hud, camera, layouts, palette);
  add_sequence_view(canvas, hud, game);  // after the weather, whose toggle it puts away too

  // --- the stop controller on every bus ---
  const int chosen = chosen_index(MainMenu::LevelNumberM2, levels.size());
  for (const BusParts& b : buses) {
    PlayerScriptMode2& stop = *b.stop_two;
    wire_stop_controller(stop, game, layouts, levels, hud, camera, chosen);
    stop.PickupFirst = panels.pickup_first;
    for (const LevelParts& l : levels) stop.Parkm2.push_back(l.stop.park);
    stop.Opps = &oops;
    stop.rightarrow = &arrow;
    stop.Animals_sounds = &animals;
    stop.WATER = &on_water;
    stop.m2startcaml = rigs;
    stop.roadblock_noti = notices;
    wire_bus(b, hud, tolls, fuel);
  }

  add_off_road_watch(game, bus_objects, layouts, panels, fuel, tolls);
  add_drive_score(game, buses, layouts, panels, fuel);
  wire_bay_hint(hud, levels);
  Guidance& guide = *hud.guidance;
  guide.toll_panel = tolls.panel;
  guide.engine_on = &Mode_Two::EngineSoundOn;
  guide.level = &MainMenu::LevelNumberM2;
  guide.stop = PlayerScriptMode2::stop_handshake();
  hud.gauges->engine_on = &Mode_Two::EngineSoundOn;
  // The farm road's notice tells of road works, not of a blocked road: the objective stays.
  guide.notices = {notices[0], &oops};
  guide.works = {notices[1]};
  guide.detour_arrow = &arrow;
  for (const LevelLayout& l : layouts.levels) guide.plans.push_back(route_plan(l));
  for (const LevelParts& l : levels) guide.park.push_back(l.stop.park);
}

void register_mode_two_scene(Engine& engine, std::shared_ptr<const LevelLayouts> layouts) {
  // The registered builder shares ownership of the layouts, so they stay alive between builds. It
  // dereferences the pointer each time, so null must not be passed.
  engine.register_scene(kModeTwoScene, kModeTwoSceneName,
                        [layouts = std::move(layouts)](Scene& scene) { build_mode_two_scene(scene, *layouts); });
}

}  // namespace cb::scenes
