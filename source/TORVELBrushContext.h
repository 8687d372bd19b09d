// TORVELBrushContext: the interactive brush tool. It holds the brush settings and the working
// state of a stroke between the host's mouse events.
#pragma once

#include <maya/M3dView.h>
#include <maya/MColor.h>
#include <maya/MColorArray.h>
#include <maya/MDagPath.h>
#include <maya/MEvent.h>
#include <maya/MFloatArray.h>
#include <maya/MFloatPoint.h>
#include <maya/MFloatVectorArray.h>
#include <maya/MFnMesh.h>
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MFrameContext.h>
#include <maya/MIntArray.h>
#include <maya/MItMeshPolygon.h>
#include <maya/MItMeshVertex.h>
#include <maya/MMatrix.h>
#include <maya/MObject.h>
#include <maya/MPoint.h>
#include <maya/MPointArray.h>
#include <maya/MPxContext.h>
#include <maya/MSelectionList.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MUIDrawManager.h>
#include <maya/MVector.h>

#include <cstdint>
#include <vector>

#include "TORVELBrushCandidates.h"
#include "TORVELBrushMath.h"
#include "TORVELBrushParallel.h"

class TORVELBrushTool;

class TORVELBrushContext : public MPxContext {
public:
    TORVELBrushContext();
    // Releases the members and the reference copy of a gesture cut short; leaves the tool
    // commands to the host.
    ~TORVELBrushContext() override;

    // Reads the undersampling option variables, sets the help line and runs the enter command
    // and the in-view message procedure.
    void toolOnSetup(MEvent& event) override;
    // Runs the hide procedure of the in-view message, then the exit command.
    void toolOffCleanup() override;

    MStatus doPress(MEvent& event) override;
    MStatus doPress(MEvent& event, MHWRender::MUIDrawManager& drawManager,
                    const MHWRender::MFrameContext& frameContext) override;
    MStatus doRelease(MEvent& event) override;
    MStatus doRelease(MEvent& event, MHWRender::MUIDrawManager& drawManager,
                      const MHWRender::MFrameContext& frameContext) override;
    MStatus doDrag(MEvent& event) override;
    MStatus doDrag(MEvent& event, MHWRender::MUIDrawManager& drawManager,
                   const MHWRender::MFrameContext& frameContext) override;
    // The pointer moved with no button held: with drawBrush on, the outline where a press at
    // the pointer would draw it, nothing off the mesh. Changes nothing else.
    MStatus doPtrMoved(MEvent& event) override;
    MStatus doPtrMoved(MEvent& event, MHWRender::MUIDrawManager& drawManager,
                       const MHWRender::MFrameContext& frameContext) override;

    // "TORVELBrush": the name of the tool-settings procedures.
    void getClassName(MString& name) const override;

    // The press pipeline: view, pointer, target mesh and hit; MS::kNotFound when there is no
    // mesh or the ray misses it.
    MStatus setupPress(MEvent event);
    // The release work: commits an adjusted value, frees the press's scene resources and
    // records a stroke that changed the mesh as a tool command.
    void finishStroke(MEvent event);
    // The drag work: deforms (left button, push/pull undersampled) or adjusts a setting
    // (middle button). Always succeeds.
    MStatus processDrag(MEvent event);

    // Brush drawing and on-screen adjustment (see TORVELBrushContextDraw.cpp).
    // A circle of `radius` world units around `centre` facing the viewer, as one OpenGL line
    // loop of 180 vertices; `viewRotation` is the view's rotation without translation.
    void drawCircle(MPoint centre, double radius, MMatrix viewRotation);
    // The outline in the legacy view (XOR drawing, always white).
    void drawOutline(MEvent event);
    // The outline in Viewport 2.0, with the value bar of a middle-button adjustment.
    void drawOutline(MEvent event, MHWRender::MUIDrawManager& drawManager);
    // The outline of a pointer move with no button held, in the legacy view (which is redrawn
    // first, taking away the previous outline) and in Viewport 2.0; nothing when drawBrush is
    // off or the pointer is off the mesh a press would sculpt.
    void drawHoverOutline(const MEvent& event);
    void drawHoverOutline(const MEvent& event, MHWRender::MUIDrawManager& drawManager);
    // The middle-button adjustment of size, smoothing or strength: the value follows the
    // pointer's offset from the press; shown in a heads-up message and the settings slider.
    void adjustSetting(MEvent event);
    // Runs the plane heads-up procedure for left-button strokes of the modes that lock to it.
    void showPlaneHud(MEvent event, bool show);

