// Filling an optional status out-parameter.
#pragma once

#include <maya/MStatus.h>

namespace host::scene {

// Writes `value` to *status when status is not null; returns `value`.
inline MStatus report(MStatus* status, MStatus value) {
    if (status) *status = value;
    return value;
}

}  // namespace host::scene
