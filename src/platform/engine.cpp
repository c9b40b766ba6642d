#include "platform/engine.h"

#include "platform/component.h"
#include "platform/house_ad_network.h"

#include <algorithm>
#include <cmath>

namespace cb {

namespace {
// Runs on_destroyed for every created behaviour of the subtree, children first.
void notify_destroyed(GameObject& o) {
  for (std::size_t i = 0; i < o.child_count(); ++i) notify_destroyed(*o.child(i));
  for (const auto& c : o.components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->created()) b->on_destroyed();
}
}  // namespace

Engine::Engine()
    : store_(std::make_unique<KeyValueStore>()),
      device_(std::make_unique<FakeDevice>()),
      urls_(std::make_unique<RecordingUrlOpener>()),
      notifications_(std::make_unique<RecordingNotifications>()),
      ads_(std::make_unique<HouseAdNetwork>()),
      persistent_(std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1)) {
  persistent_->loaded_ = true;
}

Engine::~Engine() {
  unload(active_);
  unload(persistent_);
}

void Engine::set_store(std::unique_ptr<KeyValueStore> s) { store_ = std::move(s); }
void Engine::set_device(std::unique_ptr<DeviceInfo> d) { device_ = std::move(d); }
void Engine::set_url_opener(std::unique_ptr<UrlOpener> u) { urls_ = std::move(u); }
void Engine::set_notifications(std::unique_ptr<Notifications> n) { notifications_ = std::move(n); }
void Engine::set_ad_network(std::unique_ptr<AdNetwork> n) { ads_ = std::move(n); }

int Engine::random_range(int min_inclusive, int max_exclusive) {
  if (max_exclusive <= min_inclusive) return min_inclusive;
  std::uniform_int_distribution<int> dist(min_inclusive, max_exclusive - 1);
  return dist(rng_);
}

// --- scenes ---

void Engine::register_scene(int build_index, std::string name, SceneBuilder builder) {
  registry_[build_index] = SceneEntry{std::move(name), std::move(builder)};
}

bool Engine::has_scene(int build_index) const { return registry_.count(build_index) != 0; }

int Engine::build_index_of(std::string_view name) const {
  for (const auto& [index, entry] : registry_)
    if (entry.name == name) return index;
  return -1;
}

void Engine::load_scene(int build_index) {
  if (!has_scene(build_index)) return;
  pending_ = PendingLoad{build_index, nullptr};
  has_pending_ = true;
}

void Engine::load_scene(std::string_view name) { load_scene(build_index_of(name)); }

AsyncLoad Engine::load_scene_async(std::string_view name) {
  AsyncLoad handle;
  const int index = build_index_of(name);
  if (index < 0) return handle;
  handle.done_ = std::make_shared<bool>(false);
  pending_ = PendingLoad{index, handle.done_};
  has_pending_ = true;
  return handle;
}

void Engine::keep_across_loads(GameObject& root) {
  if (&root.scene() == persistent_.get() || root.parent()) return;
  Scene& from = root.scene();
  auto it = std::find_if(from.roots_.begin(), from.roots_.end(), [&](const auto& p) { return p.get() == &root; });
  if (it == from.roots_.end()) return;
  std::unique_ptr<GameObject> owned = std::move(*it);
  from.roots_.erase(it);
  owned->set_scene_recursive(persistent_.get());
  persistent_->roots_.push_back(std::move(owned));
}

GameObject& Engine::instantiate(std::string name) {
  Scene& target = active_ ? *active_ : *persistent_;
  return target.create(std::move(name));
}

void Engine::unload(std::unique_ptr<Scene>& scene) {
  if (!scene) return;
  for (auto& root : scene->roots_)
    if (root->active_in_hierarchy()) root->become_inactive();
  for (auto& root : scene->roots_) notify_destroyed(*root);
  scene->loaded_ = false;
  scene.reset();
}

void Engine::apply_pending_load() {
  if (!has_pending_) return;
  has_pending_ = false;
  PendingLoad load = std::move(pending_);
  // Objects queued for destruction in the old scene go with it; persistent ones still go.
  process_destroys();
  unload(active_);
  store_->flush();
  const SceneEntry& entry = registry_.at(load.build_index);
  // Sky, fog and light belong to a scene: each one starts from the default ones. The sprite table
  // is the game's, declared once, and stays.
  SpriteTable sprites = std::move(render_.sprites);
  render_ = RenderSettings{};
  render_.sprites = std::move(sprites);
  active_ = std::make_unique<Scene>(*this, entry.name, load.build_index);
  entry.builder(*active_);
  active_->loaded_ = true;
  // Created + enabled, parent first, for everything active at load. Walk a copy: a root that
  // keeps itself across loads leaves this list meanwhile (roots created meanwhile start by
  // themselves, and destruction waits for the end of the frame).
  std::vector<GameObject*> roots;
  for (const auto& root : active_->roots_) roots.push_back(root.get());
  for (GameObject* root : roots)
    if (root->active_self() && !root->active_in_hierarchy()) root->become_active();
  // Objects the builder kept across loads were moved before their scene went live.
  for (std::size_t i = 0; i < persistent_->roots_.size(); ++i) {
    GameObject& root = *persistent_->roots_[i];
    if (root.active_self() && !root.active_in_hierarchy()) root.become_active();
  }
  if (load.done) *load.done = true;
}

