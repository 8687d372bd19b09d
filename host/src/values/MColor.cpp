#include <maya/MColor.h>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace {

// Hue in degrees, saturation and value in 0..1, to r, g, b.
void rgbFromHsv(float h, float s, float v, float& r, float& g, float& b) {
    const float sector = std::fmod(std::fmod(h, 360.0f) + 360.0f, 360.0f) / 60.0f;
    const int index = std::min(static_cast<int>(sector), 5);
    const float f = sector - static_cast<float>(index);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    const float table[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
    r = table[index][0];
    g = table[index][1];
    b = table[index][2];
}

void hsvFromRgb(float r, float g, float b, float& h, float& s, float& v) {
    const float high = std::max({r, g, b});
    const float range = high - std::min({r, g, b});
    v = high;
    s = high > 0.0f ? range / high : 0.0f;
    if (range <= 0.0f) {
        h = 0.0f;
    } else if (high == r) {
        h = 60.0f * std::fmod((g - b) / range + 6.0f, 6.0f);
    } else if (high == g) {
        h = 60.0f * ((b - r) / range + 2.0f);
    } else {
        h = 60.0f * ((r - g) / range + 4.0f);
    }
}

MColor fromModel(MColor::MColorType model, float c1, float c2, float c3, float fourth) {
    MColor color;
    if (model == MColor::kCMYK) {
        color = MColor((1.0f - c1) * (1.0f - fourth), (1.0f - c2) * (1.0f - fourth),
                       (1.0f - c3) * (1.0f - fourth), 1.0f);
    } else {
        color.set(model, c1, c2, c3, fourth);
    }
    return color;
}

}  // namespace

const MColor MColor::kOpaqueBlack(0.0f, 0.0f, 0.0f, 1.0f);

MColor::MColor(MColorType colorModel, unsigned char c1, unsigned char c2, unsigned char c3,
               unsigned char alpha)
    : MColor(fromModel(colorModel, c1 / 255.0f, c2 / 255.0f, c3 / 255.0f, alpha / 255.0f)) {}

MColor::MColor(MColorType colorModel, unsigned short c1, unsigned short c2, unsigned short c3,
               unsigned short alpha)
    : MColor(fromModel(colorModel, c1 / 65535.0f, c2 / 65535.0f, c3 / 65535.0f, alpha / 65535.0f)) {
}

MColor::MColor(MColorType colorModel, float c1, float c2, float c3, float alpha)
    : MColor(fromModel(colorModel, c1, c2, c3, alpha)) {}

MColor::MColor(MColorType colorModel, double c1, double c2, double c3, double alpha)
    : MColor(fromModel(colorModel, static_cast<float>(c1), static_cast<float>(c2),
                       static_cast<float>(c3), static_cast<float>(alpha))) {}

MColor& MColor::operator*=(float scale) {
    r *= scale;
    g *= scale;
    b *= scale;
    a *= scale;
    return *this;
}
MColor MColor::operator*(float scale) const {
    MColor result(*this);
    return result *= scale;
}
MColor& MColor::operator/=(float scale) {
    return *this *= 1.0f / scale;
}
MColor MColor::operator/(float scale) const {
    MColor result(*this);
    return result /= scale;
}
MColor& MColor::operator*=(const MColor& o) {
    r *= o.r;
    g *= o.g;
    b *= o.b;
    a *= o.a;
    return *this;
}
MColor MColor::operator*(const MColor& o) const {
    MColor result(*this);
    return result *= o;
}
MColor& MColor::operator+=(const MColor& o) {
    r += o.r;
    g += o.g;
    b += o.b;
    a += o.a;
    return *this;
}
MColor MColor::operator+(const MColor& o) const {
    MColor result(*this);
    return result += o;
}
MColor& MColor::operator-=(const MColor& o) {
    r -= o.r;
    g -= o.g;
    b -= o.b;
    a -= o.a;
    return *this;
}
MColor MColor::operator-(const MColor& o) const {
    MColor result(*this);
    return result -= o;
}
MColor MColor::operator-() const {
    return MColor(-r, -g, -b, -a);
}

bool MColor::get(float dest[3]) const {
    if (dest == nullptr) return false;
    dest[0] = r;
    dest[1] = g;
    dest[2] = b;
    return true;
}

bool MColor::get(MColorType colorModel, float& c1, float& c2, float& c3) const {
    switch (colorModel) {
        case kRGB:
            c1 = r;
            c2 = g;
            c3 = b;
            return true;
        case kHSV:
            hsvFromRgb(r, g, b, c1, c2, c3);
            return true;
        case kCMY:
            c1 = 1.0f - r;
            c2 = 1.0f - g;
            c3 = 1.0f - b;
            return true;
        case kCMYK:
            break;
    }
    return false;
}

bool MColor::get(MColorType colorModel, float& c1, float& c2, float& c3, float& alpha) const {
    alpha = a;
    return get(colorModel, c1, c2, c3);
}

bool MColor::set(MColorType colorModel, float c1, float c2, float c3, float alpha) {
    switch (colorModel) {
        case kRGB:
            *this = MColor(c1, c2, c3, alpha);
            return true;
        case kHSV:
            rgbFromHsv(c1, c2, c3, r, g, b);
            a = alpha;
            return true;
        case kCMY:
            *this = MColor(1.0f - c1, 1.0f - c2, 1.0f - c3, alpha);
            return true;
        case kCMYK:
            break;
    }
    return false;
}

OPENMAYA_MAJOR_NAMESPACE_OPEN
std::ostream& operator<<(std::ostream& out, const MColor& c) {
    return out << '[' << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ']';
}
OPENMAYA_NAMESPACE_CLOSE
