// The stroke set-up of a left-button press: which vertices the stroke moves, their weights and
// their mirror partners, taken from the host's soft and symmetric selection and the freeze set.
#include <maya/MColorArray.h>
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MItMeshVertex.h>
#include <maya/MRichSelection.h>
#include <maya/MStringArray.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "TORVELBrushContext.h"
#include "TORVELBrushHost.h"
#include "TORVELBrushMath.h"

namespace {

// The selection list of the host's rich selection (the picked side, with soft weights).
MSelectionList richSelectionList() {
    MRichSelection rich;
    MGlobal::getRichSelection(rich);
    MSelectionList list;
    rich.getSelection(list);
    return list;
}

// The component of a list's first item; a null object when there is none.
MObject firstComponent(const MSelectionList& list) {
    MDagPath path;
    MObject component;
    if (list.length() > 0) list.getDagPath(0, path, component);
    return component;
}

// The first element of a component when it is not `vertex`.
bool otherFirstElement(const MObject& component, int vertex, int& element) {
    if (component.isNull()) return false;
    MFnSingleIndexedComponent elements(component);
    if (elements.elementCount() <= 0) return false;
    element = elements.element(0);
    return element != vertex;
}

// The command that sets the host's symmetric modelling and soft selection.
MString selectionStateCommand(int symmetry, const MString& axis, int softSelect, int falloff,
                              double distance, const MString& curve) {
    MString command("symmetricModelling -edit -symmetry ");
    command += symmetry;
    command += " -axis ";
    command += axis;
    command += ";softSelect -softSelectEnabled ";
    command += softSelect;
    command += " -softSelectFalloff ";
    command += falloff;
    command += " -softSelectDistance ";
    command += distance;
    command += " -softSelectCurve \"";
    command += curve;
    command += "\";";
    return command;
}

bool containsSorted(const std::vector<int>& sorted, int value) {
    return std::binary_search(sorted.begin(), sorted.end(), value);
}

}  // namespace

void TORVELBrushContext::startStroke(MEvent event) {
    const int pivot = hitVertices[0];

    overrideHostSelectionState(false, true);
    selectVertexSymmetric(pivot);
    int mirror = -1;
    const bool mirrorFound = hostSymmetricVertex(pivot, mirror) == MS::kSuccess;
    restoreHostSelectionState();

    overrideHostSelectionState(true, false);
    selectVertexSymmetric(pivot);
    const MSelectionList pivotSoftSelection = richSelectionList();
    MSelectionList mirrorSoftSelection;
    if (mirrorFound) {
        selectVertexSymmetric(mirror);
        mirrorSoftSelection = richSelectionList();
    }
    restoreHostSelectionState();

    overrideHostSelectionState(true, true);
    selectVertexSymmetric(pivot);
    collectSymmetryCandidates(firstComponent(mirrorSoftSelection));
    torvel::runScript("softSelect -softSelectEnabled 0");

    const bool painted = readFreezeColors(freezeColors);
    strokeCache = StrokeCache();
    strokeVertices.clear();
    symmetryPartners.clear();
    strokeWeights.clear();
    addStrokeVertices(firstComponent(pivotSoftSelection), freezeColors, painted, event);
    symmetryCandidates = candidates.remaining();
    restoreHostSelectionState();
}

// Fills the candidate list with the mirror's soft-selected vertices and their object-space
// start positions; empty without a mirror soft selection.
void TORVELBrushContext::collectSymmetryCandidates(const MObject& mirrorComponent) {
    symmetryCandidates.clear();
    if (!mirrorComponent.isNull()) {
        MFnSingleIndexedComponent elements(mirrorComponent);
        elements.getElements(symmetryCandidates);
    }
    const MMatrix toObject = meshMatrix.inverse();
    std::vector<MPoint> positions;
    positions.reserve(symmetryCandidates.length());
    for (unsigned int i = 0; i < symmetryCandidates.length(); ++i) {
        positions.push_back(startPoints[symmetryCandidates[i]] * toObject);
    }
    candidates.reset(symmetryCandidates, std::move(positions), effectiveTolerance);
}