// --- behaviours ---

void Engine::register_behaviour(Behaviour& b) {
  b.registered_ = true;
  b.order_ = next_order_++;
  ++registered_;
  behaviour_liveness_changed(b);
}

void Engine::unregister_behaviour(Behaviour& b) {
  b.registered_ = false;
  --registered_;
  behaviour_liveness_changed(b);
}

void Engine::behaviour_liveness_changed(Behaviour& b) {
  const bool live = b.registered_ && b.live();
  if (live == b.listed_live_) return;
  b.listed_live_ = live;
  ++live_edits_;
  auto at = std::lower_bound(live_.begin(), live_.end(), b.order_,
                             [](const Behaviour* x, std::uint64_t order) { return x->order_ < order; });
  if (live) {
    live_.insert(at, &b);
    if (!b.started_) starts_pending_ = true;
  } else {
    live_.erase(at);
  }
}

template <class Fn>
void Engine::walk_live(Fn&& fn) {
  const std::uint64_t newer = next_order_;  // registered during the walk: not this time
  std::size_t i = 0;
  while (i < live_.size()) {
    Behaviour& b = *live_[i];
    if (b.order_ >= newer) break;
    const std::uint64_t edits = live_edits_;
    const std::uint64_t order = b.order_;
    fn(b);
    if (live_edits_ == edits) {
      ++i;
      continue;
    }
    // The list changed under fn: go on after the one just called, wherever it is now.
    i = static_cast<std::size_t>(
        std::upper_bound(live_.begin(), live_.end(), order,
                         [](std::uint64_t o, const Behaviour* x) { return o < x->order_; }) -
        live_.begin());
  }
}

void Engine::run_starts() {
  // Only a behaviour that came alive since the last walk can be live and not started.
  if (!starts_pending_) return;
  starts_pending_ = false;
  walk_live([](Behaviour& b) {
    if (b.started_) return;
    b.started_ = true;
    b.on_start();
  });
}

void Engine::physics_steps() {
  physics_accumulator_ += time_.delta;
  int steps = 0;
  while (physics_accumulator_ + 1e-9 >= time_.fixed_delta && steps < time_.max_physics_steps) {
    physics_accumulator_ -= time_.fixed_delta;
    ++steps;
    walk_live([](Behaviour& b) {
      if (b.started_) b.on_physics_step();
    });
    physics_.step(static_cast<float>(time_.fixed_delta));
  }
  // A frame that hit the cap drops the backlog instead of carrying it into the next frames.
  if (steps == time_.max_physics_steps) physics_accumulator_ = std::min(physics_accumulator_, time_.fixed_delta);
}

// --- destruction ---

void Engine::destroy(GameObject& object) {
  if (object.pending_destroy_) return;
  object.pending_destroy_ = true;
  pending_destroy_.push_back(&object);
  GameObject::bump_tree_version();  // lookups skip an object queued for destruction
}

void Engine::destroy_now(GameObject& object) {
  if (object.active_in_hierarchy()) object.become_inactive();
  notify_destroyed(object);
  std::unique_ptr<GameObject> owned = object.detach_from_parent();
  owned.reset();
}

void Engine::process_destroys() {
  while (!pending_destroy_.empty()) {
    std::vector<GameObject*> batch;
    batch.swap(pending_destroy_);
    // Skip objects whose ancestor goes too: they die with it. All of the batch is alive here.
    std::vector<GameObject*> roots;
    for (GameObject* o : batch) {
      bool under_pending = false;
      for (GameObject* p = o->parent(); p; p = p->parent())
        if (p->pending_destroy_) under_pending = true;
      if (!under_pending) roots.push_back(o);
    }
    for (GameObject* o : roots) destroy_now(*o);
  }
}

// --- frames ---

void Engine::frame(double real_dt) {
  ++time_.frame_count;
  ads_->frame_start(real_dt);
  apply_pending_load();
  run_starts();

  time_.unscaled_delta = real_dt;
  time_.unscaled_time += real_dt;
  time_.delta = std::min(real_dt * std::max(0.0, time_.time_scale), time_.max_delta);
  time_.time += time_.delta;
  physics_steps();

  walk_live([](Behaviour& b) {
    if (!b.started_) {  // activated during this frame
      b.started_ = true;
      b.on_start();
      if (!b.live()) return;
    }
    b.on_update();
  });

  scheduler_.tick();

  process_destroys();
  store_->tick(time_.unscaled_time);
}

void Engine::background_frame(double real_dt) {
  ++time_.frame_count;
  ads_->frame_start(real_dt);
  time_.unscaled_delta = real_dt;
  time_.unscaled_time += real_dt;
  time_.delta = 0.0;
  store_->tick(time_.unscaled_time);
}

void Engine::run_for(double seconds, double fps) {
  const int frames = static_cast<int>(std::llround(seconds * fps));
  run_frames(frames, fps);
}

void Engine::run_frames(int frames, double fps) {
  for (int i = 0; i < frames && !quit_requested_; ++i) frame(1.0 / fps);
}

}  // namespace cb
