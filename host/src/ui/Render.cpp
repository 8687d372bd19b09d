// Pictures of the active view: the shaded meshes, then the edges, the tool's last drawing, the
// compare legend and the last heads-up message on top, read back and written as a PNG.
#include "Render.h"

#include <stdexcept>

#include "PngFile.h"
#include "ViewState.h"

namespace host::ui {
namespace {

// How much nearer to the eye lines on surfaces are drawn, as a share of their distance.
constexpr double kSurfaceLift = 1e-3;

void setProblem(std::string* problem, const std::string& text) {
    if (problem) *problem = text;
}

// The view's camera for a picture of the settings' size; false when the view has no camera.
bool pictureFrame(const RenderSettings& settings, PictureFrame& frame) {
    ViewFrame port;
    if (!currentViewFrame(port)) return false;
    frame.portWidth = port.width;
    frame.portHeight = port.height;
    frame.camera = port;
    frame.camera.width = settings.width;
    frame.camera.height = settings.height;
    frame.camera.tanHalfHeight = port.tanHalfWidth * settings.height / settings.width;
    frame.scale = double(frame.camera.width) / port.width;
    return true;
}

bool validSize(const RenderSettings& settings) {
    const auto inRange = [](int side) { return side >= 1 && side <= kMaxPictureSize; };
    return inRange(settings.width) && inRange(settings.height);
}

void loadMatrices(const GlFunctions& gl, const MMatrix& projection, const MMatrix& modelView) {
    gl.MatrixMode(GL_PROJECTION);
    gl.LoadMatrixd(&projection.matrix[0][0]);
    gl.MatrixMode(GL_MODELVIEW);
    gl.LoadMatrixd(&modelView.matrix[0][0]);
}

Image drawPicture(const PictureFrame& frame, const RenderSettings& settings,
                  const std::vector<MeshDrawing>& meshes, double largestDistance) {
    OffscreenGl context(frame.width(), frame.height());
    const GlFunctions& gl = context.gl();
    const MColor background = renderColors().background;
    gl.Viewport(0, 0, frame.width(), frame.height());
    gl.ClearColor(background.r, background.g, background.b, 1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawMeshes(gl, frame, meshes);
    if (settings.wireframe) drawWireframe(gl, frame, meshes);
    drawToolCalls(gl, frame, lastDrawCalls());
    if (settings.compare) drawLegend(gl, frame, largestDistance);
    if (const HeadsUpMessage* message = visibleHeadsUpMessage()) drawHeadsUp(gl, frame, *message);
    return context.read();
}

}  // namespace

MPoint PictureFrame::fromPort(const MPoint& port) const {
    return MPoint(width() / 2.0 + (port.x - portWidth / 2.0) * scale,
                  height() / 2.0 + (port.y - portHeight / 2.0) * scale, 0.0);
}

void loadWorldProjection(const GlFunctions& gl, const PictureFrame& frame, bool onSurfaces) {
    // Scaling eye space about the eye keeps every point on its ray. (A polygon offset pushing
    // the surfaces back instead would darken silhouettes: steep front faces go behind the back.)
    MMatrix towardsEye;
    const double scale = onSurfaces ? 1.0 - kSurfaceLift : 1.0;
    for (int axis = 0; axis < 3; ++axis) towardsEye.matrix[axis][axis] = scale;
    loadMatrices(gl, projectionMatrix(frame.camera), modelViewMatrix(frame.camera) * towardsEye);
}

void loadPixelProjection(const GlFunctions& gl, const PictureFrame& frame) {
    const double rows[4][4] = {
        {2.0 / frame.width(), 0.0, 0.0, 0.0},
        {0.0, 2.0 / frame.height(), 0.0, 0.0},
        {0.0, 0.0, -1.0, 0.0},
        {-1.0, -1.0, 0.0, 1.0},
    };
    loadMatrices(gl, MMatrix(rows), MMatrix());
}

void setColor(const GlFunctions& gl, const MColor& color) {
    gl.Color4f(color.r, color.g, color.b, color.a);
}

const RenderColors& renderColors() {
    static const RenderColors colors{MColor(0.27f, 0.29f, 0.33f), MColor(0.05f, 0.07f, 0.14f),
                                     MColor(0.95f, 0.95f, 0.88f)};
    return colors;
}

MStatus renderPicture(const std::string& path, const RenderSettings& settings,
                      std::string* problem) {
    if (!validSize(settings)) {
        setProblem(problem, "the picture size must be between 1 and " +
                                std::to_string(kMaxPictureSize) + " pixels, not " +
                                std::to_string(settings.width) + " x " +
                                std::to_string(settings.height));
        return MS::kInvalidParameter;
    }
    PictureFrame frame;
    if (!pictureFrame(settings, frame)) {
        setProblem(problem, "the view has no camera");
        return MS::kFailure;
    }
    double largestDistance = 0.0;
    const std::vector<MeshDrawing> meshes = meshDrawings(settings.compare, largestDistance);
    Image image;
    try {
        image = drawPicture(frame, settings, meshes, largestDistance);
    } catch (const std::runtime_error& error) {
        setProblem(problem, std::string("no offscreen OpenGL: ") + error.what());
        return MS::kFailure;
    }
    std::string writeProblem;
    if (!writePng(path, image, writeProblem)) {
        setProblem(problem, "cannot write " + path + ": " + writeProblem);
        return MS::kFailure;
    }
    return MS::kSuccess;
}

}  // namespace host::ui
