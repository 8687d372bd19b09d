// The meshes of a picture: their shading, their edges and, in compare pictures, the heat map of
// how far each vertex moved, with its legend.
#include <maya/MColorArray.h>
#include <maya/MFloatVectorArray.h>
#include <maya/MFnMesh.h>
#include <maya/MIntArray.h>
#include <maya/MPointArray.h>
#include <maya/MTypes.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Render.h"
#include "RenderText.h"
#include "SceneMeshes.h"
#include "Snapshots.h"

namespace host::ui {
namespace {

// Texels of the colour scale texture.
constexpr int kScaleTexels = 256;

void appendXyz(std::vector<float>& values, double x, double y, double z) {
    values.push_back(static_cast<float>(x));
    values.push_back(static_cast<float>(y));
    values.push_back(static_cast<float>(z));
}

// The fan triangles of every polygon, as the mesh store splits them.
std::vector<GLuint> fanTriangles(const MFnMesh& fn) {
    MIntArray counts, connects;
    fn.getVertices(counts, connects);
    std::vector<GLuint> triangles;
    unsigned int corner = 0;
    for (unsigned int face = 0; face < counts.length(); ++face) {
        for (int k = 1; k + 1 < counts[face]; ++k) {
            for (const int c : {0, k, k + 1}) triangles.push_back(GLuint(connects[corner + c]));
        }
        corner += static_cast<unsigned int>(counts[face]);
    }
    return triangles;
}

std::vector<GLuint> edgeList(const MFnMesh& fn) {
    std::vector<GLuint> edges;
    int2 ends;
    for (int edge = 0; edge < fn.numEdges(); ++edge) {
        fn.getEdgeVertices(edge, ends);
        edges.push_back(GLuint(ends[0]));
        edges.push_back(GLuint(ends[1]));
    }
    return edges;
}

// The material of front faces without vertex colours.
const GLfloat kFrontMaterial[] = {0.75f, 0.75f, 0.75f, 1.0f};

// The colours of the mesh's current colour set, rgb per vertex, with the plain material where a
// vertex has no colour (the host reads those as negative); empty when no vertex has one.
std::vector<float> vertexColors(MFnMesh& fn) {
    if (fn.numColorSets() == 0 || fn.currentColorSetName().length() == 0) return {};
    MColorArray colors;
    fn.getVertexColors(colors);
    std::vector<float> rgb;
    bool any = false;
    for (const MColor& color : colors) {
        const bool set = color.a >= 0.0f;
        any = any || set;
        rgb.push_back(set ? color.r : kFrontMaterial[0]);
        rgb.push_back(set ? color.g : kFrontMaterial[1]);
        rgb.push_back(set ? color.b : kFrontMaterial[2]);
    }
    return any ? rgb : std::vector<float>();
}

// Positions, normals, colours and topology of a mesh in world space.
MeshDrawing drawingOf(const MDagPath& mesh) {
    MFnMesh fn(mesh);
    MPointArray points;
    MFloatVectorArray normals;
    fn.getPoints(points, MSpace::kWorld);
    fn.getVertexNormals(true, normals, MSpace::kWorld);
    MeshDrawing drawing;
    for (unsigned int i = 0; i < points.length(); ++i) {
        appendXyz(drawing.positions, points[i].x, points[i].y, points[i].z);
        appendXyz(drawing.normals, normals[i].x, normals[i].y, normals[i].z);
    }
    drawing.colors = vertexColors(fn);
    drawing.triangles = fanTriangles(fn);
    drawing.edges = edgeList(fn);
    return drawing;
}

// How far each vertex lies from its reference point carried by the mesh's world matrix
// (world units). A mesh's topology never changes, so its reference always fits; empty if not.
std::vector<float> movedDistances(const MDagPath& mesh) {
    const std::vector<MPoint> reference = referencePoints(mesh);
    MPointArray points;
    MFnMesh(mesh).getPoints(points, MSpace::kObject);
    if (reference.size() != points.length()) return {};
    const MMatrix toWorld = mesh.inclusiveMatrix();
    std::vector<float> distances(reference.size());
    for (unsigned int i = 0; i < points.length(); ++i) {
        distances[i] = static_cast<float>(((points[i] - reference[i]) * toWorld).length());
    }
    return distances;
}

// Divides every mesh's distances by the largest one, which it returns.
double normaliseHeat(std::vector<MeshDrawing>& meshes) {
    float largest = 0.0f;
    for (const MeshDrawing& mesh : meshes) {
        for (const float distance : mesh.heat) largest = std::max(largest, distance);
    }
    if (largest > 0.0f) {
        for (MeshDrawing& mesh : meshes) {
            for (float& heat : mesh.heat) heat /= largest;
        }
    }
    return largest;
}

// Lighting for shaded meshes: one white light at the eye shining along the view (set while
// the modelview is the identity, so it stays in eye space), both sides lit, the back in a
// darker material.
void setHeadlight(const GlFunctions& gl) {
    const GLfloat direction[] = {0.0f, 0.0f, 1.0f, 0.0f};
    const GLfloat white[] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat ambient[] = {0.2f, 0.2f, 0.2f, 1.0f};
    const GLfloat none[] = {0.0f, 0.0f, 0.0f, 1.0f};
    const GLfloat back[] = {0.40f, 0.34f, 0.30f, 1.0f};
    gl.MatrixMode(GL_MODELVIEW);
    gl.LoadIdentity();
    gl.Lightfv(GL_LIGHT0, GL_POSITION, direction);
    gl.Lightfv(GL_LIGHT0, GL_DIFFUSE, white);
    gl.Lightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    gl.Lightfv(GL_LIGHT0, GL_SPECULAR, none);
    gl.LightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
    gl.LightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    gl.Materialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, kFrontMaterial);
    gl.Materialfv(GL_BACK, GL_AMBIENT_AND_DIFFUSE, back);
    gl.Materialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
    gl.Enable(GL_LIGHT0);
    gl.Enable(GL_LIGHTING);
}

// The colour scale as a bound 1D texture that modulates what it covers; delete it after use.
GLuint bindHeatScale(const GlFunctions& gl) {
    std::vector<unsigned char> texels;
    for (int i = 0; i < kScaleTexels; ++i) {
        const MColor color = heatColor(i / double(kScaleTexels - 1));
        for (const float channel : {color.r, color.g, color.b}) {
            texels.push_back(static_cast<unsigned char>(std::lround(channel * 255.0f)));
        }
    }
    GLuint texture = 0;
    gl.GenTextures(1, &texture);
    gl.BindTexture(GL_TEXTURE_1D, texture);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage1D(GL_TEXTURE_1D, 0, GL_RGB, kScaleTexels, 0, GL_RGB, GL_UNSIGNED_BYTE,
                  texels.data());
    gl.TexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_1D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    return texture;
}

// Texture coordinates that reach the first and last texel centres for heat 0 and 1.
std::vector<float> scaleCoordinates(const std::vector<float>& heat) {
    std::vector<float> coordinates(heat.size());
    const float margin = 0.5f / kScaleTexels;
    for (size_t i = 0; i < heat.size(); ++i) coordinates[i] = margin + heat[i] * (1 - 2 * margin);
    return coordinates;
}

// Front faces take the vertex colours as their material; back faces keep theirs.
void beginVertexColors(const GlFunctions& gl, const std::vector<float>& colors) {
    gl.ColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    gl.Enable(GL_COLOR_MATERIAL);
    gl.EnableClientState(GL_COLOR_ARRAY);
    gl.ColorPointer(3, GL_FLOAT, 0, colors.data());
}

// Colour material leaves the last colour in the front material: the plain one goes back.
void endVertexColors(const GlFunctions& gl) {
    gl.DisableClientState(GL_COLOR_ARRAY);
    gl.Disable(GL_COLOR_MATERIAL);
    gl.Materialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, kFrontMaterial);
}