    // Target mesh acquisition (see TORVELBrushContextMesh.cpp).
    MIntArray getSelectedVertices();
    MStatus prepareMesh(MEvent event);
    MStatus findTargetMesh(MDagPath& path);
    bool resolveNamedMesh(MString name, MDagPath& path, MPointArray& points, MMatrix& matrix);
    double averageEdgeLength();
    MStatus createReferenceMesh(MEvent event, bool& created);
    // Frees the reference copy's accelerator and deletes the copy, when there is one, and gives
    // back the memory the press set aside for the stroke's undo entry.
    void releaseReferenceMesh();

    // The brush hit (see TORVELBrushContextHit.cpp).
    MStatus getBrushHit(MEvent event);
    MStatus getNearClip(double& clip);
    int getPlaneAxis(MVector direction);

    // The stroke set-up (see TORVELBrushContextStroke.cpp): the stroke's vertices, weights and
    // mirror partners from the host's soft and symmetric selection and the freeze set; the
    // host's symmetry, soft selection and selection are as before when it returns.
    void startStroke(MEvent event);
    // Saves the host's selection, symmetry and soft-selection state, then sets the brush's:
    // soft selection on or off with the brush's distance and falloff, symmetry as the setting
    // asks when `mirror`.
    void overrideHostSelectionState(bool softSelectOn, bool mirror);
    // Puts back what the last override saved.
    void restoreHostSelectionState();
    // Selects one vertex of the target (and its mirror, when the host's symmetry is on).
    void selectVertexSymmetric(int vertex);
    // The first vertex other than `vertex` in the host's rich selection, picked side first,
    // then the mirrored side; MS::kNotFound (partner untouched) when there is none.
    MStatus hostSymmetricVertex(int vertex, int& partner);
    // The vertex colours of the freeze set (all black without it); false when the mesh has no
    // freeze set. Makes the freeze set the mesh's current colour set.
    bool readFreezeColors(MColorArray& colors);
    // Takes the first remaining candidate whose object-space start position lies within
    // `tolerance` of `point` (object space); MS::kNotFound when none.
    MStatus matchSymmetryCandidate(MPoint point, double tolerance, int& partner);
    // The shortest object-space edge at a vertex at the press; 0 without edges.
    double shortestEdgeLength(int vertex);

    // Deformation per drag (see TORVELBrushContextDeform.cpp).
    // Moves the stroke for one drag event and writes the whole mesh (object space, so that
    // every vertex the event leaves alone keeps its coordinates to the bit).
    void dragStroke(MEvent event);
    // Moves the stroke vertices (and their partners) in `points` (world space, all vertices)
    // for one event, and their object-space positions in strokeObjectPoints; returns `points`.
    // A vertex whose new position is not finite stays where it was.
    MPointArray& deformPoints(MPointArray& points, MVector delta, short offsetX, MEvent event);
    // Where a vertex is smoothed to: the mean of its neighbours in `points`, or with
    // `towardsSmoothMesh` and a usable smooth mesh the smooth mesh's local shape around it.
    // A vertex without neighbours stays where it is.
    MPoint smoothTarget(int vertex, const MPointArray& points, bool towardsSmoothMesh);
    // The mean of points[index] over the indices (w = 1).
    MPoint averagePoint(const MIntArray& indices, const MPointArray& points) const;
    // The press-time surface hit along `direction` (both ways) from `point`, world space;
    // MS::kNotFound without a reference copy, on a miss, or at the point itself.
    MStatus projectOntoReference(MPoint point, MFloatVector direction, MPoint& hit);
    // Keeps a world point in the plane of its old object position facing the viewer.
    MPoint applyPlaneLock(MPoint point, MPoint oldObjectPoint) const;
    // Keeps a world point whose old object position lay on the symmetry plane on it.
    MPoint applySeamLock(MPoint point, MPoint oldObjectPoint) const;

    // Group 1: hand-off and counters.
    TORVELBrushTool* toolCommand = nullptr;
    bool strokeChanged = false;
    std::uint32_t adjustEventCount = 0;
    std::uint32_t pullEventCount = 0;
    int undersamplingAdjust = 0;
    int undersamplingPull = 0;

    // Group 2: the brush settings, in flag-table order.
    MString blendMesh;
    MColor color;
    int curve = 0;
    int depth = 0;
    int depthStart = 0;
    bool drawBrush = false;
    MString enterToolCommand;
    MString exitToolCommand;
    int flushCache = 0;
    bool invertFreeze = false;
    bool invertPull = false;
    int lineWidth = 0;
    bool message = false;
    double planeAngle = 0.0;
    bool relax = false;
    double size = 0.0;
    double smooth = 0.0;
    MString smoothMesh;
    double strength = 0.0;
    bool symmetry = false;
    int symmetryAxis = 0;
    double tolerance = 0.0;
    int type = 0;
    bool usePlane = false;
    bool volume = false;