// The side of the symmetry plane the stroke works on: -1 when the pivot's current object-space
// coordinate on the symmetry axis is negative, +1 otherwise (also on the plane).
int TORVELBrushContext::strokeSide(int pivot) {
    MPoint current;
    meshFn.getPoint(pivot, current, MSpace::kWorld);
    current = current * meshMatrix.inverse();
    if (symmetryAxis < 0 || symmetryAxis > 2) return 1;
    return current[static_cast<unsigned int>(symmetryAxis)] < 0.0 ? -1 : 1;
}

// Walks the pivot's soft selection and appends each vertex that passes the border, freeze and
// membership rules, with its partner and weight.
void TORVELBrushContext::addStrokeVertices(const MObject& loopComponent, const MColorArray& colors,
                                           bool painted, const MEvent& event) {
    MFnSingleIndexedComponent loopSet(loopComponent);
    MItMeshVertex vertexIt(meshPath);
    const MMatrix toObject = meshMatrix.inverse();
    const bool skipBorders = event.isModifierControl() || event.isModifierShift();
    const int side = strokeSide(hitVertices[0]);
    std::vector<int> selected(selectedVertices.begin(), selectedVertices.end());
    std::sort(selected.begin(), selected.end());

    for (int k = 0; !loopComponent.isNull() && k < loopSet.elementCount(); ++k) {
        const int g = loopSet.element(k);
        int previous = 0;
        vertexIt.setIndex(g, previous);
        const MColor& c = colors[static_cast<unsigned int>(g)];
        if (skipBorders && vertexIt.onBoundary()) continue;
        const torvel::FreezeEffect freeze =
            torvel::freezeEffect(painted, c.r, c.g, c.b, invertFreeze);
        if (freeze.excluded) continue;

        const MPoint objectPoint = startPoints[static_cast<unsigned int>(g)] * toObject;
        if (!selected.empty()) {
            if (!containsSorted(selected, g)) continue;
        } else if (symmetry) {
            if (symmetryAxis < 0 || symmetryAxis > 2) continue;
            const double coordinate = objectPoint[static_cast<unsigned int>(symmetryAxis)];
            if (!(side * coordinate > -effectiveTolerance)) continue;
            candidates.remove(g);
        }
        strokeVertices.append(g);
        if (symmetry) symmetryPartners.append(partnerOf(g, objectPoint));
        strokeWeights.append(freeze.factor * strokeWeight(g, loopSet, k));
    }
}

// The mirror partner of a stroke vertex: a candidate at its mirrored position within the
// tolerance, else within half its shortest edge, else the host's mirror vertex; -1 when none.
int TORVELBrushContext::partnerOf(int vertex, const MPoint& objectPoint) {
    int partner = -1;
    const MPoint mirrorPoint = torvel::mirrored(objectPoint, symmetryAxis);
    if (matchSymmetryCandidate(mirrorPoint, effectiveTolerance, partner)) return partner;
    if (matchSymmetryCandidate(mirrorPoint, 0.5 * shortestEdgeLength(vertex), partner)) {
        return partner;
    }
    selectVertexSymmetric(vertex);
    hostSymmetricVertex(vertex, partner);
    return partner;
}

// The weight of a loop-set vertex before the freeze factor: its hit-face weight when it is a
// vertex of the first hit face, else its soft-selection influence.
float TORVELBrushContext::strokeWeight(int vertex, const MFnSingleIndexedComponent& loopSet,
                                       int position) {
    const unsigned int faceCount =
        hitFaceVertexCounts.length() > 0 ? static_cast<unsigned int>(hitFaceVertexCounts[0]) : 0;
    for (unsigned int i = 0; i < faceCount && i < hitFaceVertices.length(); ++i) {
        if (hitFaceVertices[i] == vertex) return hitFaceVertexWeights[i];
    }
    return loopSet.weight(position).influence();
}

