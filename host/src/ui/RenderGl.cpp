#include "RenderGl.h"

#include <GL/osmesa.h>
#include <dlfcn.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace host::ui {
namespace {

// The library and the few OSMesa calls, found once per process. The library stays loaded: the
// entry points it hands out live as long as it does.
struct OsMesa {
    OSMesaContext(GLAPIENTRY* createContext)(GLenum, GLint, GLint, GLint, OSMesaContext) = nullptr;
    GLboolean(GLAPIENTRY* makeCurrent)(OSMesaContext, void*, GLenum, GLsizei, GLsizei) = nullptr;
    void(GLAPIENTRY* destroyContext)(OSMesaContext) = nullptr;
    OSMESAproc(GLAPIENTRY* procAddress)(const char*) = nullptr;
    GlFunctions gl;
    bool glLoaded = false;
    std::string problem;  // why the library is unusable; empty when it is usable
};

template <class Function>
void findSymbol(void* library, const char* name, Function& function, std::string& problem) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function && problem.empty()) problem = std::string("OSMesa lacks ") + name;
}

OsMesa openOsMesa() {
    OsMesa osMesa;
    // RTLD_LOCAL: OSMesa's glBegin and friends stay out of the global scope.
    void* library = dlopen(TORVEL_OSMESA_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* error = dlerror();
        osMesa.problem = std::string("cannot load OSMesa: ") + (error ? error : "unknown error");
        return osMesa;
    }
    findSymbol(library, "OSMesaCreateContextExt", osMesa.createContext, osMesa.problem);
    findSymbol(library, "OSMesaMakeCurrent", osMesa.makeCurrent, osMesa.problem);
    findSymbol(library, "OSMesaDestroyContext", osMesa.destroyContext, osMesa.problem);
    findSymbol(library, "OSMesaGetProcAddress", osMesa.procAddress, osMesa.problem);
    return osMesa;
}

OsMesa& osMesa() {
    static OsMesa library = openOsMesa();
    return library;
}

template <class Function>
void findGl(const OsMesa& library, const char* name, Function& function, std::string& problem) {
    function = reinterpret_cast<Function>(library.procAddress(name));
    if (!function && problem.empty()) problem = std::string("OSMesa lacks ") + name;
}

// Resolves the GL entry points (once a context is current); throws naming a missing one.
void loadGl(OsMesa& library) {
    if (library.glLoaded) return;
    std::string problem;
#define TORVEL_GL_FIND(name, ...) findGl(library, "gl" #name, library.gl.name, problem);
    TORVEL_RENDER_GL_FUNCTIONS(TORVEL_GL_FIND)
#undef TORVEL_GL_FIND
    if (!problem.empty()) throw std::runtime_error(problem);
    library.glLoaded = true;
}

}  // namespace

struct OffscreenGl::State {
    int width = 0;
    int height = 0;
    OSMesaContext context = nullptr;
    std::vector<unsigned char> buffer;  // RGBA, rows from the bottom
};

OffscreenGl::OffscreenGl(int width, int height) : state_(new State) {
    OsMesa& library = osMesa();
    if (!library.problem.empty()) throw std::runtime_error(library.problem);
    state_->width = width;
    state_->height = height;
    state_->buffer.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    state_->context = library.createContext(OSMESA_RGBA, 24, 0, 0, nullptr);
    if (!state_->context) throw std::runtime_error("OSMesa cannot make a context");
    if (!library.makeCurrent(state_->context, state_->buffer.data(), GL_UNSIGNED_BYTE, width,
                             height)) {
        library.destroyContext(state_->context);
        throw std::runtime_error("OSMesa cannot draw into a " + std::to_string(width) + " x " +
                                 std::to_string(height) + " buffer");
    }
    try {
        loadGl(library);
    } catch (...) {
        library.destroyContext(state_->context);
        throw;
    }
}

OffscreenGl::~OffscreenGl() {
    osMesa().destroyContext(state_->context);
}

const GlFunctions& OffscreenGl::gl() const {
    return osMesa().gl;
}

Image OffscreenGl::read() const {
    const GlFunctions& gl = this->gl();
    gl.Finish();
    Image image;
    image.width = state_->width;
    image.height = state_->height;
    const size_t rowBytes = static_cast<size_t>(image.width) * 3;
    std::vector<unsigned char> bottomUp(rowBytes * static_cast<size_t>(image.height));
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, image.width, image.height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgb.resize(bottomUp.size());
    for (int row = 0; row < image.height; ++row) {
        const size_t from = static_cast<size_t>(image.height - 1 - row) * rowBytes;
        std::copy_n(bottomUp.begin() + from, rowBytes, image.rgb.begin() + row * rowBytes);
    }
    return image;
}

}  // namespace host::ui
