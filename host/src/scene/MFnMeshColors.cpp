// MFnMesh colour sets: named per-vertex colours, one set current.
#include <maya/MFnMesh.h>

#include "MeshSupport.h"

using host::scene::ColorSet;
using host::scene::MeshNode;
using host::scene::report;

namespace {

const MColor kUnsetColor(-1.0f, -1.0f, -1.0f, -1.0f);

// Writes one vertex's colour; false for an id out of range.
bool writeColor(ColorSet& set, int vertex, const MColor& color) {
    if (vertex < 0 || static_cast<size_t>(vertex) >= set.colors.size()) return false;
    set.colors[static_cast<size_t>(vertex)] = color;
    set.assigned[static_cast<size_t>(vertex)] = 1;
    return true;
}

}  // namespace

int MFnMesh::numColorSets(MStatus* ReturnStatus) const {
    const MeshNode* mesh = host::scene::meshOf(*this, ReturnStatus);
    return mesh ? static_cast<int>(mesh->colorSets.size()) : 0;
}

MString MFnMesh::currentColorSetName(int /*instance*/, MStatus* ReturnStatus) const {
    MeshNode* mesh = host::scene::meshOf(*this, ReturnStatus);
    const ColorSet* set = mesh ? mesh->currentColorSet() : nullptr;
    return MString(set ? set->name.c_str() : "");
}

MString MFnMesh::currentColorSetName(MStatus* ReturnStatus) const {
    return currentColorSetName(kMFnMeshInstanceUnspecified, ReturnStatus);
}

MStatus MFnMesh::getColorSetNames(MStringArray& setNames) const {
    const MeshNode* mesh = host::scene::meshOf(*this);
    if (!mesh) return MS::kInvalidParameter;
    setNames.clear();
    for (const ColorSet& set : mesh->colorSets) setNames.append(MString(set.name.c_str()));
    return MS::kSuccess;
}

MStatus MFnMesh::setCurrentColorSetName(const MString& setName, MDGModifier*, MSelectionList*) {
    MeshNode* mesh = host::scene::meshOf(*this);
    if (!mesh) return MS::kInvalidParameter;
    for (size_t i = 0; i < mesh->colorSets.size(); ++i) {
        if (mesh->colorSets[i].name == setName.asChar()) {
            mesh->currentColorSetIndex = static_cast<int>(i);
            return MS::kSuccess;
        }
    }
    return MS::kInvalidParameter;
}

MStatus MFnMesh::createColorSetWithName(const MString& colorSetName, MDGModifier*, MIntArray*) {
    MeshNode* mesh = host::scene::meshOf(*this);
    if (!mesh || colorSetName.length() == 0 || mesh->findColorSet(colorSetName.asChar())) {
        return MS::kInvalidParameter;
    }
    const size_t count = static_cast<size_t>(mesh->mesh.vertexCount());
    mesh->colorSets.push_back(ColorSet{colorSetName.asChar(),
                                       std::vector<MColor>(count, kUnsetColor),
                                       std::vector<unsigned char>(count, 0)});
    if (mesh->currentColorSetIndex < 0) mesh->currentColorSetIndex = 0;
    return MS::kSuccess;
}

MStatus MFnMesh::deleteColorSet(const MString& colorSetName, MDGModifier*, MSelectionList*) {
    MeshNode* mesh = host::scene::meshOf(*this);
    if (!mesh) return MS::kInvalidParameter;
    for (size_t i = 0; i < mesh->colorSets.size(); ++i) {
        if (mesh->colorSets[i].name != colorSetName.asChar()) continue;
        const std::string current = mesh->currentColorSet()->name;
        mesh->colorSets.erase(mesh->colorSets.begin() + static_cast<long>(i));
        // The current set stays current; when it was the one deleted, the first set takes over.
        mesh->currentColorSetIndex = mesh->colorSets.empty() ? -1 : 0;
        for (size_t k = 0; k < mesh->colorSets.size(); ++k) {
            if (mesh->colorSets[k].name == current)
                mesh->currentColorSetIndex = static_cast<int>(k);
        }
        return MS::kSuccess;
    }
    return MS::kInvalidParameter;
}

MStatus MFnMesh::getVertexColors(MColorArray& colors, const MString* colorSet,
                                 const MColor* defaultUnsetColor) {
    MeshNode* mesh = host::scene::meshOf(*this);
    if (!mesh) return MS::kInvalidParameter;
    const ColorSet* set =
        colorSet ? mesh->findColorSet(colorSet->asChar()) : mesh->currentColorSet();
    if (!set) return MS::kInvalidParameter;
    const MColor unset = defaultUnsetColor ? *defaultUnsetColor : kUnsetColor;
    colors.setLength(static_cast<unsigned int>(set->colors.size()));
    for (size_t i = 0; i < set->colors.size(); ++i) {
        colors[static_cast<unsigned int>(i)] = set->assigned[i] ? set->colors[i] : unset;
    }
    return MS::kSuccess;
}

MStatus MFnMesh::setVertexColor(MColor& color, int vertexId, MDGModifier*) {
    MeshNode* mesh = host::scene::meshOf(*this);
    ColorSet* set = mesh ? mesh->currentColorSet() : nullptr;
    if (!set) return MS::kInvalidParameter;
    return writeColor(*set, vertexId, color) ? MS::kSuccess : MS::kInvalidParameter;
}

MStatus MFnMesh::setVertexColors(MColorArray& colors, MIntArray& vertexList, MDGModifier*) {
    MeshNode* mesh = host::scene::meshOf(*this);
    ColorSet* set = mesh ? mesh->currentColorSet() : nullptr;
    if (!set || colors.length() != vertexList.length()) return MS::kInvalidParameter;
    for (unsigned int i = 0; i < vertexList.length(); ++i) {
        if (vertexList[i] < 0 || vertexList[i] >= mesh->mesh.vertexCount()) {
            return MS::kInvalidParameter;
        }
    }
    for (unsigned int i = 0; i < vertexList.length(); ++i)
        writeColor(*set, vertexList[i], colors[i]);
    return MS::kSuccess;
}
