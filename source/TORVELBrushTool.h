// TORVELBrushCmd: the tool command that stands for one finished stroke in the host's undo queue.
// It holds the mesh, every vertex position before and after the stroke, and a copy of the brush
// settings, which finalize stores as a context-command edit.
#pragma once

#include <maya/MColor.h>
#include <maya/MDagPath.h>
#include <maya/MPointArray.h>
#include <maya/MPxToolCommand.h>
#include <maya/MString.h>

class TORVELBrushTool : public MPxToolCommand {
public:
    TORVELBrushTool();
    ~TORVELBrushTool() override;

    // Reads the setting flags into the settings copy; changes no geometry.
    MStatus doIt(const MArgList& args) override;
    // Writes oldPoints (object space) back to the mesh.
    MStatus undoIt() override;
    // Writes newPoints (object space) back to the mesh.
    MStatus redoIt() override;
    bool isUndoable() const override;
    // Stores the settings command in the option variable "TORVELBrushContext1" and hands the
    // command to the host's undo queue; returns the status of that hand-over.
    MStatus finalize() override;

    // Creator registered with the host.
    static void* creator();

    // The settings copy, in flag-table order.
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

    // Object-space positions of all vertices after the stroke. Kept in the mesh's own space,
    // so that undo and redo give back its coordinates to the bit whatever its transform (a
    // world position cannot always be carried back exactly, or at all).
    MPointArray newPoints;
    // The mesh shape that was sculpted.
    MDagPath meshPath;
    // Object-space positions of all vertices before the stroke.
    MPointArray oldPoints;

private:
    MStatus readArguments(const MArgList& args);
    MStatus writePoints(MPointArray& points);
};
