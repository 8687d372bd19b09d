// move, rotate, scale, xform and pointPosition. Angles in these commands are degrees; the
// transforms store radians.
#include <maya/MEulerRotation.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnMesh.h>
#include <maya/MPlug.h>
#include <maya/MSyntax.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "BoundingBoxes.h"
#include "CommandSupport.h"
#include "SelectionCommands.h"
#include "host/Commands.h"
#include "host/Interpreter.h"
#include "host/Scene.h"

namespace host::selection {
namespace {

using mel::Error;
using mel::Invocation;
using mel::Value;

constexpr double kRadiansPerDegree = M_PI / 180.0;

enum class Channel { Translate, Rotate, Scale };

const char* channelName(Channel channel) {
    switch (channel) {
        case Channel::Translate:
            return "translate";
        case Channel::Rotate:
            return "rotate";
        default:
            return "scale";
    }
}

MPlug channelPlug(const MObject& transform, Channel channel, int axis) {
    const std::string name = std::string(channelName(channel)) + "XYZ"[axis];
    return MFnDependencyNode(transform).findPlug(MString(name.c_str()), false);
}

void readChannel(const MObject& transform, Channel channel, double values[3]) {
    for (int axis = 0; axis < 3; ++axis)
        values[axis] = channelPlug(transform, channel, axis).asDouble();
}

void writeChannel(const MObject& transform, Channel channel, const double values[3]) {
    for (int axis = 0; axis < 3; ++axis)
        channelPlug(transform, channel, axis).setValue(values[axis]);
}

bool isFinite(const double values[3]) {
    return std::isfinite(values[0]) && std::isfinite(values[1]) && std::isfinite(values[2]);
}

// The writes of one command. A value that is not a finite number (a move by 1e308 twice) is
// refused with an error naming what it was for; the command's change in place then puts back
// every earlier write, so a refused command leaves the scene as it was.
class Edits {
public:
    explicit Edits(std::string command) : command_(std::move(command)) {}

    void setChannel(const MDagPath& transform, Channel channel, const double values[3]) {
        if (!isFinite(values)) refuse(std::string(channelName(channel)) + " of " +
                                      transform.partialPathName().asChar());
        writeChannel(transform.node(), channel, values);
    }

    // The vertex is written and read back in object space, where the mesh keeps it.
    void setPoint(const MDagPath& mesh, int id, const MPoint& world) {
        MFnMesh fn(mesh);
        fn.setPoint(id, world, MSpace::kWorld);
        MPoint stored;
        fn.getPoint(id, stored, MSpace::kObject);
        const double given[3] = {world.x, world.y, world.z};
        const double kept[3] = {stored.x, stored.y, stored.z};
        if (!isFinite(given) || !isFinite(kept)) {
            refuse(std::string("position of ") + mesh.partialPathName().asChar() + ".vtx[" +
                   std::to_string(id) + "]");
        }
    }

private:
    [[noreturn]] void refuse(const std::string& what) const {
        throw Error(command_ + ": The new " + what + " would not be a finite number.");
    }

