// The selection-list reads of MArgDatabase: names resolved as MSelectionList::add does.
#include <maya/MArgDatabase.h>
#include <maya/MSelectionList.h>
#include <maya/MStringArray.h>

#include "Active.h"
#include "host/Commands.h"

MStatus MArgDatabase::getFlagArgument(const char* flag, unsigned int index,
                                      MSelectionList& result) const {
    MString name;
    if (!MArgParser::getFlagArgument(flag, index, name)) return MS::kInvalidParameter;
    MSelectionList list;
    if (!list.add(name)) return MS::kInvalidParameter;
    result = list;
    return MS::kSuccess;
}

MStatus MArgDatabase::getCommandArgument(unsigned int index, MSelectionList& result) const {
    MString name;
    if (!MArgParser::getCommandArgument(index, name)) return MS::kInvalidParameter;
    MSelectionList list;
    if (!list.add(name)) return MS::kInvalidParameter;
    result = list;
    return MS::kSuccess;
}

MStatus MArgDatabase::getObjects(MSelectionList& result) const {
    MStringArray names;
    MArgParser::getObjects(names);
    if (names.length() == 0 && host::ArgParserAccess::parsed(*this).useSelectionAsDefault) {
        result = host::selection::activeSelection();
        return MS::kSuccess;
    }
    MSelectionList list;
    for (unsigned int i = 0; i < names.length(); ++i) {
        if (!list.add(names[i])) return MS::kInvalidParameter;
    }
    result = list;
    return MS::kSuccess;
}
