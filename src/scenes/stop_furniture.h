#pragma once
// What makes a bus stop read from afar, in the bay's frame (z along the road, x to the kerb
// side): the painted bay with its yellow border and "BUS" letters, and the shelter with roof,
// glass back, bench, timetable and the sign on its pole at the head of the stop.

namespace cb {
class GameObject;
}

namespace cb::scenes {

class Palette;

void add_bay_markings(GameObject& stop, Palette& palette);
/// The "Shelter" child of `stop`.
GameObject& add_shelter(GameObject& stop, Palette& palette);

}  // namespace cb::scenes
