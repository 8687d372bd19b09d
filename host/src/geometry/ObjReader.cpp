#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "geometry/Obj.h"

namespace host::geometry {
namespace {

// A problem on the current line; turned into "<file> line <N>: <what>" by the reader.
struct LineError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Words = std::vector<std::string_view>;

// The statements of the format that describe what a polygon mesh cannot hold (polylines, points,
// free-form curves and surfaces with their attributes, display and render attributes). They are
// skipped and named in the warning.
constexpr std::string_view kSkippedStatements[] = {
    "l",      "p",    "vp",   "fo",         "curv",      "curv2",    "surf",  "cstype",
    "deg",    "bmat", "step", "parm",       "trim",      "hole",     "scrv",  "sp",
    "end",    "con",  "mg",   "bevel",      "c_interp",  "d_interp", "lod",   "usemap",
    "maplib", "call", "csh",  "shadow_obj", "trace_obj", "ctech",    "stech",
};

bool isSkippedStatement(std::string_view keyword) {
    for (std::string_view skipped : kSkippedStatements) {
        if (keyword == skipped) return true;
    }
    return false;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The words of a line up to its comment.
void splitWords(std::string_view line, Words& words) {
    words.clear();
    line = line.substr(0, line.find('#'));
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isSpace(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !isSpace(line[i])) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
}

// The words after the keyword, joined by single spaces: a name as a statement gives it.
std::string joinedName(const Words& words) {
    std::string name;
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (i > 1) name += ' ';
        name += words[i];
    }
    return name;
}

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

double parseNumber(std::string_view text) {
    double value = 0.0;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    if (error != std::errc() || end != last || !std::isfinite(value)) {
        throw LineError("bad number " + inQuotes(text));
    }
    return value;
}

// A colour channel, read straight to single precision so that the shortest text of the value
// reads back to the same value.
float parseColor(std::string_view text) {
    float value = 0.0f;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    if (error != std::errc() || end != last || !std::isfinite(value)) {
        throw LineError("bad colour value " + inQuotes(text));
    }
    return value;
}

// An index of a face corner; `token` is the whole corner for the error text.
int parseIndex(std::string_view text, std::string_view token) {
    int value = 0;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    if (text.empty() || error != std::errc() || end != last) {
        throw LineError("bad face corner " + inQuotes(token));
    }
    return value;
}

// The 0-based element a 1-based or negative (relative) index names among `count` read so far,
// or -1 when it names none.
int resolveIndex(int index, int count) {
    const long long element = index > 0 ? index - 1LL : static_cast<long long>(count) + index;
    return index == 0 || element < 0 || element >= count ? -1 : static_cast<int>(element);
}

// Appends one face's (or corner's) value to an array of face data that stays empty while
// every value is `none`; when the first other value comes, the elements before it get `fill`.
void appendValue(std::vector<int>& values, std::size_t elementsBefore, int value, int none,
                 int fill) {
    if (values.empty()) {
        if (value == none) return;
        values.assign(elementsBefore, fill);
    }
    values.push_back(value);
}

// A group or material statement's name, given its index when the first face uses it.
class NameTable {
public:
    void select(std::string name) {
        name_ = std::move(name);
        resolved_ = false;
    }
    // The index of the selected name in `names` (added when new), -1 when none is selected.
    int current(std::vector<std::string>& names) {
        if (!resolved_) {
            resolved_ = true;
            index_ = -1;
            if (!name_.empty()) {
                const auto [found, added] = ids_.emplace(name_, static_cast<int>(names.size()));
                if (added) names.push_back(name_);
                index_ = found->second;
            }
        }
        return index_;
    }

private:
    std::string name_;
    bool resolved_ = true;
    int index_ = -1;
    std::unordered_map<std::string, int> ids_;
};

class Reader {
public:
    explicit Reader(ObjMesh& mesh) : mesh_(mesh) {}

    void line(std::string_view text, int lineNumber) {
        splitWords(text, words_);
        if (words_.empty()) return;
        const std::string_view keyword = words_[0];
        if (keyword == "v") {
            vertex();
        } else if (keyword == "vt") {
            textureCoordinate();
        } else if (keyword == "vn") {
            return;
        } else if (keyword == "f") {
            face();
        } else if (keyword == "g") {
            groups_.select(joinedName(words_));
        } else if (keyword == "usemtl") {
            materials_.select(joinedName(words_));
        } else if (keyword == "mtllib") {
            library();
        } else if (keyword == "s") {
            smoothing();
        } else if (keyword == "o") {
            object(lineNumber);
        } else if (isSkippedStatement(keyword)) {
            skip(keyword, lineNumber);
        } else {
            throw LineError("unknown statement " + inQuotes(keyword));
        }
    }

