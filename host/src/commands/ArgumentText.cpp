#include "ArgumentText.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "host/Interpreter.h"

namespace host::args {

bool readDouble(const std::string& text, double& value) {
    if (!mel::isNumber(text)) return false;
    const double number = std::strtod(text.c_str(), nullptr);
    if (!std::isfinite(number)) return false;
    value = number;
    return true;
}

bool isOutOfRange(const std::string& text) {
    return mel::isNumber(text) && !std::isfinite(std::strtod(text.c_str(), nullptr));
}

std::string typeProblem(const std::string& text, MSyntax::MArgType type) {
    if (isOutOfRange(text)) return "The number is out of range";
    return std::string("Expected an argument of type ") + typeName(type);
}

bool readInt(const std::string& text, int& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || number < INT_MIN || number > INT_MAX) return false;
    value = static_cast<int>(number);
    return true;
}

bool readUnsigned(const std::string& text, unsigned int& value) {
    int number = 0;
    if (!readInt(text, number) || number < 0) return false;
    value = static_cast<unsigned int>(number);
    return true;
}

bool readBool(const std::string& text, bool& value) {
    if (text == "true" || text == "on" || text == "yes") {
        value = true;
        return true;
    }
    if (text == "false" || text == "off" || text == "no") {
        value = false;
        return true;
    }
    int number = 0;
    if (!readInt(text, number)) return false;
    value = number != 0;
    return true;
}

bool fitsType(const std::string& text, MSyntax::MArgType type) {
    bool flag = false;
    int integer = 0;
    unsigned int whole = 0;
    double number = 0.0;
    switch (type) {
        case MSyntax::kBoolean:
            return readBool(text, flag);
        case MSyntax::kLong:
            return readInt(text, integer);
        case MSyntax::kUnsigned:
            return readUnsigned(text, whole);
        case MSyntax::kDouble:
        case MSyntax::kDistance:
        case MSyntax::kAngle:
        case MSyntax::kTime:
            return readDouble(text, number);
        default:
            return true;
    }
}

const char* typeName(MSyntax::MArgType type) {
    switch (type) {
        case MSyntax::kBoolean:
            return "boolean";
        case MSyntax::kLong:
            return "int";
        case MSyntax::kUnsigned:
            return "unsigned int";
        case MSyntax::kDouble:
            return "float";
        case MSyntax::kDistance:
            return "distance";
        case MSyntax::kAngle:
            return "angle";
        case MSyntax::kTime:
            return "time";
        case MSyntax::kSelectionItem:
            return "selection item";
        default:
            return "string";
    }
}

}  // namespace host::args