void TORVELBrushContext::overrideHostSelectionState(bool softSelectOn, bool mirror) {
    MGlobal::getActiveSelectionList(savedSelection);
    MGlobal::executeCommand("symmetricModelling -query -symmetry", savedSymmetry, false, false);
    MGlobal::executeCommand("symmetricModelling -query -axis", savedSymmetryAxis, false, false);
    MGlobal::executeCommand("softSelect -query -softSelectEnabled", savedSoftSelectEnabled, false,
                            false);
    MGlobal::executeCommand("softSelect -query -softSelectFalloff", savedSoftSelectFalloff, false,
                            false);
    MGlobal::executeCommand("softSelect -query -softSelectDistance", savedSoftSelectDistance,
                            false, false);
    MGlobal::executeCommand("softSelect -query -softSelectCurve", savedSoftSelectCurve, false,
                            false);

    int symmetryFlag = 0;
    MString axis("x");
    if (mirror && symmetry) {
        symmetryFlag = 1;
        if (symmetryAxis == 1) axis = "y";
        if (symmetryAxis == 2) axis = "z";
    }
    torvel::runScript(selectionStateCommand(symmetryFlag, axis, static_cast<int>(softSelectOn),
                                            1 - static_cast<int>(volume), size,
                                            "0,1,0,1,0,1,0,1,1"));
}

void TORVELBrushContext::restoreHostSelectionState() {
    torvel::runScript(selectionStateCommand(savedSymmetry, savedSymmetryAxis,
                                            savedSoftSelectEnabled, savedSoftSelectFalloff,
                                            savedSoftSelectDistance, savedSoftSelectCurve));
    MGlobal::setActiveSelectionList(savedSelection, MGlobal::kReplaceList);
}

void TORVELBrushContext::selectVertexSymmetric(int vertex) {
    MString command("select -replace -symmetry ");
    command += meshPath.fullPathName();
    command += ".vtx[";
    command += vertex;
    command += "]";
    torvel::runScript(command);
}

MStatus TORVELBrushContext::hostSymmetricVertex(int vertex, int& partner) {
    MRichSelection rich;
    MGlobal::getRichSelection(rich);
    MSelectionList selection;
    MSelectionList mirrored;
    rich.getSelection(selection);
    rich.getSymmetry(mirrored);
    int element = -1;
    if (otherFirstElement(firstComponent(selection), vertex, element) ||
        otherFirstElement(firstComponent(mirrored), vertex, element)) {
        partner = element;
        return MS::kSuccess;
    }
    return MS::kNotFound;
}

bool TORVELBrushContext::readFreezeColors(MColorArray& colors) {
    colors.setLength(startPoints.length());
    for (MColor& color : colors) color = MColor(0.0f, 0.0f, 0.0f, 1.0f);
    MStatus status;
    if (meshFn.numColorSets(&status) == 0 || !status) return false;
    if (meshFn.currentColorSetName() != freezeSetName) {
        MStringArray names;
        meshFn.getColorSetNames(names);
        bool present = false;
        for (unsigned int i = 0; i < names.length() && !present; ++i) {
            present = names[i] == freezeSetName;
        }
        if (!present) return false;
    }
    meshFn.setCurrentColorSetName(freezeSetName);
    // A mesh whose colours cannot be read keeps the all-black colours.
    MColorArray painted;
    if (meshFn.getVertexColors(painted) && painted.length() == startPoints.length()) {
        colors = painted;
    }
    return true;
}

MStatus TORVELBrushContext::matchSymmetryCandidate(MPoint point, double tolerance, int& partner) {
    const int found = candidates.take(point, tolerance);
    if (found < 0) return MS::kNotFound;
    partner = found;
    return MS::kSuccess;
}

double TORVELBrushContext::shortestEdgeLength(int vertex) {
    MItMeshVertex vertexIt(meshPath);
    int previous = 0;
    vertexIt.setIndex(vertex, previous);
    MIntArray connected;
    vertexIt.getConnectedVertices(connected);
    const MMatrix toObject = meshMatrix.inverse();
    const MPoint from = startPoints[static_cast<unsigned int>(vertex)] * toObject;
    double shortest = 0.0;
    for (unsigned int i = 0; i < connected.length(); ++i) {
        const double length =
            from.distanceTo(startPoints[static_cast<unsigned int>(connected[i])] * toObject);
        if (shortest == 0.0 || length < shortest) shortest = length;
    }
    return shortest;
}
