// A clean host per test, with a plane of unit quads to select on and readers of the rich
// selection's components and influences.
#pragma once

#include <maya/MDagPath.h>
#include <maya/MFnComponent.h>
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MGlobal.h>
#include <maya/MRichSelection.h>
#include <maya/MSelectionList.h>

#include <string>
#include <vector>

#include "HostFixture.h"

namespace selectiontest {

// A 10 x 10 plane of unit quads in XZ, centred on the origin: vertex (i, j) lies at
// x = -5 + i, z = 5 - j and has id 11 j + i. Its transform is |flat, its shape |flat|flatShape.
constexpr const char* kPlane = "polyPlane -w 10 -h 10 -sx 10 -sy 10 -n flat; select -cl";

inline int planeVertex(int i, int j) {
    return 11 * j + i;
}

// One element of a component and its influence (1 when the component has no weights).
struct Weighted {
    int vertex = -1;
    float influence = 1.0f;
};

// The elements of the component of the list's item `index`; none when there is no such
// component item.
inline std::vector<Weighted> componentOf(const MSelectionList& list, unsigned int index = 0) {
    MDagPath path;
    MObject component;
    std::vector<Weighted> elements;
    if (!list.getDagPath(index, path, component) || component.isNull()) return elements;
    MFnSingleIndexedComponent ids(component);
    MFnComponent weights(component);
    for (int k = 0; k < ids.elementCount(); ++k) {
        elements.push_back(
            {ids.element(k), weights.hasWeights() ? weights.weight(k).influence() : 1.0f});
    }
    return elements;
}

// The vertex ids of elements, in their order.
inline std::vector<int> idsOf(const std::vector<Weighted>& elements) {
    std::vector<int> ids;
    for (const Weighted& each : elements) ids.push_back(each.vertex);
    return ids;
}

// Both sides of the host's rich selection.
struct RichSides {
    MSelectionList selection;
    MSelectionList symmetry;
};

inline RichSides richSides(bool defaultToActiveSelection = true) {
    MRichSelection rich;
    EXPECT_TRUE(MGlobal::getRichSelection(rich, defaultToActiveSelection));
    RichSides sides;
    rich.getSelection(sides.selection);
    rich.getSymmetry(sides.symmetry);
    return sides;
}

// Whether the first item of the list has a component with weights.
inline bool hasWeights(const MSelectionList& list) {
    MDagPath path;
    MObject component;
    return list.getDagPath(0, path, component) && !component.isNull() &&
           MFnComponent(component).hasWeights();
}

}  // namespace selectiontest
