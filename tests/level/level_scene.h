#pragma once
// A small mode-one level scene for the level controller's tests: ten level roots with their start
// markers, four buses with rigid bodies, the screens and the cabin objects, a music holder, and a
// menu scene to go back to. Registered as the real build indices 1 (menu) and 2 (level).

#include "support/engine_fixture.h"

#include "level/gameplay.h"
#include "menu/audio_system_set.h"
#include "menu/main_menu.h"
#include "platform/animator.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/vehicle_hooks.h"
#include "support/must.h"

#include <functional>
#include <string>

namespace cb::test {

class LevelSceneTest : public EngineTest {
 protected:
  /// Runs on the new scene before the standard objects are built (objects that come first).
  std::function<void(Scene&)> prelude;
  /// Runs on the new scene after the standard objects are built (extra objects, other values).
  std::function<void(Scene&, Gameplay&)> customise;
  /// How many times the level scene has been built.
  int level_builds = 0;

  void SetUp() override {
    MainMenu::LevelNumber = 1;
    MainMenu::carNumber = 0;
    engine.register_scene(Gameplay::kMenuScene, "MainMenu", [](Scene& s) { s.create("MenuRoot"); });
    engine.register_scene(Gameplay::kLevelScene, "Level", [this](Scene& s) { build(s); });
  }

  /// Loads the level scene and runs its first frame.
  Gameplay& start_level() {
    engine.load_scene(Gameplay::kLevelScene);
    engine.frame(1.0 / 60);
    return game();
  }
  Gameplay& game() { return must(Gameplay::Instance, "the running Gameplay"); }
  int scene_index() const { return engine.active_scene()->build_index(); }
  RigidBody& body(int bus) {
    return must(must(game().Bus.at(static_cast<std::size_t>(bus)), "the bus").get<RigidBody>(), "its body");
  }
  SoundSource& music() {
    return must(must(AudioSystemSet::instance, "the music holder").MusicClip, "the music clip");
  }
  SoundSource& click() { return must(game().object().get<SoundSource>(), "the click sound"); }

 private:
  void build(Scene& s) {
    ++level_builds;
    if (prelude) prelude(s);
    auto& root = s.create("Gameplay");
    auto& g = root.add<Gameplay>();
    root.add<SoundSource>().clip = "click";
    auto& levels = s.create("Levels");
    for (int i = 0; i < 10; ++i) {
      g.Level.push_back(&levels.add_child("Level" + std::to_string(i + 1), false));
      auto& marker = levels.add_child("Start" + std::to_string(i + 1));
      marker.set_position({10.0f * static_cast<float>(i + 1), 0.0f, 5.0f});
      marker.set_euler({0.0f, 9.0f * static_cast<float>(i + 1), 0.0f});
      g.position.push_back(&marker);
    }
    for (int b = 0; b < 4; ++b) {
      auto& bus = s.create("Bus" + std::to_string(b), false);
      bus.add<RigidBody>().drag = 0.01f;
      g.Bus.push_back(&bus);
      g.Map_canves.push_back(&s.create("Map" + std::to_string(b), false));
      g.Ac.push_back(&bus.add_child("Ac", false));
      g.Wiper_on.push_back(&bus.add_child("WiperOn", false));
      g.Wiper_off.push_back(&bus.add_child("WiperOff"));
      g.Wiper_off1.push_back(&bus.add_child("WiperOff1"));
      g.Rear_cam.push_back(&bus.add_child("RearCam", false));
      g.StandingConductor.push_back(&bus.add_child("StandingConductor"));
      g.Conductor.push_back(&bus.add_child("Conductor", false));
      g.SitCharacter.push_back(&bus.add_child("SitCharacter", false));
    }
    auto& camera = s.create("DrivingCamera");
    g.DrivingCamera = &camera.add<Camera>();
    g.DrivingCamera->far_clip = 1000.0f;
    g.memoryfar = &s.create("MemoryFar").add<Text>();
    g.memoryfar->text = "authored";
    g.TRAFFIC = &s.create("Traffic");
    g.Coins = &s.create("Coins").add<Text>();
    g.CompletePanel = &s.create("CompletePanel", false);
    g.PausePanel = &s.create("PausePanel", false);
    g.PausePanel->add<Animator>();
    g.FailPanel = &s.create("FailPanel", false);
    g.DrivingCanvas = &s.create("DrivingCanvas");
    g.LoadingADPanel = &s.create("LoadingADPanel", false);
    g.interior = &s.create("Interior");
    g.BusDoorsound = &root.add<SoundSource>();
    g.SPEED_BOOST = &s.create("SpeedBoost", false);
    for (int k = 0; k < 2; ++k) g.IndicatorLights.push_back(&s.create("Arrow" + std::to_string(k)).add<Image>());
    auto& audio = s.create("Audio");
    auto& holder = audio.add<AudioSystemSet>();
    holder.MusicClip = &audio.add_child("Music").add<SoundSource>();
    holder.SoundClip = &audio.add_child("Sound").add<SoundSource>();
    if (customise) customise(s, g);
  }
};

}  // namespace cb::test
