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
    namespace OpenMaya20260000 {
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

using Autodesk::Maya::OpenMaya20260000::M3dView;
using Autodesk::Maya::OpenMaya20260000::MAngle;
using Autodesk::Maya::OpenMaya20260000::MArgDatabase;
using Autodesk::Maya::OpenMaya20260000::MArgList;
using Autodesk::Maya::OpenMaya20260000::MArgParser;
using Autodesk::Maya::OpenMaya20260000::MArrayConstIteratorTemplate;
using Autodesk::Maya::OpenMaya20260000::MArrayIteratorTemplate;
using Autodesk::Maya::OpenMaya20260000::MColor;
using Autodesk::Maya::OpenMaya20260000::MColorArray;
using Autodesk::Maya::OpenMaya20260000::MCursor;
using Autodesk::Maya::OpenMaya20260000::MDagPath;
using Autodesk::Maya::OpenMaya20260000::MDagPathArray;
using Autodesk::Maya::OpenMaya20260000::MDistance;
using Autodesk::Maya::OpenMaya20260000::MDoubleArray;
using Autodesk::Maya::OpenMaya20260000::MEulerRotation;
using Autodesk::Maya::OpenMaya20260000::MEvent;
using Autodesk::Maya::OpenMaya20260000::MFloatArray;
using Autodesk::Maya::OpenMaya20260000::MFloatMatrix;
using Autodesk::Maya::OpenMaya20260000::MFloatPoint;
using Autodesk::Maya::OpenMaya20260000::MFloatPointArray;
using Autodesk::Maya::OpenMaya20260000::MFloatVector;
using Autodesk::Maya::OpenMaya20260000::MFloatVectorArray;
using Autodesk::Maya::OpenMaya20260000::MFn;
using Autodesk::Maya::OpenMaya20260000::MFnBase;
using Autodesk::Maya::OpenMaya20260000::MFnCamera;
using Autodesk::Maya::OpenMaya20260000::MFnComponent;
using Autodesk::Maya::OpenMaya20260000::MFnDagNode;
using Autodesk::Maya::OpenMaya20260000::MFnDependencyNode;
using Autodesk::Maya::OpenMaya20260000::MFnMesh;
using Autodesk::Maya::OpenMaya20260000::MFnPlugin;
using Autodesk::Maya::OpenMaya20260000::MFnSingleIndexedComponent;
using Autodesk::Maya::OpenMaya20260000::MGlobal;
using Autodesk::Maya::OpenMaya20260000::MIntArray;
using Autodesk::Maya::OpenMaya20260000::MItMeshEdge;
using Autodesk::Maya::OpenMaya20260000::MItMeshPolygon;
using Autodesk::Maya::OpenMaya20260000::MItMeshVertex;
using Autodesk::Maya::OpenMaya20260000::MItSelectionList;
using Autodesk::Maya::OpenMaya20260000::MMatrix;
using Autodesk::Maya::OpenMaya20260000::MMeshIsectAccelParams;
using Autodesk::Maya::OpenMaya20260000::MObject;
using Autodesk::Maya::OpenMaya20260000::MPlug;
using Autodesk::Maya::OpenMaya20260000::MPoint;
using Autodesk::Maya::OpenMaya20260000::MPointArray;
using Autodesk::Maya::OpenMaya20260000::MPxCommand;
using Autodesk::Maya::OpenMaya20260000::MPxContext;
using Autodesk::Maya::OpenMaya20260000::MPxContextCommand;
using Autodesk::Maya::OpenMaya20260000::MPxToolCommand;
using Autodesk::Maya::OpenMaya20260000::MQuaternion;
using Autodesk::Maya::OpenMaya20260000::MRichSelection;
using Autodesk::Maya::OpenMaya20260000::MSelectionList;
using Autodesk::Maya::OpenMaya20260000::MSpace;
using Autodesk::Maya::OpenMaya20260000::MStatus;
using Autodesk::Maya::OpenMaya20260000::MString;
using Autodesk::Maya::OpenMaya20260000::MStringArray;
using Autodesk::Maya::OpenMaya20260000::MSyntax;
using Autodesk::Maya::OpenMaya20260000::MThreadPool;
using Autodesk::Maya::OpenMaya20260000::MThreadRootTask;
using Autodesk::Maya::OpenMaya20260000::MThreadUtils;
using Autodesk::Maya::OpenMaya20260000::MTime;
using Autodesk::Maya::OpenMaya20260000::MToolsInfo;
using Autodesk::Maya::OpenMaya20260000::MTransformationMatrix;
using Autodesk::Maya::OpenMaya20260000::MVector;
using Autodesk::Maya::OpenMaya20260000::MVectorArray;
using Autodesk::Maya::OpenMaya20260000::MWeight;

namespace MHWRender {
using Autodesk::Maya::OpenMaya20260000::MHWRender::MFrameContext;
using Autodesk::Maya::OpenMaya20260000::MHWRender::MUIDrawManager;
}  // namespace MHWRender
