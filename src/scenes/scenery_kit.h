#pragma once
// Street furniture and buildings for the levels' looks, each in its own frame (origin on the
// ground, z along the road, x away from it): trees of three kinds, lamp posts, benches and bins;
// terraced town houses, detached houses with gardens, barns with fences, beach huts, glass towers
// and sheds. Colours come from the palette, so the weather and the seasons can repaint them.

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace cb {
class GameObject;
struct Material;
}  // namespace cb

namespace cb::scenes {

class Palette;

enum class TreeKind { Round, Cone, Palm, Potted };

void add_tree(GameObject& o, TreeKind kind, float height, const std::shared_ptr<Material>& leaves, Palette& palette);
/// A street light: it lights up (its first child, the lamp and a pool of light on the road) while
/// a vehicle passes; the road lies along its local -x.
void add_lamp_post(GameObject& o, Palette& palette);
/// The shared material of the street lights' pools on the road.
std::shared_ptr<Material> street_light_pool(Palette& palette);
/// A bench at `at` in `o`'s frame, its back away from the road (+x).
void add_bench(GameObject& o, Palette& palette, const glm::vec3& at = glm::vec3(0.0f));
void add_bin(GameObject& o, Palette& palette);

/// Building styles; each fills a plot of `size` (x deep from the road, y high, z along it) whose
/// road-side face is at x = -size.x / 2.
enum class BuildingStyle { Terrace, House, Barn, BeachHut, Tower, Shed };
/// The kit's window glass: shed windows ("window"), the lit and the plain glass bands of towers.
std::vector<std::shared_ptr<Material>> kit_glass_materials(Palette& palette);

void add_building_look(GameObject& o, BuildingStyle style, const glm::vec3& size, const std::shared_ptr<Material>& wall,
                       Palette& palette);

}  // namespace cb::scenes
