/*
 * Gives the declared function pointers their one definition, all null at first, and fills them
 * through SDL by expanding the same list twice.
 */
#include "app/window/gl.h"

#include <SDL2/SDL_video.h>

namespace cb::app::gl {

#define CB_GL_DEFINE(ret, name, params) name##_fn name = nullptr;
CB_GL_FUNCTIONS(CB_GL_DEFINE)
#undef CB_GL_DEFINE

bool load(std::string& missing) {
// Viewport is looked up as "glViewport". The first failure returns at once, so that call leaves
// later entries unassigned.
#define CB_GL_LOAD(ret, name, params)                                                \
  name = reinterpret_cast<name##_fn>(SDL_GL_GetProcAddress("gl" #name));             \
  if (!name) {                                                                       \
    missing = "gl" #name;                                                            \
    return false;                                                                    \
  }
  CB_GL_FUNCTIONS(CB_GL_LOAD)
#undef CB_GL_LOAD
  return true;
}

}  // namespace cb::app::gl
