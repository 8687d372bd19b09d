// Draws the brush's six falloff curves into one PNG picture, with the stand-in host's offscreen
// OpenGL and text: falloff_chart OUTPUT.png
//
// Each panel plots the share J of a stroke's movement that a vertex gets against its weight w
// (1 at the vertex under the pointer, 0 at the brush's edge), as the brush computes it.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "PngFile.h"
#include "Render.h"
#include "RenderGl.h"
#include "RenderText.h"
#include "TORVELBrushMath.h"

namespace {

using host::ui::GlFunctions;
using host::ui::TextAlign;

constexpr int kWidth = 1200;
constexpr int kHeight = 780;
constexpr int kColumns = 3;
constexpr int kSamples = 200;

struct Panel {
    int curve;
    const char* title;
};

const Panel kPanels[] = {
    {0, "-curve 0:  w"},
    {1, "-curve 1:  1 - (1 - w)^2"},
    {2, "-curve 2:  1 - (1 - w)^5"},
    {3, "-curve 3:  1 - (1 - w)^0.4"},
    {4, "-curve 4 (default):  w^2 (3 - 2w)"},
    {5, "-curve 5:  w^3 (10 - 15w + 6w^2)"},
};

const MColor kInk(0.15f, 0.16f, 0.2f);
const MColor kGrid(0.82f, 0.83f, 0.86f);
const MColor kCurve(0.12f, 0.42f, 0.85f);

// The chart's picture: pixels with the origin at the bottom left.
host::ui::PictureFrame chartFrame() {
    host::ui::PictureFrame frame;
    frame.camera.width = kWidth;
    frame.camera.height = kHeight;
    return frame;
}

void drawPolyline(const GlFunctions& gl, GLenum mode, const std::vector<float>& xy,
                  const MColor& color, float width) {
    host::ui::setColor(gl, color);
    gl.LineWidth(width);
    gl.EnableClientState(GL_VERTEX_ARRAY);
    gl.VertexPointer(2, GL_FLOAT, 0, xy.data());
    gl.DrawArrays(mode, 0, static_cast<GLsizei>(xy.size() / 2));
    gl.DisableClientState(GL_VERTEX_ARRAY);
}

// One panel: its plot area's lower-left corner and size in pixels.
void drawPanel(const GlFunctions& gl, const Panel& panel, float left, float bottom, float width,
               float height) {
    const auto at = [&](double w, double j) {
        return std::vector<float>{left + static_cast<float>(w) * width,
                                  bottom + static_cast<float>(j) * height};
    };
    std::vector<float> grid;
    for (const double line : {0.25, 0.5, 0.75}) {
        for (const auto& point : {at(line, 0), at(line, 1), at(0, line), at(1, line)}) {
            grid.insert(grid.end(), point.begin(), point.end());
        }
    }
    drawPolyline(gl, GL_LINES, grid, kGrid, 1.0f);
    std::vector<float> frame;
    for (const auto& corner : {at(0, 0), at(1, 0), at(1, 1), at(0, 1)}) {
        frame.insert(frame.end(), corner.begin(), corner.end());
    }
    drawPolyline(gl, GL_LINE_LOOP, frame, kInk, 1.5f);
    std::vector<float> curve;
    for (int k = 0; k <= kSamples; ++k) {
        const double w = static_cast<double>(k) / kSamples;
        const auto point = at(w, torvel::falloff(w, panel.curve));
        curve.insert(curve.end(), point.begin(), point.end());
    }
    drawPolyline(gl, GL_LINE_STRIP, curve, kCurve, 3.0f);
    host::ui::drawText(gl, panel.title, left - 20, bottom + height + 22, 1.7, TextAlign::Left, kInk);
    host::ui::drawText(gl, "0", left - 8, bottom - 12, 1.6, TextAlign::Right, kInk);
    host::ui::drawText(gl, "1", left - 8, bottom + height, 1.6, TextAlign::Right, kInk);
    host::ui::drawText(gl, "J", left - 10, bottom + height / 2, 2.0, TextAlign::Right, kInk);
    host::ui::drawText(gl, "1", left + width, bottom - 16, 1.6, TextAlign::Centre, kInk);
    host::ui::drawText(gl, "w", left + width / 2, bottom - 18, 2.0, TextAlign::Centre, kInk);
}

host::ui::Image drawChart() {
    host::ui::OffscreenGl context(kWidth, kHeight);
    const GlFunctions& gl = context.gl();
    gl.Viewport(0, 0, kWidth, kHeight);
    gl.ClearColor(0.97f, 0.97f, 0.96f, 1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.Disable(GL_DEPTH_TEST);
    host::ui::loadPixelProjection(gl, chartFrame());
    host::ui::drawText(gl, "J: the share of the movement that a vertex of weight w gets",
                       kWidth / 2.0, kHeight - 28, 2.0, TextAlign::Centre, kInk);
    const float cellWidth = static_cast<float>(kWidth) / kColumns;
    const float cellHeight = (kHeight - 60.0f) / 2.0f;
    for (int i = 0; i < 6; ++i) {
        const float cellLeft = cellWidth * static_cast<float>(i % kColumns);
        const float cellBottom = cellHeight * static_cast<float>(1 - i / kColumns);
        drawPanel(gl, kPanels[i], cellLeft + 60.0f, cellBottom + 50.0f, cellWidth - 100.0f,
                  cellHeight - 110.0f);
    }
    return context.read();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage: falloff_chart OUTPUT.png\n");
        return 2;
    }
    try {
        std::string problem;
        if (!host::ui::writePng(argv[1], drawChart(), problem)) {
            std::fprintf(stderr, "falloff_chart: cannot write %s: %s\n", argv[1], problem.c_str());
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "falloff_chart: %s\n", error.what());
        return 1;
    }
    return 0;
}
