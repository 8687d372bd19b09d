// The few OpenGL 1.x immediate-mode calls that tools use to draw in the legacy viewport. The
// stand-in has no GL context: each glBegin ... glEnd becomes one recorded draw call with its
// vertices. The signatures match <GL/gl.h> (GLenum is unsigned int, GLfloat float, GLdouble
// double), so a tool compiled against that header links to these.
#include <string>
#include <utility>

#include "DrawLog.h"
#include "Format.h"

namespace {

struct Primitive {
    bool open = false;
    unsigned int mode = 0;
    std::vector<MPoint> vertices;
};

Primitive& primitive() {
    static Primitive current;
    return current;
}

const char* modeName(unsigned int mode) {
    static const char* const names[] = {
        "POINTS",         "LINES",        "LINE_LOOP", "LINE_STRIP", "TRIANGLES",
        "TRIANGLE_STRIP", "TRIANGLE_FAN", "QUADS",     "QUAD_STRIP", "POLYGON"};
    return mode < 10 ? names[mode] : "UNKNOWN";
}

void addVertex(double x, double y, double z) {
    if (primitive().open) primitive().vertices.emplace_back(x, y, z);
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void glBegin(unsigned int mode) {
    primitive() = Primitive{true, mode, {}};
}

__attribute__((visibility("default"))) void glEnd() {
    Primitive done = std::move(primitive());
    primitive() = Primitive{};
    if (!done.open) return;
    host::ui::DrawCall call;
    call.kind = host::ui::DrawCall::Kind::GlPrimitive;
    call.value = static_cast<int>(done.mode);
    call.text = std::string("gl ") + modeName(done.mode) +
                " vertices=" + std::to_string(done.vertices.size());
    if (!done.vertices.empty()) call.text += " first=" + host::ui::pointText(done.vertices[0]);
    call.points = std::move(done.vertices);
    host::ui::recordDraw(std::move(call));
}

__attribute__((visibility("default"))) void glVertex2f(float x, float y) {
    addVertex(x, y, 0.0);
}

__attribute__((visibility("default"))) void glVertex2d(double x, double y) {
    addVertex(x, y, 0.0);
}

__attribute__((visibility("default"))) void glVertex3f(float x, float y, float z) {
    addVertex(x, y, z);
}

__attribute__((visibility("default"))) void glVertex3d(double x, double y, double z) {
    addVertex(x, y, z);
}

}  // extern "C"
