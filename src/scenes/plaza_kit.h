#pragma once
// The looks of the toll plaza and the fuel stop, in their own frame (z along the road, x to the
// right of the bus's lane): booth, canopy with its sign, the striped barrier arm on its post;
// pumps on an island, canopy with lit fascia, a small shop with windows and a price sign.

namespace cb {
class GameObject;
class Animator;
}  // namespace cb

namespace cb::scenes {

class Palette;

/// The booth, canopy and signs of a toll plaza under `root`.
void add_toll_booth(GameObject& root, Palette& palette);
/// The arm, its post and the BarrierArm that lifts it when `lift` is switched on.
void add_barrier_arm(GameObject& barrier, Animator& lift, Palette& palette);
/// Pumps, island, canopy and shop of a fuel stop under `root` ("Pumps").
void add_fuel_station(GameObject& root, Palette& palette);

}  // namespace cb::scenes
