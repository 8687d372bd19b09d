// Global functions of the host: script commands, selection, option variables, messages.
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MStatus.h>
#include <maya/MString.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MDagPath;
class MDoubleArray;
class MIntArray;
class MObject;
class MRichSelection;
class MSelectionList;
class MStringArray;

class MGlobal {
public:
    enum MMayaState { kInteractive, kBatch, kLibraryApp, kBaseUIMode };
    enum ListAdjustment {
        kReplaceList,
        kXORWithList,
        kAddToList,
        kRemoveFromList,
        kAddToHeadOfList
    };
    enum SelectionMethod { kSurfaceSelectMethod, kWireframeSelectMethod };

    static MMayaState mayaState(MStatus* ReturnStatus = nullptr);
    static int apiVersion();

    // Runs script text; kFailure when a statement fails (its error is reported as usual).
    // displayEnabled echoes the command, undoEnabled lets it enter the undo queue.
    static MStatus executeCommand(const MString& command, bool displayEnabled = false,
                                  bool undoEnabled = false);
    // The same, with the result of the last statement converted to the given type; kFailure
    // when it cannot be.
    static MStatus executeCommand(const MString& command, int& result, bool displayEnabled = false,
                                  bool undoEnabled = false);
    static MStatus executeCommand(const MString& command, MIntArray& result,
                                  bool displayEnabled = false, bool undoEnabled = false);
    static MStatus executeCommand(const MString& command, double& result,
                                  bool displayEnabled = false, bool undoEnabled = false);
    static MStatus executeCommand(const MString& command, MDoubleArray& result,
                                  bool displayEnabled = false, bool undoEnabled = false);
    static MStatus executeCommand(const MString& command, MStringArray& result,
                                  bool displayEnabled = false, bool undoEnabled = false);
    static MStatus executeCommand(const MString& command, MString& result,
                                  bool displayEnabled = false, bool undoEnabled = false);
    static MString executeCommandStringResult(const MString& command, bool displayEnabled = false,
                                              bool undoEnabled = false,
                                              MStatus* ResultStatus = nullptr);
    static MStatus sourceFile(const MString& fileName);

    // Messages in the script editor: plain, "// Warning: ... //", "// Error: ... //".
    static void displayInfo(const MString& theMessage);
    static void displayWarning(const MString& theWarning);
    static void displayError(const MString& theError);

    // Option variables: named values kept between sessions.
    static int optionVarIntValue(const MString& name, bool* exists = nullptr);
    static double optionVarDoubleValue(const MString& name, bool* exists = nullptr);
    static MString optionVarStringValue(const MString& name, bool* exists = nullptr);
    static bool setOptionVarValue(const MString& name, int value);
    static bool setOptionVarValue(const MString& name, double value);
    static bool setOptionVarValue(const MString& name, MString value);
    // Deprecated reads: the value when the variable exists (else `value` is unchanged), and
    // whether it does.
    [[deprecated("use optionVarIntValue")]] static bool getOptionVarValue(const MString& name,
                                                                          int& value);
    [[deprecated("use optionVarDoubleValue")]] static bool getOptionVarValue(const MString& name,
                                                                             double& value);
    [[deprecated("use optionVarStringValue")]] static bool getOptionVarValue(const MString& name,
                                                                             MString& value);
    static void removeOptionVar(const MString& name);
    static bool optionVarExists(const MString& name);

    // The active selection.
    static MStatus getActiveSelectionList(MSelectionList& dest,
                                          bool orderedSelectionIfAvailable = false);
    static MStatus setActiveSelectionList(const MSelectionList& src,
                                          ListAdjustment listAdjustment = kReplaceList);
    static MStatus selectCommand(const MSelectionList& src,
                                 ListAdjustment listAdjustment = kReplaceList);
    static MStatus selectByName(const MString& name, ListAdjustment listAdjustment = kAddToList);
    static MStatus select(MObject& object, ListAdjustment listAdjustment = kAddToList);
    static MStatus select(const MDagPath& object, const MObject& component,
                          ListAdjustment listAdjustment = kAddToList);
    static MStatus clearSelectionList();
    // Selects what lies under the port position (origin bottom-left) of the active view.
    static MStatus selectFromScreen(const short& x_pos, const short& y_pos,
                                    ListAdjustment listAdjustment = kAddToList,
                                    SelectionMethod selectionMethod = kWireframeSelectMethod);
    // Selects what lies inside the port rectangle between the two corners (marquee).
    static MStatus selectFromScreen(const short& start_x, const short& start_y, const short& end_x,
                                    const short& end_y, ListAdjustment listAdjustment = kAddToList,
                                    SelectionMethod selectionMethod = kWireframeSelectMethod);
    static SelectionMethod selectionMethod(MStatus* ReturnStatus = nullptr);

    // The rich selection: the active selection split into what was picked and the mirror
    // partners that select -symmetry added, each grown into its soft selection (with weights)
    // while soft selection is on. When there is neither a symmetric side nor soft selection,
    // the active selection as the normal side if defaultToActiveSelection, else nothing.
    static MStatus getRichSelection(MRichSelection& dest, bool defaultToActiveSelection = true);
    // Makes both sides of `src` the active selection, kept apart for getRichSelection until the
    // active selection changes again.
    static MStatus setRichSelection(const MRichSelection& src);

    // Deletes a node (a transform with everything below it).
    static MStatus deleteNode(MObject& node);
};

OPENMAYA_NAMESPACE_CLOSE
