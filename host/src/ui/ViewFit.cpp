// viewFit: moves the active view's camera, keeping its direction, so that it frames the named
// objects, the selection, or everything in the scene.
#include <maya/MArgParser.h>
#include <maya/MFnDagNode.h>
#include <maya/MSyntax.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "UiCommands.h"
#include "ViewState.h"
#include "host/Commands.h"
#include "host/Interpreter.h"
#include "host/Scene.h"
#include "host/Selection.h"
#include "host/Ui.h"

namespace host::ui {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The sphere around a box's corners.
struct Sphere {
    MPoint center;
    double radius = 0.0;
};

Sphere sphereAround(const WorldBox& box) {
    const MPoint low(box[0], box[1], box[2]);
    const MPoint high(box[3], box[4], box[5]);
    return {low + (high - low) / 2.0, low.distanceTo(high) / 2.0};
}

// The camera moved along its view direction so that the sphere fills `fitFactor` of the view's
// narrower field of view; only turned to its centre with `centreOnly` (or for a sphere of no
// size), keeping the distance to the look-at point.
ViewSettings fitted(ViewSettings settings, const Sphere& sphere, double fitFactor,
                    bool centreOnly) {
    const MVector direction = (settings.lookAt - settings.eye).normal();
    double distance = (settings.lookAt - settings.eye).length();
    if (!centreOnly && sphere.radius > 0.0) {
        const double tanHalfWidth = std::tan(settings.horizontalFieldOfView * kPi / 360.0);
        const double tanHalfHeight = tanHalfWidth * settings.height / settings.width;
        const double halfAngle = std::atan(fitFactor * std::min(tanHalfWidth, tanHalfHeight));
        distance = sphere.radius / std::sin(halfAngle);
    }
    settings.lookAt = sphere.center;
    settings.eye = sphere.center - direction * distance;
    return settings;
}

// A camera word names the view's camera, by its transform or its shape.
bool isViewCamera(const std::string& name) {
    const MDagPath path = findPath(name);
    if (!path.isValid()) return false;
    MDagPath camera = viewCamera();
    if (path == camera) return true;
    camera.pop();
    return path == camera;
}

// The objects to frame: the command's object words after an optional camera, else the selection
// (all of the scene when nothing is selected, or with -allObjects).
bool boxToFit(const MArgParser& parser, WorldBox& box) {
    std::vector<std::string> names;
    for (const ParsedArg& arg : ArgParserAccess::parsed(parser).objects) names.push_back(arg.text);
    if (!names.empty() && isViewCamera(names[0])) {
        names.erase(names.begin());
    } else if (!names.empty() && findPath(names[0]).hasFn(MFn::kCamera)) {
        throw mel::Error("viewFit: " + names[0] + " is not the camera of the active view.");
    }
    if (parser.isFlagSet("-allObjects")) return sceneWorldBoundingBox(box);
    if (names.empty() && worldBoundingBox({}, box)) return true;
    if (!names.empty()) return worldBoundingBox(names, box);
    return sceneWorldBoundingBox(box);
}

// Puts the view's camera where `settings` has it, keeping the port's current size.
void placeCamera(ViewSettings settings) {
    const ViewSettings current = viewSettings();
    settings.width = current.width;
    settings.height = current.height;
    setViewSettings(settings);
}

mel::Value viewFitCommand(const mel::Invocation& invocation) {
    MSyntax syntax;
    syntax.addFlag("-all", "-allObjects");
    syntax.addFlag("-an", "-animate", MSyntax::kBoolean);
    syntax.addFlag("-c", "-center");
    syntax.addFlag("-f", "-fitFactor", MSyntax::kDouble);
    syntax.setObjectType(MSyntax::kStringObjects);
    const MArgParser parser = parseWords(syntax, invocation.words);
    double fitFactor = 1.0;
    parser.getFlagArgument("-fitFactor", 0, fitFactor);
    if (!(fitFactor > 0.0 && fitFactor <= 1e6)) {
        throw mel::Error("viewFit: The fit factor must be greater than 0, not " +
                         mel::numberText(fitFactor) + ".");
    }
    WorldBox box{};
    if (!boxToFit(parser, box)) return {};  // nothing to frame: the camera stays
    const ViewSettings before = viewSettings();
    const ViewSettings after =
        fitted(before, sphereAround(box), fitFactor, parser.isFlagSet("-center"));
    if (!setViewSettings(after)) {
        throw mel::Error("viewFit: The objects are too far away to frame.");
    }
    recordSceneChange(mel::callText(invocation),
                      {[before] { placeCamera(before); }, [after] { placeCamera(after); }});
    return {};
}

}  // namespace

void defineViewFitCommand() {
    mel::interpreter().define("viewFit", viewFitCommand);
}

}  // namespace host::ui
