// The soft-selection falloff curve: its text and its value.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "host/Interpreter.h"
#include "host/Selection.h"

namespace host {
namespace {

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The comma-separated numbers of the text; false when a word is not a number.
bool readNumbers(const std::string& text, std::vector<double>& numbers) {
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        const std::string word = trimmed(text.substr(start, comma - start));
        if (!mel::isNumber(word)) return false;
        numbers.push_back(std::strtod(word.c_str(), nullptr));
        if (comma == std::string::npos) return true;
        start = comma + 1;
    }
}

bool validPoint(const FalloffCurve::Point& point, double interpolation) {
    return point.position >= 0.0 && point.position <= 1.0 && interpolation >= 0.0 &&
           interpolation <= 3.0 && interpolation == std::floor(interpolation);
}

double smoothstep(double t) {
    return t * t * (3.0 - 2.0 * t);
}

}  // namespace

FalloffCurve::FalloffCurve() {
    parse("1,0,2,0,1,2", *this);
}

bool FalloffCurve::parse(const std::string& text, FalloffCurve& curve) {
    std::vector<double> numbers;
    if (!readNumbers(text, numbers) || numbers.size() % 3 != 0) return false;
    std::vector<Point> points;
    for (size_t i = 0; i < numbers.size(); i += 3) {
        const Point point{numbers[i], numbers[i + 1], static_cast<int>(numbers[i + 2])};
        if (!validPoint(point, numbers[i + 2])) return false;
        points.push_back(point);
    }
    curve.points_ = points;
    std::stable_sort(points.begin(), points.end(),
                     [](const Point& a, const Point& b) { return a.position < b.position; });
    curve.sorted_ = points;
    return true;
}

std::string FalloffCurve::text() const {
    std::string text;
    for (const Point& point : points_) {
        if (!text.empty()) text += ',';
        text += mel::numberText(point.value) + ',' + mel::numberText(point.position) + ',' +
                std::to_string(point.interpolation);
    }
    return text;
}

double FalloffCurve::value(double x) const {
    // The last point at or before x: its segment runs to the next point, which lies beyond x.
    const auto after = std::upper_bound(sorted_.begin(), sorted_.end(), x,
                                        [](double at, const Point& p) { return at < p.position; });
    if (after == sorted_.begin()) return sorted_.front().value;
    if (after == sorted_.end()) return sorted_.back().value;
    const Point& left = *(after - 1);
    const Point& right = *after;
    const double t = (x - left.position) / (right.position - left.position);
    switch (left.interpolation) {
        case kLinear:
            return left.value + (right.value - left.value) * t;
        case kSmooth:
            return left.value + (right.value - left.value) * smoothstep(t);
        case kSpline:
            return spline(static_cast<size_t>(after - 1 - sorted_.begin()), t);
        default:
            return left.value;
    }
}

double FalloffCurve::spline(std::size_t left, double t) const {
    const double p0 = sorted_[left > 0 ? left - 1 : left].value;
    const double p1 = sorted_[left].value;
    const double p2 = sorted_[left + 1].value;
    const double p3 = sorted_[left + 2 < sorted_.size() ? left + 2 : left + 1].value;
    const double value =
        0.5 * (2.0 * p1 + (p2 - p0) * t + (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3) * t * t +
               (3.0 * (p1 - p2) + p3 - p0) * t * t * t);
    const auto [low, high] =
        std::minmax_element(sorted_.begin(), sorted_.end(),
                            [](const Point& a, const Point& b) { return a.value < b.value; });
    return std::clamp(value, low->value, high->value);
}

}  // namespace host
