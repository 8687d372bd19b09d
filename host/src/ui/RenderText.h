// Text in pictures: stb_easy_font's glyphs, drawn as GL quads.
#pragma once

#include <maya/MColor.h>

#include <string>

#include "RenderGl.h"

namespace host::ui {

// Where a text's anchor is along its lines.
enum class TextAlign { Left, Centre, Right };

// The width of the text's longest line in picture pixels, at `scale` pixels per font unit (a
// capital is 7 units high, a line 12).
double textWidth(const std::string& text, double scale);

// Writes text in picture pixels with the pixel projection loaded: (x, y) is the left edge,
// centre or right edge (by `align`) of its lines and their vertical middle; `scale` picture
// pixels per font unit. A dark shadow one unit to the lower right keeps it readable over any
// background. Characters the font lacks show as '?'.
void drawText(const GlFunctions& gl, const std::string& text, double x, double y, double scale,
              TextAlign align, const MColor& color);

}  // namespace host::ui
