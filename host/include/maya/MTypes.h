// Basic declarations shared by the API headers: the API version, the plug-in export marker,
// small fixed-size array types, the creator-function types and the coordinate spaces.
#pragma once

#include <maya/MApiNamespace.h>

#include <cstdint>

// Version of the API these headers describe (year, then four digits of update level).
#define MAYA_API_VERSION 20260000

// Marks the plug-in's entry points so that the host can find them in the loaded library.
#if defined(_WIN32)
#define PLUGIN_EXPORT __declspec(dllexport)
#else
#define PLUGIN_EXPORT __attribute__((visibility("default")))
#endif

typedef int int2[2];
typedef int int3[3];
typedef int int4[4];
typedef float float2[2];
typedef float float3[3];
typedef double double2[2];
typedef double double3[3];

// 64-bit integer type used by plugs and data handles. It is `long long` on every platform, so
// it is a distinct type from `long`: a `long` argument matches no 64-bit overload exactly and
// is ambiguous between the integer and floating-point overloads, as in the host.
typedef long long MInt64;

// Creates a new instance of a plug-in proxy class (command, context, ...) for the host.
typedef void* (*MCreatorFunction)();

// Builds the argument syntax of a plug-in command.
typedef MSyntax (*MCreateSyntaxFunction)();

OPENMAYA_MAJOR_NAMESPACE_OPEN

// Basic declarations shared by the API headers: the API version, the plug-in export marker,
// small fixed-size array types, the creator-function types and the coordinate spaces.
#pragma once

#include <maya/MApiNamespace.h>

#include <cstdint>

// Version of the API these headers describe (year, then four digits of update level).
#define MAYA_API_VERSION 20260000

// Marks the plug-in's entry points so that the host can find them in the loaded library.
#if defined(_WIN32)
#define PLUGIN_EXPORT __declspec(dllexport)
#else
#define PLUGIN_EXPORT __attribute__((visibility("default")))
#endif

typedef int int2[2];
typedef int int3[3];
typedef int int4[4];
typedef float float2[2];
typedef float float3[3];
typedef double double2[2];
typedef double double3[3];

// 64-bit integer type used by plugs and data handles. It is `long long` on every platform, so
// it is a distinct type from `long`: a `long` argument matches no 64-bit overload exactly and
// is ambiguous between the integer and floating-point overloads, as in the host.
typedef long long MInt64;

// Creates a new instance of a plug-in proxy class (command, context, ...) for the host.
typedef void* (*MCreatorFunction)();

// Builds the argument syntax of a plug-in command.
typedef MSyntax (*MCreateSyntaxFunction)();

// The coordinate space a value is given in or wanted in.
class MSpace {
public:
    enum Space {
        kInvalid = 0,
        kTransform = 1,      // the transform's own (local) frame
        kPreTransform = 2,   // before the transform: object space
        kPostTransform = 3,  // after the transform
        kWorld = 4,          // world space; needs a DAG path
        kObject = kPreTransform,
        kLast = 5
    };
};

OPENMAYA_NAMESPACE_CLOSE
