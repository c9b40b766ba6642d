#pragma once
// A small weather scene for the weather tests: the sun light, its five places, five skies, fog
// and light colours, the rain and snow objects, 33 night materials, the panel with its bar and
// five buttons (each with its mark as child 0), and the level-start pick after the panel.

#include "support/engine_fixture.h"

#include "environment/game_scene.h"
#include "environment/weather_change.h"
#include "environment/weather_preset.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/scene.h"

#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <vector>

namespace cb::test {

class WeatherSceneTest : public EngineTest {
 protected:
  std::vector<std::shared_ptr<Material>> night;
  std::vector<std::shared_ptr<Material>> skies;
  /// Whether the scene holds the level-start pick, and the panel.
  bool with_pick = true;
  bool with_panel = true;
  /// Before the scene starts: what the rain and snow objects start as.
  bool rain_starts_on = false;
  bool snow_starts_on = false;

  WeatherSceneTest() {
    for (int i = 0; i < weather::kNightMaterialCount; ++i) {
      night.push_back(std::make_shared<Material>());
      night.back()->name = "window " + std::to_string(i);
    }
    for (int i = 0; i < weather::kPresetCount; ++i) {
      skies.push_back(std::make_shared<Material>());
      skies.back()->name = std::string("sky ") + weather::preset_name(i);
    }
  }

  /// Builds the scene and runs its first frame (the panel and the pick start in it).
  void start() {
    load([this](Scene& s) { build(s); });
  }

  Weather_change& panel() { return must(Weather_change::Instance, "the weather panel"); }
  GameScene& pick() { return must(find("GameScene").get<GameScene>(), "the pick"); }
  bool rain_on() { return find("Rain").active_self(); }
  bool snow_on() { return find("Snow").active_self(); }
  GameObject& sun() { return find("Sun"); }
  bool glows(int i) const { return night[static_cast<std::size_t>(i)]->keywords.count(weather::kEmission) > 0; }
  /// The night materials that glow, as a string of 33 '1' or '0'.
  std::string glow_pattern() const {
    std::string s;
    for (int i = 0; i < weather::kNightMaterialCount; ++i) s += glows(i) ? '1' : '0';
    return s;
  }
  void glow_all(bool on) { weather::set_glow(night, 0, weather::kNightMaterialCount, on); }
  static glm::vec4 fog_of(int k) { return {0.1f * static_cast<float>(k), 0.2f, 0.3f, 1.0f}; }
  static glm::vec4 light_of(int k) { return {1.0f, 0.1f * static_cast<float>(k), 0.5f, 1.0f}; }
  static glm::vec3 place_of(int k) { return {10.0f * static_cast<float>(k), 100.0f, -5.0f}; }

 private:
  void build(Scene& s) {
    GameObject& lt = s.create("Sun");
    lt.add<Light>();
    GameObject& places = s.create("Places");
    std::vector<GameObject*> position_lt;
    std::vector<glm::vec4> fog, light;
    for (int k = 0; k < weather::kPresetCount; ++k) {
      GameObject& p = places.add_child("Place " + std::to_string(k));
      p.set_position(place_of(k));
      p.set_rotation(glm::angleAxis(0.3f * static_cast<float>(k + 1), glm::vec3(1.0f, 0.0f, 0.0f)));
      position_lt.push_back(&p);
      fog.push_back(fog_of(k));
      light.push_back(light_of(k));
    }
    GameObject& camera = s.create("Camera");
    GameObject& rain = camera.add_child("Rain", rain_starts_on);
    GameObject& snow = camera.add_child("Snow", snow_starts_on);
    if (with_panel) {
      GameObject& o = s.create("Weather");
      auto& w = o.add<Weather_change>();
      w.Panel_Open = 1;  // whatever it held, the scene start closes it
      w.lt = &lt;
      w.Rain = &rain;
      w.snow = &snow;
      w.position_lt = position_lt;
      w.skyboxes = skies;
      w.night = night;
      w.fogColor = fog;
      w.ltColor = light;
      w.Weather_bar = &o.add_child("Weather_bar", false);
      for (int k = 0; k < weather::kPresetCount; ++k) {
        GameObject& button = w.Weather_bar->add_child("Button " + std::to_string(k));
        button.add_child("Mark");
        button.add_child("Icon");
        w.season.push_back(&button);
      }
    }
    if (with_pick) {
      auto& g = s.create("GameScene").add<GameScene>();
      g.lt = &lt;
      g.Rain = &rain;
      g.snow = &snow;
      g.skyboxes = skies;
      g.fogColor = fog;
      g.ltColor = light;
      g.position_lt = position_lt;
    }
  }
};

}  // namespace cb::test
