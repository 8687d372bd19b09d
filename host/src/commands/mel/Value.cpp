#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "host/Interpreter.h"

namespace host::mel {
namespace {

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Skips a run of digits from position; returns how many there were.
size_t skipDigits(const std::string& text, size_t& position) {
    size_t count = 0;
    while (position < text.size() && isDigit(text[position])) {
        ++position;
        ++count;
    }
    return count;
}

// A double converted to int without the undefined behaviour of out-of-range casts.
int truncated(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

double numberOf(const std::string& text) {
    return isNumber(text) ? std::strtod(text.c_str(), nullptr) : 0.0;
}

template <typename T>
std::vector<std::string> rendered(const std::vector<T>& values, std::string (*render)(const T&)) {
    std::vector<std::string> texts;
    texts.reserve(values.size());
    for (const T& value : values) texts.push_back(render(value));
    return texts;
}

std::string spaceSeparated(const std::vector<std::string>& texts) {
    std::string text;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) text += ' ';
        text += texts[i];
    }
    return text;
}

std::string intText(const int& value) {
    return std::to_string(value);
}
std::string doubleText(const double& value) {
    return numberText(value);
}

// The power of ten of the leading digit, as printf's %e rounds it.
int decimalExponent(double value) {
    char buffer[40];
    const char* end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 16).ptr;
    const char* exponent = std::find(static_cast<const char*>(buffer), end, 'e');
    if (exponent == end) return 0;
    ++exponent;
    if (exponent != end && *exponent == '+') ++exponent;
    int power = 0;
    std::from_chars(exponent, end, power);
    return power;
}

// printf's %.*g of the value in the C locale, written from `first`; returns the end. The
// number texts are made at every drawn frame and journal line, and to_chars does this without
// printf's locale and stream machinery.
char* writeGeneral(char* first, char* last, double value, int precision) {
    return std::to_chars(first, last, value, std::chars_format::general, precision).ptr;
}

// Whether the text reads back as exactly the value (from_chars rounds as strtod does).
bool readsBackAs(const char* first, const char* last, double value) {
    double back = 0;
    std::from_chars(first, last, back);
    return back == value;
}

}  // namespace

bool isFlag(const Word& word) {
    return !word.quoted && word.text.size() >= 2 && word.text[0] == '-' &&
           std::isalpha(static_cast<unsigned char>(word.text[1])) != 0;
}

bool isNumber(const std::string& text) {
    size_t position = 0;
    if (position < text.size() && (text[position] == '-' || text[position] == '+')) ++position;
    size_t digits = skipDigits(text, position);
    if (position < text.size() && text[position] == '.') {
        ++position;
        digits += skipDigits(text, position);
    }
    if (digits == 0) return false;
    if (position < text.size() && (text[position] == 'e' || text[position] == 'E')) {
        ++position;
        if (position < text.size() && (text[position] == '-' || text[position] == '+')) {
            ++position;
        }
        if (skipDigits(text, position) == 0) return false;
    }
    return position == text.size();
}

// The shortest precision that reads back equal; below 1e17 at least enough digits for the
// integer part, so that %g writes 30 and not 3e+01.
std::string numberText(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    char buffer[40];
    char* const last = buffer + sizeof buffer;
    int precision = 1;
    for (; precision < 17; ++precision) {
        if (readsBackAs(buffer, writeGeneral(buffer, last, value, precision), value)) break;
    }
    int integerDigits = decimalExponent(value) + 1;
    if (integerDigits > precision && integerDigits <= 17) precision = integerDigits;
    return std::string(buffer, writeGeneral(buffer, last, value, precision));
}

bool Value::isArray() const {
    Type kind = type();
    return kind == Type::IntArray || kind == Type::DoubleArray || kind == Type::StringArray;
}

int Value::asInt() const {
    if (type() == Type::Int) return std::get<int>(data_);
    return truncated(asDouble());
}

double Value::asDouble() const {
    switch (type()) {
        case Type::Int:
            return std::get<int>(data_);
        case Type::Double:
            return std::get<double>(data_);
        case Type::String:
            return numberOf(std::get<std::string>(data_));
        case Type::Vector: {
            const std::array<double, 3>& v = std::get<std::array<double, 3>>(data_);
            return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        }
        default:
            return 0.0;
    }
}

Value Value::element(std::size_t index) const {
    switch (type()) {
        case Type::None:
            return {};
        case Type::IntArray: {
            const auto& values = std::get<std::vector<int>>(data_);
            return index < values.size() ? Value(values[index]) : Value();
        }
        case Type::DoubleArray: {
            const auto& values = std::get<std::vector<double>>(data_);
            return index < values.size() ? Value(values[index]) : Value();
        }
        case Type::StringArray: {
            const auto& values = std::get<std::vector<std::string>>(data_);
            return index < values.size() ? Value(values[index]) : Value();
        }
        default:
            return index == 0 ? *this : Value();
    }
}

std::array<double, 3> Value::asVector() const {
    if (type() == Type::Vector) return std::get<std::array<double, 3>>(data_);
    if (isArray()) {
        std::vector<double> values = asDoubleArray();
        values.resize(3, 0.0);
        return {values[0], values[1], values[2]};
    }
    double value = asDouble();
    return {value, value, value};
}

std::vector<std::string> Value::elements() const {
    switch (type()) {
        case Type::None:
            return {};
        case Type::IntArray:
            return rendered(std::get<std::vector<int>>(data_), intText);
        case Type::DoubleArray:
            return rendered(std::get<std::vector<double>>(data_), doubleText);
        case Type::StringArray:
            return std::get<std::vector<std::string>>(data_);
        case Type::Vector: {
            const std::array<double, 3>& v = std::get<std::array<double, 3>>(data_);
            return {numberText(v[0]), numberText(v[1]), numberText(v[2])};
        }
        default:
            return {text()};
    }
}

std::vector<int> Value::asIntArray() const {
    if (type() == Type::IntArray) return std::get<std::vector<int>>(data_);
    std::vector<int> values;
    for (double value : asDoubleArray()) values.push_back(truncated(value));
    return values;
}

std::vector<double> Value::asDoubleArray() const {
    switch (type()) {
        case Type::None:
            return {};
        case Type::IntArray: {
            const std::vector<int>& ints = std::get<std::vector<int>>(data_);
            return std::vector<double>(ints.begin(), ints.end());
        }
        case Type::DoubleArray:
            return std::get<std::vector<double>>(data_);
        case Type::StringArray: {
            std::vector<double> values;
            for (const std::string& text : std::get<std::vector<std::string>>(data_)) {
                values.push_back(numberOf(text));
            }
            return values;
        }
        case Type::Vector: {
            const std::array<double, 3>& v = std::get<std::array<double, 3>>(data_);
            return {v[0], v[1], v[2]};
        }
        default:
            return {asDouble()};
    }
}

std::string Value::text() const {
    switch (type()) {
        case Type::None:
            return "";
        case Type::Int:
            return intText(std::get<int>(data_));
        case Type::Double:
            return numberText(std::get<double>(data_));
        case Type::String:
            return std::get<std::string>(data_);
        default:
            return spaceSeparated(elements());
    }
}

bool Value::isTrue() const {
    switch (type()) {
        case Type::None:
            return false;
        case Type::Int:
            return std::get<int>(data_) != 0;
        case Type::Double:
            return std::get<double>(data_) != 0.0;
        case Type::String:
            return !std::get<std::string>(data_).empty();
        case Type::Vector:
            return asDouble() != 0.0;
        default:
            return !elements().empty();
    }
}

}  // namespace host::mel
