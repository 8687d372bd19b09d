// The scene's nodes and the scene itself: a tree of transforms and shapes under an implicit
// world, with unique node names. MObject handles share ownership of the nodes, so a deleted
// node stays readable (and reports itself dead) while handles to it remain.
#pragma once

#include <maya/MColor.h>
#include <maya/MFn.h>
#include <maya/MMatrix.h>
#include <maya/MObject.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "geometry/PolyMesh.h"
#include "geometry/Vec3.h"
#include "host/ObjectData.h"

namespace host::scene {

// How an attribute's value is stored and converted: every value is kept as a double.
enum class AttrType { Bool, Int, Double };

struct AttributeInfo {
    const char* longName;
    const char* shortName;
    AttrType type;
};

class MeshNode;

class Node : public ObjectData, public std::enable_shared_from_this<Node> {
public:
    explicit Node(std::string nodeName) : name(std::move(nodeName)) {}

    const char* typeName() const override;
    bool hasFn(MFn::Type type) const override;
    Node* asNode() override { return this; }
    // The node as a mesh shape, or nullptr.
    virtual MeshNode* asMesh() { return nullptr; }

    // The host's node type name ("transform", "mesh", "camera", "nurbsSurface").
    virtual const char* nodeType() const = 0;
    virtual bool isShape() const { return false; }
    // Object-to-parent matrix (row-vector convention); the identity for shapes.
    virtual MMatrix localMatrix() const { return MMatrix(); }
    // The node's attributes, and reads and writes of their values by long name; false when the
    // node has no such attribute.
    virtual const std::vector<AttributeInfo>& attributes() const;
    virtual bool readAttribute(const std::string& longName, double& value) const;
    virtual bool writeAttribute(const std::string& longName, double value);
    // A copy of the node's own data (not its children or parent) under another name.
    virtual std::shared_ptr<Node> clone(const std::string& cloneName) const = 0;

    // The attribute of that long or short name, or nullptr.
    const AttributeInfo* findAttribute(const std::string& attrName) const;
    // A handle to this node.
    MObject handle();

    std::string name;
    Node* parent = nullptr;  // nullptr: directly under the world
    std::vector<std::shared_ptr<Node>> children;
    bool alive = true;
    // Deleted again while already out of the scene: putting back a removed ancestor leaves it
    // out.
    bool discarded = false;
    bool visibility = true;

protected:
    // The types this node derives from, most derived first, ending in kBase.
    virtual const std::vector<MFn::Type>& typeChain() const = 0;
};

class TransformNode : public Node {
public:
    using Node::Node;
    MFn::Type apiType() const override { return MFn::kTransform; }
    const char* nodeType() const override { return "transform"; }
    MMatrix localMatrix() const override;
    const std::vector<AttributeInfo>& attributes() const override;
    bool readAttribute(const std::string& longName, double& value) const override;
    bool writeAttribute(const std::string& longName, double value) override;
    std::shared_ptr<Node> clone(const std::string& cloneName) const override;

    double translate[3] = {0.0, 0.0, 0.0};
    double rotate[3] = {0.0, 0.0, 0.0};  // radians, applied x, then y, then z
    double scale[3] = {1.0, 1.0, 1.0};

protected:
    const std::vector<MFn::Type>& typeChain() const override;
};

class ShapeNode : public Node {
public:
    using Node::Node;
    bool isShape() const override { return true; }
    const std::vector<AttributeInfo>& attributes() const override;
    bool readAttribute(const std::string& longName, double& value) const override;
    bool writeAttribute(const std::string& longName, double value) override;

    bool intermediateObject = false;
};

// One named per-vertex colour set; vertices never written read as unset.
struct ColorSet {
    std::string name;
    std::vector<MColor> colors;
    std::vector<unsigned char> assigned;
};

class MeshNode : public ShapeNode {
public:
    MeshNode(std::string nodeName, geometry::PolyMesh polyMesh)
        : ShapeNode(std::move(nodeName)),
          mesh(std::move(polyMesh)),
          creationPoints(mesh.points()) {}
    MFn::Type apiType() const override { return MFn::kMesh; }
    MeshNode* asMesh() override { return this; }
    const char* nodeType() const override { return "mesh"; }
    std::shared_ptr<Node> clone(const std::string& cloneName) const override;

    // The colour set of that name, or nullptr.
    ColorSet* findColorSet(const std::string& setName);
    ColorSet* currentColorSet();

    geometry::PolyMesh mesh;
    // Object-space points as the mesh was made (a copy starts from the points it copied).
    std::vector<geometry::Vec3> creationPoints;
    std::vector<ColorSet> colorSets;
    int currentColorSetIndex = -1;
    // True from an accelerated intersection query until freeCachedIntersectionAccelerator,
    // with the grid divisions that query asked for.
    bool acceleratorCached = false;
    geometry::GridDivisions acceleratorDivisions;

protected:
    const std::vector<MFn::Type>& typeChain() const override;
};

class NurbsSurfaceNode : public ShapeNode {
public:
    using ShapeNode::ShapeNode;
    MFn::Type apiType() const override { return MFn::kNurbsSurface; }
    const char* nodeType() const override { return "nurbsSurface"; }
    std::shared_ptr<Node> clone(const std::string& cloneName) const override;

