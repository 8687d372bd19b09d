// The active selection of the stand-in host.
#pragma once

#include <maya/MGlobal.h>
#include <maya/MSelectionList.h>

#include <string>

namespace host::selection {

// The two sides of a symmetric selection: what was picked, and the mirror partners that were
// selected with it.
struct SelectionSides {
    MSelectionList picked;
    MSelectionList mirrored;
};

// The active selection, without items whose objects were deleted since.
const MSelectionList& activeSelection();
// The active selection as a list adjustment would leave it, without changing it.
MSelectionList adjustedSelection(const MSelectionList& list, MGlobal::ListAdjustment adjustment);
// Applies a list adjustment to the active selection and records the new selection in the
// journal. The sides remembered for the old selection are forgotten.
void adjustActiveSelection(const MSelectionList& list, MGlobal::ListAdjustment adjustment);
// Makes `selection` the active selection, records it in the journal and remembers its sides
// until the next change.
void setActiveSelection(const MSelectionList& selection, const SelectionSides& sides);
// The sides remembered for the active selection (without items whose objects were deleted
// since); nullptr when its last change was not a symmetric one.
const SelectionSides* activeSides();
// Empties the active selection and its sides without a journal entry (for a reset).
void forgetActiveSelection();
// The list's selection strings joined by spaces.
std::string selectionText(const MSelectionList& list);

}  // namespace host::selection