    // Group 3: view, screen and rays.
    MPoint adjustCenter;
    MVector adjustNormal;
    double adjustValue = 0.0;
    M3dView view;
    unsigned int viewportWidth = 0;
    unsigned int viewportHeight = 0;
    short viewportCenterX = 0;
    short viewportCenterY = 0;
    short mouseX = 0;
    short mouseY = 0;
    short pressX = 0;
    short pressY = 0;
    MPoint raySource;
    MPoint dragRaySource;
    MVector dragRayDirection;
    double nearClip = 0.0;
    MPointArray hitPoints;
    MVector rayDirection;
    MStatus pressStatus;

    // Group 4: the target mesh.
    MDagPath meshPath;
    MFnMesh meshFn;
    MMatrix meshMatrix;
    MFloatVectorArray vertexNormals;
    MPointArray startPoints;
    // Object-space positions of all vertices at the press: what undo gives back.
    MPointArray startObjectPoints;
    int vertexCount = 0;
    MIntArray selectedVertices;
    double effectiveTolerance = 0.0;
    MDagPath blendMeshPath;
    bool blendMeshValid = false;
    MMatrix blendMeshMatrix;
    MPointArray blendMeshPoints;  // the blend mesh's own object space, kept across presses
    MDagPath cacheMeshPath;
    MPointArray cachedPoints;
    MDagPath smoothMeshPath;
    bool smoothMeshValid = false;
    MMatrix smoothMeshMatrix;
    MPointArray smoothMeshPoints;  // the smooth mesh's own object space, kept across presses
    MMeshIsectAccelParams referenceAccelParams;
    MFnMesh referenceMeshFn;
    MObject referenceMesh;
    bool referenceMeshCreated = false;

    // Group 5: the hit.
    int planeAxis = 0;
    MIntArray hitVertices;
    MIntArray hitFaceVertices;
    MIntArray hitFaceVertexCounts;
    MFloatArray hitFaceVertexWeights;
    double hitDistance = 0.0;
    double grabScale = 0.0;
    short lastOffsetX = 0;

    // Group 6: host settings saved during stroke set-up.
    MString savedSymmetryAxis;
    double savedSoftSelectDistance = 0.0;
    int savedSoftSelectFalloff = 0;
    MString savedSoftSelectCurve;
    MSelectionList savedSelection;
    int savedSoftSelectEnabled = 0;
    int savedSymmetry = 0;

    // Group 7: the stroke.
    MIntArray symmetryCandidates;
    MIntArray strokeVertices;
    MIntArray symmetryPartners;
    MFloatArray strokeWeights;
    MPointArray strokePoints;
    // Object-space positions of all vertices as the last drag event wrote them.
    MPointArray strokeObjectPoints;

private:
    // What one drag event does to each stroke vertex.
    enum class DragAction {
        None,  // no key combination the brush knows
        Grab,
        Slide,
        PushPull,
        Rotate,
        Blend,
        Erase,
        Unchanged,  // Ctrl with no usable blend mesh or an unknown type: only the locks apply
        Smooth,
        SmoothTowardsMesh,
    };
    // The values one drag event shares between its vertices, computed once per event.
    struct VertexStep {
        DragAction action;
        MVector delta;
        short offsetX;
        float pullStep;
        MMatrix pivot;          // rotate: translation to the pivot's object position
        MMatrix pivotInverse;
        MVector axis;           // rotate: the press ray, normalised
        bool locks;             // the plane or the seam lock can apply
    };
    // What one stroke entry writes in an event: its vertex's world and object positions and
    // those of its mirror partner.
    struct EntryResult {
        MPoint world;
        MPoint object;
        MPoint partnerWorld;
        MPoint partnerObject;
        bool moved;       // the vertex gets new positions
        bool hasPartner;  // the partner gets new positions
    };
    // What the stroke's entries need across its events: their neighbours (for smoothing), the
    // distinct vertices an incremental event reads, the smooth mesh's local means. Built when
    // first needed and kept while the stroke's vertices stay the same.
    struct StrokeCache {
        std::vector<int> vertices;
        bool hasNeighbours = false;
        std::vector<int> neighbourOffsets;  // entry i's neighbours: [offsets[i], offsets[i + 1])
        std::vector<int> neighbours;
        std::vector<int> readVertices;      // stroke vertices, and their neighbours when known
        bool readWithNeighbours = false;
        bool distinctVertices = false;      // no vertex is in the stroke twice
        bool hasSmoothMeans = false;
        std::vector<MPoint> smoothMeans;    // per entry, in the smooth mesh's object space
    };

