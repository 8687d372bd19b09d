// The parts of a picture (hostRender): where things land in it, and the steps that draw them.
#pragma once

#include <maya/MColor.h>
#include <maya/MPoint.h>

#include <string>
#include <vector>

#include "RenderGl.h"
#include "ViewMath.h"
#include "host/Ui.h"

namespace host::ui {

// The view's camera as the picture sees it. The picture shows what the view would show with a
// port of the picture's size: the same horizontal field of view, the vertical one from the
// picture's aspect, as the view maps rays. So a port position maps to the picture by one
// uniform scale about the centres.
struct PictureFrame {
    ViewFrame camera;  // the view's camera with the picture's size
    int portWidth = 1;
    int portHeight = 1;
    double scale = 1.0;  // picture pixels per port pixel

    int width() const { return camera.width; }
    int height() const { return camera.height; }
    // The picture position (pixels, origin bottom-left) of a port position.
    MPoint fromPort(const MPoint& port) const;
};

// The projection for world positions: the view's camera, depth from its clip planes. Lines
// `onSurfaces` are drawn a thousandth of their distance nearer to the eye, where they show
// in the same pixels but win the depth test against the surface they lie on.
void loadWorldProjection(const GlFunctions& gl, const PictureFrame& frame, bool onSurfaces = false);
// The projection for picture pixels (origin bottom-left), depth unused.
void loadPixelProjection(const GlFunctions& gl, const PictureFrame& frame);
// Sets the current colour.
void setColor(const GlFunctions& gl, const MColor& color);

// One mesh as the picture draws it: world positions and unit normals (xyz per vertex), fan
// triangles and edges as vertex index lists, the colours of its current colour set (rgb per
// vertex, the plain material where a vertex has none), and in compare pictures the heat of each
// vertex (0 .. 1 along the colour scale), which is drawn instead of the colours.
struct MeshDrawing {
    std::vector<float> positions;
    std::vector<float> normals;
    std::vector<GLuint> triangles;
    std::vector<GLuint> edges;
    std::vector<float> colors;  // empty: no vertex of the current colour set has a colour
    std::vector<float> heat;    // empty: plain shading
};

// The viewed meshes, and in compare pictures how far each vertex moved from its reference
// (world units, along the mesh's current world matrix): heat = distance / the largest one.
// `largestDistance` gets that largest distance (0 when nothing moved or not comparing).
std::vector<MeshDrawing> meshDrawings(bool compare, double& largestDistance);

// Draws the meshes shaded (headlight; back faces darker), their front faces in their vertex
// colours, heat through the colour scale.
void drawMeshes(const GlFunctions& gl, const PictureFrame& frame,
                const std::vector<MeshDrawing>& meshes);
// Draws the meshes' edges over the shading, hidden ones hidden.
void drawWireframe(const GlFunctions& gl, const PictureFrame& frame,
                   const std::vector<MeshDrawing>& meshes);
// The colour scale of compare pictures, from its bottom (0) to its top (1), with its labels
// from 0 to `largestDistance` scene units.
void drawLegend(const GlFunctions& gl, const PictureFrame& frame, double largestDistance);

// Replays a tool's recorded drawing (both viewport families) over the picture.
void drawToolCalls(const GlFunctions& gl, const PictureFrame& frame,
                   const std::vector<DrawCall>& calls);
// Writes a heads-up message at its offsets from the picture's centre.
void drawHeadsUp(const GlFunctions& gl, const PictureFrame& frame, const HeadsUpMessage& message);

}  // namespace host::ui
