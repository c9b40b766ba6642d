#pragma once
// Components and behaviours. A Component is plain data on an object (collider, text, animator);
// a Behaviour is a component the engine calls back through the lifecycle.

#include "platform/routine.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace cb {

class GameObject;
class Engine;
class BoxCollider;

class Component {
 public:
  virtual ~Component() = default;
  GameObject& object() const { return *object_; }
  Engine& engine() const;
  bool enabled() const { return enabled_; }
  /// Behaviours get enabled/disabled callbacks; plain components just store the flag.
  virtual void set_enabled(bool e) { enabled_ = e; }

 protected:
  /// Called once the component sits on its object (object() is valid from here on).
  virtual void attached() {}
  /// Called before the component goes away with its object.
  virtual void detaching() {}
  bool enabled_ = true;

 private:
  friend class GameObject;
  GameObject* object_ = nullptr;
};

class Behaviour : public Component {
 public:
  Behaviour();
  ~Behaviour() override;

  void set_enabled(bool e) override;
  /// Active object and enabled component: receives frame and physics callbacks.
  bool live() const;

  // --- lifecycle callbacks, in the order the engine runs them ---
  virtual void on_created() {}
  virtual void on_enabled() {}
  virtual void on_start() {}
  virtual void on_update() {}
  virtual void on_physics_step() {}
  virtual void on_disabled() {}
  virtual void on_destroyed() {}
  virtual void on_trigger_enter(BoxCollider& /*other*/) {}
  virtual void on_trigger_exit(BoxCollider& /*other*/) {}
  virtual void on_collision(GameObject& /*other*/) {}

  // --- timed sequences ---
  /// Runs the routine to its first wait now, then on the engine's schedule.
  void start_routine(Routine r);
  /// Starts the routine registered under `name`; an unknown name starts nothing.
  bool start_routine(std::string_view name);
  void stop_all_routines();
  /// Calls the operation registered under `name` after `seconds` of game time.
  void invoke(std::string_view name, double seconds);

  bool created() const { return created_; }
  bool started() const { return started_; }

 protected:
  template <class T>
  void register_routine(std::string name, Routine (T::*fn)()) {
    routines_[std::move(name)] = [this, fn] { return (static_cast<T*>(this)->*fn)(); };
  }
  template <class T>
  void register_call(std::string name, void (T::*fn)()) {
    calls_[std::move(name)] = [this, fn] { (static_cast<T*>(this)->*fn)(); };
  }

 private:
  friend class Engine;
  friend class GameObject;
  void attached() override;
  void detaching() override;
  std::map<std::string, std::function<Routine()>, std::less<>> routines_;
  std::map<std::string, std::function<void()>, std::less<>> calls_;
  bool created_ = false;
  bool started_ = false;
  bool enabled_called_ = false;  // on_enabled ran without a matching on_disabled yet
  bool registered_ = false;
  bool listed_live_ = false;     // in the engine's list of live behaviours
  std::uint64_t order_ = 0;      // creation order, given by the engine at registration
};

}  // namespace cb