    DragAction dragAction(const MEvent& event) const;
    bool startsFromMesh(const MEvent& event) const;
    bool targetIntact();
    void resetToStartPoints();
    void readCurrentPoints(bool smoothing);
    VertexStep eventValues(DragAction action, MVector delta, short offsetX, float pullStep);
    void moveStroke(MPointArray& points, const VertexStep& step);
    void smoothStroke(MPointArray& points, const VertexStep& step);
    bool markReadAfterWrite(std::vector<char>& dependent);
    EntryResult entryResult(unsigned int entry, const MPoint& oldWorld, const MPoint& moved,
                            const VertexStep& step) const;
    EntryResult movedEntry(unsigned int entry, const MPointArray& points, const VertexStep& step);
    void commitEntry(unsigned int entry, const EntryResult& result, MPointArray& points);
    int entryVertex(unsigned int entry) const;
    int entryPartner(unsigned int entry) const;
    double entryFalloff(unsigned int entry) const;
    MPoint lockedPosition(const MPoint& point, const MPoint& oldObject, MPoint& object,
                          bool& locked) const;
    MPoint mainAction(int vertex, const MPoint& p, double j, const VertexStep& event) const;
    MPoint rotatedPoint(const MPoint& p, double j, const VertexStep& event) const;
    MPoint blendedPoint(int vertex, const MPoint& p, double j) const;
    MPoint smoothedPoint(unsigned int entry, const MPoint& p, double j, const MPointArray& points,
                         const VertexStep& event);
    MPoint smoothTargetOf(int vertex, const int* neighbours, unsigned int count,
                          const MPointArray& points, const MPoint* smoothMean,
                          const VertexStep& event) const;
    MPoint averagePoint(const int* indices, unsigned int count, const MPointArray& points) const;
    MPoint projectedOrSame(const MPoint& point, const MFloatVector& direction);
    void prepareStrokeCache(bool neighbours, bool smoothMeans);

    void collectSymmetryCandidates(const MObject& mirrorComponent);
    int strokeSide(int pivot);
    void addStrokeVertices(const MObject& loopComponent, const MColorArray& colors, bool painted,
                           const MEvent& event);
    int partnerOf(int vertex, const MPoint& objectPoint);
    float strokeWeight(int vertex, const MFnSingleIndexedComponent& loopSet, int position);

    bool outlineCircle(const MEvent& event, MPoint& centre, MVector& normal,
                       double& radius) const;
    void drawLegacyOutline(M3dView& target, const MPoint* centre, double radius);
    void beginOutlineDrawable(MHWRender::MUIDrawManager& drawManager) const;
    bool hoverCircle(const MEvent& event, M3dView& hoverView, MPoint& centre, MVector& normal,
                     double& radius);
    bool hoverTarget(const MPoint& source, const MVector& direction, MDagPath& path);
    double adjustBase(torvel::AdjustedSetting setting) const;
    void commitAdjustment(const MEvent& event);
    void closeGesture();
    void recordStroke();
    bool dragAllowed() const;

    bool pressSucceeded(MEvent& event);
    MStatus releaseCommon(MEvent& event);
    MStatus findShapeBelow(MDagPath& path, MStatus status);
    MStatus readSnapshot();
    bool resolveCompanionMesh(MString& name, MDagPath& path, MPointArray& points, MMatrix& matrix);
    void addHitFace(MItMeshPolygon& polygons, int face, const MFloatPoint& hitPoint);
    void showPlaneHud(MEvent::MouseButtonType button, bool show);
    void snapToSeam(int vertex);

    // The inverse of meshMatrix: world to the target's object space.
    MMatrix toObjectSpace;
    // The candidates of the stroke set-up with their positions, for fast partner matching.
    torvel::SymmetryCandidates candidates;
    // The host's thread pool for the per-vertex work of drag events.
    torvel::ThreadPoolUse threadPool;
    StrokeCache strokeCache;
    // Storage reused from event to event: the entries' results (kept for their partners),
    // slide's positions before projection, which entries read a vertex an earlier entry wrote,
    // and a mark per vertex (all 0 between uses).
    std::vector<EntryResult> entryResults;
    std::vector<MPoint> movedPoints;
    std::vector<char> entryDependent;
    std::vector<unsigned char> vertexMarks;
    // True from a successful press to the release that ends its gesture.
    bool gestureOpen = false;
    // The button of the press that opened the gesture, for closing it when no release comes.
    // Kept as a value: an event exists only while its handler runs.
    MEvent::MouseButtonType pressButton = MEvent::kLeftMouse;
    // True once the gesture's middle-button adjustment has shown a value.
    bool adjustmentShown = false;
    // True when this gesture's press set up a stroke on the target.
    bool strokePrepared = false;
    // True while strokePoints equals startPoints but for the stroke's vertices and partners.
    bool strokePointsFromStart = false;
    // The freeze colours of the stroke set-up, kept to reuse their storage.
    MColorArray freezeColors;
    // Memory set aside at the press for the two position arrays of the stroke's undo entry,
    // given back just before the entry is made.
    std::vector<unsigned char> strokeReserve;
};
