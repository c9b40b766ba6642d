#pragma once
// The display and graphics settings a PC player expects, as the store keeps them: reading them
// back (a value out of range is held to its range, with one log line naming it), saving them, and
// the graphics presets: AUTO leaves the quality level to the device's memory (the quality table),
// LOW to ULTRA pick quality levels 0 to 3, which set what the renderer draws and the lens drops'
// buffer quality.

#include <string_view>

namespace cb {

class Engine;

inline constexpr int kGraphicsPresetCount = 5;  ///< AUTO, LOW, MEDIUM, HIGH, ULTRA
inline constexpr int kInterfaceScaleStep = 25;  ///< per cent

/// "AUTO", "LOW", "MEDIUM", "HIGH", "ULTRA".
std::string_view preset_name(int preset);
/// The quality level `preset` picks; -1 for AUTO (and for a preset that does not exist).
int preset_quality_level(int preset);

/// The saved display settings into the engine's. Counts a change when any was saved, so an open
/// window applies them.
void load_display_settings(Engine& engine);
/// The engine's display settings into the store.
void save_display_settings(Engine& engine);

/// The saved preset, held to its range.
int saved_graphics_preset(Engine& engine);
/// Puts `preset` in force and saves it: the quality level (AUTO: the device's memory decides
/// again) and, for LOW to ULTRA, the lens drops' quality of that level.
void apply_graphics_preset(Engine& engine, int preset);
/// The saved preset in force, as a start of the game does; nothing is written.
void load_graphics_preset(Engine& engine);

}  // namespace cb
