// The brush settings: one flag per setting, in the order in which the syntax declares them,
// edit and query handle them, and the context and the tool command hold them.
//
// The context and the tool command both hold the settings as members of the same names, so the
// walks below serve both.
#pragma once

#include <maya/MColor.h>
#include <maya/MString.h>
#include <maya/MSyntax.h>

namespace torvel {

struct SettingFlag {
    const char* shortName;
    const char* longName;
    MSyntax::MArgType argType;
};

constexpr int kSettingCount = 27;

// Short name, long name and argument type of every setting flag, in table order.
constexpr SettingFlag kSettingFlags[kSettingCount] = {
    {"-bm", "-blendMesh", MSyntax::kString},
    {"-cr", "-colorR", MSyntax::kDouble},
    {"-cg", "-colorG", MSyntax::kDouble},
    {"-cb", "-colorB", MSyntax::kDouble},
    {"-c", "-curve", MSyntax::kLong},
    {"-d", "-depth", MSyntax::kLong},
    {"-ds", "-depthStart", MSyntax::kLong},
    {"-db", "-drawBrush", MSyntax::kBoolean},
    {"-etc", "-enterToolCommand", MSyntax::kString},
    {"-xtc", "-exitToolCommand", MSyntax::kString},
    {"-fc", "-flushCache", MSyntax::kLong},
    {"-if", "-invertFreeze", MSyntax::kBoolean},
    {"-ip", "-invertPull", MSyntax::kBoolean},
    {"-lw", "-lineWidth", MSyntax::kLong},
    {"-m", "-message", MSyntax::kBoolean},
    {"-pa", "-planeAngle", MSyntax::kDouble},
    {"-r", "-relax", MSyntax::kBoolean},
    {"-s", "-size", MSyntax::kDouble},
    {"-sm", "-smooth", MSyntax::kDouble},
    {"-smm", "-smoothMesh", MSyntax::kString},
    {"-st", "-strength", MSyntax::kDouble},
    {"-sym", "-symmetry", MSyntax::kBoolean},
    {"-sa", "-symmetryAxis", MSyntax::kLong},
    {"-tol", "-tolerance", MSyntax::kDouble},
    {"-t", "-type", MSyntax::kLong},
    {"-up", "-usePlane", MSyntax::kBoolean},
    {"-v", "-volume", MSyntax::kBoolean},
};

// Indices of the flags that edit, query or the tool command treat specially.
enum SettingIndex { kDepthIndex = 5, kFlushCacheIndex = 10, kMessageIndex = 14, kTypeIndex = 24 };

// Calls visit(index, flag, value) for every setting of `owner` in table order; value is a
// reference to the member (MString, float colour component, int, bool or double).
template <class Owner, class Visit>
void forEachSetting(Owner& owner, Visit&& visit) {
    int i = 0;
    auto next = [&](auto& value) {
        visit(i, kSettingFlags[i], value);
        ++i;
    };
    next(owner.blendMesh);
    next(owner.color.r);
    next(owner.color.g);
    next(owner.color.b);
    next(owner.curve);
    next(owner.depth);
    next(owner.depthStart);
    next(owner.drawBrush);
    next(owner.enterToolCommand);
    next(owner.exitToolCommand);
    next(owner.flushCache);
    next(owner.invertFreeze);
    next(owner.invertPull);
    next(owner.lineWidth);
    next(owner.message);
    next(owner.planeAngle);
    next(owner.relax);
    next(owner.size);
    next(owner.smooth);
    next(owner.smoothMesh);
    next(owner.strength);
    next(owner.symmetry);
    next(owner.symmetryAxis);
    next(owner.tolerance);
    next(owner.type);
    next(owner.usePlane);
    next(owner.volume);
}

// Gives every setting of `owner` its default value.
template <class Owner>
void applyDefaultSettings(Owner& owner) {
    owner.blendMesh = "";
    owner.color = MColor(0.0f, 0.0f, 0.0f, 1.0f);
    owner.curve = 4;
    owner.depth = 1;
    owner.depthStart = 1;
    owner.drawBrush = false;
    owner.enterToolCommand = "";
    owner.exitToolCommand = "";
    owner.flushCache = 0;
    owner.invertFreeze = false;
    owner.invertPull = false;
    owner.lineWidth = 1;
    owner.message = true;
    owner.planeAngle = 30.0;
    owner.relax = true;
    owner.size = 5.0;
    owner.smooth = 0.25;
    owner.smoothMesh = "";
    owner.strength = 0.25;
    owner.symmetry = false;
    owner.symmetryAxis = 0;
    owner.tolerance = 0.0;
    owner.type = 0;
    owner.usePlane = false;
    owner.volume = false;
}

// Copies every setting from one holder to another (the context to its tool command).
template <class From, class To>
void copySettings(const From& from, To& to) {
    to.blendMesh = from.blendMesh;
    to.color = from.color;
    to.curve = from.curve;
    to.depth = from.depth;
    to.depthStart = from.depthStart;
    to.drawBrush = from.drawBrush;
    to.enterToolCommand = from.enterToolCommand;
    to.exitToolCommand = from.exitToolCommand;
    to.flushCache = from.flushCache;
    to.invertFreeze = from.invertFreeze;
    to.invertPull = from.invertPull;
    to.lineWidth = from.lineWidth;
    to.message = from.message;
    to.planeAngle = from.planeAngle;
    to.relax = from.relax;
    to.size = from.size;
    to.smooth = from.smooth;
    to.smoothMesh = from.smoothMesh;
    to.strength = from.strength;
    to.symmetry = from.symmetry;
    to.symmetryAxis = from.symmetryAxis;
    to.tolerance = from.tolerance;
    to.type = from.type;
    to.usePlane = from.usePlane;
    to.volume = from.volume;
}

// The text as a string literal of the host's script language: backslashes and double quotes
// escaped, line breaks written as \n, enclosed in double quotes.
MString scriptStringLiteral(const MString& text);

// Appends " <shortName> <value>" for one setting to a settings command.
void appendSettingText(MString& command, const SettingFlag& flag, const MString& value);
void appendSettingText(MString& command, const SettingFlag& flag, float value);
void appendSettingText(MString& command, const SettingFlag& flag, int value);
void appendSettingText(MString& command, const SettingFlag& flag, bool value);
void appendSettingText(MString& command, const SettingFlag& flag, double value);

// The settings command: one edit of the context "TORVELBrushContext1" that sets every flag
// back to the values `owner` holds.
template <class Owner>
MString settingsCommand(const Owner& owner) {
    MString command("TORVELBrushContext -edit ");
    command += "-image1 \"TORVELBrush.svg\" -image2 \"vacantCell.png\" -image3 \"vacantCell.png\" ";
    forEachSetting(owner, [&](int, const SettingFlag& flag, const auto& value) {
        appendSettingText(command, flag, value);
    });
    command += " TORVELBrushContext1;";
    return command;
}

}  // namespace torvel
