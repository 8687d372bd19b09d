// MArgDatabase's reads that need no selection; the selection-list forms belong to the
// selection layer.
#include <maya/MArgDatabase.h>
#include <maya/MStringArray.h>

MArgDatabase::MArgDatabase() = default;

MArgDatabase::MArgDatabase(const MSyntax& syntax, const MArgList& argList, MStatus* ReturnStatus)
    : MArgParser(syntax, argList, ReturnStatus) {}

MArgDatabase::~MArgDatabase() = default;

MStatus MArgDatabase::getFlagArgument(const char* flag, unsigned int index, bool& result) const {
    return MArgParser::getFlagArgument(flag, index, result);
}

MStatus MArgDatabase::getFlagArgument(const char* flag, unsigned int index, int& result) const {
    return MArgParser::getFlagArgument(flag, index, result);
}

MStatus MArgDatabase::getFlagArgument(const char* flag, unsigned int index, double& result) const {
    return MArgParser::getFlagArgument(flag, index, result);
}

MStatus MArgDatabase::getFlagArgument(const char* flag, unsigned int index, MString& result) const {
    return MArgParser::getFlagArgument(flag, index, result);
}

MStatus MArgDatabase::getFlagArgument(const char* flag, unsigned int index,
                                      unsigned int& result) const {
    return MArgParser::getFlagArgument(flag, index, result);
}

MStatus MArgDatabase::getFlagArgument(const char* flag, unsigned int index,
                                      MDistance& result) const {
    return MArgParser::getFlagArgument(flag, index, result);
}

MStatus MArgDatabase::getFlagArgument(const char* flag, unsigned int index, MAngle& result) const {
    return MArgParser::getFlagArgument(flag, index, result);
}

MStatus MArgDatabase::getFlagArgument(const char* flag, unsigned int index, MTime& result) const {
    return MArgParser::getFlagArgument(flag, index, result);
}

MStatus MArgDatabase::getCommandArgument(unsigned int index, bool& result) const {
    return MArgParser::getCommandArgument(index, result);
}

MStatus MArgDatabase::getCommandArgument(unsigned int index, int& result) const {
    return MArgParser::getCommandArgument(index, result);
}

MStatus MArgDatabase::getCommandArgument(unsigned int index, double& result) const {
    return MArgParser::getCommandArgument(index, result);
}

MStatus MArgDatabase::getCommandArgument(unsigned int index, MString& result) const {
    return MArgParser::getCommandArgument(index, result);
}

MStatus MArgDatabase::getCommandArgument(unsigned int index, MDistance& result) const {
    return MArgParser::getCommandArgument(index, result);
}

MStatus MArgDatabase::getCommandArgument(unsigned int index, MAngle& result) const {
    return MArgParser::getCommandArgument(index, result);
}

MStatus MArgDatabase::getCommandArgument(unsigned int index, MTime& result) const {
    return MArgParser::getCommandArgument(index, result);
}

MStatus MArgDatabase::getObjects(MStringArray& result) const {
    return MArgParser::getObjects(result);
}
