// TORVELBrushContext: the context command through which scripts create brush contexts, edit
// their settings and query them.
#pragma once

#include <maya/MArgParser.h>
#include <maya/MPxContextCommand.h>

class TORVELBrushContext;

class TORVELBrushContextCmd : public MPxContextCommand {
public:
    TORVELBrushContextCmd();
    ~TORVELBrushContextCmd() override;

    // Applies the flags of an edit, in table order, to the context this command made. An edit
    // with a number that no setting may hold (not finite, a negative size) is reported and
    // changes nothing: kInvalidParameter.
    MStatus doEditFlags() override;
    // Sets the result to the value of the flags queried; the last one in table order wins.
    MStatus doQueryFlags() override;
    // Makes the context; the host owns it.
    MPxContext* makeObj() override;
    // Declares the setting flags.
    MStatus appendSyntax() override;

    // Creator registered with the host.
    static void* creator();

private:
    bool editValuesAccepted(const MArgParser& argData);
    void runFlagSideEffects(int index, int value);
    void flushPointCache(int action);

    TORVELBrushContext* context = nullptr;  // made by makeObj; owned by the host
};
