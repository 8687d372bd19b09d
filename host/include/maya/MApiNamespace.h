// The versioned namespace of the API. Every API class is declared inside
// Autodesk::Maya::OpenMaya20260000 (opened and closed by the two macros below) and brought to
// global scope by the using-declarations at the end of this header, so plug-in code writes plain
// `MString` while the library's symbols carry the version. A plug-in that declares an API class
// itself (`class MItMeshVertex;` at global scope) therefore conflicts with the using-declaration:
// include the class's header, or this one, instead.
#pragma once

#define OPENMAYA_NAMESPACE OpenMaya20260000
#define OPENMAYA_MAJOR_NAMESPACE_OPEN \
    namespace Autodesk {              \
    namespace Maya {                  \
    namespace OPENMAYA_NAMESPACE {
#define OPENMAYA_NAMESPACE_CLOSE \
    }                            \
    }                            \
    }

OPENMAYA_MAJOR_NAMESPACE_OPEN

class M3dView;
class MAngle;
class MArgDatabase;
class MArgList;
class MArgParser;
class MColor;
class MColorArray;
class MCursor;
class MDagPath;
class MDagPathArray;
class MDistance;
class MDoubleArray;
class MEulerRotation;
class MEvent;
class MFloatArray;
class MFloatMatrix;
class MFloatPoint;
class MFloatPointArray;
class MFloatVector;
class MFloatVectorArray;
class MFn;
class MFnBase;
class MFnCamera;
class MFnComponent;
class MFnDagNode;
class MFnDependencyNode;
class MFnMesh;
class MFnPlugin;
class MFnSingleIndexedComponent;
class MGlobal;
class MIntArray;
class MItMeshEdge;
class MItMeshPolygon;
class MItMeshVertex;
class MItSelectionList;
class MMatrix;
class MMeshIsectAccelParams;
class MObject;
class MPlug;
class MPoint;
class MPointArray;
class MPxCommand;
class MPxContext;
class MPxContextCommand;
class MPxToolCommand;
class MQuaternion;
class MRichSelection;
class MSelectionList;
class MSpace;
class MStatus;
class MString;
class MStringArray;
class MSyntax;
class MThreadPool;
class MThreadRootTask;
class MThreadUtils;
class MTime;
class MToolsInfo;
class MTransformationMatrix;
class MVector;
class MVectorArray;
class MWeight;

template <class ArrayClass, class ElementType>
class MArrayIteratorTemplate;
template <class ArrayClass, class ElementType>
class MArrayConstIteratorTemplate;

namespace MHWRender {
class MFrameContext;
class MUIDrawManager;
}  // namespace MHWRender

OPENMAYA_NAMESPACE_CLOSE

using Autodesk::Maya::OPENMAYA_NAMESPACE::M3dView;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MAngle;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MArgDatabase;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MArgList;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MArgParser;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MArrayConstIteratorTemplate;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MArrayIteratorTemplate;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MColor;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MColorArray;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MCursor;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MDagPath;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MDagPathArray;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MDistance;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MDoubleArray;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MEulerRotation;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MEvent;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MFloatArray;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MFloatMatrix;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MFloatPoint;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MFloatPointArray;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MFloatVector;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MFloatVectorArray;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MFn;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MFnBase;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MFnCamera;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MFnComponent;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MFnDagNode;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MFnDependencyNode;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MFnMesh;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MFnPlugin;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MFnSingleIndexedComponent;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MGlobal;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MIntArray;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MItMeshEdge;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MItMeshPolygon;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MItMeshVertex;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MItSelectionList;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MMatrix;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MMeshIsectAccelParams;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MObject;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MPlug;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MPoint;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MPointArray;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MPxCommand;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MPxContext;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MPxContextCommand;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MPxToolCommand;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MQuaternion;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MRichSelection;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MSelectionList;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MSpace;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MStatus;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MString;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MStringArray;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MSyntax;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MThreadPool;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MThreadRootTask;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MThreadUtils;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MTime;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MToolsInfo;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MTransformationMatrix;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MVector;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MVectorArray;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MWeight;

namespace MHWRender {
using Autodesk::Maya::OPENMAYA_NAMESPACE::MHWRender::MFrameContext;
using Autodesk::Maya::OPENMAYA_NAMESPACE::MHWRender::MUIDrawManager;
}  // namespace MHWRender
