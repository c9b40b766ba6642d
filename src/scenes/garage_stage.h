#pragma once
// The garage's 3D room: the four buses as the garage shows them (body and seats in the garage's
// materials, dressed wheels, logo holder, decals), and the garage camera that glides between an
// overview and five views as its animator's flags ask.

#include "scenes/bus_dressing.h"

#include <array>
#include <vector>

namespace cb {
class Animator;
class GameObject;
class PoseAnimator;
class Scene;
}  // namespace cb

namespace cb::scenes {

struct GarageStage {
  GameObject* root = nullptr;           ///< inactive until the garage opens
  std::vector<GameObject*> buses;       ///< index = bus number, one shown at a time
  std::vector<BusDressing> dressing;    ///< per bus
  GameObject* camera = nullptr;
  Animator* animator = nullptr;
  PoseAnimator* poses = nullptr;
};

/// Pose names of the garage camera: the overview, then views 1 to 5.
inline constexpr std::array<const char*, 6> kGarageViews{"Overview", "Cabin", "Wheels", "Side", "Front", "Top"};

GarageStage build_garage_stage(Scene& scene);

/// Fits the cabin view to bus `bus`: inside behind the door, under its ceiling, over its seats.
void fit_cabin_view(const GarageStage& stage, int bus);

}  // namespace cb::scenes
