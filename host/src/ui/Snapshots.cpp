#include "Snapshots.h"

#include <maya/MFnMesh.h>
#include <maya/MObject.h>
#include <maya/MPointArray.h>

#include <utility>

#include "SceneMeshes.h"
#include "host/Scene.h"
#include "host/Ui.h"

namespace host::ui {
namespace {

struct Snapshot {
    MObject shape;
    std::vector<MPoint> points;
};

std::vector<Snapshot>& snapshots() {
    static std::vector<Snapshot> all;
    return all;
}

std::vector<MPoint> objectPoints(const MDagPath& mesh) {
    MPointArray array;
    MFnMesh(mesh).getPoints(array, MSpace::kObject);
    std::vector<MPoint> points(array.length());
    for (unsigned int i = 0; i < array.length(); ++i) points[i] = array[i];
    return points;
}

}  // namespace

int takeMeshSnapshot() {
    std::vector<Snapshot> taken;
    for (const MDagPath& mesh : viewedMeshes()) taken.push_back({mesh.node(), objectPoints(mesh)});
    snapshots() = std::move(taken);
    return static_cast<int>(snapshots().size());
}

void clearMeshSnapshots() {
    snapshots().clear();
}

std::vector<MPoint> referencePoints(const MDagPath& mesh) {
    const MObject shape = mesh.node();
    for (const Snapshot& snapshot : snapshots()) {
        if (snapshot.shape == shape) return snapshot.points;
    }
    return creationPoints(mesh);
}

}  // namespace host::ui
