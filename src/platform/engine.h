#pragma once
// The engine: owns the scenes, the clock, the scheduler, physics and the services the game reaches.
//
// One frame, in this order (the game relies on it):
//   0. The ad network's clock advances by real_dt and its queued events are delivered, so an
//      advert's result is there before anything of the frame runs.
//   1. Apply a pending scene load (old scene disabled and destroyed, store flushed, new scene
//      built, created + enabled run parent first), then start for behaviours not yet started.
//   2. Advance scaled time by real_dt * time_scale (clamped to max_delta); run fixed physics steps
//      from an accumulator, at most max_physics_steps: physics-step callbacks, integration, then
//      trigger and collision events. Time scale 0 runs no physics step.
//   3. Frame update of every live behaviour (start first for one activated during this frame).
//   4. Timed sequences resume: game-time waits on scaled time, real-time waits on real time.
//   5. Late work: pending destroys, then the store's write-behind tick.

#include "platform/ad_network.h"
#include "platform/audio.h"
#include "platform/device.h"
#include "platform/display_settings.h"
#include "platform/input.h"
#include "platform/key_value_store.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/on_screen_keyboard.h"
#include "platform/ui_focus.h"
#include "platform/notifications.h"
#include "platform/url_opener.h"

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace cb {

class Behaviour;
class ControlBindings;

/// Handle on a background scene load; done once the scene has been applied.
class AsyncLoad {
 public:
  AsyncLoad() = default;
  bool is_done() const { return done_ && *done_; }
  explicit operator bool() const { return static_cast<bool>(done_); }

 private:
  friend class Engine;
  std::shared_ptr<bool> done_;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // --- scenes ---
  void register_scene(int build_index, std::string name, SceneBuilder builder);
  bool has_scene(int build_index) const;
  int build_index_of(std::string_view name) const;  ///< -1 when unknown
  /// Blocking load: applied at the start of the next frame.
  void load_scene(int build_index);
  void load_scene(std::string_view name);
  /// Background load by name; the handle reports done once the scene is applied.
  AsyncLoad load_scene_async(std::string_view name);
  Scene* active_scene() const { return active_.get(); }
  /// Holds the objects that survive scene loads.
  Scene& persistent_scene() { return *persistent_; }
  /// Moves a root object (and its subtree) into the persistent scene.
  void keep_across_loads(GameObject& root);
  /// Scene-less object at run time (like spawning): created in the active scene.
  GameObject& instantiate(std::string name);

  /// Destroys the object and its subtree at the end of the frame.
  void destroy(GameObject& object);

  // --- frames ---
  void frame(double real_dt);
  /// A frame while the game is in the background (a full-screen advert over it, the window out of
  /// focus): the ad network's clock runs and its events arrive, real time and the store's
  /// write-behind advance, but no scene load, physics, behaviour or timed sequence runs.
  void background_frame(double real_dt);
  /// Fake clock for tests and headless runs: frames of 1/fps real seconds.
  void run_for(double seconds, double fps = 60.0);
  void run_frames(int frames, double fps = 60.0);

  // --- services ---
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Scheduler& scheduler() { return scheduler_; }
  PhysicsWorld& physics() { return physics_; }
  KeyValueStore& store() { return *store_; }
  void set_store(std::unique_ptr<KeyValueStore> s);
  DrivingInput& input() { return input_; }
  /// The focused control of the screens, moved by keys and gamepads (the front end refreshes it).
  UiFocus& focus() { return focus_; }
  /// The keyboard a gamepad types with, open over a text field.
  OnScreenKeyboard& keyboard() { return keyboard_; }
  AudioSettings& audio() { return audio_; }
  RenderSettings& render() { return render_; }
  QualitySettings& quality() { return quality_; }
  /// The window's mode, size, vsync and interface scale (read only while a window is open).
  DisplaySettings& display() { return display_; }
  /// The player's key and gamepad bindings; null while no window is open to hear the devices.
  ControlBindings* bindings() { return bindings_; }
  void set_bindings(ControlBindings* b) { bindings_ = b; }
  DeviceInfo& device() { return *device_; }
  void set_device(std::unique_ptr<DeviceInfo> d);
  UrlOpener& urls() { return *urls_; }
  void set_url_opener(std::unique_ptr<UrlOpener> u);
  /// Local notifications; a recording double until the front end sets the desktop's.
  Notifications& notifications() { return *notifications_; }
  void set_notifications(std::unique_ptr<Notifications> n);
  /// The advertising network (our house network unless replaced before the facade is created).
  AdNetwork& ads() { return *ads_; }
  void set_ad_network(std::unique_ptr<AdNetwork> n);
  /// Whole number in [min, max) as the game's random picks expect.
  int random_range(int min_inclusive, int max_exclusive);
  /// The source starts on a fixed seed, so an engine a test builds draws the same every run; the
  /// game seeds it once per launch (app/random_seed.h).
  void seed_random(std::uint32_t seed) { rng_.seed(seed); }
  void quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }

  // --- bookkeeping used by objects and behaviours ---
  void register_behaviour(Behaviour& b);
  void unregister_behaviour(Behaviour& b);
  /// Called when a behaviour's enabled flag or its object's hierarchy state may have changed: keeps
  /// the list of live behaviours, which is all a frame walks.
  void behaviour_liveness_changed(Behaviour& b);
  std::size_t behaviour_count() const { return registered_; }
  std::size_t live_behaviour_count() const { return live_.size(); }

 private:
  struct PendingLoad {
    int build_index = -1;
    std::shared_ptr<bool> done;
  };
  void apply_pending_load();
  void unload(std::unique_ptr<Scene>& scene);
  void run_starts();
  /// Calls fn for every behaviour registered before the walk began that is live when its turn
  /// comes, in creation order. fn may change the list: activate, disable, create or destroy.
  template <class Fn>
  void walk_live(Fn&& fn);
  void physics_steps();
  void process_destroys();
  void destroy_now(GameObject& object);

  Time time_;
  Scheduler scheduler_{time_};
  PhysicsWorld physics_;
  std::unique_ptr<KeyValueStore> store_;
  DrivingInput input_;
  UiFocus focus_;
  OnScreenKeyboard keyboard_;
  AudioSettings audio_;
  RenderSettings render_;
  QualitySettings quality_;
  DisplaySettings display_;
  ControlBindings* bindings_ = nullptr;
  std::unique_ptr<DeviceInfo> device_;
  std::unique_ptr<UrlOpener> urls_;
  std::unique_ptr<Notifications> notifications_;
  std::unique_ptr<AdNetwork> ads_;
  std::mt19937 rng_{12345u};
  bool quit_requested_ = false;

  struct SceneEntry {
    std::string name;
    SceneBuilder builder;
  };
  std::map<int, SceneEntry> registry_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  PendingLoad pending_;
  bool has_pending_ = false;

  // Live behaviours (enabled, on an object active in the hierarchy) by creation order. A scene
  // holds every level while one is played, so most behaviours sit on inactive objects: a frame
  // walks only this list.
  std::vector<Behaviour*> live_;
  std::uint64_t live_edits_ = 0;      // counts changes of live_, so a walk knows to find its place
  std::uint64_t next_order_ = 1;      // creation order of the next registered behaviour
  std::size_t registered_ = 0;
  bool starts_pending_ = false;       // a behaviour came alive that may not have started yet
  std::vector<GameObject*> pending_destroy_;
  double physics_accumulator_ = 0.0;
};

}  // namespace cb
