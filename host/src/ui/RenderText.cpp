#include "RenderText.h"

#include <stb_easy_font.h>

#include <vector>

#include "Render.h"

namespace host::ui {
namespace {

// Units from the top of a line to the middle of its capitals.
constexpr double kCapitalMiddle = 3.5;
constexpr double kLineHeight = 12.0;

// The text with every character the font cannot draw (outside printable ASCII) as '?'.
std::string printable(const std::string& text) {
    std::string result = text;
    for (char& c : result) {
        if (c == '\t') c = ' ';
        if (c != '\n' && (c < 32 || c > 126)) c = '?';
    }
    return result;
}

// The quads of the text as stb_easy_font lays them out from (0, 0), y down: x, y, z and a
// colour per vertex, four vertices per quad.
struct FontVertex {
    float x, y, z;
    unsigned char color[4];
};

std::vector<FontVertex> layOut(std::string text) {
    std::vector<FontVertex> vertices(300 * (text.size() + 1));
    const int bytes = static_cast<int>(vertices.size() * sizeof(FontVertex));
    const int quads = stb_easy_font_print(0.0f, 0.0f, text.data(), nullptr, vertices.data(), bytes);
    vertices.resize(static_cast<size_t>(quads) * 4);
    return vertices;
}

// The quads' corners in picture pixels, x y pairs, with the text's origin at (left, top).
std::vector<float> placed(const std::vector<FontVertex>& glyphs, double left, double top,
                          double scale) {
    std::vector<float> corners;
    corners.reserve(glyphs.size() * 2);
    for (const FontVertex& vertex : glyphs) {
        corners.push_back(static_cast<float>(left + vertex.x * scale));
        corners.push_back(static_cast<float>(top - vertex.y * scale));
    }
    return corners;
}

void drawQuads(const GlFunctions& gl, const std::vector<float>& corners, const MColor& color) {
    setColor(gl, color);
    gl.EnableClientState(GL_VERTEX_ARRAY);
    gl.VertexPointer(2, GL_FLOAT, 0, corners.data());
    gl.DrawArrays(GL_QUADS, 0, static_cast<GLsizei>(corners.size() / 2));
    gl.DisableClientState(GL_VERTEX_ARRAY);
}

int lineCount(const std::string& text) {
    int lines = 1;
    for (const char c : text) lines += c == '\n' ? 1 : 0;
    return lines;
}

}  // namespace

double textWidth(const std::string& text, double scale) {
    std::string drawable = printable(text);
    return stb_easy_font_width(drawable.data()) * scale;
}

void drawText(const GlFunctions& gl, const std::string& text, double x, double y, double scale,
              TextAlign align, const MColor& color) {
    const std::string drawable = printable(text);
    const double width = textWidth(drawable, scale);
    const double left = align == TextAlign::Left     ? x
                        : align == TextAlign::Centre ? x - width / 2.0
                                                     : x - width;
    const double middle = ((lineCount(drawable) - 1) * kLineHeight / 2.0 + kCapitalMiddle);
    const double top = y + middle * scale;
    const std::vector<FontVertex> glyphs = layOut(drawable);
    drawQuads(gl, placed(glyphs, left + scale, top - scale, scale), MColor(0.0f, 0.0f, 0.0f));
    drawQuads(gl, placed(glyphs, left, top, scale), color);
}

}  // namespace host::ui
