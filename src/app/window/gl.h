/*
 * Declares one typed function pointer in cb::app::gl for each OpenGL call of a single list,
 * together with the load function that fills them. The list is a macro that takes another macro,
 * X, and applies it to each entry, so return type, name and parameters are written once and every
 * expansion stays in step with the others. The pointers are shared, program-wide state: load must
 * have succeeded, with a context current, before any code calls through them. Afterwards a call
 * such as gl::Clear(mask) reads like a plain function call but goes through the pointer.
 */
#pragma once
// The OpenGL 3.3 core functions the front end calls, loaded through SDL once a context exists.
// Every call site uses the `gl::` names, so a missing function is found at start-up, not mid-frame.

#include <GL/glcorearb.h>

#include <string>

namespace cb::app::gl {

// X-macro list: return type, name, parameters.
#define CB_GL_FUNCTIONS(X)                                                                          \
  X(void, Viewport, (GLint, GLint, GLsizei, GLsizei))                                               \
  X(void, Scissor, (GLint, GLint, GLsizei, GLsizei))                                                \
  X(void, ClearColor, (GLfloat, GLfloat, GLfloat, GLfloat))                                         \
  X(void, Clear, (GLbitfield))                                                                      \
  X(void, Enable, (GLenum))                                                                         \
  X(void, Disable, (GLenum))                                                                        \
  X(void, BlendFunc, (GLenum, GLenum))                                                              \
  X(void, DepthFunc, (GLenum))                                                                      \
  X(void, DepthMask, (GLboolean))                                                                   \
  X(void, CullFace, (GLenum))                                                                       \
  X(void, FrontFace, (GLenum))                                                                      \
  X(GLenum, GetError, ())                                                                           \
  X(const GLubyte*, GetString, (GLenum))                                                            \
  X(void, PixelStorei, (GLenum, GLint))                                                             \
  X(void, ReadPixels, (GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*))                      \
  X(void, ReadBuffer, (GLenum))                                                                     \
  X(void, Finish, ())                                                                               \
  X(void, Flush, ())                                                                                \
  X(void, GenTextures, (GLsizei, GLuint*))                                                          \
  X(void, DeleteTextures, (GLsizei, const GLuint*))                                                 \
  X(void, BindTexture, (GLenum, GLuint))                                                            \
  X(void, ActiveTexture, (GLenum))                                                                  \
  X(void, TexImage2D, (GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*)) \
  X(void, TexSubImage2D, (GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*)) \
  X(void, TexParameteri, (GLenum, GLenum, GLint))                                                   \
  X(void, GenerateMipmap, (GLenum))                                                                 \
  X(void, GenBuffers, (GLsizei, GLuint*))                                                           \
  X(void, DeleteBuffers, (GLsizei, const GLuint*))                                                  \
  X(void, BindBuffer, (GLenum, GLuint))                                                             \
  X(void, BufferData, (GLenum, GLsizeiptr, const void*, GLenum))                                    \
  X(void, BufferSubData, (GLenum, GLintptr, GLsizeiptr, const void*))                               \
  X(void, GenVertexArrays, (GLsizei, GLuint*))                                                      \
  X(void, DeleteVertexArrays, (GLsizei, const GLuint*))                                             \
  X(void, BindVertexArray, (GLuint))                                                                \
  X(void, EnableVertexAttribArray, (GLuint))                                                        \
  X(void, VertexAttribPointer, (GLuint, GLint, GLenum, GLboolean, GLsizei, const void*))            \
  X(void, VertexAttribDivisor, (GLuint, GLuint))                                                    \
  X(void, DrawArrays, (GLenum, GLint, GLsizei))                                                     \
  X(void, DrawElements, (GLenum, GLsizei, GLenum, const void*))                                     \
  X(void, DrawElementsInstanced, (GLenum, GLsizei, GLenum, const void*, GLsizei))                   \
  X(GLuint, CreateShader, (GLenum))                                                                 \
  X(void, DeleteShader, (GLuint))                                                                   \
  X(void, ShaderSource, (GLuint, GLsizei, const GLchar* const*, const GLint*))                      \
  X(void, CompileShader, (GLuint))                                                                  \
  X(void, GetShaderiv, (GLuint, GLenum, GLint*))                                                    \
  X(void, GetShaderInfoLog, (GLuint, GLsizei, GLsizei*, GLchar*))                                   \
  X(GLuint, CreateProgram, ())                                                                      \
  X(void, DeleteProgram, (GLuint))                                                                  \
  X(void, AttachShader, (GLuint, GLuint))                                                           \
  X(void, LinkProgram, (GLuint))                                                                    \
  X(void, GetProgramiv, (GLuint, GLenum, GLint*))                                                   \
  X(void, GetProgramInfoLog, (GLuint, GLsizei, GLsizei*, GLchar*))                                  \
  X(void, UseProgram, (GLuint))                                                                     \
  X(void, BindAttribLocation, (GLuint, GLuint, const GLchar*))                                      \
  X(GLint, GetUniformLocation, (GLuint, const GLchar*))                                             \
  X(void, Uniform1i, (GLint, GLint))                                                                \
  X(void, Uniform1f, (GLint, GLfloat))                                                              \
  X(void, Uniform2f, (GLint, GLfloat, GLfloat))                                                     \
  X(void, Uniform3f, (GLint, GLfloat, GLfloat, GLfloat))                                            \
  X(void, Uniform4f, (GLint, GLfloat, GLfloat, GLfloat, GLfloat))                                   \
  X(void, UniformMatrix4fv, (GLint, GLsizei, GLboolean, const GLfloat*))                           \
  X(void, GenFramebuffers, (GLsizei, GLuint*))                                                      \
  X(void, DeleteFramebuffers, (GLsizei, const GLuint*))                                             \
  X(void, BindFramebuffer, (GLenum, GLuint))                                                        \
  X(void, FramebufferTexture2D, (GLenum, GLenum, GLenum, GLuint, GLint))                            \
  X(GLenum, CheckFramebufferStatus, (GLenum))                                                       \
  X(void, BlitFramebuffer, (GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum)) \
  X(void, GenRenderbuffers, (GLsizei, GLuint*))                                                     \
  X(void, DeleteRenderbuffers, (GLsizei, const GLuint*))                                            \
  X(void, BindRenderbuffer, (GLenum, GLuint))                                                       \
  X(void, RenderbufferStorage, (GLenum, GLenum, GLsizei, GLsizei))                                  \
  X(void, FramebufferRenderbuffer, (GLenum, GLenum, GLenum, GLuint))

// Turns one list entry into a pointer type and a variable. The Viewport entry becomes a type
// Viewport_fn, pointing to a function that takes (GLint, GLint, GLsizei, GLsizei) and returns
// void, and an extern variable Viewport of that type. The parameter list carries its own
// parentheses, so its commas do not split the macro's arguments. APIENTRY sets the calling
// convention the driver uses; on 32-bit Windows a mismatch would corrupt the stack. Because of
// extern this is a declaration only: files that include the header share one pointer, which needs
// exactly one definition in a source file.
#define CB_GL_DECLARE(ret, name, params) \
  using name##_fn = ret(APIENTRY*) params; \
  extern name##_fn name;
// Expanded inside the namespace, so short names such as Enable or Clear stay out of the global
// scope. The macro supplies its own semicolons, hence none here, and it is undefined right after
// so that it does not leak into the files that include this one. A new GL call needs just one more
// entry in the list, but the entry must match the GL signature exactly: nothing here compares it
// with the driver's function, so a wrong parameter type would compile and go wrong when called.
CB_GL_FUNCTIONS(CB_GL_DECLARE)
#undef CB_GL_DECLARE

/// Loads every function of the list from the current context; on failure names the first missing.
bool load(std::string& missing);

}  // namespace cb::app::gl
