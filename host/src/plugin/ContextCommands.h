// Access to the host-set internals of context command objects.
#pragma once

#include <maya/MArgParser.h>
#include <maya/MPxContextCommand.h>
#include <maya/MSyntax.h>

namespace host {

struct ContextCommandAccess {
    static void setSyntax(MPxContextCommand& command, const MSyntax& syntax);
    static const MSyntax& syntax(const MPxContextCommand& command);
    static void setParser(MPxContextCommand& command, const MArgParser& parser);
};

}  // namespace host
