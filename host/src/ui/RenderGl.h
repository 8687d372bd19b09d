// Real OpenGL for pictures: an offscreen context of Mesa's OSMesa and the GL entry points the
// renderer calls, as function pointers.
//
// This layer defines glBegin, glVertex*, glEnd itself (LegacyGl.cpp), to record the legacy
// drawing of tools. The renderer therefore never calls a gl* function by name: OSMesa is opened
// with dlopen(RTLD_LOCAL), so none of its symbols joins the global scope where the plug-in
// finds the recording calls, and every GL function below comes from OSMesaGetProcAddress.
#pragma once

#include <GL/gl.h>

#include <memory>
#include <vector>

namespace host::ui {

// The GL functions the renderer uses: X(name, result type, parameter types...).
#define TORVEL_RENDER_GL_FUNCTIONS(X)                                                        \
    X(BindTexture, void, GLenum, GLuint)                                                     \
    X(Clear, void, GLbitfield)                                                               \
    X(ClearColor, void, GLclampf, GLclampf, GLclampf, GLclampf)                              \
    X(Color4f, void, GLfloat, GLfloat, GLfloat, GLfloat)                                     \
    X(ColorMaterial, void, GLenum, GLenum)                                                   \
    X(ColorPointer, void, GLint, GLenum, GLsizei, const GLvoid*)                             \
    X(DeleteTextures, void, GLsizei, const GLuint*)                                          \
    X(DepthFunc, void, GLenum)                                                               \
    X(Disable, void, GLenum)                                                                 \
    X(DisableClientState, void, GLenum)                                                      \
    X(DrawArrays, void, GLenum, GLint, GLsizei)                                              \
    X(DrawElements, void, GLenum, GLsizei, GLenum, const GLvoid*)                            \
    X(Enable, void, GLenum)                                                                  \
    X(EnableClientState, void, GLenum)                                                       \
    X(Finish, void, void)                                                                    \
    X(GenTextures, void, GLsizei, GLuint*)                                                   \
    X(LightModelfv, void, GLenum, const GLfloat*)                                            \
    X(LightModeli, void, GLenum, GLint)                                                      \
    X(Lightfv, void, GLenum, GLenum, const GLfloat*)                                         \
    X(LineStipple, void, GLint, GLushort)                                                    \
    X(LineWidth, void, GLfloat)                                                              \
    X(LoadIdentity, void, void)                                                              \
    X(LoadMatrixd, void, const GLdouble*)                                                    \
    X(LogicOp, void, GLenum)                                                                 \
    X(Materialfv, void, GLenum, GLenum, const GLfloat*)                                      \
    X(MatrixMode, void, GLenum)                                                              \
    X(NormalPointer, void, GLenum, GLsizei, const GLvoid*)                                   \
    X(PixelStorei, void, GLenum, GLint)                                                      \
    X(PointSize, void, GLfloat)                                                              \
    X(ReadPixels, void, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, GLvoid*)             \
    X(ShadeModel, void, GLenum)                                                              \
    X(TexCoordPointer, void, GLint, GLenum, GLsizei, const GLvoid*)                          \
    X(TexEnvi, void, GLenum, GLenum, GLint)                                                  \
    X(TexImage1D, void, GLenum, GLint, GLint, GLsizei, GLint, GLenum, GLenum, const GLvoid*) \
    X(TexParameteri, void, GLenum, GLenum, GLint)                                            \
    X(VertexPointer, void, GLint, GLenum, GLsizei, const GLvoid*)                            \
    X(Viewport, void, GLint, GLint, GLsizei, GLsizei)

// The entry points of the current offscreen context; gl.Clear(...) stands for glClear(...).
struct GlFunctions {
#define TORVEL_GL_MEMBER(name, result, ...) result(GLAPIENTRY* name)(__VA_ARGS__) = nullptr;
    TORVEL_RENDER_GL_FUNCTIONS(TORVEL_GL_MEMBER)
#undef TORVEL_GL_MEMBER
};

// A picture read back from GL: 8-bit RGB, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

// A current OSMesa context drawing into an RGBA buffer of its own with a depth buffer. One at a
// time; the context is destroyed with the object.
class OffscreenGl {
public:
    // Throws std::runtime_error saying why when OSMesa cannot be loaded, lacks a function or
    // cannot make the context.
    OffscreenGl(int width, int height);
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    const GlFunctions& gl() const;
    // The pixels drawn so far (after glFinish).
    Image read() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace host::ui
