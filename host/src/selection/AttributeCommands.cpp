// getAttr and setAttr for the attributes that sessions aim and check with: a node's scalar
// attributes (translateX, visibility, a camera's nearClipPlane, ...), the transform's compound
// translate, rotate and scale, and a mesh's vertex tweaks (vtx[i] or pnts[i], as the host has
// them: each vertex's object-space offset from where the mesh was made). Angles are degrees on
// the command line; the transforms keep radians.
#include <maya/MFnDependencyNode.h>
#include <maya/MFnMesh.h>
#include <maya/MPlug.h>
#include <maya/MSyntax.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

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

// What an attribute name refers to.
struct AttributeRef {
    enum class Kind { Scalar, Compound, Tweaks };
    Kind kind = Kind::Scalar;
    std::string text;          // as the command line gave it
    std::vector<MPlug> plugs;  // Scalar: one; Compound: the X, Y and Z children
    bool angle = false;        // degrees on the command line, radians in the plug
    std::string typeName;      // as getAttr -type reports it
    MDagPath mesh;             // Tweaks: the mesh shape and its vertex range
    int first = 0;
    int last = 0;

    // How many numbers a value of the attribute has.
    std::size_t width() const {
        if (kind == Kind::Scalar) return 1;
        if (kind == Kind::Compound) return 3;
        return 3 * static_cast<std::size_t>(last - first + 1);
    }
};

[[noreturn]] void noMatch(const std::string& text) {
    throw Error("No object matches name: " + text);
}

bool readIndex(const std::string& text, int& value) {
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    value = std::atoi(text.c_str());
    return true;
}

// Reads "vtx[3]", "pnts[0:9]" or "pt[2]" into a vertex range; false for other names.
bool parseTweakName(const std::string& name, int& first, int& last) {
    const std::size_t open = name.find('[');
    if (open == std::string::npos || name.back() != ']') return false;
    const std::string tag = name.substr(0, open);
    if (tag != "vtx" && tag != "pnts" && tag != "pt") return false;
    const std::string range = name.substr(open + 1, name.size() - open - 2);
    const std::size_t colon = range.find(':');
    if (colon == std::string::npos) {
        if (!readIndex(range, first)) return false;
        last = first;
        return true;
    }
    return readIndex(range.substr(0, colon), first) && readIndex(range.substr(colon + 1), last) &&
           first <= last;
}

std::string longNameOf(const MPlug& plug) {
    return plug.partialName(false, false, false, false, false, true).asChar();
}

bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// The host's data type of a scalar attribute, and whether it is an angle.
std::string scalarTypeName(const std::string& longName) {
    if (longName == "visibility" || longName == "intermediateObject" ||
        longName == "orthographic") {
        return "bool";
    }
    if (startsWith(longName, "rotate")) return "doubleAngle";
    if (startsWith(longName, "translate") || longName == "nearClipPlane" ||
        longName == "farClipPlane" || longName == "centerOfInterest" ||
        longName == "orthographicWidth") {
        return "doubleLinear";
    }
    return "double";
}

// The long name of a transform's compound attribute ("t" -> "translate"); empty for others.
std::string compoundName(const std::string& name) {
    for (const char* compound : {"translate", "rotate", "scale"}) {
        if (name == compound || name == std::string(1, compound[0])) return compound;
    }
    return "";
}

bool resolveTweaks(const MDagPath& path, const std::string& name, AttributeRef& ref) {
    if (!parseTweakName(name, ref.first, ref.last)) return false;
    const std::vector<MDagPath> meshes = meshesOf(path);
    if (meshes.empty() || ref.last >= MFnMesh(meshes[0]).numVertices()) noMatch(ref.text);
    ref.kind = AttributeRef::Kind::Tweaks;
    ref.mesh = meshes[0];
    ref.typeName = "float3";
    return true;
}

bool resolveCompound(const MObject& node, const std::string& name, AttributeRef& ref) {
    const std::string compound = compoundName(name);
    if (compound.empty() || !node.hasFn(MFn::kTransform)) return false;
    const MFnDependencyNode fn(node);
    for (const char axis : {'X', 'Y', 'Z'}) {
        ref.plugs.push_back(fn.findPlug(MString((compound + axis).c_str()), false));
    }
    ref.kind = AttributeRef::Kind::Compound;
    ref.angle = compound == "rotate";
    ref.typeName = "double3";
    return true;
}

// Resolves "object.attribute"; throws the host's "No object matches name" when nothing fits.
AttributeRef resolveAttribute(const std::string& text) {
    AttributeRef ref;
    ref.text = text;
    const std::size_t dot = text.find('.');
    if (dot == std::string::npos || dot + 1 == text.size()) noMatch(text);
    const MObject node = findNode(text.substr(0, dot));
    if (node.isNull()) noMatch(text);
    const std::string name = text.substr(dot + 1);
    if (resolveTweaks(findPath(text.substr(0, dot)), name, ref)) return ref;
    if (resolveCompound(node, name, ref)) return ref;
    const MPlug plug = MFnDependencyNode(node).findPlug(MString(name.c_str()), false);
    if (plug.isNull()) noMatch(text);
    ref.plugs = {plug};
    ref.typeName = scalarTypeName(longNameOf(plug));
    ref.angle = ref.typeName == "doubleAngle";
    return ref;
}

