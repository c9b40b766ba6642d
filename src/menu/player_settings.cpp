/*
 * Moves the player's display and graphics choices between the key-value store and the engine's
 * live settings. Numbers taken from the store pass through one clamping helper before they reach a
 * setting. The load functions write nothing back, while apply_graphics_preset saves the choice and
 * puts it in force in one call. A preset number is one above its quality level, and preset 0 hands
 * the choice to the device's memory.
 */
#include "menu/player_settings.h"

#include "menu/quaity_change.h"
#include "platform/engine.h"
#include "platform/graphics_detail.h"
#include "platform/log.h"
#include "state/saved_keys.h"

#include <algorithm>
#include <array>
#include <string>

namespace cb {

namespace {

constexpr std::array<std::string_view, kGraphicsPresetCount> kPresetNames{"AUTO", "LOW", "MEDIUM", "HIGH", "ULTRA"};
// Wider than any display made; a saved size past it is a hand edit.
constexpr int kLargestSide = 16384;
constexpr int kSmallestSide = 320;

// The saved integer under `key` held to low..high, with one log line when it was not inside.
int saved_in_range(Engine& engine, std::string_view key, int low, int high) {
  // The clamped value is only returned, not stored, so the same log line comes again on each read
  // until a save replaces the number.
  const int v = engine.store().GetInt(key);
  const int held = std::clamp(v, low, high);
  if (held != v)
    debug_log("settings: saved " + std::string(key) + " " + std::to_string(v) + " is outside " + std::to_string(low) +
              " to " + std::to_string(high) + "; using " + std::to_string(held));
  return held;
}

}  // namespace

std::string_view preset_name(int preset) {
  return preset >= 0 && preset < kGraphicsPresetCount ? kPresetNames[static_cast<std::size_t>(preset)] : "";
}

// Preset 1 (LOW) gives level 0 and preset 4 (ULTRA) gives level 3; the callers test for a negative
// result.
int preset_quality_level(int preset) { return preset >= 1 && preset < kGraphicsPresetCount ? preset - 1 : -1; }

void load_display_settings(Engine& engine) {
  KeyValueStore& store = engine.store();
  DisplaySettings& d = engine.display();
  bool saved = false;
  // Mode 0 is a valid choice, so its presence is tested by key; for size and scale a zero itself
  // marks nothing saved.
  if (store.HasKey(keys::DisplayMode)) {
    d.mode = static_cast<DisplayMode>(saved_in_range(engine, keys::DisplayMode, 0, kDisplayModeCount - 1));
    saved = true;
  }
  // Width and height are saved together; 0 means never saved.
  if (store.GetInt(keys::DisplayWidth) != 0 || store.GetInt(keys::DisplayHeight) != 0) {
    // If one side alone is 0 it is raised to the minimum: 1920 and 0 load as 1920 by 320.
    d.size = {saved_in_range(engine, keys::DisplayWidth, kSmallestSide, kLargestSide),
              saved_in_range(engine, keys::DisplayHeight, kSmallestSide, kLargestSide)};
    saved = true;
  }
  if (store.HasKey(keys::VsyncOff)) {
    d.vsync = saved_in_range(engine, keys::VsyncOff, 0, 1) == 0;
    saved = true;
  }
  if (store.GetInt(keys::InterfaceScale) != 0) {
    d.interface_scale = saved_in_range(engine, keys::InterfaceScale, kMinInterfaceScale, kMaxInterfaceScale);
    saved = true;
  }
  if (saved) d.changed();
}

void save_display_settings(Engine& engine) {
  KeyValueStore& store = engine.store();
  const DisplaySettings& d = engine.display();
  store.SetInt(keys::DisplayMode, static_cast<int>(d.mode));
  store.SetInt(keys::DisplayWidth, d.size.width);
  store.SetInt(keys::DisplayHeight, d.size.height);
  store.SetInt(keys::VsyncOff, d.vsync ? 0 : 1);
  store.SetInt(keys::InterfaceScale, std::clamp(d.interface_scale, kMinInterfaceScale, kMaxInterfaceScale));
}

int saved_graphics_preset(Engine& engine) {
  return saved_in_range(engine, keys::GraphicsPreset, 0, kGraphicsPresetCount - 1);
}

void apply_graphics_preset(Engine& engine, int preset) {
  preset = std::clamp(preset, 0, kGraphicsPresetCount - 1);
  engine.store().SetInt(keys::GraphicsPreset, preset);
  const int level = preset_quality_level(preset);
  QualitySettings& quality = engine.quality();
  quality.choose(level);
  // AUTO returns before the rain-drop write below, so the saved lens-drop quality stays as it was.
  if (level < 0) {
    // Back to the device: the same table the scenes start with.
    if (const int by_memory = QuaityChange::level_for(engine.device().memory_mb()); by_memory >= 0)
      quality.set_level(by_memory, true);
    return;
  }
  engine.store().SetInt(keys::RainDropQuality, graphics_detail(level).rain_drop_quality);
}

void load_graphics_preset(Engine& engine) {
  if (const int level = preset_quality_level(saved_graphics_preset(engine)); level >= 0) engine.quality().choose(level);
}

}  // namespace cb
