/*
 * Turns each shadow into a flat ground patch and draws the near ones as instances of a single
 * quad. init() needs a current GL context and comes first; then each frame runs clear(), add() per
 * shadow and draw(). Patches are stored in world space, and draw() copies those in reach to a
 * second list relative to the eye, which is what the instance buffer receives. The quad has no
 * vertex data of its own: the vertex stage builds its corners from the vertex id.
 */
#include "app/window/contact_shadows.h"

#include "app/window/gl.h"
#include "app/window/shaders.h"
#include "platform/contact_shadow.h"
#include "platform/object.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace cb::app {

namespace {

// Patches stay this far above the point they were placed on, and win the depth test against
// surfaces up to kDepthBias metres behind them: enough for a kerb or the road's thickness, far
// less than the body of what stands on the patch.
constexpr float kLift = 0.02f;
constexpr float kDepthBias = 0.25f;

// Ids 0 to 3 become corners (-1,-1), (1,-1), (-1,1) and (1,1). The margin must equal `soft` in the
// fragment stage, or the fade is cut off at the quad's edge: a 2.5 by 10 m patch has margin 0.35 +
// 0.25 * 1.25 = 0.6625. Positions are relative to the eye, so scaling p slides it along the view
// ray; a point 10 m away gets the depth of one at 9.75 m.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec4 i_centre;  // relative to the eye; w darkness
layout(location = 1) in vec4 i_axes;    // half-width axis xz, half-length axis xz
uniform mat4 u_view_proj;
uniform float u_bias;
out vec2 v_at;      // metres from the middle along the two axes
flat out vec2 v_half;
flat out float v_dark;
void main() {
  // Corners of a quad a little larger than the patch, so its soft edge has room.
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
  vec2 half_size = vec2(length(i_axes.xy), length(i_axes.zw));
  vec2 margin = vec2(0.35 + 0.25 * min(half_size.x, half_size.y));  // the fragment stage's soft edge
  vec2 grow = (half_size + margin) / max(half_size, vec2(1e-3));
  vec3 p = i_centre.xyz + vec3(i_axes.x, 0.0, i_axes.y) * corner.x * grow.x + vec3(i_axes.z, 0.0, i_axes.w) * corner.y * grow.y;
  v_at = corner * (half_size + margin);
  v_half = half_size;
  v_dark = i_centre.w;
  vec4 clip = u_view_proj * vec4(p, 1.0);
  // Depth as if the point were a little nearer the eye; x, y and w stay where they are.
  vec4 nearer = u_view_proj * vec4(p * max(1.0 - u_bias / max(length(p), 1e-3), 0.0), 1.0);
  gl_Position = vec4(clip.xy, nearer.z / nearer.w * clip.w, clip.w);
}
)";

constexpr const char* kFragment = R"(#version 330 core
in vec2 v_at;
flat in vec2 v_half;
flat in float v_dark;
out vec4 frag;
void main() {
  // A rounded rectangle (the short side fully round), darkest inside, fading across its edge
  // over two thirds of a metre or more, wider under wider things.
  float r = min(v_half.x, v_half.y);
  vec2 q = abs(v_at) - (v_half - vec2(r));
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
  float soft = 0.35 + 0.25 * r;
  float a = v_dark * (1.0 - smoothstep(-soft, soft, d));
  frag = vec4(0.0, 0.0, 0.0, a);
}
)";

}  // namespace

// The zero checks let an object whose init() never ran, or whose program failed to compile, go
// without any GL call. Otherwise the context must still be current here.
ContactShadows::~ContactShadows() {
  if (program_) gl::DeleteProgram(program_);
  if (vbo_) gl::DeleteBuffers(1, &vbo_);
  if (ibo_) gl::DeleteBuffers(1, &ibo_);
  if (vao_) gl::DeleteVertexArrays(1, &vao_);
}

