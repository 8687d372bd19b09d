// The stand-in's selection layer as tests and torvel-host reach it.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace host {

// Empties the active selection (without a journal entry), restores the default soft-selection
// and symmetric-modelling settings, and registers the selection layer's commands: select, ls,
// delete, duplicate, move, rotate, scale, xform, pointPosition, polyColorSet,
// polyColorPerVertex, file (-import, -exportSelected), softSelect, symmetricModelling, getAttr,
// setAttr, objExists, listRelatives, polyEvaluate and exactWorldBoundingBox. From then on the
// creation commands select what they make. Call after host::resetScene().
void resetSelection();

// The active selection's strings joined by spaces, as its journal entries show it
// ("pPlane1.vtx[0:3] pCube1").
std::string activeSelectionText();

// A world-space box: xmin, ymin, zmin, xmax, ymax, zmax.
using WorldBox = std::array<double, 6>;
// The exact world-space box around the visible mesh geometry that the named objects (or, for no
// names, the active selection) stand for: the meshes at or below an object, a component's
// vertices. Throws mel::Error "No object matches name: NAME" for a name that matches nothing.
// False, with a box of zeros, when they hold no such geometry.
bool worldBoundingBox(const std::vector<std::string>& names, WorldBox& box);
// The same for every visible mesh of the scene.
bool sceneWorldBoundingBox(WorldBox& box);

// A soft-selection falloff curve, as softSelect -softSelectCurve describes it: points of a
// value over the normalized distance 0..1 (0 at the selection, 1 at the soft-select distance),
// each with the interpolation towards the next point.
class FalloffCurve {
public:
    enum Interpolation { kNone = 0, kLinear = 1, kSmooth = 2, kSpline = 3 };
    struct Point {
        double value = 0.0;
        double position = 0.0;  // 0..1
        int interpolation = kNone;
    };

    // The host's default curve, "1,0,2,0,1,2": 1 at the selection, smoothly down to 0.
    FalloffCurve();

    // Reads comma-separated "value,position,interpolation" triples. False, leaving `curve` as it
    // was, for empty text, a count of numbers that is not a multiple of three, a word that is
    // not a number, a position outside 0..1 or an interpolation other than 0, 1, 2 or 3.
    static bool parse(const std::string& text, FalloffCurve& curve);
    // The curve as text: its numbers in the order given, comma-separated.
    std::string text() const;

    // The value at normalized distance x. The points are taken in order of position (points at
    // one position in the order given); before the first point and after the last, their
    // value; between two points, the left point's interpolation: none keeps its value, linear
    // and smooth (smoothstep) blend to the right point's value, spline is a Catmull-Rom curve
    // through the neighbouring points clamped to the range of the curve's values.
    double value(double x) const;

private:
    double spline(std::size_t left, double t) const;

    std::vector<Point> points_;  // as given
    std::vector<Point> sorted_;  // by position, stable
};

}  // namespace host
