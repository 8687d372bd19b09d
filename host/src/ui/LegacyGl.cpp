// The few OpenGL 1.x immediate-mode calls that tools use to draw in the legacy viewport. The
// stand-in has no GL context: each glBegin ... glEnd becomes one recorded draw call with its
// vertices. They are defined against the system's <GL/gl.h>, so the compiler holds them to its
// declarations and a tool compiled with that header links to these, never to a system OpenGL.
#include <GL/gl.h>

#include <string>
#include <utility>

#include "DrawLog.h"
#include "Format.h"

namespace {

struct Primitive {
    bool open = false;
    GLenum mode = 0;
    std::vector<MPoint> vertices;
};

Primitive& primitive() {
    static Primitive current;
    return current;
}

const char* modeName(GLenum mode) {
    static const char* const names[] = {
        "POINTS",         "LINES",        "LINE_LOOP", "LINE_STRIP", "TRIANGLES",
        "TRIANGLE_STRIP", "TRIANGLE_FAN", "QUADS",     "QUAD_STRIP", "POLYGON"};
    return mode <= GL_POLYGON ? names[mode] : "UNKNOWN";
}

void addVertex(double x, double y, double z) {
    if (primitive().open) primitive().vertices.emplace_back(x, y, z);
}

}  // namespace

extern "C" {

GLAPI void GLAPIENTRY glBegin(GLenum mode) {
    primitive() = Primitive{true, mode, {}};
}

GLAPI void GLAPIENTRY glEnd() {
    Primitive done = std::move(primitive());
    primitive() = Primitive{};
    if (!done.open) return;
    host::ui::DrawCall call;
    call.kind = host::ui::DrawCall::Kind::GlPrimitive;
    call.value = static_cast<int>(done.mode);
    call.screenSpace = host::ui::xorDrawingIsOrthographic();
    call.text = std::string("gl ") + modeName(done.mode) +
                " vertices=" + std::to_string(done.vertices.size());
    if (!done.vertices.empty()) call.text += " first=" + host::ui::pointText(done.vertices[0]);
    call.points = std::move(done.vertices);
    host::ui::recordDraw(std::move(call));
}

GLAPI void GLAPIENTRY glVertex2f(GLfloat x, GLfloat y) {
    addVertex(x, y, 0.0);
}

GLAPI void GLAPIENTRY glVertex2d(GLdouble x, GLdouble y) {
    addVertex(x, y, 0.0);
}

GLAPI void GLAPIENTRY glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
    addVertex(x, y, z);
}

GLAPI void GLAPIENTRY glVertex3d(GLdouble x, GLdouble y, GLdouble z) {
    addVertex(x, y, z);
}

}  // extern "C"