    // One text naming what was skipped, or empty.
    std::string warning(const std::string& name) const {
        std::string parts;
        for (const Skipped& s : skipped_) {
            if (!parts.empty()) parts += ", ";
            parts += std::to_string(s.count) + " " + inQuotes(s.keyword) +
                     (s.count == 1 ? " statement (line " : " statements (first on line ") +
                     std::to_string(s.firstLine) + ")";
        }
        if (extraObjects_ > 0) {
            if (!parts.empty()) parts += ", ";
            parts += std::to_string(extraObjects_) + " more " + inQuotes("o") +
                     (extraObjects_ == 1 ? " object" : " objects") + " (first on line " +
                     std::to_string(extraObjectLine_) + ", read into the same mesh)";
        }
        return parts.empty() ? parts : name + ": skipped what the importer does not keep: " + parts;
    }

private:
    struct Skipped {
        std::string keyword;
        int count = 0;
        int firstLine = 0;
    };

    void vertex() {
        const std::size_t n = words_.size() - 1;
        if (n != 3 && n != 4 && n != 6) {
            throw LineError("a vertex needs 3 coordinates (and an optional weight, or a colour)");
        }
        mesh_.points.push_back(
            {parseNumber(words_[1]), parseNumber(words_[2]), parseNumber(words_[3])});
        if (n == 4) parseNumber(words_[4]);
        VertexColors& colors = mesh_.colors;
        if (n == 6) {
            if (colors.empty()) {
                colors.rgb.resize(mesh_.points.size() - 1);
                colors.assigned.resize(mesh_.points.size() - 1, 0);
            }
            colors.rgb.push_back(
                {parseColor(words_[4]), parseColor(words_[5]), parseColor(words_[6])});
            colors.assigned.push_back(1);
        } else if (!colors.empty()) {
            colors.rgb.emplace_back();
            colors.assigned.push_back(0);
        }
    }

    void textureCoordinate() {
        if (words_.size() < 2 || words_.size() > 4) {
            throw LineError("a texture coordinate needs 1 to 3 numbers");
        }
        const double u = parseNumber(words_[1]);
        const double v = words_.size() > 2 ? parseNumber(words_[2]) : 0.0;
        if (words_.size() > 3) parseNumber(words_[3]);
        mesh_.faceData.uvs.push_back({u, v});
    }

    // One face corner "v", "v/vt", "v//vn" or "v/vt/vn": its vertex and texture coordinate
    // (-1 for none).
    void corner(std::string_view token, int& vertex, int& uv) const {
        std::string_view parts[3];
        std::size_t count = 0;
        std::size_t start = 0;
        while (true) {
            const std::size_t slash = token.find('/', start);
            if (count == 3) throw LineError("bad face corner " + inQuotes(token));
            parts[count++] = token.substr(
                start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
            if (slash == std::string_view::npos) break;
            start = slash + 1;
        }
        if (count == 2 && parts[1].empty()) throw LineError("bad face corner " + inQuotes(token));
        if (count == 3) parseIndex(parts[2], token);
        const int vertexCount = static_cast<int>(mesh_.points.size());
        vertex = resolveIndex(parseIndex(parts[0], token), vertexCount);
        if (vertex < 0) {
            throw LineError("face corner " + inQuotes(token) + " names no vertex (" +
                            std::to_string(vertexCount) + " read so far)");
        }
        uv = -1;
        if (count >= 2 && !parts[1].empty()) {
            const int uvCount = static_cast<int>(mesh_.faceData.uvs.size());
            uv = resolveIndex(parseIndex(parts[1], token), uvCount);
            if (uv < 0) {
                throw LineError("face corner " + inQuotes(token) +
                                " names no texture coordinate (" + std::to_string(uvCount) +
                                " read so far)");
            }
        }
    }

    void face() {
        if (words_.size() < 4) throw LineError("a face needs at least 3 corners");
        const std::size_t n = words_.size() - 1;
        vertices_.resize(n);
        uvs_.resize(n);
        for (std::size_t i = 0; i < n; ++i) corner(words_[i + 1], vertices_[i], uvs_[i]);
        for (std::size_t i = 0; i < n; ++i) {
            if (vertices_[i] == vertices_[(i + 1) % n]) {
                throw LineError("the face repeats vertex " + std::to_string(vertices_[i] + 1) +
                                " on consecutive corners");
            }
        }
        FaceData& data = mesh_.faceData;
        const std::size_t faces = mesh_.faceCounts.size();
        appendValue(data.faceGroups, faces, groups_.current(data.groups), -1, -1);
        appendValue(data.faceMaterials, faces, materials_.current(data.materials), -1, -1);
        // Faces before the first smoothing statement have smoothing off, the format's default.
        appendValue(data.faceSmoothing, faces, smoothing_, -1, 0);
        for (std::size_t i = 0; i < n; ++i) {
            appendValue(data.cornerUvs, mesh_.faceConnects.size() + i, uvs_[i], -1, -1);
        }
        mesh_.faceCounts.push_back(static_cast<int>(n));
        mesh_.faceConnects.insert(mesh_.faceConnects.end(), vertices_.begin(), vertices_.end());
    }

    void library() {
        std::vector<std::string>& libraries = mesh_.faceData.materialLibraries;
        for (std::size_t i = 1; i < words_.size(); ++i) {
            const std::string file(words_[i]);
            if (std::find(libraries.begin(), libraries.end(), file) == libraries.end()) {
                libraries.push_back(file);
            }
        }
    }

    // "s off", "s 0" or "s <group number>"; any other word turns smoothing on, and a statement
    // without one changes nothing.
    void smoothing() {
        if (words_.size() < 2) return;
        int group = 1;
        const std::string_view word = words_[1];
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), group);
        if (word == "off") {
            group = 0;
        } else if (error != std::errc() || end != word.data() + word.size() || group < 0) {
            group = 1;
        }
        smoothing_ = group;
    }

