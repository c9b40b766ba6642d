#include "scenes/weather_prefab.h"

#include "environment/game_scene.h"
#include "environment/weather_change.h"
#include "environment/weather_preset.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "scenes/chosen_when.h"
#include "scenes/hud_kit.h"
#include "scenes/hud_prefab.h"
#include "scenes/level_layout.h"
#include "scenes/road_prefab.h"
#include "scenes/ui_kit.h"

#include <glm/gtc/quaternion.hpp>

#include <array>
#include <string>

namespace cb::scenes {

namespace {

// The HUD's left column at 720p: pause at 24, cabin at 100, then the weather toggle. The bar
// takes the cabin panel's place beside the column (the two fold each other away): five rows,
// each a preset's icon and name.
constexpr float kIcon = 64.0f;
constexpr float kGap = 8.0f;
constexpr float kToggleTop = 244.0f;  // under the cabin and engine buttons
constexpr glm::vec2 kBarAt{kMargin + kIcon + kGap, kMargin + kIcon + 12.0f};
constexpr glm::vec2 kBarSize{3.0f * 56.0f + 4.0f * kGap, 4.0f * 56.0f + 5.0f * kGap};
constexpr float kRow = (kBarSize.y - 6.0f * kGap) / 5.0f;
constexpr glm::vec4 kCard{0.08f, 0.09f, 0.12f, 0.78f};
constexpr glm::vec4 kMarkVeil{0.05f, 0.06f, 0.08f, 0.55f};

// One preset as the scene author sets it: the sky, fog and light colours and where the light
// shines from. The sky's colour properties are what the window's sky draws.
struct PresetLook {
  const char* sky;
  const char* operation;
  IconKind icon;
  const char* tip;
  glm::vec4 icon_colour;
  glm::vec3 zenith, horizon, ground;
  glm::vec4 disc;   // sun or moon: rgb colour, a its size (0: none)
  float stars;      // 0..1; only once it is night, never while the sun is up
  float clouds;     // 0..1 of the sky covered
  float fog_density;
  glm::vec4 fog;
  glm::vec4 light;
  glm::vec3 shine;  // the direction the light travels
};

const std::array<PresetLook, weather::kPresetCount> kLooks{{
    {"Sky Sunny", "sunny_Weather", IconKind::Sun, "Sunny", {1.0f, 0.82f, 0.25f, 1.0f},
     {0.20f, 0.44f, 0.86f}, {0.70f, 0.83f, 0.96f}, {0.52f, 0.56f, 0.58f}, {1.0f, 0.97f, 0.86f, 0.035f}, 0.0f, 0.15f, 0.004f,
     {0.72f, 0.80f, 0.88f, 1.0f}, {1.0f, 0.96f, 0.88f, 1.0f}, {-0.35f, -0.85f, -0.4f}},
    {"Sky Night", "night_coludy_Weather", IconKind::Moon, "Night", {0.78f, 0.84f, 1.0f, 1.0f},
     {0.01f, 0.015f, 0.05f}, {0.05f, 0.07f, 0.15f}, {0.02f, 0.02f, 0.04f}, {0.86f, 0.9f, 1.0f, 0.028f}, 1.0f, 0.35f, 0.006f,
     {0.03f, 0.04f, 0.09f, 1.0f}, {0.30f, 0.36f, 0.58f, 1.0f}, {0.45f, -0.75f, 0.35f}},
    {"Sky Rain", "rain_Weather", IconKind::RainCloud, "Rain", {0.62f, 0.78f, 0.95f, 1.0f},
     {0.27f, 0.30f, 0.34f}, {0.50f, 0.53f, 0.56f}, {0.30f, 0.32f, 0.34f}, {0.0f, 0.0f, 0.0f, 0.0f}, 0.0f, 1.0f, 0.010f,
     {0.44f, 0.47f, 0.50f, 1.0f}, {0.56f, 0.60f, 0.66f, 1.0f}, {-0.1f, -1.0f, -0.25f}},
    {"Sky Sunset", "sunset_Weather", IconKind::Sunset, "Sunset", {1.0f, 0.55f, 0.25f, 1.0f},
     {0.16f, 0.18f, 0.42f}, {1.0f, 0.52f, 0.28f}, {0.30f, 0.20f, 0.18f}, {1.0f, 0.62f, 0.3f, 0.06f}, 0.0f, 0.3f, 0.005f,
     {0.80f, 0.50f, 0.40f, 1.0f}, {1.0f, 0.6f, 0.36f, 1.0f}, {0.88f, -0.28f, 0.38f}},
    {"Sky Snow", "snow_Weather", IconKind::Snowflake, "Snow", {0.92f, 0.96f, 1.0f, 1.0f},
     {0.56f, 0.62f, 0.70f}, {0.86f, 0.88f, 0.92f}, {0.80f, 0.82f, 0.86f}, {1.0f, 1.0f, 1.0f, 0.02f}, 0.0f, 0.8f, 0.009f,
     {0.84f, 0.87f, 0.91f, 1.0f}, {0.86f, 0.90f, 1.0f, 1.0f}, {-0.45f, -0.7f, 0.3f}},
}};

std::shared_ptr<Material> sky_material(const PresetLook& look) {
  auto m = std::make_shared<Material>();
  m->name = look.sky;
  m->set_color("_SkyTint", glm::vec4(look.zenith, 1.0f));
  m->set_color("_HorizonColor", glm::vec4(look.horizon, 1.0f));
  m->set_color("_GroundColor", glm::vec4(look.ground, 1.0f));
  m->set_color("_SunDisc", look.disc);
  m->set_color("_Stars", {0.0f, 0.0f, 0.0f, look.stars});
  m->set_color("_Clouds", {0.0f, 0.0f, 0.0f, look.clouds});
  m->set_color("_FogDensity", {0.0f, 0.0f, 0.0f, look.fog_density});
  return m;
}

// Turned so that its forward axis runs along `shine`, placed far up the other way.
void place_light(GameObject& o, const glm::vec3& shine) {
  const glm::vec3 d = glm::normalize(shine);
  o.set_position(-d * 500.0f);
  o.set_rotation(glm::quatLookAtLH(d, std::abs(d.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f)));
}

GameObject& effect_child(GameObject& camera, const char* name) {
  if (GameObject* o = camera.find(name)) return *o;
  return camera.add_child(name, false);
}

// A preset button: its mark (child 0, a veil over every button but the chosen one), its icon
// and its name.
GameObject& preset_button(GameObject& bar, const PresetLook& look, int index, Weather_change& panel) {
  const float width = kBarSize.x - 2.0f * kGap;
  GameObject& o = ui_panel(bar, look.operation,
                           corner({0.0f, 1.0f}, {width, kRow}, {kGap, kGap + static_cast<float>(index) * (kRow + kGap)}),
                           {0.16f, 0.18f, 0.22f, 0.95f});
  ui_panel(o, "Mark", fill(), kMarkVeil);
  ui_icon(o, "Icon", look.icon, corner({0.0f, 0.5f}, {kRow - 6.0f, kRow - 6.0f}, {6.0f, 0.0f}), look.icon_colour);
  ui_text(o, "Label", look.tip, corner({1.0f, 0.5f}, {width - kRow - 12.0f, kRow - 8.0f}, {6.0f, 0.0f}), 20);
  o.add<Tooltip>().text = look.tip;
  o.add<Button>().bind(look.operation, [p = &panel, index] { p->apply(index); });
  // The weather in force, whether the level's start drew it or a button chose it.
  mark_chosen_when(o, [p = &panel, index] {
    const auto& skies = p->skyboxes;
    return index < static_cast<int>(skies.size()) && p->engine().render().skybox == skies[static_cast<std::size_t>(index)];
  });
  return o;
}

}  // namespace

WeatherParts add_weather(Scene& scene, const HudParts& hud, GameObject& camera, std::vector<std::shared_ptr<Material>> night) {
  WeatherParts parts;
  GameObject& sun = scene.create("Directional Light");
  sun.add<Light>().color = kLooks[0].light;
  place_light(sun, kLooks[0].shine);
  parts.sun = &sun;

  GameObject& places = scene.create("Light Places");
  std::vector<GameObject*> position_lt;
  std::vector<std::shared_ptr<Material>> skies;
  std::vector<glm::vec4> fog, light;
  for (const PresetLook& look : kLooks) {
    GameObject& place = places.add_child(std::string(look.tip) + " Light");
    place_light(place, look.shine);
    position_lt.push_back(&place);
    skies.push_back(sky_material(look));
    fog.push_back(look.fog);
    light.push_back(look.light);
  }
  GameObject& rain = effect_child(camera, "Rain");
  GameObject& snow = effect_child(camera, "Snow");

  // The panel starts before the pick, so a night pick finds its materials.
  GameObject& root = scene.create("Weather_change");
  auto& panel = root.add<Weather_change>();
  panel.lt = &sun;
  panel.Rain = &rain;
  panel.snow = &snow;
  panel.position_lt = position_lt;
  panel.skyboxes = skies;
  panel.night = std::move(night);
  panel.fogColor = fog;
  panel.ltColor = light;
  parts.panel = &panel;

  GameObject& driving = *hud.driving;
  GameObject& bar = ui_panel(driving, "Weather_bar",
                             corner({0.0f, 1.0f}, kBarSize, kBarAt),
                             kCard, false);
  panel.Weather_bar = &bar;
  for (int i = 0; i < weather::kPresetCount; ++i)
    panel.season.push_back(&preset_button(bar, kLooks[static_cast<std::size_t>(i)], i, panel));
  GameObject* cabin = hud.cabin_panel;
  icon_button(driving, "WeatherToggle", IconKind::Weather, "Weather", corner({0.0f, 1.0f}, {kIcon, kIcon}, {kMargin, kToggleTop}),
              "Weather", [p = &panel, cabin] {
                p->Weather();
                if (p->Panel_Open && cabin) cabin->set_active(false);
              });
  // The cabin button folds the weather bar away as it opens its panel in the same place.
  if (GameObject* cabin_button = driving.find("Cabin"))
    if (Button* b = cabin_button->get<Button>())
      b->bind("Cabin", [p = &panel, cabin] {
        if (cabin) cabin->set_active(!cabin->active_self());
        if (cabin && cabin->active_self() && p->Panel_Open) p->Weather();
      });

  GameObject& pick_object = scene.create("GameScene");
  auto& pick = pick_object.add<GameScene>();
  pick.lt = &sun;
  pick.Rain = &rain;
  pick.snow = &snow;
  pick.skyboxes = skies;
  pick.fogColor = fog;
  pick.ltColor = light;
  pick.position_lt = position_lt;
  parts.pick = &pick;
  return parts;
}

WeatherParts add_level_weather(Scene& scene, const HudParts& hud, GameObject& camera, const LevelLayouts& layouts,
                               Palette& palette) {
  std::vector<int> numbers;
  for (const LevelLayout& level : layouts.levels) numbers.push_back(level.number);
  return add_weather(scene, hud, camera, night_window_materials(numbers, palette));
}

}  // namespace cb::scenes
