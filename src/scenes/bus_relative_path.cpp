/*
 * Maps the chosen bus's walk into world space each frame and copies it to the follower, until that
 * is enabled.
 */
#include "scenes/bus_relative_path.h"

#include "menu/main_menu.h"
#include "platform/object.h"
#include "platform/path_follower.h"

namespace cb::scenes {

std::vector<glm::vec3> BusRelativePath::world_path() const {
  std::vector<glm::vec3> out;
  world_path_into(out);
  return out;
}

void BusRelativePath::world_path_into(std::vector<glm::vec3>& out) const {
  out.clear();
  // A lone leg ignores the selected bus. A negative number becomes huge in the cast, so the range
  // check below rejects it and the path stays empty.
  const std::size_t pick = legs.size() == 1 ? 0 : static_cast<std::size_t>(MainMenu::carNumber);
  if (pick >= legs.size() || !legs[pick].bus) return;
  const glm::mat4& frame = legs[pick].bus->world_matrix();
  for (const glm::vec3& p : legs[pick].points) out.emplace_back(frame * glm::vec4(p, 1.0f));
}

void BusRelativePath::on_update() {
  auto* follower = object().get<PathFollower>();
  if (!follower || follower->enabled()) return;
  world_path_into(path_);
  follower->copy_path(path_);
}

}  // namespace cb::scenes
