// An angle with its unit. The host's internal angular unit is the radian.
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MAngle {
public:
    enum Unit { kInvalid, kRadians, kDegrees, kAngMinutes, kAngSeconds, kLast };

    // 0 radians.
    MAngle();
    MAngle(double value, Unit unitSystem = kRadians);
    MAngle(const MAngle& other) = default;
    ~MAngle() = default;
    MAngle& operator=(const MAngle& other) = default;

    // The value in the angle's own unit.
    double value() const;
    Unit unit() const;
    MStatus setValue(double newValue);
    // kInvalidParameter for kInvalid or kLast.
    MStatus setUnit(Unit newUnit);
    // The value converted to `unitSystem`; 0 and kInvalidParameter for an invalid unit.
    double as(Unit unitSystem, MStatus* ReturnStatus = nullptr) const;
    double asRadians() const;
    double asDegrees() const;

    // The unit of the API's values: radians.
    static Unit internalUnit();
    // The unit of the user interface: degrees.
    static Unit uiUnit();

private:
    double value_;
    Unit unit_;
};

OPENMAYA_NAMESPACE_CLOSE
