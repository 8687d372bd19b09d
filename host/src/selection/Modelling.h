// The soft-selection and symmetric-modelling settings, and what they make of a selection.
#pragma once

#include <maya/MSelectionList.h>

#include "host/Selection.h"

namespace host::selection {

// The settings of the softSelect command.
struct SoftSelectSettings {
    bool enabled = false;
    int falloff = 0;        // 0 volume, 1 surface; 2 and 3 are measured as volume
    double distance = 5.0;  // world units
    FalloffCurve curve;
};

// The settings of the symmetricModelling command.
struct SymmetrySettings {
    bool enabled = false;
    int axis = 0;        // the plane's normal: 0 x, 1 y, 2 z
    bool world = false;  // about the world's origin and axes rather than the object's
    double tolerance = 0.001;
};

const SoftSelectSettings& softSelectSettings();
const SymmetrySettings& symmetrySettings();
// Back to the host's defaults.
void resetSoftSelectSettings();
void resetSymmetrySettings();

// The list with each unweighted mesh vertex component replaced by its soft selection: every
// vertex within the soft-select distance (world units) of the component's vertices, across the
// faces of their connected pieces (surface falloff) or in a straight line to any vertex of the
// mesh (volume, and global and object, measured alike), ascending,
// weighted by the curve at distance / soft-select distance (clamped to 0..1). A soft-select
// distance of 0 keeps just the component's vertices, at the curve's value at 0. Components that
// carry weights already and other items are kept as they are.
MSelectionList softSelection(const MSelectionList& list);

// The mirror partners of the vertices of the list's mesh vertex components under the symmetry
// settings, one vertex component per mesh; vertices without a partner add nothing. Empty while
// symmetry is off.
MSelectionList mirroredVertices(const MSelectionList& list);

}  // namespace host::selection
