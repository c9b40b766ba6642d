#pragma once
// Soft contact shadows: a dark rounded patch on the ground under every active ContactShadow,
// all drawn by one instanced call after the opaque meshes. Each patch darkens what it lies on
// (no depth writes); a small depth bias towards the eye keeps it over the ground it was placed
// on and under whatever stands on it. The buffers keep their size between frames, so a frame
// allocates nothing once the busiest view has been seen.

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace cb {
class ContactShadow;
class GameObject;
}  // namespace cb

namespace cb::app {

class ContactShadows {
 public:
  ContactShadows() = default;
  ~ContactShadows();
  ContactShadows(const ContactShadows&) = delete;
  ContactShadows& operator=(const ContactShadows&) = delete;

  bool init(std::string& error);
  /// Forgets last frame's patches.
  void clear() { patches_.clear(); }
  /// The patch of `shadow` on `object`, as the object stands now.
  void add(const ContactShadow& shadow, const GameObject& object);
  /// Draws the patches within `reach` metres of `eye` through `view_proj` (positions relative to
  /// the eye); with the camera's viewport and depth buffer bound. Returns the draw calls made.
  int draw(const glm::mat4& view_proj, const glm::vec3& eye, float reach);
  std::size_t size() const { return patches_.size(); }

  /// One patch as the program reads it.
  struct Patch {
    glm::vec4 centre;  ///< world position of its middle, w its darkness
    glm::vec4 axes;    ///< its half-width axis (xz) and half-length axis (xz), in metres
  };

 private:
  std::vector<Patch> patches_;
  std::vector<Patch> near_;
  unsigned program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace cb::app
