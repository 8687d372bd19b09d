// A clean scene per test (commands, scene and selection layers reset, journal empty, output
// silenced), with helpers to run script text and to read names, points and matrices.
#pragma once

#include <gtest/gtest.h>
#include <maya/MDagPath.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MGlobal.h>
#include <maya/MMatrix.h>
#include <maya/MPlug.h>
#include <maya/MPoint.h>
#include <maya/MSelectionList.h>
#include <maya/MStringArray.h>
#include <maya/MVector.h>

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "host/Commands.h"
#include "host/Interpreter.h"
#include "host/Journal.h"
#include "host/Scene.h"
#include "host/Selection.h"

namespace scenetest {

constexpr double kPi = 3.14159265358979323846;

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::setOutputStream(nullptr);
        host::resetCommands();
        host::resetScene();
        host::resetSelection();
        host::clearJournal();
    }

    void TearDown() override { host::setOutputStream(&std::cout); }

    // Runs script text that must succeed; returns the last statement's result.
    host::mel::Value run(const std::string& script) {
        const host::mel::Outcome outcome = host::mel::interpreter().run(script);
        EXPECT_TRUE(outcome.ok) << script << "\n" << lastError();
        return outcome.result;
    }

    // Runs script text that must fail; returns the error it reported.
    std::string runFailing(const std::string& script) {
        const host::mel::Outcome outcome = host::mel::interpreter().run(script);
        EXPECT_FALSE(outcome.ok) << script;
        return lastError();
    }

    static std::string lastError() {
        const std::vector<std::string> errors = host::journalTexts(host::JournalKind::Error);
        return errors.empty() ? std::string() : errors.back();
    }

    static MDagPath path(const std::string& name) { return host::findPath(name); }

    static MDagPath shapePath(const std::string& transformName) {
        MDagPath shape = path(transformName);
        shape.extendToShape();
        return shape;
    }

    static std::vector<std::string> strings(const MSelectionList& list) {
        MStringArray array;
        list.getSelectionStrings(array);
        return toVector(array);
    }

    static std::vector<std::string> selection() {
        MSelectionList list;
        MGlobal::getActiveSelectionList(list);
        return strings(list);
    }

    static std::vector<std::string> toVector(const MStringArray& array) {
        std::vector<std::string> result;
        for (unsigned int i = 0; i < array.length(); ++i) result.push_back(array[i].asChar());
        return result;
    }

    // Sets a transform's channels: translation, rotation in degrees (x, then y, then z) and
    // scale.
    static void place(const std::string& transform, const MVector& translate,
                      const MVector& rotateDegrees, const MVector& scale) {
        MFnDependencyNode fn(host::findNode(transform));
        const char* axes[] = {"X", "Y", "Z"};
        for (unsigned int i = 0; i < 3; ++i) {
            fn.findPlug(MString("translate") + axes[i], false).setValue(translate[i]);
            fn.findPlug(MString("rotate") + axes[i], false).setValue(rotateDegrees[i] * kPi / 180);
            fn.findPlug(MString("scale") + axes[i], false).setValue(scale[i]);
        }
    }
};

// The matrix of scale, then rotation about x, y and z (degrees), then translation, written
// out for row vectors (p * M), independently of the host's rotation classes.
inline MMatrix handTrs(const MVector& t, const MVector& degrees, const MVector& s) {
    const double a = degrees.x * kPi / 180;
    const double b = degrees.y * kPi / 180;
    const double c = degrees.z * kPi / 180;
    const double rx[4][4] = {
        {1, 0, 0, 0}, {0, cos(a), sin(a), 0}, {0, -sin(a), cos(a), 0}, {0, 0, 0, 1}};
    const double ry[4][4] = {
        {cos(b), 0, -sin(b), 0}, {0, 1, 0, 0}, {sin(b), 0, cos(b), 0}, {0, 0, 0, 1}};
    const double rz[4][4] = {
        {cos(c), sin(c), 0, 0}, {-sin(c), cos(c), 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    const double sm[4][4] = {{s.x, 0, 0, 0}, {0, s.y, 0, 0}, {0, 0, s.z, 0}, {0, 0, 0, 1}};
    const double tm[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {t.x, t.y, t.z, 1}};
    return MMatrix(sm) * MMatrix(rx) * MMatrix(ry) * MMatrix(rz) * MMatrix(tm);
}

inline void expectNear(const MPoint& actual, const MPoint& expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline void expectNear(const MVector& actual, const MVector& expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline void expectNear(const MMatrix& actual, const MMatrix& expected, double tolerance = 1e-9) {
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            EXPECT_NEAR(actual[row][col], expected[row][col], tolerance)
                << "row " << row << " col " << col;
        }
    }
}

}  // namespace scenetest
