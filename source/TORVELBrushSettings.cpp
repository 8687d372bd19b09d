#include "TORVELBrushSettings.h"

#include <string>

namespace torvel {

MString scriptStringLiteral(const MString& text) {
    std::string quoted = "\"";
    for (const char* c = text.asChar(); *c; ++c) {
        switch (*c) {
            case '\\':
                quoted += "\\\\";
                break;
            case '"':
                quoted += "\\\"";
                break;
            case '\n':
                quoted += "\\n";
                break;
            default:
                quoted += *c;
        }
    }
    quoted += '"';
    return MString(quoted.c_str());
}

namespace {

void appendFlag(MString& command, const SettingFlag& flag) {
    command += " ";
    command += flag.shortName;
    command += " ";
}

}  // namespace

void appendSettingText(MString& command, const SettingFlag& flag, const MString& value) {
    appendFlag(command, flag);
    command += scriptStringLiteral(value);
}

void appendSettingText(MString& command, const SettingFlag& flag, float value) {
    appendFlag(command, flag);
    command += value;
}

void appendSettingText(MString& command, const SettingFlag& flag, int value) {
    appendFlag(command, flag);
    command += value;
}

void appendSettingText(MString& command, const SettingFlag& flag, bool value) {
    appendFlag(command, flag);
    command += static_cast<int>(value);
}

void appendSettingText(MString& command, const SettingFlag& flag, double value) {
    appendFlag(command, flag);
    command += value;
}

}  // namespace torvel
