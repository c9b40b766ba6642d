#pragma once
// Signs with words on them, in the frame of the sign (origin on the ground, z along the road, the
// driver coming up from -z): lines of text on a world object, direction signs on two posts with
// a place and its distance on each line, and name boards for buildings.

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace cb {
class GameObject;
struct Material;
}  // namespace cb

namespace cb::scenes {

class Palette;

/// The words' picture is eight times as wide as it is tall; the words fill as much of it as fits.
inline constexpr float kTextAspect = 8.0f;
/// White letters of a sign.
inline constexpr glm::vec4 kSignLetters{2.0f, 2.0f, 2.0f, 1.0f};

/// A line of words `height` tall (and eight times as wide) centred at `centre` in `parent`'s
/// frame, read from -z; drawn just in front of whatever board it sits on.
/// The default paint is brighter than white: like a sign's reflective letters, the words still
/// read when the board stands in its own shadow.
GameObject& add_sign_text(GameObject& parent, const std::string& text, const glm::vec3& centre, float height,
                          const glm::vec4& colour = kSignLetters);

/// What a sign says on one line: a place and, on direction signs, how far it is.
struct SignLine {
  std::string place;
  std::string distance;  ///< empty: the place alone
};

/// The colours of road signs: green for places ahead, blue for the highway.
enum class SignBoard { Direction, Highway };

/// A roadside sign on two posts, its board `width` wide facing -z, one line per entry.
void add_direction_sign(GameObject& o, const std::vector<SignLine>& lines, SignBoard board, Palette& palette,
                        float width = 4.4f);

/// A sign on two posts pointing straight on to `place`: an arrow over the name.
void add_straight_on_sign(GameObject& o, const std::string& place, Palette& palette);

/// A speed-limit sign on one post: a red ring round `kmh` in black on white, facing -z.
void add_speed_sign(GameObject& o, int kmh, Palette& palette);

/// The text of a sign line as it is drawn.
std::string sign_line_text(const SignLine& line);

}  // namespace cb::scenes