void drawShaded(const GlFunctions& gl, const MeshDrawing& mesh) {
    const std::vector<float> coordinates = scaleCoordinates(mesh.heat);
    const bool heat = !coordinates.empty();
    const bool colored = !heat && !mesh.colors.empty();
    if (heat) {
        gl.Enable(GL_TEXTURE_1D);
        gl.EnableClientState(GL_TEXTURE_COORD_ARRAY);
        gl.TexCoordPointer(1, GL_FLOAT, 0, coordinates.data());
    }
    if (colored) beginVertexColors(gl, mesh.colors);
    gl.EnableClientState(GL_VERTEX_ARRAY);
    gl.EnableClientState(GL_NORMAL_ARRAY);
    gl.VertexPointer(3, GL_FLOAT, 0, mesh.positions.data());
    gl.NormalPointer(GL_FLOAT, 0, mesh.normals.data());
    gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.triangles.size()), GL_UNSIGNED_INT,
                    mesh.triangles.data());
    gl.DisableClientState(GL_NORMAL_ARRAY);
    gl.DisableClientState(GL_VERTEX_ARRAY);
    if (colored) endVertexColors(gl);
    if (heat) {
        gl.DisableClientState(GL_TEXTURE_COORD_ARRAY);
        gl.Disable(GL_TEXTURE_1D);
    }
}

