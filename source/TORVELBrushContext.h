// TORVELBrushContext: the interactive brush tool. It holds the brush settings and the working
// state of a stroke between the host's mouse events.
#pragma once

#include <maya/M3dView.h>
#include <maya/MColor.h>
#include <maya/MDagPath.h>
#include <maya/MEvent.h>
#include <maya/MFloatArray.h>
#include <maya/MFloatPoint.h>
#include <maya/MFloatVectorArray.h>
#include <maya/MFnMesh.h>
#include <maya/MFrameContext.h>
#include <maya/MIntArray.h>
#include <maya/MItMeshPolygon.h>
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

class TORVELBrushTool;

class TORVELBrushContext : public MPxContext {
public:
    TORVELBrushContext();
    // Releases the members; deletes no node and leaves the tool commands to the host.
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

    // "TORVELBrush": the name of the tool-settings procedures.
    void getClassName(MString& name) const override;

    // The press pipeline: view, pointer, target mesh and hit; MS::kNotFound when there is no
    // mesh or the ray misses it.
    MStatus setupPress(MEvent event);
    // The release work: commits an adjusted value, frees the press's scene resources and
    // records a stroke that changed the mesh as a tool command.
    void finishStroke(MEvent event);
    // Runs the plane heads-up procedure for left-button strokes of the modes that lock to it.
    void showPlaneHud(MEvent event, bool show);

    // Target mesh acquisition (see TORVELBrushContextMesh.cpp).
    MIntArray getSelectedVertices();
    MStatus prepareMesh(MEvent event);
    MStatus findTargetMesh(MDagPath& path);
    bool resolveNamedMesh(MString name, MDagPath& path, MPointArray& points, MMatrix& matrix);
    double averageEdgeLength();
    MStatus createReferenceMesh(MEvent event, bool& created);
    // Frees the reference copy's accelerator and deletes the copy, when there is one.
    void releaseReferenceMesh();

    // The brush hit (see TORVELBrushContextHit.cpp).
    MStatus getBrushHit(MEvent event);
    MStatus getNearClip(double& clip);
    int getPlaneAxis(MVector direction);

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
    int vertexCount = 0;
    MIntArray selectedVertices;
    double effectiveTolerance = 0.0;
    MDagPath blendMeshPath;
    bool blendMeshValid = false;
    MMatrix blendMeshMatrix;
    MPointArray blendMeshPoints;
    MDagPath cacheMeshPath;
    MPointArray cachedPoints;
    MDagPath smoothMeshPath;
    bool smoothMeshValid = false;
    MMatrix smoothMeshMatrix;
    MPointArray smoothMeshPoints;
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

private:
    bool pressSucceeded(MEvent& event);
    MStatus releaseCommon(MEvent& event);
    MStatus findShapeBelow(MDagPath& path, MStatus status);
    bool resolveCompanionMesh(MString& name, MDagPath& path, MPointArray& points, MMatrix& matrix);
    void addHitFace(MItMeshPolygon& polygons, int face, const MFloatPoint& hitPoint);
    void snapToSeam(int vertex);
};