    std::string command_;
};

// The transform of an object item; throws for components and objects without one.
MDagPath objectTransform(const Item& item, const std::string& command) {
    const MDagPath transform = item.kind == Item::Kind::Dag && item.component.isNull()
                                   ? transformOf(item.path)
                                   : MDagPath();
    if (!transform.isValid()) {
        throw Error(command + ": Cannot transform " + itemStrings(item)[0]);
    }
    return transform;
}

// Sets (or with `relative` adds) a translation; in world space the value is a world position
// (or offset) carried into the parent's frame.
void translate(Edits& edits, const MDagPath& transform, const double value[3], bool relative,
               bool world) {
    double current[3];
    readChannel(transform.node(), Channel::Translate, current);
    MVector offset(value[0], value[1], value[2]);
    MPoint position(value[0], value[1], value[2]);
    if (world) {
        const MMatrix toParent = transform.exclusiveMatrixInverse();
        offset = offset * toParent;
        position = position * toParent;
    }
    const double result[3] = {relative ? current[0] + offset.x : position.x,
                              relative ? current[1] + offset.y : position.y,
                              relative ? current[2] + offset.z : position.z};
    edits.setChannel(transform, Channel::Translate, result);
}

// Sets the rotation (degrees), or with `relative` turns further by it in the parent's frame.
void rotate(Edits& edits, const MDagPath& transform, const double degrees[3], bool relative) {
    const MEulerRotation delta(degrees[0] * kRadiansPerDegree, degrees[1] * kRadiansPerDegree,
                               degrees[2] * kRadiansPerDegree);
    MEulerRotation result = delta;
    if (relative) {
        double current[3];
        readChannel(transform.node(), Channel::Rotate, current);
        const MMatrix turned =
            MEulerRotation(current[0], current[1], current[2]).asMatrix() * delta.asMatrix();
        result = MEulerRotation::decompose(turned, MEulerRotation::kXYZ);
    }
    const double radians[3] = {result.x, result.y, result.z};
    edits.setChannel(transform, Channel::Rotate, radians);
}

// Sets the scale factors, or with `relative` multiplies by them.
void scale(Edits& edits, const MDagPath& transform, const double factors[3], bool relative) {
    double result[3] = {factors[0], factors[1], factors[2]};
    if (relative) {
        double current[3];
        readChannel(transform.node(), Channel::Scale, current);
        for (int axis = 0; axis < 3; ++axis) result[axis] *= current[axis];
    }
    edits.setChannel(transform, Channel::Scale, result);
}

// Moves mesh vertices in world space: each to the position, or by the offset.
void moveVertices(Edits& edits, const Item& item, const double value[3], bool relative) {
    for (const MDagPath& mesh : meshesOf(item.path)) {
        MFnMesh fn(mesh);
        for (int id : vertexIdsOf(mesh, item.component)) {
            MPoint point;
            fn.getPoint(id, point, MSpace::kWorld);
            const MPoint moved =
                relative ? MPoint(point.x + value[0], point.y + value[1], point.z + value[2])
                         : MPoint(value[0], value[1], value[2]);
            edits.setPoint(mesh, id, moved);
        }
    }
}

// The world-space centre of the bounding box of the targets' vertices.
MPoint verticesCentre(const MSelectionList& targets) {
    MPoint low(HUGE_VAL, HUGE_VAL, HUGE_VAL);
    MPoint high(-HUGE_VAL, -HUGE_VAL, -HUGE_VAL);
    for (const Item& item : itemsOf(targets)) {
        if (item.component.isNull()) continue;
        for (const MDagPath& mesh : meshesOf(item.path)) {
            MFnMesh fn(mesh);
            for (int id : vertexIdsOf(mesh, item.component)) {
                MPoint point;
                fn.getPoint(id, point, MSpace::kWorld);
                for (unsigned int axis = 0; axis < 3; ++axis) {
                    low[axis] = std::min(low[axis], point[axis]);
                    high[axis] = std::max(high[axis], point[axis]);
                }
            }
        }
    }
    return MPoint((low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2);
}

// Turns (world axes, degrees, in X, Y, Z order) or scales (along the world axes) mesh vertices
// about a world pivot.
void turnOrScaleVertices(Edits& edits, const Item& item, Channel channel, const double value[3],
                         const MPoint& pivot) {
    const MMatrix turn = MEulerRotation(value[0] * kRadiansPerDegree, value[1] * kRadiansPerDegree,
                                        value[2] * kRadiansPerDegree)
                             .asMatrix();
    for (const MDagPath& mesh : meshesOf(item.path)) {
        MFnMesh fn(mesh);
        for (int id : vertexIdsOf(mesh, item.component)) {
            MPoint point;
            fn.getPoint(id, point, MSpace::kWorld);
            MVector offset = point - pivot;
            if (channel == Channel::Rotate) {
                offset = offset * turn;
            } else {
                offset = MVector(offset.x * value[0], offset.y * value[1], offset.z * value[2]);
            }
            edits.setPoint(mesh, id, pivot + offset);
        }
    }
}

MSyntax transformSyntax(Channel channel) {
    MSyntax syntax;
    if (channel != Channel::Translate) {
        syntax.addFlag("-p", "-pivot", MSyntax::kDouble, MSyntax::kDouble, MSyntax::kDouble);
    }
    syntax.addArg(MSyntax::kDouble);
    syntax.addArg(MSyntax::kDouble);
    syntax.addArg(MSyntax::kDouble);
    syntax.addFlag("-r", "-relative");
    syntax.addFlag("-a", "-absolute");
    syntax.addFlag("-ws", "-worldSpace");
    syntax.addFlag("-os", "-objectSpace");
    syntax.setObjectType(MSyntax::kStringObjects);
    return syntax;
}

// What a transforming command may change: the channels of the targets' transforms and, when
// vertices move, the points of their meshes.
std::vector<std::pair<MObject, NodePart>> touchedParts(const MSelectionList& targets,
                                                       bool vertices = true) {
    std::vector<std::pair<MObject, NodePart>> parts;
    for (const Item& item : itemsOf(targets)) {
        if (item.kind != Item::Kind::Dag) continue;
        if (!item.component.isNull()) {
            if (!vertices) continue;
            for (const MDagPath& mesh : meshesOf(item.path))
                parts.emplace_back(mesh.node(), NodePart::Points);
        } else if (const MDagPath transform = transformOf(item.path); transform.isValid()) {
            parts.emplace_back(transform.node(), NodePart::Channels);
        }
    }
    return parts;
}

// Applies move, rotate or scale to every target. Vertices always turn and scale by the values
// given, about -pivot or else the centre of all the command's vertices.
void transformTargets(Edits& edits, const MArgParser& parser, const MSelectionList& targets,
                      const std::string& command, Channel channel, const double value[3]) {
    const bool relative = parser.isFlagSet("-relative") && !parser.isFlagSet("-absolute");
    double pivotValues[3];
    const bool pivotGiven =
        channel != Channel::Translate && flagTriple(parser, "-pivot", pivotValues);
    const MPoint pivot = pivotGiven ? MPoint(pivotValues[0], pivotValues[1], pivotValues[2])
                                    : verticesCentre(targets);
    for (const Item& item : itemsOf(targets)) {
        if (channel == Channel::Translate && !item.component.isNull()) {
            moveVertices(edits, item, value, relative);
            continue;
        }
        if (!item.component.isNull()) {
            turnOrScaleVertices(edits, item, channel, value, pivot);
            continue;
        }
        if (pivotGiven) throw Error(command + ": -pivot is supported for vertices only.");
        const MDagPath transform = objectTransform(item, command);
        if (channel == Channel::Translate) {
            translate(edits, transform, value, relative, !parser.isFlagSet("-objectSpace"));
        } else if (channel == Channel::Rotate) {
            rotate(edits, transform, value, relative);
        } else {
            scale(edits, transform, value, relative);
        }
    }
}

// Runs move, rotate or scale: "cmd x y z [objects]", absolute unless -relative. A refused
// target leaves every target as it was.
Value transformObjects(const Invocation& invocation, Channel channel) {
    const MArgParser parser = parseWords(transformSyntax(channel), invocation.words);
    double value[3];
    for (unsigned int i = 0; i < 3; ++i) parser.getCommandArgument(i, value[i]);
    const MSelectionList targets = objectsOrSelection(parser);
    if (targets.length() == 0) throw Error(invocation.name + ": Nothing to transform.");
    const auto parts = touchedParts(targets);
    return changeInPlace(mel::callText(invocation), parts, [&]() -> Value {
        Edits edits(invocation.name);
        transformTargets(edits, parser, targets, invocation.name, channel, value);
        return {};
    });
}

// The world-space rotation (degrees) and scale of a transform, read from its inclusive
// matrix: row lengths are the scale, the normalised rows the rotation.
void worldRotationAndScale(const MDagPath& transform, double degrees[3], double factors[3]) {
    MMatrix matrix = transform.inclusiveMatrix();
    for (int row = 0; row < 3; ++row) {
        factors[row] = MVector(matrix[row][0], matrix[row][1], matrix[row][2]).length();
        for (int col = 0; col < 3; ++col) matrix[row][col] /= factors[row];
    }
    const MEulerRotation rotation = MEulerRotation::decompose(matrix, MEulerRotation::kXYZ);
    degrees[0] = rotation.x / kRadiansPerDegree;
    degrees[1] = rotation.y / kRadiansPerDegree;
    degrees[2] = rotation.z / kRadiansPerDegree;
}

void appendVertexPositions(const Item& item, bool world, std::vector<double>& values) {
    for (const MDagPath& mesh : meshesOf(item.path)) {
        const MFnMesh fn(mesh);
        for (int id : vertexIdsOf(mesh, item.component)) {
            MPoint point;
            fn.getPoint(id, point, world ? MSpace::kWorld : MSpace::kObject);
            values.insert(values.end(), {point.x, point.y, point.z});
        }
    }
}

// The transform's channel as xform reports it: local values, or world ones read from the
// inclusive matrix; rotations in degrees.
void appendChannel(const MDagPath& transform, Channel channel, bool world,
                   std::vector<double>& values) {
    double triple[3];
    if (!world) {
        readChannel(transform.node(), channel, triple);
        if (channel == Channel::Rotate) {
            for (double& angle : triple) angle /= kRadiansPerDegree;
        }
    } else if (channel == Channel::Translate) {
        const MMatrix matrix = transform.inclusiveMatrix();
        for (int axis = 0; axis < 3; ++axis) triple[axis] = matrix[3][axis];
    } else {
        double degrees[3];
        double factors[3];
        worldRotationAndScale(transform, degrees, factors);
        for (int axis = 0; axis < 3; ++axis) {
            triple[axis] = channel == Channel::Rotate ? degrees[axis] : factors[axis];
        }
    }
    values.insert(values.end(), triple, triple + 3);
}

Channel queriedChannel(const MArgParser& parser) {
    if (parser.isFlagSet("-translation")) return Channel::Translate;
    if (parser.isFlagSet("-rotation")) return Channel::Rotate;
    if (parser.isFlagSet("-scale")) return Channel::Scale;
    throw Error("xform: Query needs -translation, -rotation, -scale or -boundingBox.");
}

// The box around the targets' geometry in each target's object space, or with -worldSpace that
// box carried to world space (so a turned object gets a box around its turned box, not around
// its points). -boundingBox leaves out hidden shapes; -boundingBoxInvisible counts them.
Value boundingBoxQuery(const MArgParser& parser, const MSelectionList& targets) {
    const bool world = parser.isFlagSet("-worldSpace");
    const bool visibleOnly = !parser.isFlagSet("-boundingBoxInvisible");
    Box box;
    for (const Item& item : itemsOf(targets)) {
        const Box local = itemBox(item, BoxSpace::Object, visibleOnly);
        box.expand(world ? local.transformed(item.path.inclusiveMatrix()) : local);
    }
    return box.minMax();
}

Value xformQuery(const MArgParser& parser, const MSelectionList& targets) {
    if (parser.isFlagSet("-boundingBox") || parser.isFlagSet("-boundingBoxInvisible")) {
        return boundingBoxQuery(parser, targets);
    }
    const Channel channel = queriedChannel(parser);
    const bool world = parser.isFlagSet("-worldSpace");
    std::vector<double> values;
    for (const Item& item : itemsOf(targets)) {
        if (channel == Channel::Translate && !item.component.isNull()) {
            appendVertexPositions(item, world, values);
        } else {
            appendChannel(objectTransform(item, "xform"), channel, world, values);
        }
    }
    return values;
}

void xformEdit(Edits& edits, const MArgParser& parser, const MSelectionList& targets) {
    const bool relative = parser.isFlagSet("-relative") && !parser.isFlagSet("-absolute");
    const bool world = parser.isFlagSet("-worldSpace");
    double value[3];
    for (const Item& item : itemsOf(targets)) {
        const MDagPath transform = objectTransform(item, "xform");
        if (flagTriple(parser, "-scale", value)) scale(edits, transform, value, relative);
        if (flagTriple(parser, "-rotation", value)) rotate(edits, transform, value, relative);
        if (flagTriple(parser, "-translation", value)) {
            translate(edits, transform, value, relative, world);
        }
    }
}

bool setsChannels(const MArgParser& parser) {
    return parser.isFlagSet("-translation") || parser.isFlagSet("-rotation") ||
           parser.isFlagSet("-scale");
}

Value xform(const Invocation& invocation) {
    MSyntax syntax;
    syntax.enableQuery();
    syntax.addFlag("-t", "-translation", MSyntax::kDouble, MSyntax::kDouble, MSyntax::kDouble);
    syntax.addFlag("-ro", "-rotation", MSyntax::kDouble, MSyntax::kDouble, MSyntax::kDouble);
    syntax.addFlag("-s", "-scale", MSyntax::kDouble, MSyntax::kDouble, MSyntax::kDouble);
    syntax.addFlag("-r", "-relative");
    syntax.addFlag("-a", "-absolute");
    syntax.addFlag("-ws", "-worldSpace");
    syntax.addFlag("-os", "-objectSpace");
    syntax.addFlag("-bb", "-boundingBox");
    syntax.addFlag("-bbi", "-boundingBoxInvisible");
    syntax.setObjectType(MSyntax::kStringObjects);
    const MArgParser parser = parseWords(syntax, invocation.words);
    const MSelectionList targets = objectsOrSelection(parser);
    if (targets.length() == 0) throw Error("xform: Not enough objects or values.");
    if (parser.isQuery()) return xformQuery(parser, targets);
    if (!setsChannels(parser)) return {};
    return changeInPlace(mel::callText(invocation), touchedParts(targets, false), [&]() -> Value {
        Edits edits("xform");
        xformEdit(edits, parser, targets);
        return {};
    });
}

Value pointPosition(const Invocation& invocation) {
    MSyntax syntax;
    syntax.addFlag("-w", "-world");
    syntax.addFlag("-l", "-local");
    syntax.setObjectType(MSyntax::kStringObjects, 1, 1);
    const MArgParser parser = parseWords(syntax, invocation.words);
    const std::string name = objectNames(parser)[0];
    const MSelectionList targets = resolveObjects({name});
    const Item& item = itemsOf(targets)[0];
    if (item.component.isNull() || !item.component.hasFn(MFn::kMeshVertComponent) ||
        vertexIdsOf(item.path, item.component).size() != 1) {
        throw Error("pointPosition: " + name + " is not a single vertex.");
    }
    std::vector<double> position;
    appendVertexPositions(item, !parser.isFlagSet("-local"), position);
    return position;
}

}  // namespace

void defineTransformCommands() {
    mel::Interpreter& interpreter = mel::interpreter();
    interpreter.define(
        "move", [](const Invocation& call) { return transformObjects(call, Channel::Translate); });
    interpreter.define(
        "rotate", [](const Invocation& call) { return transformObjects(call, Channel::Rotate); });
    interpreter.define(
        "scale", [](const Invocation& call) { return transformObjects(call, Channel::Scale); });
    interpreter.define("xform", xform);
    interpreter.define("pointPosition", pointPosition);
}

}  // namespace host::selection