    void object(int lineNumber) {
        if (!seenObject_) {
            seenObject_ = true;
            mesh_.objectName = joinedName(words_);
        } else if (extraObjects_++ == 0) {
            extraObjectLine_ = lineNumber;
        }
    }

    void skip(std::string_view keyword, int lineNumber) {
        for (Skipped& s : skipped_) {
            if (s.keyword == keyword) {
                ++s.count;
                return;
            }
        }
        skipped_.push_back({std::string(keyword), 1, lineNumber});
    }

    ObjMesh& mesh_;
    Words words_;
    std::vector<int> vertices_;
    std::vector<int> uvs_;
    NameTable groups_;
    NameTable materials_;
    int smoothing_ = -1;  // no smoothing statement yet
    bool seenObject_ = false;
    int extraObjects_ = 0;
    int extraObjectLine_ = 0;
    std::vector<Skipped> skipped_;
};

bool startsWithByteOrderMark(const std::string& line) {
    return line.size() >= 3 && line.compare(0, 3, "\xEF\xBB\xBF") == 0;
}

}  // namespace

bool operator==(const VertexColors& a, const VertexColors& b) {
    if (a.assigned != b.assigned || a.rgb.size() != b.rgb.size()) return false;
    for (std::size_t i = 0; i < a.rgb.size(); ++i) {
        if (a.rgb[i].r != b.rgb[i].r || a.rgb[i].g != b.rgb[i].g || a.rgb[i].b != b.rgb[i].b) {
            return false;
        }
    }
    return true;
}

ObjReadResult readObj(std::istream& in, const std::string& name,
                      const std::function<void(double)>& progress, double size) {
    ObjReadResult result;
    Reader reader(result.mesh);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        if (progress && size > 0.0 && lineNumber % 65536 == 0) {
            progress(static_cast<double>(in.tellg()) / size);
        }
        // An editor's invisible byte-order mark in front of the first statement.
        if (lineNumber == 1 && startsWithByteOrderMark(line)) line.erase(0, 3);
        try {
            reader.line(line, lineNumber);
        } catch (const LineError& error) {
            return {{}, name + " line " + std::to_string(lineNumber) + ": " + error.what(), {}};
        }
    }
    if (in.bad()) return {{}, name + ": read error", {}};
    result.warning = reader.warning(name);
    return result;
}

ObjReadResult readObj(const std::string& path, const std::function<void(double)>& progress) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return {{}, path + ": is a directory", {}};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {{}, path + ": cannot open the file", {}};
    double size = 0.0;
    if (progress && in.seekg(0, std::ios::end)) {
        size = static_cast<double>(in.tellg());
        in.seekg(0, std::ios::beg);
    }
    return readObj(in, path, progress, size);
}

}  // namespace host::geometry
