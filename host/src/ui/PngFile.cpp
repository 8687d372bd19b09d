#include "PngFile.h"

#include <png.h>

#include <cstring>

namespace host::ui {

bool writePng(const std::string& path, const Image& image, std::string& problem) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    // libpng removes a file it could not finish.
    if (png_image_write_to_file(&png, path.c_str(), 0, image.rgb.data(), 0, nullptr)) return true;
    problem = png.message;
    png_image_free(&png);
    return false;
}

}  // namespace host::ui
