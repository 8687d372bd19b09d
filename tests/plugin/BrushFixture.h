// A clean host with the brush loaded and made the current tool, looking straight down at the
// XZ plane from 20 units above the origin (screen right is +X, screen up is -Z), with helpers
// to send mouse events and read meshes.
#pragma once

#include <maya/M3dView.h>
#include <maya/MDagPath.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnMesh.h>
#include <maya/MPointArray.h>
#include <maya/MSelectionList.h>

#include <string>
#include <utility>
#include <vector>

#include "HostFixture.h"
#include "TORVELBrushContext.h"
#include "host/Commands.h"
#include "host/Ui.h"

namespace brushtest {

using host::ui::Modifiers;
using host::ui::MouseButton;

// The port centre: its ray runs through the world origin.
const short kCentreX = 320;
const short kCentreY = 240;
const Modifiers kNone{false, false};
const Modifiers kShift{true, false};
const Modifiers kCtrl{false, true};
const Modifiers kCtrlShift{true, true};

inline TORVELBrushContext& brush() {
    return *static_cast<TORVELBrushContext*>(host::ui::findContext("TORVELBrushContext1"));
}

// The mesh shape of an object: its first shape that is not an intermediate object (the
// brush's reference copy sits beside the shape during Ctrl and Shift strokes).
inline MDagPath shapePath(const std::string& name) {
    MSelectionList list;
    list.add(name.c_str());
    MDagPath path;
    list.getDagPath(0, path);
    unsigned int shapes = 0;
    path.numberOfShapesDirectlyBelow(shapes);
    for (unsigned int i = 0; i < shapes; ++i) {
        MDagPath shape = path;
        shape.extendToShapeDirectlyBelow(i);
        if (!MFnDagNode(shape).isIntermediateObject()) return shape;
    }
    path.extendToShape();
    return path;
}

inline MPointArray worldPoints(const std::string& mesh) {
    MFnMesh fn(shapePath(mesh));
    MPointArray points;
    fn.getPoints(points, MSpace::kWorld);
    return points;
}

inline MPoint worldPoint(const std::string& mesh, int vertex) {
    MFnMesh fn(shapePath(mesh));
    MPoint point;
    fn.getPoint(vertex, point, MSpace::kWorld);
    return point;
}

// The vertex of the mesh nearest to a world position.
inline int vertexNear(const std::string& mesh, const MPoint& target) {
    const MPointArray points = worldPoints(mesh);
    int nearest = 0;
    for (unsigned int i = 1; i < points.length(); ++i) {
        if (points[i].distanceTo(target) < points[nearest].distanceTo(target)) nearest = i;
    }
    return nearest;
}

// The port pixel of a world point in the active view.
inline std::pair<short, short> pixelOf(const MPoint& world) {
    short x = 0;
    short y = 0;
    M3dView::active3dView().worldToView(world, x, y);
    return {x, y};
}

// Whether two point arrays hold the same bits.
inline bool samePoints(const MPointArray& a, const MPointArray& b) {
    if (a.length() != b.length()) return false;
    for (unsigned int i = 0; i < a.length(); ++i) {
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].z != b[i].z) return false;
    }
    return true;
}

// One stroke of the random stroke tests: from a pixel to another with the modifiers held, after
// the context command's edit flags `settings`.
struct Stroke {
    short fromX, fromY, toX, toY;
    Modifiers modifiers;
    std::string settings;
};

// Applies the stroke's settings to TORVELBrushContext1, selects `mesh` and drags the stroke in
// `steps` drag events.
inline void playStroke(const Stroke& stroke, int steps, const std::string& mesh = "ball") {
    const std::string script = "TORVELBrushContext -edit " + stroke.settings +
                               " TORVELBrushContext1; select -replace " + mesh;
    EXPECT_TRUE(host::run(script).ok) << "failed: " << script;
    host::ui::stroke(stroke.fromX, stroke.fromY, stroke.toX, stroke.toY, steps,
                     MouseButton::Left, stroke.modifiers);
}

class BrushToolTest : public BrushTest {
protected:
    void SetUp() override {
        BrushTest::SetUp();
        run("hostView -eye 0 20 0 -lookAt 0 0 0 -up 0 0 -1;"
            "TORVELBrushContext; setToolTo TORVELBrushContext1;");
    }

    void press(short x = kCentreX, short y = kCentreY, MouseButton button = MouseButton::Left,
               Modifiers modifiers = {}) {
        host::ui::press(x, y, button, modifiers);
    }
    void drag(short x, short y, MouseButton button = MouseButton::Left, Modifiers modifiers = {}) {
        host::ui::drag(x, y, button, modifiers);
    }
    void release(short x = kCentreX, short y = kCentreY, MouseButton button = MouseButton::Left,
                 Modifiers modifiers = {}) {
        host::ui::release(x, y, button, modifiers);
    }
    void pressAt(const MPoint& world, MouseButton button = MouseButton::Left,
                 Modifiers modifiers = {}) {
        const std::pair<short, short> pixel = pixelOf(world);
        press(pixel.first, pixel.second, button, modifiers);
    }
    void click(Modifiers modifiers = {}) {
        press(kCentreX, kCentreY, MouseButton::Left, modifiers);
        release(kCentreX, kCentreY, MouseButton::Left, modifiers);
    }
    // A press at the centre, drags to each position and a release at the last one.
    void strokeThrough(const std::vector<std::pair<short, short>>& positions,
                       Modifiers modifiers = {}, MouseButton button = MouseButton::Left) {
        press(kCentreX, kCentreY, button, modifiers);
        short x = kCentreX;
        short y = kCentreY;
        for (const auto& position : positions) {
            x = position.first;
            y = position.second;
            drag(x, y, button, modifiers);
        }
        release(x, y, button, modifiers);
    }

    // Edits the brush's settings: "-size 2 -curve 0".
    void settings(const std::string& flags) {
        run("TORVELBrushContext -edit " + flags + " TORVELBrushContext1");
    }

    std::vector<std::string> selection() { return run("ls -selection -long").elements(); }

    // The intermediate meshes of the scene (the brush's reference copies among them).
    std::vector<std::string> meshes() {
        return run("ls -type mesh -long -intermediateObjects").elements();
    }

    // Number of undo entries that undo can take back.
    std::size_t undoEntries() { return host::undoPosition(); }
};

}  // namespace brushtest
