#pragma once
// The GL entry points the backend uses, fetched at start-up through the window layer's
// loader. The subset is common to OpenGL 3.3 core and OpenGL ES 3.0 (WebGL2), so the same
// calls run on the desktop, the phone and the browser.
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
// The ES headers spell the calling convention GL_APIENTRY.
#ifndef APIENTRY
#define APIENTRY GL_APIENTRY
#endif
#else
#include <GL/glcorearb.h>
#endif

namespace bh::gl {

#define BH_GL_FUNCTIONS(X)                                                                     \
    X(const GLubyte*, GetString, (GLenum name))                                                \
    X(GLenum, GetError, (void))                                                                \
    X(void, GetIntegerv, (GLenum pname, GLint * data))                                         \
    X(void, Viewport, (GLint x, GLint y, GLsizei w, GLsizei h))                                \
    X(void, Scissor, (GLint x, GLint y, GLsizei w, GLsizei h))                                 \
    X(void, ClearColor, (GLfloat r, GLfloat g, GLfloat b, GLfloat a))                          \
    X(void, Clear, (GLbitfield mask))                                                          \
    X(void, Enable, (GLenum cap))                                                              \
    X(void, Disable, (GLenum cap))                                                             \
    X(void, BlendFuncSeparate, (GLenum sc, GLenum dc, GLenum sa, GLenum da))                   \
    X(void, DepthMask, (GLboolean flag))                                                       \
    X(void, DepthFunc, (GLenum func))                                                          \
    X(void, CullFace, (GLenum mode))                                                           \
    X(void, FrontFace, (GLenum mode))                                                          \
    X(GLuint, CreateShader, (GLenum type))                                                     \
    X(void, ShaderSource, (GLuint s, GLsizei n, const GLchar* const* src, const GLint* len))   \
    X(void, CompileShader, (GLuint s))                                                         \
    X(void, GetShaderiv, (GLuint s, GLenum pname, GLint * out))                                \
    X(void, GetShaderInfoLog, (GLuint s, GLsizei max, GLsizei * len, GLchar * log))            \
    X(void, DeleteShader, (GLuint s))                                                          \
    X(GLuint, CreateProgram, (void))                                                           \
    X(void, AttachShader, (GLuint p, GLuint s))                                                \
    X(void, LinkProgram, (GLuint p))                                                           \
    X(void, GetProgramiv, (GLuint p, GLenum pname, GLint * out))                               \
    X(void, GetProgramInfoLog, (GLuint p, GLsizei max, GLsizei * len, GLchar * log))           \
    X(void, DeleteProgram, (GLuint p))                                                         \
    X(void, UseProgram, (GLuint p))                                                            \
    X(GLint, GetUniformLocation, (GLuint p, const GLchar* name))                               \
    X(void, Uniform1i, (GLint loc, GLint v))                                                   \
    X(void, Uniform2f, (GLint loc, GLfloat x, GLfloat y))                                      \
    X(void, Uniform3f, (GLint loc, GLfloat x, GLfloat y, GLfloat z))                           \
    X(void, UniformMatrix4fv, (GLint loc, GLsizei n, GLboolean t, const GLfloat* v))           \
    X(void, GenVertexArrays, (GLsizei n, GLuint * out))                                        \
    X(void, BindVertexArray, (GLuint vao))                                                     \
    X(void, DeleteVertexArrays, (GLsizei n, const GLuint* vaos))                               \
    X(void, GenBuffers, (GLsizei n, GLuint * out))                                             \
    X(void, BindBuffer, (GLenum target, GLuint b))                                             \
    X(void, BufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage))      \
    X(void, BufferSubData, (GLenum target, GLintptr off, GLsizeiptr size, const void* data))   \
    X(void, DeleteBuffers, (GLsizei n, const GLuint* b))                                       \
    X(void, EnableVertexAttribArray, (GLuint index))                                           \
    X(void, VertexAttribPointer,                                                               \
      (GLuint i, GLint size, GLenum type, GLboolean norm, GLsizei stride, const void* ptr))    \
    X(void, VertexAttribDivisor, (GLuint index, GLuint divisor))                               \
    X(void, DrawElements, (GLenum mode, GLsizei count, GLenum type, const void* indices))      \
    X(void, DrawElementsInstanced,                                                             \
      (GLenum mode, GLsizei count, GLenum type, const void* indices, GLsizei n))               \
    X(void, GenTextures, (GLsizei n, GLuint * out))                                            \
    X(void, BindTexture, (GLenum target, GLuint t))                                            \
    X(void, ActiveTexture, (GLenum unit))                                                      \
    X(void, TexImage2D,                                                                        \
      (GLenum target, GLint level, GLint internal, GLsizei w, GLsizei h, GLint border,         \
       GLenum format, GLenum type, const void* pixels))                                        \
    X(void, TexParameteri, (GLenum target, GLenum pname, GLint v))                             \
    X(void, GenerateMipmap, (GLenum target))                                                   \
    X(void, DeleteTextures, (GLsizei n, const GLuint* t))                                      \
    X(void, PixelStorei, (GLenum pname, GLint v))                                              \
    X(void, ReadPixels,                                                                        \
      (GLint x, GLint y, GLsizei w, GLsizei h, GLenum format, GLenum type, void* pixels))      \
    X(void, Finish, (void))                                                                    \
    X(void, DrawArrays, (GLenum mode, GLint first, GLsizei count))                             \
    X(void, Uniform1f, (GLint loc, GLfloat v))                                                 \
    X(void, Uniform4f, (GLint loc, GLfloat x, GLfloat y, GLfloat z, GLfloat w))                \
    X(void, PolygonOffset, (GLfloat factor, GLfloat units))                                    \
    X(void, GenFramebuffers, (GLsizei n, GLuint * out))                                        \
    X(void, BindFramebuffer, (GLenum target, GLuint fb))                                       \
    X(void, DeleteFramebuffers, (GLsizei n, const GLuint* fbs))                                \
    X(void, FramebufferTexture2D,                                                              \
      (GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level))       \
    X(GLenum, CheckFramebufferStatus, (GLenum target))                                         \
    X(void, DrawBuffers, (GLsizei n, const GLenum* bufs))                                      \
    X(void, ReadBuffer, (GLenum src))                                                          \
    X(void, GenRenderbuffers, (GLsizei n, GLuint * out))                                       \
    X(void, BindRenderbuffer, (GLenum target, GLuint rb))                                      \
    X(void, DeleteRenderbuffers, (GLsizei n, const GLuint* rbs))                               \
    X(void, RenderbufferStorageMultisample,                                                    \
      (GLenum target, GLsizei samples, GLenum format, GLsizei w, GLsizei h))                   \
    X(void, FramebufferRenderbuffer,                                                           \
      (GLenum target, GLenum attachment, GLenum rbtarget, GLuint rb))                          \
    X(void, BlitFramebuffer,                                                                   \
      (GLint sx0, GLint sy0, GLint sx1, GLint sy1, GLint dx0, GLint dy0, GLint dx1, GLint dy1, \
       GLbitfield mask, GLenum filter))

#define BH_GL_DECLARE(ret, name, args) extern ret(APIENTRY* name) args;
BH_GL_FUNCTIONS(BH_GL_DECLARE)
#undef BH_GL_DECLARE

using ProcLoader = void* (*)(const char* name);
// Fetches every entry point; false (naming the first missing one) when the driver lacks any.
bool Load(ProcLoader loader, const char*& missing);

}  // namespace bh::gl
