/*
 * Holds the steps that turn a preset index into a change of the scene. The level start and the
 * weather panel both clamp an index first, then pass it with their own lists to the setters here.
 * A setter whose list has no such entry leaves the scene as it was, so short lists are allowed.
 */
#include "environment/weather_preset.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/scene_refs.h"

#include <algorithm>
#include <array>
#include <string>

namespace cb::weather {

namespace {
// The order must follow the Preset enum, since names are found by index and an index by name.
constexpr std::array<const char*, kPresetCount> kNames{"sunny", "night", "rain", "sunset", "snow"};
}  // namespace

const char* preset_name(int preset) { return kNames[static_cast<std::size_t>(std::clamp(preset, 0, kPresetCount - 1))]; }

// The match is exact, so "Rain" finds nothing while "rain" gives 2.
std::optional<int> preset_by_name(std::string_view name) {
  for (int i = 0; i < kPresetCount; ++i)
    if (name == kNames[static_cast<std::size_t>(i)]) return i;
  return std::nullopt;
}

int clamp_preset(int preset, std::string_view who) {
  // For example, 7 is held to 4 and -2 to 0, each with a log line.
  const int held = std::clamp(preset, 0, kPresetCount - 1);
  if (held != preset)
    debug_log(std::string(who) + ": weather preset " + std::to_string(preset) + " is outside 0.." +
              std::to_string(kPresetCount - 1) + ", using " + std::to_string(held));
  return held;
}

void set_glow(const std::vector<std::shared_ptr<Material>>& night, int from, int to, bool on) {
  // The range is cut to the list: 33 asked of a list of 10 stops at 10. Empty entries are skipped
  // below.
  const int end = std::min(to, static_cast<int>(night.size()));
  for (int i = std::max(from, 0); i < end; ++i) {
    Material* m = night[static_cast<std::size_t>(i)].get();
    if (!m) continue;
    // The materials are shared, so the change shows on whatever else uses them.
    if (on) m->enable_keyword(kEmission);
    else m->disable_keyword(kEmission);
  }
}

void set_sky(Engine& engine, const std::vector<std::shared_ptr<Material>>& skyboxes, int preset) {
  if (const auto* sky = scene_refs::entry_of(skyboxes, preset)) engine.render().skybox = *sky;
}

void set_fog(Engine& engine, const std::vector<glm::vec4>& fog, int preset) {
  if (const glm::vec4* c = scene_refs::entry_of(fog, preset)) engine.render().fog_color = *c;
}

void set_light_colour(GameObject* lt, const std::vector<glm::vec4>& colours, int preset) {
  const glm::vec4* c = scene_refs::entry_of(colours, preset);
  // A missing object or one without a Light is passed over quietly.
  Light* light = lt ? lt->get<Light>() : nullptr;
  if (c && light) light->color = *c;
}

void set_light_place(GameObject* lt, const std::vector<GameObject*>& places, int preset) {
  GameObject* place = scene_refs::entry(places, preset);
  if (!lt || !place) return;
  lt->set_position(place->position());
  lt->set_rotation(place->rotation());
}

}  // namespace cb::weather
