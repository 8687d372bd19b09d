#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "geometry/Obj.h"

namespace host::geometry {
namespace {

// A problem on the current line; turned into "<file> line <N>: <what>" by the reader.
struct LineError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::vector<std::string> tokens(const std::string& line) {
    std::vector<std::string> result;
    std::istringstream words(line.substr(0, line.find('#')));
    for (std::string word; words >> word;) result.push_back(word);
    return result;
}

double parseNumber(const std::string& text) {
    double value = 0.0;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    if (error != std::errc() || end != last || !std::isfinite(value)) {
        throw LineError("bad number \"" + text + "\"");
    }
    return value;
}

int parseInteger(const std::string& text, const std::string& token) {
    int value = 0;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    if (text.empty() || error != std::errc() || end != last) {
        throw LineError("bad face corner \"" + token + "\"");
    }
    return value;
}

Vec3 parseVertex(const std::vector<std::string>& words) {
    if (words.size() != 4 && words.size() != 5) {
        throw LineError("a vertex needs 3 coordinates (and an optional weight)");
    }
    return {parseNumber(words[1]), parseNumber(words[2]), parseNumber(words[3])};
}

// The 0-based vertex id of one face corner "v", "v/vt", "v//vn" or "v/vt/vn".
int parseCorner(const std::string& token, int vertexCount) {
    std::vector<std::string> parts;
    std::istringstream fields(token);
    for (std::string part; std::getline(fields, part, '/');) parts.push_back(part);
    if (!token.empty() && token.back() == '/') parts.push_back("");
    if (parts.empty() || parts.size() > 3 || (parts.size() == 2 && parts[1].empty())) {
        throw LineError("bad face corner \"" + token + "\"");
    }
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (!(i == 1 && parts[i].empty())) parseInteger(parts[i], token);
    }
    const int index = parseInteger(parts[0], token);
    const int vertex = index > 0 ? index - 1 : vertexCount + index;
    if (index == 0 || vertex < 0 || vertex >= vertexCount) {
        throw LineError("face corner \"" + token + "\" names no vertex (" +
                        std::to_string(vertexCount) + " read so far)");
    }
    return vertex;
}

void parseFace(const std::vector<std::string>& words, ObjMesh& mesh) {
    if (words.size() < 4) throw LineError("a face needs at least 3 corners");
    const int vertexCount = static_cast<int>(mesh.points.size());
    std::vector<int> corners;
    for (std::size_t i = 1; i < words.size(); ++i)
        corners.push_back(parseCorner(words[i], vertexCount));
    for (std::size_t i = 0; i < corners.size(); ++i) {
        if (corners[i] == corners[(i + 1) % corners.size()]) {
            throw LineError("the face repeats vertex " + std::to_string(corners[i] + 1) +
                            " on consecutive corners");
        }
    }
    mesh.faceCounts.push_back(static_cast<int>(corners.size()));
    mesh.faceConnects.insert(mesh.faceConnects.end(), corners.begin(), corners.end());
}

bool isSkipped(const std::string& keyword) {
    static const char* const skipped[] = {"vt", "vn", "g", "o", "s", "usemtl", "mtllib"};
    for (const char* word : skipped) {
        if (keyword == word) return true;
    }
    return false;
}

void parseLine(const std::string& line, ObjMesh& mesh) {
    const std::vector<std::string> words = tokens(line);
    if (words.empty() || isSkipped(words[0])) return;
    if (words[0] == "v") {
        mesh.points.push_back(parseVertex(words));
    } else if (words[0] == "f") {
        parseFace(words, mesh);
    } else {
        throw LineError("unknown statement \"" + words[0] + "\"");
    }
}

}  // namespace

ObjReadResult readObj(std::istream& in, const std::string& name,
                      const std::function<void(double)>& progress, double size) {
    ObjReadResult result;
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        if (progress && size > 0.0 && lineNumber % 65536 == 0) {
            progress(static_cast<double>(in.tellg()) / size);
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        try {
            parseLine(line, result.mesh);
        } catch (const LineError& error) {
            return {{}, name + " line " + std::to_string(lineNumber) + ": " + error.what()};
        }
    }
    if (in.bad()) return {{}, name + ": read error"};
    return result;
}

ObjReadResult readObj(const std::string& path, const std::function<void(double)>& progress) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return {{}, path + ": is a directory"};
    std::ifstream in(path);
    if (!in) return {{}, path + ": cannot open the file"};
    double size = 0.0;
    if (progress && in.seekg(0, std::ios::end)) {
        size = static_cast<double>(in.tellg());
        in.seekg(0, std::ios::beg);
    }
    return readObj(in, path, progress, size);
}

}  // namespace host::geometry
