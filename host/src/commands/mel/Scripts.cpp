#include "Scripts.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace host::mel {
namespace {

namespace fs = std::filesystem;

bool isRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Where NAME may be, in search order.
std::vector<fs::path> candidates(const std::vector<std::string>& directories,
                                 const std::string& name) {
    std::vector<fs::path> bases;
    if (fs::path(name).is_absolute()) {
        bases.emplace_back(name);
    } else {
        for (const std::string& directory : directories)
            bases.push_back(fs::path(directory) / name);
    }
    std::vector<fs::path> paths;
    for (const fs::path& base : bases) {
        paths.push_back(base);
        paths.push_back(fs::path(base.string() + ".mel"));
    }
    return paths;
}

}  // namespace

std::string findScript(const std::vector<std::string>& directories, const std::string& name) {
    if (name.empty()) return "";
    for (const fs::path& path : candidates(directories, name)) {
        if (isRegularFile(path)) return path.string();
    }
    return "";
}

std::optional<std::string> readScript(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream content;
    content << file.rdbuf();
    if (file.bad()) return std::nullopt;
    return content.str();
}

}  // namespace host::mel
