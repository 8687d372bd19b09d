#include <maya/MAngle.h>
#include <maya/MDistance.h>
#include <maya/MTime.h>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Size of one unit in centimetres; 0 for an invalid unit.
double centimetresPer(MDistance::Unit unit) {
    switch (unit) {
        case MDistance::kInches:
            return 2.54;
        case MDistance::kFeet:
            return 30.48;
        case MDistance::kYards:
            return 91.44;
        case MDistance::kMiles:
            return 160934.4;
        case MDistance::kMillimeters:
            return 0.1;
        case MDistance::kCentimeters:
            return 1.0;
        case MDistance::kKilometers:
            return 100000.0;
        case MDistance::kMeters:
            return 100.0;
        case MDistance::kInvalid:
        case MDistance::kLast:
            break;
    }
    return 0.0;
}

// Size of one unit in radians; 0 for an invalid unit.
double radiansPer(MAngle::Unit unit) {
    switch (unit) {
        case MAngle::kRadians:
            return 1.0;
        case MAngle::kDegrees:
            return kPi / 180.0;
        case MAngle::kAngMinutes:
            return kPi / (180.0 * 60.0);
        case MAngle::kAngSeconds:
            return kPi / (180.0 * 3600.0);
        case MAngle::kInvalid:
        case MAngle::kLast:
            break;
    }
    return 0.0;
}

// Size of one unit in seconds; 0 for an invalid unit.
double secondsPer(MTime::Unit unit) {
    switch (unit) {
        case MTime::kHours:
            return 3600.0;
        case MTime::kMinutes:
            return 60.0;
        case MTime::kSeconds:
            return 1.0;
        case MTime::kMilliseconds:
            return 0.001;
        case MTime::kGames:
            return 1.0 / 15.0;
        case MTime::kFilm:
            return 1.0 / 24.0;
        case MTime::kPALFrame:
            return 1.0 / 25.0;
        case MTime::kNTSCFrame:
            return 1.0 / 30.0;
        case MTime::kShowScan:
            return 1.0 / 48.0;
        case MTime::kPALField:
            return 1.0 / 50.0;
        case MTime::kNTSCField:
            return 1.0 / 60.0;
        case MTime::kInvalid:
        case MTime::kLast:
            break;
    }
    return 0.0;
}

// `value` given in units of size `from`, expressed in units of size `to` (0 if `to` is 0).
double convert(double value, double from, double to) {
    return to > 0.0 ? value * from / to : 0.0;
}

void setStatus(MStatus* status, bool ok) {
    if (status) *status = ok ? MStatus::kSuccess : MStatus::kInvalidParameter;
}

}  // namespace

MDistance::MDistance() : value_(0.0), unit_(kCentimeters) {}
MDistance::MDistance(double value, Unit unitSystem) : value_(value), unit_(unitSystem) {}
double MDistance::value() const {
    return value_;
}
MDistance::Unit MDistance::unit() const {
    return unit_;
}
MStatus MDistance::setValue(double newValue) {
    value_ = newValue;
    return MStatus::kSuccess;
}
MStatus MDistance::setUnit(Unit newUnit) {
    if (centimetresPer(newUnit) == 0.0) return MStatus::kInvalidParameter;
    unit_ = newUnit;
    return MStatus::kSuccess;
}
double MDistance::as(Unit unitSystem, MStatus* ReturnStatus) const {
    setStatus(ReturnStatus, centimetresPer(unitSystem) > 0.0);
    return convert(value_, centimetresPer(unit_), centimetresPer(unitSystem));
}
double MDistance::asCentimeters() const {
    return as(kCentimeters);
}
double MDistance::asMeters() const {
    return as(kMeters);
}
double MDistance::asInches() const {
    return as(kInches);
}
MDistance::Unit MDistance::internalUnit() {
    return kCentimeters;
}
MDistance::Unit MDistance::uiUnit() {
    return kCentimeters;
}

MAngle::MAngle() : value_(0.0), unit_(kRadians) {}
MAngle::MAngle(double value, Unit unitSystem) : value_(value), unit_(unitSystem) {}
double MAngle::value() const {
    return value_;
}
MAngle::Unit MAngle::unit() const {
    return unit_;
}
MStatus MAngle::setValue(double newValue) {
    value_ = newValue;
    return MStatus::kSuccess;
}
MStatus MAngle::setUnit(Unit newUnit) {
    if (radiansPer(newUnit) == 0.0) return MStatus::kInvalidParameter;
    unit_ = newUnit;
    return MStatus::kSuccess;
}
double MAngle::as(Unit unitSystem, MStatus* ReturnStatus) const {
    setStatus(ReturnStatus, radiansPer(unitSystem) > 0.0);
    return convert(value_, radiansPer(unit_), radiansPer(unitSystem));
}
double MAngle::asRadians() const {
    return as(kRadians);
}
double MAngle::asDegrees() const {
    return as(kDegrees);
}
MAngle::Unit MAngle::internalUnit() {
    return kRadians;
}
MAngle::Unit MAngle::uiUnit() {
    return kDegrees;
}

MTime::MTime() : value_(0.0), unit_(uiUnit()) {}
MTime::MTime(double value, Unit unitSystem) : value_(value), unit_(unitSystem) {}
double MTime::value() const {
    return value_;
}
MTime::Unit MTime::unit() const {
    return unit_;
}
MStatus MTime::setValue(double newValue) {
    value_ = newValue;
    return MStatus::kSuccess;
}
MStatus MTime::setUnit(Unit newUnit) {
    if (secondsPer(newUnit) == 0.0) return MStatus::kInvalidParameter;
    unit_ = newUnit;
    return MStatus::kSuccess;
}
double MTime::as(Unit unitSystem) const {
    return convert(value_, secondsPer(unit_), secondsPer(unitSystem));
}
MTime::Unit MTime::uiUnit() {
    return kFilm;
}