    double width = 1.0;
    double lengthRatio = 1.0;
    int patchesU = 1;
    int patchesV = 1;
    int degree = 3;

protected:
    const std::vector<MFn::Type>& typeChain() const override;
};

// A perspective camera looking down its local -Z axis, up +Y. The field of view follows from
// the focal length (mm) and the film aperture (inches), as in the host.
class CameraNode : public ShapeNode {
public:
    using ShapeNode::ShapeNode;
    MFn::Type apiType() const override { return MFn::kCamera; }
    const char* nodeType() const override { return "camera"; }
    const std::vector<AttributeInfo>& attributes() const override;
    bool readAttribute(const std::string& longName, double& value) const override;
    bool writeAttribute(const std::string& longName, double value) override;
    std::shared_ptr<Node> clone(const std::string& cloneName) const override;

    double horizontalFieldOfView() const;
    double verticalFieldOfView() const;
    void setHorizontalFieldOfView(double radians);

    double focalLength = 35.0;
    double horizontalFilmAperture = 1.41732;
    double verticalFilmAperture = 0.94488;
    double nearClip = 0.1;
    double farClip = 10000.0;
    double centerOfInterest = 5.0;
    bool orthographic = false;
    double orthographicWidth = 30.0;

protected:
    const std::vector<MFn::Type>& typeChain() const override;
};

// The parent of top-level nodes, as MFnDagNode::parent reports it.
class WorldData : public ObjectData {
public:
    MFn::Type apiType() const override { return MFn::kWorld; }
    bool hasFn(MFn::Type type) const override;
    const char* typeName() const override { return "kWorld"; }
};

// An attribute handle (MPlug::attribute): its names only.
class AttributeData : public ObjectData {
public:
    explicit AttributeData(const AttributeInfo& attributeInfo) : info(attributeInfo) {}
    MFn::Type apiType() const override { return MFn::kBase; }
    bool hasFn(MFn::Type type) const override { return type == MFn::kBase; }
    const char* typeName() const override { return "kBase"; }

    AttributeInfo info;
};

class Scene {
public:
    static Scene& get();

    // Kills every node and forgets every name.
    void clear();
    // Adds a node under `parent` (nullptr: the world); the node's name is made unique first.
    template <class T>
    T& add(std::shared_ptr<T> node, Node* parent) {
        T& added = *node;
        attach(std::move(node), parent);
        return added;
    }
    // Detaches the node from its parent and kills it and everything below it.
    void remove(Node& node);
    // Puts a removed node back below `parent` (nullptr: the world) at `index` among its
    // children (the end when there are fewer), alive again with everything below it that was
    // not discarded, under the names they had (made unique when taken meanwhile).
    void putBack(std::shared_ptr<Node> node, Node* parent, std::size_t index);
    // Gives the node a new unique name based on `wanted`; returns the name it got.
    std::string rename(Node& node, const std::string& wanted);

    // A living node by short name, or by full path ("|a|b"); nullptr when there is none.
    Node* find(const std::string& nameOrPath) const;
    // `wanted` when no node has it; otherwise its stem (trailing digits removed) followed by
    // the smallest number that makes it unique.
    std::string uniqueName(const std::string& wanted) const;
    // The stem followed by the smallest number from 1 that no node has ("pPlane1").
    std::string numberedName(const std::string& stem) const;

    const std::vector<std::shared_ptr<Node>>& roots() const { return roots_; }
    // Every living node, depth first, children in creation order.
    void forEach(const std::function<void(Node&)>& visit) const;

private:
    void attach(std::shared_ptr<Node> node, Node* parent);
    void revive(Node& node, Node* parent);
    void forget(Node& node);

    std::vector<std::shared_ptr<Node>> roots_;
    std::unordered_map<std::string, Node*> byName_;
};

// The scene node behind a handle, or nullptr when it is not one (dead nodes included).
Node* nodeOf(const MObject& object);
// As nodeOf, but nullptr for a dead node too.
Node* liveNodeOf(const MObject& object);
// The mesh node behind a handle when it is a living mesh, else nullptr.
MeshNode* liveMeshOf(const MObject& object);
// The handle of the world, the parent of top-level nodes.
MObject worldHandle();

// The name a shape under a transform of this name gets: "pPlane1" -> "pPlaneShape1".
std::string shapeNameFor(const std::string& transformName);
// Full path of a node: "|pPlane1|pPlaneShape1".
std::string fullPathOf(const Node& node);

// Increases with every change of the hierarchy or of a transform's channels, so that derived
// values (a path's matrices) can be cached until it moves.
std::uint64_t transformsVersion();
void transformsChanged();

// Accelerator bookkeeping shared by every mesh.
struct AcceleratorCounters {
    int builds = 0;
    int frees = 0;
};
AcceleratorCounters& acceleratorCounters();

}  // namespace host::scene
