// What tools drew during the last event, replayed over a picture, and the heads-up message.
// Viewport 2.0 drawing is on top of everything (no depth test); the legacy XOR brackets draw
// their primitives the XOR way, each pixel XOR the bracket's colour (white inverts), with the
// depth test the bracket asked for.
#include <maya/M3dView.h>
#include <maya/MUIDrawManager.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "Render.h"
#include "RenderText.h"

namespace host::ui {
namespace {

using Kind = DrawCall::Kind;
using MHWRender::MUIDrawManager;

constexpr double kPi = 3.14159265358979323846;
constexpr int kCircleSegments = 128;
// Font units per port pixel of tool text and of heads-up messages.
constexpr double kToolTextScale = 1.5;
constexpr double kHeadsUpTextScale = 2.0;

// How lines and points are drawn.
struct Pen {
    MColor color{1.0f, 1.0f, 1.0f};
    double lineWidth = 1.0;  // port pixels
    double pointSize = 1.0;  // port pixels
    int stippleFactor = 0;   // 0: solid lines
    unsigned short stipplePattern = 0xFFFF;
};

// The stipple of a draw manager line style: {factor, pattern}; factor 0 for solid.
std::pair<int, unsigned short> styleStipple(int style) {
    switch (style) {
        case MUIDrawManager::kShortDotted:
            return {1, 0xAAAA};
        case MUIDrawManager::kShortDashed:
            return {1, 0x3333};
        case MUIDrawManager::kDashed:
            return {1, 0x0F0F};
        case MUIDrawManager::kDotted:
            return {2, 0xAAAA};
        default:
            return {0, 0xFFFF};
    }
}

// Two unit vectors that span the plane perpendicular to `normal` (a unit vector).
void planeAxes(const MVector& normal, MVector& first, MVector& second) {
    const MVector helper = std::fabs(normal.x) < 0.9 ? MVector(1.0, 0.0, 0.0) : MVector(0, 1, 0);
    first = (normal ^ helper).normal();
    second = normal ^ first;
}

std::vector<MPoint> circlePoints(const MPoint& centre, const MVector& first, const MVector& second,
                                 double radius) {
    std::vector<MPoint> points;
    for (int i = 0; i < kCircleSegments; ++i) {
        const double angle = 2.0 * kPi * i / kCircleSegments;
        points.push_back(centre + (first * std::cos(angle) + second * std::sin(angle)) * radius);
    }
    return points;
}

// The GL mode that draws a call's points as they are; false for calls drawn otherwise.
bool pointsMode(const DrawCall& call, GLenum& mode) {
    switch (call.kind) {
        case Kind::Line:
        case Kind::LineList:
            mode = GL_LINES;
            return true;
        case Kind::LineStrip:
            mode = GL_LINE_STRIP;
            return true;
        case Kind::Point:
            mode = GL_POINTS;
            return true;
        case Kind::GlPrimitive:
            mode = static_cast<GLenum>(call.value);
            return true;
        default:
            return false;
    }
}

// Replays calls in order, keeping the pen that the draw manager's set* calls or an XOR bracket
// chose.
class Replay {
public:
    Replay(const GlFunctions& gl, const PictureFrame& frame) : gl_(gl), frame_(frame) {}

    void play(const DrawCall& call) {
        GLenum mode = GL_POINTS;
        if (changesPen(call)) return;
        if (pointsMode(call, mode)) return draw(mode, call.points, call.screenSpace);
        switch (call.kind) {
            case Kind::Circle:
                return circle(call);
            case Kind::Rect:
                return rect(call);
            case Kind::Sphere:
                return sphere(call);
            case Kind::Text:
                return text(call);
            case Kind::BeginXor:
                return beginXor(call);
            case Kind::EndXor:
                return endXor();
            default:
                return;  // drawables and depth priority change nothing in a picture
        }
    }

    // Leaves no XOR or depth state behind.
    void finish() { endXor(); }

private:
    // Applies a call that sets how lines and points are drawn; false for any other call.
    bool changesPen(const DrawCall& call) {
        switch (call.kind) {
            case Kind::BeginDrawable:
                pen_ = Pen();
                return true;
            case Kind::Color:
                pen_.color = call.color;
                return true;
            case Kind::LineWidth:
                pen_.lineWidth = call.number;
                return true;
            case Kind::PointSize:
                pen_.pointSize = call.number;
                return true;
            case Kind::LineStyle:
                setLineStyle(call);
                return true;
            default:
                return false;
        }
    }

    void setLineStyle(const DrawCall& call) {
        if (call.number > 0.0) {
            pen_.stippleFactor = call.value;
            pen_.stipplePattern = static_cast<unsigned short>(call.number);
        } else {
            std::tie(pen_.stippleFactor, pen_.stipplePattern) = styleStipple(call.value);
        }
    }

    void applyPen() {
        setColor(gl_, pen_.color);
        gl_.LineWidth(static_cast<GLfloat>(std::max(1.0, pen_.lineWidth * frame_.scale)));
        gl_.PointSize(static_cast<GLfloat>(std::max(1.0, pen_.pointSize * frame_.scale)));
        if (pen_.stippleFactor > 0) {
            gl_.Enable(GL_LINE_STIPPLE);
            gl_.LineStipple(pen_.stippleFactor, pen_.stipplePattern);
        } else {
            gl_.Disable(GL_LINE_STIPPLE);
        }
    }

