// Axis-aligned boxes around what selection items stand for: the mesh shapes at or below an
// object that are not intermediate objects, or a component's vertices.
#pragma once

#include <maya/MPoint.h>

#include <vector>

#include "Item.h"

namespace host::selection {

// A box that grows by the points it is given; empty until the first.
struct Box {
    MPoint min;
    MPoint max;
    bool empty = true;

    void expand(const MPoint& point);
    void expand(const Box& other);
    // The box around this box's eight corners carried by the matrix; empty stays empty.
    Box transformed(const MMatrix& matrix) const;
    // xmin, ymin, zmin, xmax, ymax, zmax; zeros for an empty box.
    std::vector<double> minMax() const;
};

// The mesh shapes at or below the path (the path itself when it is one) that are not
// intermediate objects, depth first; with visibleOnly, only those the view would draw.
std::vector<MDagPath> meshesAtOrBelow(const MDagPath& path, bool visibleOnly);

// Where itemBox measures: in world space, or in the object space of the item's own node.
enum class BoxSpace { World, Object };

// The box around the item's geometry. Items that are no DAG object add nothing.
Box itemBox(const Item& item, BoxSpace space, bool visibleOnly);

}  // namespace host::selection
