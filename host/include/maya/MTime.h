// A time with its unit. The stand-in supports clock units and a few frame rates.
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MTime {
public:
    enum Unit {
        kInvalid,
        kHours,
        kMinutes,
        kSeconds,
        kMilliseconds,
        kGames,      // 15 frames per second
        kFilm,       // 24 frames per second
        kPALFrame,   // 25 frames per second
        kNTSCFrame,  // 30 frames per second
        kShowScan,   // 48 frames per second
        kPALField,   // 50 frames per second
        kNTSCField,  // 60 frames per second
        kLast
    };

    // Time 0.
    MTime();
    MTime(double value, Unit unitSystem = uiUnit());
    MTime(const MTime& other) = default;
    ~MTime() = default;
    MTime& operator=(const MTime& other) = default;

    // The value in the time's own unit.
    double value() const;
    Unit unit() const;
    MStatus setValue(double newValue);
    // kInvalidParameter for kInvalid or kLast.
    MStatus setUnit(Unit newUnit);
    // The value converted to `unitSystem`; 0 for an invalid unit.
    double as(Unit unitSystem) const;

    // The unit of the user interface: kFilm.
    static Unit uiUnit();

private:
    double value_;
    Unit unit_;
};

OPENMAYA_NAMESPACE_CLOSE
