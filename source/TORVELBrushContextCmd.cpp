#include "TORVELBrushContextCmd.h"

#include <maya/MArgParser.h>
#include <maya/MSyntax.h>
#include <maya/MToolsInfo.h>

#include <cfloat>
#include <cmath>
#include <type_traits>

#include "TORVELBrushContext.h"
#include "TORVELBrushHost.h"
#include "TORVELBrushSettings.h"

namespace {

constexpr int kSizeIndex = 17;
static_assert(torvel::kSettingFlags[kSizeIndex].shortName[1] == 's' &&
                  torvel::kSettingFlags[kSizeIndex].shortName[2] == '\0',
              "row 17 of the setting table is -size");

// Why an edit may not store `value` in the number setting of table row `index`: a value that is
// not a finite number of the setting's storage type (a colour component is a float), or a
// negative brush size. Empty when the value is fine.
const char* refusalReason(int index, double value, bool singlePrecision) {
    if (!std::isfinite(value) || (singlePrecision && std::fabs(value) > FLT_MAX)) {
        return "not a finite number";
    }
    if (index == kSizeIndex && value < 0.0) return "not negative";
    return "";
}

}  // namespace

TORVELBrushContextCmd::TORVELBrushContextCmd() {}

TORVELBrushContextCmd::~TORVELBrushContextCmd() {}

void* TORVELBrushContextCmd::creator() {
    return new TORVELBrushContextCmd;
}

MPxContext* TORVELBrushContextCmd::makeObj() {
    context = new TORVELBrushContext();
    return context;
}

MStatus TORVELBrushContextCmd::appendSyntax() {
    MSyntax mySyntax = syntax();
    for (const torvel::SettingFlag& flag : torvel::kSettingFlags) {
        mySyntax.addFlag(flag.shortName, flag.longName, flag.argType, MSyntax::kNoArg,
                         MSyntax::kNoArg, MSyntax::kNoArg, MSyntax::kNoArg, MSyntax::kNoArg);
    }
    return MS::kSuccess;
}

MStatus TORVELBrushContextCmd::doEditFlags() {
    MArgParser argData = parser();
    if (!editValuesAccepted(argData)) return MS::kInvalidParameter;
    torvel::forEachSetting(*context, [&](int index, const torvel::SettingFlag& flag, auto& value) {
        if (index == torvel::kDepthIndex || !argData.isFlagSet(flag.shortName)) return;
        using Value = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, float>) {
            double component = value;
            argData.getFlagArgument(flag.shortName, 0, component);
            value = static_cast<float>(component);
        } else if constexpr (std::is_same_v<Value, MString>) {
            MString text;
            argData.getFlagArgument(flag.shortName, 0, text);
            value = text;
        } else {
            argData.getFlagArgument(flag.shortName, 0, value);
        }
        MToolsInfo::setDirtyFlag(*context);
        if constexpr (std::is_same_v<Value, int> || std::is_same_v<Value, bool>) {
            runFlagSideEffects(index, static_cast<int>(value));
        }
    });
    return MS::kSuccess;
}

// Reports every number of the edit that no setting may hold, naming the flag and the value kept;
// false when there was one, so that the edit changes nothing.
bool TORVELBrushContextCmd::editValuesAccepted(const MArgParser& argData) {
    bool accepted = true;
    torvel::forEachSetting(*context, [&](int index, const torvel::SettingFlag& flag, auto& value) {
        using Value = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, float> || std::is_same_v<Value, double>) {
            double requested = 0.0;
            if (!argData.isFlagSet(flag.shortName)) return;
            if (!argData.getFlagArgument(flag.shortName, 0, requested)) return;
            const char* reason = refusalReason(index, requested, std::is_same_v<Value, float>);
            if (*reason == '\0') return;
            MString message("TORVELBrushContext: Invalid value for ");
            message += flag.longName;
            message += ": ";
            message += requested;
            message += " (";
            message += reason;
            message += "); the setting keeps ";
            message += static_cast<double>(value);
            MGlobal::displayError(message);
            accepted = false;
        }
    });
    return accepted;
}

void TORVELBrushContextCmd::runFlagSideEffects(int index, int value) {
    if (index == torvel::kMessageIndex) {
        torvel::runScript(torvel::inViewMessageProcedure(value != 0));
    } else if (index == torvel::kTypeIndex) {
        torvel::runScript(torvel::inViewMessageProcedure(context->message));
    } else if (index == torvel::kFlushCacheIndex) {
        flushPointCache(value);
        context->flushCache = 0;
        MToolsInfo::setDirtyFlag(*context);
    }
}

// 1 empties the erase cache so that the next press takes a new one; 2 gives the mesh back the
// cached positions (outside the undo queue).
void TORVELBrushContextCmd::flushPointCache(int action) {
    if (action == 1) {
        context->cachedPoints.clear();
    } else if (action == 2 && context->cachedPoints.length() > 0) {
        context->meshFn.setPoints(context->cachedPoints, MSpace::kWorld);
        context->view.refresh(true, false);
    }
}

MStatus TORVELBrushContextCmd::doQueryFlags() {
    MArgParser argData = parser();
    torvel::forEachSetting(*context, [&](int index, const torvel::SettingFlag& flag, auto& value) {
        if (!argData.isFlagSet(flag.shortName)) return;
        using Value = std::decay_t<decltype(value)>;
        if (index == torvel::kFlushCacheIndex) {
            setResult(context->cachedPoints.length() == 0 ? 1 : 0);
        } else if constexpr (std::is_same_v<Value, float>) {
            setResult(static_cast<double>(value));
        } else {
            setResult(value);
        }
    });
    return MS::kSuccess;
}