// Object-space tweaks of a vertex range: each vertex's offset from where the mesh was made.
// Empty when the mesh is gone or no longer has the range (a deleted mesh in an undo entry).
std::vector<double> readTweaks(const AttributeRef& ref) {
    const std::vector<MPoint> made = creationPoints(ref.mesh);
    const MFnMesh fn(ref.mesh);
    std::vector<double> values;
    if (made.size() <= static_cast<std::size_t>(ref.last)) return values;
    for (int id = ref.first; id <= ref.last; ++id) {
        MPoint point;
        fn.getPoint(id, point, MSpace::kObject);
        const MPoint& base = made[static_cast<std::size_t>(id)];
        values.insert(values.end(), {point.x - base.x, point.y - base.y, point.z - base.z});
    }
    return values;
}

void writeTweaks(const AttributeRef& ref, const std::vector<double>& values) {
    const std::vector<MPoint> made = creationPoints(ref.mesh);
    if (made.size() <= static_cast<std::size_t>(ref.last) || values.size() != ref.width()) return;
    MFnMesh fn(ref.mesh);
    for (int id = ref.first; id <= ref.last; ++id) {
        const MPoint& base = made[static_cast<std::size_t>(id)];
        const std::size_t at = 3 * static_cast<std::size_t>(id - ref.first);
        fn.setPoint(id, MPoint(base.x + values[at], base.y + values[at + 1], base.z + values[at + 2]),
                    MSpace::kObject);
    }
}

// The attribute's value in command-line units.
std::vector<double> readValues(const AttributeRef& ref) {
    if (ref.kind == AttributeRef::Kind::Tweaks) return readTweaks(ref);
    std::vector<double> values;
    for (const MPlug& plug : ref.plugs) {
        values.push_back(plug.asDouble() / (ref.angle ? kRadiansPerDegree : 1.0));
    }
    return values;
}

void writeValues(const AttributeRef& ref, const std::vector<double>& values) {
    if (ref.kind == AttributeRef::Kind::Tweaks) return writeTweaks(ref, values);
    for (std::size_t i = 0; i < ref.plugs.size(); ++i) {
        MPlug plug = ref.plugs[i];
        plug.setValue(values[i] * (ref.angle ? kRadiansPerDegree : 1.0));
    }
}

// getAttr's result: a bool as an int, one number as a double, several as an array.
Value resultOf(const AttributeRef& ref, const std::vector<double>& values) {
    if (ref.typeName == "bool") return values[0] != 0.0 ? 1 : 0;
    if (values.size() == 1) return values[0];
    return values;
}

Value getAttr(const Invocation& invocation) {
    MSyntax syntax;
    syntax.addFlag("-typ", "-type");
    syntax.setObjectType(MSyntax::kStringObjects, 1, 1);
    const MArgParser parser = parseWords(syntax, invocation.words);
    const AttributeRef ref = resolveAttribute(objectNames(parser)[0]);
    if (parser.isFlagSet("-type")) return ref.typeName;
    return resultOf(ref, readValues(ref));
}

// A value word: a number, or for a bool attribute also on/off, true/false, yes/no.
double valueOf(const std::string& word, const AttributeRef& ref) {
    if (mel::isNumber(word)) return std::strtod(word.c_str(), nullptr);
    if (ref.typeName == "bool") {
        if (word == "on" || word == "true" || word == "yes") return 1.0;
        if (word == "off" || word == "false" || word == "no") return 0.0;
    }
    throw Error("setAttr: " + ref.text + " takes numbers, not \"" + word + "\".");
}

std::vector<double> newValues(const AttributeRef& ref, const std::vector<std::string>& words) {
    if (words.size() != ref.width()) {
        throw Error("setAttr: " + ref.text + " takes " + std::to_string(ref.width()) +
                    (ref.width() == 1 ? " value" : " values") + ", not " +
                    std::to_string(words.size()) + ".");
    }
    std::vector<double> values;
    for (const std::string& word : words) {
        const double value = valueOf(word, ref);
        if (!std::isfinite(value)) {
            throw Error("setAttr: " + word + " is not a finite number.");
        }
        values.push_back(value);
    }
    return values;
}

// -type must name the attribute's data type (double3 and float3 stand for each other).
void checkType(const MArgParser& parser, const AttributeRef& ref) {
    std::string type;
    if (!flagText(parser, "-type", type)) return;
    const bool triple = ref.typeName == "double3" || ref.typeName == "float3";
    if (type == ref.typeName || (triple && (type == "double3" || type == "float3"))) return;
    throw Error("setAttr: " + ref.text + " is of type " + ref.typeName + ", not " + type + ".");
}

Value setAttr(const Invocation& invocation) {
    MSyntax syntax;
    syntax.addFlag("-typ", "-type", MSyntax::kString);
    syntax.setObjectType(MSyntax::kStringObjects, 1);
    const MArgParser parser = parseWords(syntax, invocation.words);
    std::vector<std::string> words = objectNames(parser);
    const AttributeRef ref = resolveAttribute(words[0]);
    checkType(parser, ref);
    words.erase(words.begin());
    const std::vector<double> after = newValues(ref, words);
    const std::vector<double> before = readValues(ref);
    writeValues(ref, after);
    recordSceneChange(mel::callText(invocation), {[ref, before] { writeValues(ref, before); },
                                                  [ref, after] { writeValues(ref, after); }});
    return {};
}

}  // namespace

void defineAttributeCommands() {
    mel::Interpreter& interpreter = mel::interpreter();
    interpreter.define("getAttr", getAttr);
    interpreter.define("setAttr", setAttr);
}

}  // namespace host::selection
