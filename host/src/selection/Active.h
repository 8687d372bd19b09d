// The active selection of the stand-in host.
#pragma once

#include <maya/MGlobal.h>
#include <maya/MSelectionList.h>

#include <string>

namespace host::selection {

// The active selection, without items whose objects were deleted since.
const MSelectionList& activeSelection();
// Applies a list adjustment to the active selection and records the new selection in the
// journal.
void adjustActiveSelection(const MSelectionList& list, MGlobal::ListAdjustment adjustment);
// Empties the active selection without a journal entry (for a reset).
void forgetActiveSelection();
// The list's selection strings joined by spaces.
std::string selectionText(const MSelectionList& list);

}  // namespace host::selection
