// A selection with two sides: the "normal" side (what was picked) and the symmetric side (the
// mirror partners that a symmetric selection added). With soft selection on, components on
// either side carry weights (MFnComponent::weight, MWeight::influence).
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MSelectionList.h>
#include <maya/MStatus.h>

namespace host {
struct RichSelectionAccess;
}

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MRichSelection {
public:
    // Both sides empty.
    MRichSelection();
    MRichSelection(const MRichSelection& other);
    virtual ~MRichSelection();
    void operator=(const MRichSelection& other);

    // The normal side, replacing the list's content.
    MStatus getSelection(MSelectionList& selection) const;
    // The symmetric side, replacing the list's content; empty without symmetry.
    MStatus getSymmetry(MSelectionList& symmetry) const;
    // Empties both sides.
    MStatus clear();
    // Replaces the normal side.
    MStatus setSelection(const MSelectionList& selection);

private:
    friend struct host::RichSelectionAccess;
    MSelectionList selection_;
    MSelectionList symmetry_;
};

OPENMAYA_NAMESPACE_CLOSE
