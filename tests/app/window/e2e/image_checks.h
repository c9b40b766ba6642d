#pragma once
// What a screenshot must show, checked on its pixels: not blank, a panel's own colour where the
// panel is (its colour blended over whatever lies behind it), and enough pixels of a given body
// colour (the bus) under any lighting.

#include "app/window/pixels.h"
#include "app/window/ui_layout.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace cb {
class Engine;
class Scene;
}  // namespace cb

namespace cb {
class Engine;
}

namespace cb::e2e {

/// The scenes a screen of `e` shows: the running one and the persistent one.
std::vector<const Scene*> scenes_of(Engine& e);
/// The layout check's faults of the screen as laid out now, its texts measured with the system
/// font when there is one.
std::vector<std::string> screen_layout_faults(Engine& e, glm::vec2 screen);
/// The layout check's faults on the running screen (the active scene and the persistent one) in a
/// window of `screen` pixels, one indented line each; empty when it passes.
std::string layout_fault_lines(Engine& engine, glm::vec2 screen);

/// False with a reason when the picture is one flat colour or nearly so.
bool not_blank(const app::Pixels& p, std::string& why);

/// The median colour (0..1) of the pixels in `box` that no later element of `layout` covers.
/// False when too few such pixels remain.
bool median_uncovered(const app::Pixels& p, const app::UiLayout& layout, const GameObject* panel, glm::vec3& median);

/// True when `seen` can be `colour` at `alpha` over some background: each channel lies within
/// [alpha·c, alpha·c + (1 − alpha)], give or take `tolerance`.
bool blends_from(const glm::vec3& seen, const glm::vec4& colour, float tolerance = 0.05f);

/// Mean difference per channel (0..1) of two pictures of one size, inside [x0, x1) x [y0, y1)
/// (the whole picture when x1 or y1 is 0).
double mean_difference(const app::Pixels& a, const app::Pixels& b, int x0 = 0, int y0 = 0, int x1 = 0, int y1 = 0);

/// Share of the pixels (of `box`, or of the whole picture) whose hue and saturation are those of
/// `colour` (brightness may vary).
double share_of_colour(const app::Pixels& p, const glm::vec3& colour, const app::ScreenBox* box = nullptr);

/// Share of the pixels where the two same-sized pictures differ by more than `threshold` (0..255)
/// in some channel.
double share_changed(const app::Pixels& a, const app::Pixels& b, int threshold);

}  // namespace cb::e2e
