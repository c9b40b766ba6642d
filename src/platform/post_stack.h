#pragma once
// The screen post-processing stack. Effects are registered by their menu name with the point of
// the stack where they run; a camera's PostProcessLayer blends the settings of the volumes it
// listens to (each volume overrides some parameters of some effects) and records, once a frame,
// what the effects that are on draw (post_commands.h).

#include "platform/component.h"
#include "platform/post_commands.h"

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace cb {

/// One overridable setting of an effect. A volume's parameter counts only when it is overridden.
class PostParameterBase {
 public:
  explicit PostParameterBase(const char* name) : name_(name) {}
  virtual ~PostParameterBase() = default;
  const char* name() const { return name_; }
  bool overridden() const { return overridden_; }
  void clear_override() { overridden_ = false; }
  /// Takes `other`'s value (of the same parameter of the same effect).
  virtual void take(const PostParameterBase& other) = 0;

 protected:
  const char* name_;
  bool overridden_ = false;
};

/// A setting with a slider range: values outside it are clamped, with a log line.
template <class T>
class PostParameter : public PostParameterBase {
 public:
  PostParameter(const char* name, T value) : PostParameterBase(name), value_(value), min_(value), max_(value), ranged_(false) {}
  PostParameter(const char* name, T value, T min, T max)
      : PostParameterBase(name), value_(value), min_(min), max_(max), ranged_(true) {}
  const T& value() const { return value_; }
  operator const T&() const { return value_; }
  T min() const { return min_; }
  T max() const { return max_; }
  /// Sets and overrides the value, clamped to the range.
  void set(T v) {
    overridden_ = true;
    if (ranged_ && (v < min_ || v > max_)) {
      const T kept = v < min_ ? min_ : max_;
      std::ostringstream line;
      line << std::boolalpha << name_ << " " << v << " is outside " << min_ << " to " << max_ << ": " << kept
           << " is used";
      log(line.str());
      v = kept;
    }
    value_ = v;
  }
  void take(const PostParameterBase& other) override {
    value_ = static_cast<const PostParameter<T>&>(other).value_;
    overridden_ = true;
  }

 private:
  static void log(const std::string& line);
  T value_, min_, max_;
  bool ranged_;
};

/// An effect's settings: `enabled` and the effect's own parameters.
class PostEffectSettings {
 public:
  explicit PostEffectSettings(const char* enabled_name) : enabled(enabled_name, false) {}
  virtual ~PostEffectSettings() = default;
  PostParameter<bool> enabled;
  /// Every parameter, `enabled` first.
  virtual std::vector<PostParameterBase*> parameters() = 0;
  /// Takes the parameters `from` (same effect) overrides.
  void take_overrides(PostEffectSettings& from);
};

/// Renders one effect for one camera. The stack calls Init before the first Render, Render once a
/// frame while the effect is on, and Release when the camera or the effect goes.
class PostEffectRendererBase {
 public:
  virtual ~PostEffectRendererBase() = default;
  virtual void Init() {}
  virtual void Render(PostRenderContext& context) = 0;
  virtual void Release() {}
  void bind(PostEffectSettings& settings, PostShaderLibrary& shaders) {
    settings_ = &settings;
    shaders_ = &shaders;
  }

 protected:
  PostEffectSettings& base_settings() const { return *settings_; }
  PostShaderLibrary& shaders() const { return *shaders_; }

 private:
  PostEffectSettings* settings_ = nullptr;
  PostShaderLibrary* shaders_ = nullptr;
};

template <class Settings>
class PostEffectRenderer : public PostEffectRendererBase {
 protected:
  Settings& settings() const { return static_cast<Settings&>(base_settings()); }
};

/// Where in the stack an effect runs: before the built-in effects, or after them.
enum class PostEvent { BeforeStack, AfterStack };

struct PostEffectEntry {
  std::string menu_name;
  PostEvent event;
  bool allow_in_scene_view;
  std::type_index type;
  std::function<std::unique_ptr<PostEffectSettings>()> make_settings;
  std::function<std::unique_ptr<PostEffectRendererBase>()> make_renderer;
};

/// The effects the stack knows, by menu name.
class PostEffectRegistry {
 public:
  static PostEffectRegistry& instance();
  /// Registers `Settings` rendered by `Renderer`; a second call for the same type does nothing.
  template <class Settings, class Renderer>
  void add(std::string menu_name, PostEvent event, bool allow_in_scene_view) {
    if (find(std::type_index(typeid(Settings)))) return;
    entries_.push_back(std::make_unique<PostEffectEntry>(PostEffectEntry{
        std::move(menu_name), event, allow_in_scene_view, std::type_index(typeid(Settings)),
        [] { return std::make_unique<Settings>(); }, [] { return std::make_unique<Renderer>(); }}));
  }
  const PostEffectEntry* find(std::string_view menu_name) const;
  const PostEffectEntry* find(std::type_index type) const;

 private:
  std::vector<std::unique_ptr<PostEffectEntry>> entries_;
};

/// A set of effect settings that cameras listening to it pick up while its object is active.
/// Volumes of higher priority are blended last, so their overrides win.
class PostProcessVolume : public Component {
 public:
  float priority = 0.0f;
  /// Adds an effect to the volume, switched on (its other parameters not overridden).
  template <class Settings>
  Settings& add_effect() {
    auto owned = std::make_unique<Settings>();
    Settings& s = *owned;
    s.enabled.set(true);
    effects_.push_back(std::move(owned));
    return s;
  }
  template <class Settings>
  Settings* effect() const {
    for (const auto& e : effects_)
      if (auto* s = dynamic_cast<Settings*>(e.get())) return s;
    return nullptr;
  }
  const std::vector<std::unique_ptr<PostEffectSettings>>& effects() const { return effects_; }
  /// Enabled, on an active object.
  bool live() const;

 private:
  std::vector<std::unique_ptr<PostEffectSettings>> effects_;
};

/// A camera's stack: the volumes it listens to and, per effect, the blended settings and the
/// effect's renderer.
class PostProcessLayer : public Component {
 public:
  ~PostProcessLayer() override;
  std::vector<PostProcessVolume*> volumes;

  /// Blends the live volumes' settings over each effect's defaults; true when an effect is on.
  bool update();
  /// The blended settings of the last update, or nullptr when no volume named that effect.
  template <class Settings>
  const Settings* settings() const {
    for (const Slot& s : slots_)
      if (auto* t = dynamic_cast<const Settings*>(s.settings.get())) return t;
    return nullptr;
  }
  /// Whether the last update left an effect on.
  bool any_on() const;
  /// Records the frame of every effect that is on, from the camera's picture (source) to the
  /// destination: effects registered before the stack, the built-in effects (none yet), then
  /// those after it. An effect that draws nothing passes its input on unchanged.
  void render(PostCommandBuffer& command, PropertySheetCache& sheets, PostShaderLibrary& shaders, int width,
              int height, TargetFormat format);
  /// Releases every effect's renderer (each is made again when next needed).
  void release();

 private:
  struct Slot {
    const PostEffectEntry* entry;
    std::unique_ptr<PostEffectSettings> settings;
    std::unique_ptr<PostEffectRendererBase> renderer;
    bool on = false;
  };
  Slot& slot_for(const PostEffectSettings& s);
  std::vector<Slot> slots_;
};

}  // namespace cb