// A scale label: the distance with three significant digits and the unit.
std::string distanceLabel(double distance) {
    char text[48];
    std::snprintf(text, sizeof text, "%.3g cm", distance);
    return text;
}

}  // namespace

MColor heatColor(double heat) {
    // The hue runs from blue (240 degrees) down to red (0) at full saturation and value.
    const double hue = (1.0 - std::clamp(heat, 0.0, 1.0)) * 4.0;  // in sixths of the circle
    const int sector = std::min(static_cast<int>(hue), 3);
    const float rising = static_cast<float>(hue - sector);
    switch (sector) {
        case 0:
            return MColor(1.0f, rising, 0.0f);  // red to yellow
        case 1:
            return MColor(1.0f - rising, 1.0f, 0.0f);  // yellow to green
        case 2:
            return MColor(0.0f, 1.0f, rising);  // green to cyan
        default:
            return MColor(0.0f, 1.0f - rising, 1.0f);  // cyan to blue
    }
}

std::vector<MeshDrawing> meshDrawings(bool compare, double& largestDistance) {
    std::vector<MeshDrawing> meshes;
    for (const MDagPath& mesh : viewedMeshes()) {
        meshes.push_back(drawingOf(mesh));
        if (compare) meshes.back().heat = movedDistances(mesh);
    }
    largestDistance = normaliseHeat(meshes);
    return meshes;
}

void drawMeshes(const GlFunctions& gl, const PictureFrame& frame,
                const std::vector<MeshDrawing>& meshes) {
    setHeadlight(gl);
    loadWorldProjection(gl, frame);
    const GLuint scale = bindHeatScale(gl);
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.ShadeModel(GL_SMOOTH);
    for (const MeshDrawing& mesh : meshes) drawShaded(gl, mesh);
    gl.Disable(GL_LIGHTING);
    gl.DeleteTextures(1, &scale);
}

void drawWireframe(const GlFunctions& gl, const PictureFrame& frame,
                   const std::vector<MeshDrawing>& meshes) {
    loadWorldProjection(gl, frame, true);
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.LineWidth(static_cast<GLfloat>(std::max(1.0, frame.scale)));
    setColor(gl, renderColors().wireframe);
    gl.EnableClientState(GL_VERTEX_ARRAY);
    for (const MeshDrawing& mesh : meshes) {
        gl.VertexPointer(3, GL_FLOAT, 0, mesh.positions.data());
        gl.DrawElements(GL_LINES, static_cast<GLsizei>(mesh.edges.size()), GL_UNSIGNED_INT,
                        mesh.edges.data());
    }
    gl.DisableClientState(GL_VERTEX_ARRAY);
    gl.Disable(GL_DEPTH_TEST);
}

void drawLegend(const GlFunctions& gl, const PictureFrame& frame, double largestDistance) {
    loadPixelProjection(gl, frame);
    const double unit = frame.scale;
    const double right = frame.width() - 80.0 * unit;
    const double left = right - 14.0 * unit;
    const double bottom = frame.height() / 2.0 - 90.0 * unit;
    const double top = frame.height() / 2.0 + 90.0 * unit;
    const std::vector<float> corners = {float(left),  float(bottom), float(right), float(bottom),
                                        float(right), float(top),    float(left),  float(top)};
    const std::vector<float> coordinates = scaleCoordinates({0.0f, 0.0f, 1.0f, 1.0f});
    const GLuint scale = bindHeatScale(gl);
    setColor(gl, MColor(1.0f, 1.0f, 1.0f));
    gl.Enable(GL_TEXTURE_1D);
    gl.EnableClientState(GL_VERTEX_ARRAY);
    gl.EnableClientState(GL_TEXTURE_COORD_ARRAY);
    gl.VertexPointer(2, GL_FLOAT, 0, corners.data());
    gl.TexCoordPointer(1, GL_FLOAT, 0, coordinates.data());
    gl.DrawArrays(GL_QUADS, 0, 4);
    gl.DisableClientState(GL_TEXTURE_COORD_ARRAY);
    gl.DisableClientState(GL_VERTEX_ARRAY);
    gl.Disable(GL_TEXTURE_1D);
    gl.DeleteTextures(1, &scale);
    const MColor text = renderColors().text;
    const double labelX = right + 8.0 * unit;
    const double textScale = 1.5 * unit;
    for (const double fraction : {0.0, 0.5, 1.0}) {
        drawText(gl, distanceLabel(largestDistance * fraction), labelX,
                 bottom + (top - bottom) * fraction, textScale, TextAlign::Left, text);
    }
    drawText(gl, "moved", (left + right) / 2.0, top + 14.0 * unit, textScale, TextAlign::Centre,
             text);
}

}  // namespace host::ui
