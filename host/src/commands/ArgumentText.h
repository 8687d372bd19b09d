// Reading command-line words as typed values, shared by MArgList and MArgParser.
#pragma once

#include <maya/MSyntax.h>

#include <string>

namespace host::args {

// "1"/"0", "true"/"false", "on"/"off", "yes"/"no", or any integer (non-zero is true).
bool readBool(const std::string& text, bool& value);
// A whole integer that fits an int.
bool readInt(const std::string& text, int& value);
bool readUnsigned(const std::string& text, unsigned int& value);
// A whole decimal number that a double holds: "1e309", too large for one, is refused.
bool readDouble(const std::string& text, double& value);
// True for a decimal number too large for a double ("1e309", "-1e400").
bool isOutOfRange(const std::string& text);

// Whether the word can be read as an argument of that type.
bool fitsType(const std::string& text, MSyntax::MArgType type);
// The type's name in messages ("float", "int", "boolean", "string").
const char* typeName(MSyntax::MArgType type);
// Why a word that fitsType refuses is wrong for the type, for messages: "The number is out of
// range" or "Expected an argument of type float".
std::string typeProblem(const std::string& text, MSyntax::MArgType type);

}  // namespace host::args
