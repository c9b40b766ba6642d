#pragma once
// The sky of the weather: a gradient from the ground through the horizon to the zenith, the sun or
// the moon as a disc with its halo, stars at night and a layer of drifting clouds, all read from
// the scene's sky material (its colour properties; a material without them is known by its name).

#include "app/window/shaders.h"

#include <glm/glm.hpp>

#include <string>

namespace cb {
struct Material;
}

namespace cb::app {

struct SkyLook {
  glm::vec3 zenith, horizon, ground;
  glm::vec4 disc{0.0f};    ///< sun or moon: rgb, a its angular radius in radians (0: none)
  float stars = 0.0f;      ///< 0..1
  float clouds = 0.0f;     ///< 0..1 of the sky covered
  float fog_density = 0.0f;  ///< 0: the render settings' own
};

/// The look of `sky` (none: the day sky) under fog of colour `fog`.
SkyLook sky_look(const Material* sky, const glm::vec3& fog);

/// The parts of a sky drawn only when it has them; a sky program is built for each set.
enum SkyPart { kSkyDisc = 1, kSkyStars = 2, kSkyClouds = 4, kSkyPartSets = 8 };
/// Which parts `look` has.
int sky_parts(const SkyLook& look);
/// The defines that build the sky program for `parts`.
std::string sky_defines(int parts);

/// The sky program: one triangle over the screen at the far plane.
ShaderSource sky_shader();

}  // namespace cb::app
