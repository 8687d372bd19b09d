// Soft selection: the softSelect command's settings and the weighted vertices they give.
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

const char* const kCommand = "softSelect";
const std::vector<SettingFlag> kFlags{
    {"-sse", "-softSelectEnabled", MSyntax::kLong},
    {"-ssf", "-softSelectFalloff", MSyntax::kLong},
    {"-ssd", "-softSelectDistance", MSyntax::kDouble},
    {"-ssc", "-softSelectCurve", MSyntax::kString},
};

SoftSelectSettings& stored() {
    static SoftSelectSettings settings;
    return settings;
}

int falloffArgument(const MArgParser& parser) {
    const int falloff = parser.flagArgumentInt("-softSelectFalloff", 0);
    if (falloff < 0 || falloff > 3) {
        rejectFlagValue(kCommand, "-softSelectFalloff", std::to_string(falloff), "0 to 3");
    }
    return falloff;
}

FalloffCurve curveArgument(const MArgParser& parser) {
    const std::string text = parser.flagArgumentString("-softSelectCurve", 0).asChar();
    FalloffCurve curve;
    if (!FalloffCurve::parse(text, curve)) {
        rejectFlagValue(kCommand, "-softSelectCurve", "\"" + text + "\"",
                        "value,position,interpolation triples, positions 0 to 1, "
                        "interpolations 0 to 3");
    }
    return curve;
}

// The settings with the command's edits applied; throws before anything is applied.
SoftSelectSettings edited(const MArgParser& parser, SoftSelectSettings settings) {
    if (parser.isFlagSet("-softSelectEnabled"))
        settings.enabled = flagSwitch(parser, "-softSelectEnabled", kCommand);
    if (parser.isFlagSet("-softSelectFalloff")) settings.falloff = falloffArgument(parser);
    if (parser.isFlagSet("-softSelectDistance"))
        settings.distance = flagLength(parser, "-softSelectDistance", kCommand);
    if (parser.isFlagSet("-softSelectCurve")) settings.curve = curveArgument(parser);
    return settings;
}

Value query(const MArgParser& parser) {
    const SoftSelectSettings& settings = stored();
    const std::string flag = queriedFlag(parser, kFlags, kCommand);
    if (flag == "-softSelectEnabled") return settings.enabled ? 1 : 0;
    if (flag == "-softSelectFalloff") return settings.falloff;
    if (flag == "-softSelectDistance") return settings.distance;
    return settings.curve.text();
}

Value softSelect(const Invocation& invocation) {
    const MArgParser parser = parseSettings(kFlags, invocation.words);
    if (parser.isQuery()) return query(parser);
    stored() = edited(parser, stored());
    return {};
}

// The vertices within the soft-select distance of the seeds, with their distances.
std::vector<VertexDistance> softRegion(const MDagPath& mesh, const std::vector<int>& seeds) {
    const SoftSelectSettings& settings = stored();
    if (settings.distance > 0.0) {
        const DistanceMeasure measure =
            settings.falloff == 1 ? DistanceMeasure::Surface : DistanceMeasure::Volume;
        return vertexDistances(mesh, seeds, settings.distance, measure);
    }
    // Nothing lies beyond the selection itself, not even a vertex in the same place.
    std::vector<VertexDistance> region;
    for (int seed : seeds) region.push_back({seed, 0.0});
    return region;
}

// The soft-selected vertices around the seeds, with their influences.
Elements grown(const MDagPath& mesh, const std::vector<int>& seeds) {
    const SoftSelectSettings& settings = stored();
    Elements elements;
    elements.type = MFn::kMeshVertComponent;
    for (const VertexDistance& each : softRegion(mesh, seeds)) {
        const double x = settings.distance > 0.0 ? each.distance / settings.distance : 0.0;
        elements.ids.push_back(each.vertex);
        elements.weights.emplace_back();
        elements.weights.back().setInfluence(
            static_cast<float>(std::clamp(settings.curve.value(x), 0.0, 1.0)));
    }
    return elements;
}

bool growsFrom(const Item& item) {
    return item.kind == Item::Kind::Dag && !item.component.isNull() &&
           item.component.hasFn(MFn::kMeshVertComponent) && item.path.hasFn(MFn::kMesh) &&
           elementsOf(item.component).weights.empty();
}

}  // namespace

const SoftSelectSettings& softSelectSettings() {
    return stored();
}

void resetSoftSelectSettings() {
    stored() = SoftSelectSettings();
}

MSelectionList softSelection(const MSelectionList& list) {
    MSelectionList result;
    std::vector<Item>& items = SelectionListAccess::items(result);
    for (Item item : itemsOf(list)) {
        if (growsFrom(item)) {
            const Elements soft = grown(item.path, elementsOf(item.component).ids);
            if (soft.ids.empty()) continue;
            item.component = componentOf(soft);
        }
        items.push_back(item);
    }
    return result;
}

void defineSoftSelectCommand() {
    mel::interpreter().define("softSelect", softSelect);
}

}  // namespace host::selection