    // Draws world positions, or port positions with `screenSpace`, in a GL primitive mode.
    void draw(GLenum mode, const std::vector<MPoint>& points, bool screenSpace) {
        if (points.empty()) return;
        std::vector<GLdouble> vertices;
        for (const MPoint& point : points) {
            const MPoint placed = screenSpace ? frame_.fromPort(point) : point;
            vertices.insert(vertices.end(), {placed.x, placed.y, placed.z});
        }
        if (screenSpace) {
            loadPixelProjection(gl_, frame_);
        } else {
            loadWorldProjection(gl_, frame_, true);
        }
        applyPen();
        gl_.EnableClientState(GL_VERTEX_ARRAY);
        gl_.VertexPointer(3, GL_DOUBLE, 0, vertices.data());
        gl_.DrawArrays(mode, 0, static_cast<GLsizei>(points.size()));
        gl_.DisableClientState(GL_VERTEX_ARRAY);
    }

    // A circle's outline, or its disc, through `points` around `centre`.
    void drawRound(const MPoint& centre, std::vector<MPoint> points, bool filled, bool screen) {
        if (!filled) {
            draw(GL_LINE_LOOP, points, screen);
            return;
        }
        points.insert(points.begin(), centre);
        points.push_back(points[1]);
        draw(GL_TRIANGLE_FAN, points, screen);
    }

    void circle(const DrawCall& call) {
        MVector first(1.0, 0.0, 0.0), second(0.0, 1.0, 0.0);
        if (!call.screenSpace) {
            if (call.normal.length() == 0.0) return;
            planeAxes(call.normal.normal(), first, second);
        }
        const MPoint& centre = call.points[0];
        drawRound(centre, circlePoints(centre, first, second, call.number), call.filled,
                  call.screenSpace);
    }

    // A sphere shows as its outline: a circle facing the eye.
    void sphere(const DrawCall& call) {
        const MPoint& centre = call.points[0];
        const MVector toEye = frame_.camera.eye - centre;
        if (toEye.length() == 0.0) return;
        MVector first, second;
        planeAxes(toEye.normal(), first, second);
        drawRound(centre, circlePoints(centre, first, second, call.number), call.filled, false);
    }

    // A port rectangle turned so that its up side faces call.normal.
    void rect(const DrawCall& call) {
        const MVector up = call.normal.length() > 0.0 ? call.normal.normal() : MVector(0, 1, 0);
        const MVector right(up.y, -up.x, 0.0);
        const MVector across = right * call.number;
        const MVector along = up * call.number2;
        const MPoint& c = call.points[0];
        draw(call.filled ? GL_QUADS : GL_LINE_LOOP,
             {c - across - along, c + across - along, c + across + along, c - across + along},
             true);
    }

    void text(const DrawCall& call) {
        MPoint at;
        if (call.screenSpace) {
            at = frame_.fromPort(call.points[0]);
        } else if (!projectToPort(frame_.camera, call.points[0], at.x, at.y)) {
            return;  // behind the eye
        }
        const TextAlign align = call.value == MUIDrawManager::kCenter  ? TextAlign::Centre
                                : call.value == MUIDrawManager::kRight ? TextAlign::Right
                                                                       : TextAlign::Left;
        loadPixelProjection(gl_, frame_);
        drawText(gl_, call.label, at.x, at.y, kToolTextScale * frame_.scale, align, pen_.color);
    }

    void beginXor(const DrawCall& call) {
        pen_ = Pen();
        pen_.color = call.color;
        pen_.lineWidth = call.number;
        if (call.value == M3dView::kStippleDashed) {
            std::tie(pen_.stippleFactor, pen_.stipplePattern) =
                styleStipple(MUIDrawManager::kDashed);
        }
        gl_.Enable(GL_COLOR_LOGIC_OP);
        gl_.LogicOp(GL_XOR);
        if (call.filled) {
            gl_.Disable(GL_DEPTH_TEST);
        } else {
            gl_.Enable(GL_DEPTH_TEST);
        }
    }

    void endXor() {
        gl_.Disable(GL_COLOR_LOGIC_OP);
        gl_.Disable(GL_DEPTH_TEST);
        pen_ = Pen();
    }

    const GlFunctions& gl_;
    const PictureFrame& frame_;
    Pen pen_;
};

}  // namespace

void drawToolCalls(const GlFunctions& gl, const PictureFrame& frame,
                   const std::vector<DrawCall>& calls) {
    gl.Disable(GL_DEPTH_TEST);
    Replay replay(gl, frame);
    for (const DrawCall& call : calls) replay.play(call);
    replay.finish();
    gl.Disable(GL_LINE_STIPPLE);
}

void drawHeadsUp(const GlFunctions& gl, const PictureFrame& frame, const HeadsUpMessage& message) {
    const MPoint centre(frame.width() / 2.0 + message.horizontalOffset * frame.scale,
                        frame.height() / 2.0 + message.verticalOffset * frame.scale);
    loadPixelProjection(gl, frame);
    drawText(gl, message.text, centre.x, centre.y, kHeadsUpTextScale * frame.scale,
             TextAlign::Centre, renderColors().text);
}

}  // namespace host::ui
