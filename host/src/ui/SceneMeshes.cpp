#include "SceneMeshes.h"

#include <maya/MFn.h>
#include <maya/MFnDagNode.h>
#include <maya/MObject.h>

#include "host/Scene.h"

namespace host::ui {

std::vector<MDagPath> viewedMeshes() {
    std::vector<MDagPath> meshes;
    for (const MObject& node : sceneNodes()) {
        if (!node.hasFn(MFn::kMesh) || MFnDagNode(node).isIntermediateObject()) continue;
        MDagPath path;
        if (MDagPath::getAPathTo(node, path)) meshes.push_back(path);
    }
    return meshes;
}

}  // namespace host::ui
