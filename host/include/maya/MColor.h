// A colour with red, green, blue and alpha in single precision (usually 0..1).
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MTypes.h>

#include <iosfwd>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MColor {
public:
    enum MColorType { kRGB, kHSV, kCMY, kCMYK };

    // (0, 0, 0, 1).
    constexpr MColor();
    MColor(const MColor& other) = default;
    constexpr MColor(float rr, float gg, float bb = 0.0, float aa = 1.0);
    // Reads r, g, b; alpha 1.
    MColor(const float rgb[3]);
    // (0, 0, 0, alpha).
    MColor(float alpha);
    // Components in the given colour model; integer ones are scaled from their full range.
    // For kCMYK the fourth value is K and alpha is 1.
    MColor(MColorType colorModel, unsigned char c1, unsigned char c2, unsigned char c3,
           unsigned char alpha = 255U);
    MColor(MColorType colorModel, unsigned short c1, unsigned short c2, unsigned short c3,
           unsigned short alpha = 65535U);
    MColor(MColorType colorModel, float c1, float c2, float c3, float alpha = 1.0);
    MColor(MColorType colorModel, double c1, double c2, double c3, double alpha = 1.0);
    ~MColor() = default;

    MColor& operator=(const MColor& other) = default;
    // Components 0..3 = r, g, b, a; not range checked.
    float operator()(unsigned int i) const;
    float& operator()(unsigned int i);
    float operator[](unsigned int i) const;
    float& operator[](unsigned int i);

    // Scales all four components.
    MColor& operator*=(float scale);
    MColor operator*(float scale) const;
    MColor& operator/=(float scale);
    MColor operator/(float scale) const;
    // Component-wise product, sum and difference of all four components.
    MColor& operator*=(const MColor& other);
    MColor operator*(const MColor& other) const;
    MColor& operator+=(const MColor& other);
    MColor operator+(const MColor& other) const;
    MColor operator-(const MColor& other) const;
    MColor& operator-=(const MColor& other);
    MColor operator-() const;

    // Exact comparison including alpha.
    bool operator==(const MColor& other) const;
    bool operator!=(const MColor& other) const;

    // r, g, b into `dest`; false on a null pointer.
    bool get(float dest[3]) const;
    // The colour in kRGB, kHSV (hue in degrees 0..360, saturation and value 0..1) or kCMY
    // (1 - r, 1 - g, 1 - b); false for kCMYK.
    bool get(MColorType colorModel, float& c1, float& c2, float& c3) const;
    bool get(MColorType colorModel, float& c1, float& c2, float& c3, float& alpha) const;
    // Sets the colour from three components of the given model; false for kCMYK.
    bool set(MColorType colorModel, float c1, float c2, float c3, float alpha = 1.0);

    friend MColor operator*(float scale, const MColor& c) { return c * scale; }
    // Prints [r, g, b, a].
    friend std::ostream& operator<<(std::ostream& out, const MColor& c);

    static const MColor kOpaqueBlack;

    float r;
    float g;
    float b;
    float a;
};

constexpr MColor::MColor() : r(0.0f), g(0.0f), b(0.0f), a(1.0f) {}
constexpr MColor::MColor(float rr, float gg, float bb, float aa) : r(rr), g(gg), b(bb), a(aa) {}
inline MColor::MColor(const float rgb[3]) : r(rgb[0]), g(rgb[1]), b(rgb[2]), a(1.0f) {}
inline MColor::MColor(float alpha) : r(0.0f), g(0.0f), b(0.0f), a(alpha) {}

inline float MColor::operator()(unsigned int i) const {
    return i == 0 ? r : i == 1 ? g : i == 2 ? b : a;
}
inline float& MColor::operator()(unsigned int i) {
    return i == 0 ? r : i == 1 ? g : i == 2 ? b : a;
}
inline float MColor::operator[](unsigned int i) const {
    return i == 0 ? r : i == 1 ? g : i == 2 ? b : a;
}
inline float& MColor::operator[](unsigned int i) {
    return i == 0 ? r : i == 1 ? g : i == 2 ? b : a;
}

inline bool MColor::operator==(const MColor& o) const {
    return r == o.r && g == o.g && b == o.b && a == o.a;
}
inline bool MColor::operator!=(const MColor& o) const {
    return !(*this == o);
}

OPENMAYA_NAMESPACE_CLOSE
