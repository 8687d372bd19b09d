// MRichSelection, and MGlobal's rich-selection functions over the active selection's sides.
#include <maya/MGlobal.h>
#include <maya/MRichSelection.h>

#include "Active.h"
#include "Modelling.h"

namespace host {

struct RichSelectionAccess {
    static void set(MRichSelection& rich, const MSelectionList& selection,
                    const MSelectionList& symmetry) {
        rich.selection_ = selection;
        rich.symmetry_ = symmetry;
    }
    static selection::SelectionSides sides(const MRichSelection& rich) {
        return {rich.selection_, rich.symmetry_};
    }
};

}  // namespace host

using host::RichSelectionAccess;
using host::selection::SelectionSides;

MRichSelection::MRichSelection() = default;
MRichSelection::MRichSelection(const MRichSelection& other) = default;
MRichSelection::~MRichSelection() = default;

void MRichSelection::operator=(const MRichSelection& other) {
    selection_ = other.selection_;
    symmetry_ = other.symmetry_;
}

MStatus MRichSelection::getSelection(MSelectionList& selection) const {
    selection = selection_;
    return MS::kSuccess;
}

MStatus MRichSelection::getSymmetry(MSelectionList& symmetry) const {
    symmetry = symmetry_;
    return MS::kSuccess;
}

MStatus MRichSelection::clear() {
    selection_.clear();
    symmetry_.clear();
    return MS::kSuccess;
}

MStatus MRichSelection::setSelection(const MSelectionList& selection) {
    selection_ = selection;
    return MS::kSuccess;
}

MStatus MGlobal::getRichSelection(MRichSelection& dest, bool defaultToActiveSelection) {
    using namespace host::selection;
    const SelectionSides* remembered = activeSides();
    const bool soft = softSelectSettings().enabled;
    dest.clear();
    if (!remembered && !soft && !defaultToActiveSelection) return MS::kSuccess;
    const SelectionSides sides = remembered ? *remembered : SelectionSides{activeSelection(), {}};
    if (soft) {
        RichSelectionAccess::set(dest, softSelection(sides.picked), softSelection(sides.mirrored));
    } else {
        RichSelectionAccess::set(dest, sides.picked, sides.mirrored);
    }
    return MS::kSuccess;
}

MStatus MGlobal::setRichSelection(const MRichSelection& src) {
    const SelectionSides sides = RichSelectionAccess::sides(src);
    MSelectionList selection = sides.picked;
    selection.merge(sides.mirrored);
    host::selection::setActiveSelection(selection, sides);
    return MS::kSuccess;
}
