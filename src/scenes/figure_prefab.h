#pragma once
// A person as the front end draws one: a body and a head, with an animator that the game drives
// through its "walk" and "idle" flags.

#include <glm/glm.hpp>

#include <string>

namespace cb {
class GameObject;
}

namespace cb::scenes {

class Palette;

enum class FigurePose { Standing, Walking, Seated };

/// Adds a figure child named `name`; its Animator starts in `pose`.
GameObject& add_figure(GameObject& parent, std::string name, Palette& palette, const glm::vec4& clothes,
                       FigurePose pose = FigurePose::Standing, bool active = true);

/// Clothes colour for a passenger name: the same name always dresses the same.
glm::vec4 clothes_for(const std::string& name);

}  // namespace cb::scenes
