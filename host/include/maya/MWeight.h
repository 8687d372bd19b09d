// The weight of a component in a rich selection: its influence (soft-selection amount, 0..1)
// and its seam value (closeness to the symmetry plane, used to flatten moves onto it).
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MTypes.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MWeight {
public:
    // Influence 1, seam 0.
    MWeight();
    MWeight(const MWeight& other) = default;
    ~MWeight() = default;
    MWeight& operator=(const MWeight& other) = default;

    float influence() const;
    float seam() const;
    void setInfluence(float influence);
    void setSeam(float seam);

protected:
    MWeight(float influence, float seam);

private:
    float influence_;
    float seam_;
};

inline MWeight::MWeight() : influence_(1.0f), seam_(0.0f) {}
inline MWeight::MWeight(float influence, float seam) : influence_(influence), seam_(seam) {}
inline float MWeight::influence() const {
    return influence_;
}
inline float MWeight::seam() const {
    return seam_;
}
inline void MWeight::setInfluence(float influence) {
    influence_ = influence;
}
inline void MWeight::setSeam(float seam) {
    seam_ = seam;
}

OPENMAYA_NAMESPACE_CLOSE
