#pragma once
// The five weather presets, always in this order, and what the panel and the level-start pick
// share: their names, the clamp of a preset index and the sky, fog, light and glow steps.

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace cb {

class Engine;
class GameObject;
struct Material;

namespace weather {

enum Preset : int { kSunny = 0, kNight = 1, kRain = 2, kSunset = 3, kSnow = 4 };
inline constexpr int kPresetCount = 5;
/// The building materials that glow at night.
inline constexpr int kNightMaterialCount = 33;
/// Sunny puts out the glow of the first 21 night materials only; the rest keep theirs.
inline constexpr int kSunnyDarkens = 21;
inline constexpr const char* kEmission = "_EMISSION";

/// "sunny", "night", "rain", "sunset", "snow".
const char* preset_name(int preset);
/// The preset called `name` (as preset_name spells it), if any.
std::optional<int> preset_by_name(std::string_view name);
/// `preset` held to 0..4; a value outside is clamped with a log line naming `who`.
int clamp_preset(int preset, std::string_view who);

/// Switches "_EMISSION" on or off on `night` entries [from, to).
void set_glow(const std::vector<std::shared_ptr<Material>>& night, int from, int to, bool on);
/// The scene's sky becomes `skyboxes` entry `preset` (unchanged when the list lacks it).
void set_sky(Engine& engine, const std::vector<std::shared_ptr<Material>>& skyboxes, int preset);
/// The fog colour becomes `fog` entry `preset`.
void set_fog(Engine& engine, const std::vector<glm::vec4>& fog, int preset);
/// The light `lt` takes the colour `colours` entry `preset`.
void set_light_colour(GameObject* lt, const std::vector<glm::vec4>& colours, int preset);
/// The light `lt` takes the world position, then the rotation, of `places` entry `preset`.
void set_light_place(GameObject* lt, const std::vector<GameObject*>& places, int preset);

}  // namespace weather
}  // namespace cb
