// Symmetric modelling: the symmetricModelling command's settings and the mirror partners of
// selected vertices.
#include <maya/MFn.h>
#include <maya/MSyntax.h>

#include <algorithm>

#include "CommandSupport.h"
#include "Item.h"
#include "Modelling.h"
#include "SelectionCommands.h"
#include "host/Commands.h"
#include "host/Interpreter.h"
#include "host/Scene.h"

namespace host::selection {
namespace {

using mel::Invocation;
using mel::Value;

const char* const kCommand = "symmetricModelling";
const char* const kAxisNames[] = {"x", "y", "z"};
const std::vector<SettingFlag> kFlags{
    {"-s", "-symmetry", MSyntax::kLong},
    {"-ax", "-axis", MSyntax::kString},
    {"-a", "-about", MSyntax::kString},
    {"-t", "-tolerance", MSyntax::kDouble},
};

SymmetrySettings& stored() {
    static SymmetrySettings settings;
    return settings;
}

int axisArgument(const MArgParser& parser) {
    const std::string text = parser.flagArgumentString("-axis", 0).asChar();
    for (int axis = 0; axis < 3; ++axis) {
        if (text == kAxisNames[axis]) return axis;
    }
    rejectFlagValue(kCommand, "-axis", text, "x, y or z");
}

bool aboutWorldArgument(const MArgParser& parser) {
    const std::string text = parser.flagArgumentString("-about", 0).asChar();
    if (text != "object" && text != "world") {
        rejectFlagValue(kCommand, "-about", text, "object or world");
    }
    return text == "world";
}

// The settings with the command's edits applied; throws before anything is applied.
SymmetrySettings edited(const MArgParser& parser, SymmetrySettings settings) {
    if (parser.isFlagSet("-symmetry")) settings.enabled = flagSwitch(parser, "-symmetry", kCommand);
    if (parser.isFlagSet("-axis")) settings.axis = axisArgument(parser);
    if (parser.isFlagSet("-about")) settings.world = aboutWorldArgument(parser);
    if (parser.isFlagSet("-tolerance"))
        settings.tolerance = flagLength(parser, "-tolerance", kCommand);
    return settings;
}

Value query(const MArgParser& parser) {
    const SymmetrySettings& settings = stored();
    const std::string flag = queriedFlag(parser, kFlags, kCommand);
    if (flag == "-symmetry") return settings.enabled ? 1 : 0;
    if (flag == "-axis") return kAxisNames[settings.axis];
    if (flag == "-about") return settings.world ? "world" : "object";
    return settings.tolerance;
}

Value symmetricModelling(const Invocation& invocation) {
    const MArgParser parser = parseSettings(kFlags, invocation.words);
    if (parser.isQuery()) return query(parser);
    stored() = edited(parser, stored());
    return {};
}

// The partners of a mesh's vertices, ascending and distinct.
Elements partners(const MDagPath& mesh, const std::vector<int>& vertices) {
    const SymmetrySettings& settings = stored();
    const MSpace::Space space = settings.world ? MSpace::kWorld : MSpace::kObject;
    Elements found;
    found.type = MFn::kMeshVertComponent;
    for (int vertex : vertices) {
        const int partner = mirrorVertex(mesh, vertex, settings.axis, space, settings.tolerance);
        if (partner >= 0) found.ids.push_back(partner);
    }
    std::sort(found.ids.begin(), found.ids.end());
    found.ids.erase(std::unique(found.ids.begin(), found.ids.end()), found.ids.end());
    return found;
}

}  // namespace

const SymmetrySettings& symmetrySettings() {
    return stored();
}

void resetSymmetrySettings() {
    stored() = SymmetrySettings();
}

MSelectionList mirroredVertices(const MSelectionList& list) {
    MSelectionList mirrored;
    if (!stored().enabled) return mirrored;
    for (const Item& item : itemsOf(list)) {
        if (item.kind != Item::Kind::Dag || item.component.isNull() ||
            !item.component.hasFn(MFn::kMeshVertComponent)) {
            continue;
        }
        const Elements found = partners(item.path, elementsOf(item.component).ids);
        if (!found.ids.empty()) mirrored.add(item.path, componentOf(found), true);
    }
    return mirrored;
}

void defineSymmetryCommand() {
    mel::interpreter().define("symmetricModelling", symmetricModelling);
}

}  // namespace host::selection
