// Pictures as PNG files.
#pragma once

#include <string>

#include "RenderGl.h"

namespace host::ui {

// Writes the image as an 8-bit RGB PNG. False, with `problem` saying why, when the file cannot
// be written (nothing is left behind then).
bool writePng(const std::string& path, const Image& image, std::string& problem);

}  // namespace host::ui