bool ContactShadows::init(std::string& error) {
  program_ = compile({kVertex, kFragment}, error);
  if (!program_) return false;
  gl::GenVertexArrays(1, &vao_);
  gl::GenBuffers(1, &vbo_);
  gl::BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = static_cast<GLsizei>(sizeof(Patch));
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Patch, centre)));
  // A divisor of 1 advances the attribute once per instance, so all four corners read the same
  // Patch.
  gl::VertexAttribDivisor(0, 1);
  gl::EnableVertexAttribArray(1);
  gl::VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Patch, axes)));
  gl::VertexAttribDivisor(1, 1);
  // Two triangles of the quad's four corners (vertex ids 0..3, read by the program).
  gl::GenBuffers(1, &ibo_);
  // The index buffer binding belongs to the vertex array, so it is made while vao_ is bound and
  // draw() gets it back by binding vao_ alone.
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const std::uint16_t corners[6] = {0, 1, 2, 2, 1, 3};
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  gl::BindVertexArray(0);
  return true;
}

void ContactShadows::add(const ContactShadow& shadow, const GameObject& object) {
  const glm::mat4 w = object.world_matrix();
  const glm::vec3 centre = glm::vec3(w * glm::vec4(shadow.offset, 1.0f)) + glm::vec3(0.0f, kLift, 0.0f);
  // The object's own axes flattened onto the ground, as long as the patch.
  auto flat = [](const glm::vec3& axis, float half) {
    // Normalising drops the object's scale, so the patch size stays in metres. An axis pointing
    // almost straight up has no direction on the ground; world x stands in for it, which avoids a
    // division by zero.
    glm::vec2 a{axis.x, axis.z};
    const float len = glm::length(a);
    return len > 1e-4f ? a / len * half : glm::vec2(half, 0.0f);
  };
  const glm::vec2 across = flat(glm::vec3(w[0]), shadow.size.x * 0.5f);
  const glm::vec2 along = flat(glm::vec3(w[2]), shadow.size.y * 0.5f);
  patches_.push_back({glm::vec4(centre, shadow.strength), glm::vec4(across, along)});
}

int ContactShadows::draw(const glm::mat4& view_proj, const glm::vec3& eye, float reach) {
  near_.clear();
  const float reach2 = reach * reach;
  for (const Patch& p : patches_) {
    // view_proj must therefore carry no eye translation. Reach is measured to the patch's middle,
    // not its edge.
    const glm::vec3 rel = glm::vec3(p.centre) - eye;
    if (glm::dot(rel, rel) > reach2) continue;
    near_.push_back({glm::vec4(rel, p.centre.w), p.axes});
  }
  if (near_.empty() || !program_) return 0;
  gl::UseProgram(program_);
  gl::UniformMatrix4fv(gl::GetUniformLocation(program_, "u_view_proj"), 1, GL_FALSE, glm::value_ptr(view_proj));
  gl::Uniform1f(gl::GetUniformLocation(program_, "u_bias"), kDepthBias);
  gl::BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
  const std::size_t bytes = near_.size() * sizeof(Patch);
  // Grows at least twofold to keep reallocations rare. A Patch is 32 bytes, so going from 10
  // patches to 11 raises the buffer from 320 to 640 bytes, not 352.
  if (bytes > capacity_) {
    capacity_ = std::max(bytes, capacity_ * 2);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  }
  gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), near_.data());
  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LEQUAL);
  gl::DepthMask(GL_FALSE);
  gl::Disable(GL_CULL_FACE);
  gl::Enable(GL_BLEND);
  // Overlapping patches multiply: two of alpha 0.5 leave a quarter of the colour below.
  gl::BlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);  // darkens what is there, by the patch's alpha
  gl::DrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(near_.size()));
  // Blending, depth writes and the depth test go back to GL's defaults, so later passes can write
  // depth again.
  gl::Disable(GL_BLEND);
  gl::DepthMask(GL_TRUE);
  gl::DepthFunc(GL_LESS);
  gl::BindVertexArray(0);
  return 1;
}

}  // namespace cb::app
