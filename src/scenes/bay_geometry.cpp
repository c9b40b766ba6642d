/*
 * Converts between a stop's bay frame and the world.
 */
#include "scenes/bay_geometry.h"

#include "scenes/route_geometry.h"

namespace cb::scenes {

glm::vec3 bay_to_world(const StopLayout& stop, const glm::vec3& local) {
  const glm::vec3 forward = direction_of(stop.heading);
  return stop.position + right_of(forward) * local.x + glm::vec3(0.0f, local.y, 0.0f) + forward * local.z;
}

StartPose parked_pose(const StopLayout& stop, float bus_length) {
  // The centre lies half a length behind the line: z 0 for a 12 m bus, z 2 for an 8 m one.
  return StartPose{bay_to_world(stop, {0.0f, 0.0f, kStopLineZ - bus_length / 2.0f}), stop.heading};
}

}  // namespace cb::scenes
