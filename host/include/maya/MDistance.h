// A length with its unit. The host's internal linear unit is the centimetre.
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MDistance {
public:
    enum Unit {
        kInvalid,
        kInches,
        kFeet,
        kYards,
        kMiles,
        kMillimeters,
        kCentimeters,
        kKilometers,
        kMeters,
        kLast
    };

    // 0 cm.
    MDistance();
    MDistance(double value, Unit unitSystem = kCentimeters);
    MDistance(const MDistance& other) = default;
    ~MDistance() = default;
    MDistance& operator=(const MDistance& other) = default;

    // The value in the distance's own unit.
    double value() const;
    Unit unit() const;
    MStatus setValue(double newValue);
    // kInvalidParameter for kInvalid or kLast.
    MStatus setUnit(Unit newUnit);
    // The value converted to `unitSystem`; 0 and kInvalidParameter for an invalid unit.
    double as(Unit unitSystem, MStatus* ReturnStatus = nullptr) const;
    double asCentimeters() const;
    double asMeters() const;
    double asInches() const;

    // The unit of the API's values: centimetres.
    static Unit internalUnit();
    // The unit of the user interface: centimetres in the stand-in.
    static Unit uiUnit();

private:
    double value_;
    Unit unit_;
};

OPENMAYA_NAMESPACE_CLOSE
