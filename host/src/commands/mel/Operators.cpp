#include "Operators.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace host::mel {
namespace {

using Type = Value::Type;
using Vector = std::array<double, 3>;

bool isText(const Value& value) {
    return value.type() == Type::String || value.isNone();
}

// Int arithmetic in 64 bits, wrapped to 32 as the host's ints wrap, never undefined.
int wrapped(std::int64_t value) {
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

Value intOperation(const std::string& op, std::int64_t a, std::int64_t b) {
    if (op == "+") return wrapped(a + b);
    if (op == "-") return wrapped(a - b);
    if (op == "*") return wrapped(a * b);
    if (op == "/" || op == "%") {
        if (b == 0) throw Error("Division by zero.");
        return wrapped(op == "/" ? a / b : a % b);
    }
    throw Error("The operator " + op + " does not apply to int values.");
}

Value doubleOperation(const std::string& op, double a, double b) {
    if (op == "+") return a + b;
    if (op == "-") return a - b;
    if (op == "*") return a * b;
    if (op == "/") return a / b;
    if (op == "%") return std::fmod(a, b);
    throw Error("The operator " + op + " does not apply to float values.");
}

Value vectorOperation(const std::string& op, const Value& a, const Value& b) {
    bool bothVectors = a.type() == Type::Vector && b.type() == Type::Vector;
    Vector u = a.asVector();
    Vector v = b.asVector();
    if (op == "+") return Vector{u[0] + v[0], u[1] + v[1], u[2] + v[2]};
    if (op == "-") return Vector{u[0] - v[0], u[1] - v[1], u[2] - v[2]};
    if (op == "*" && bothVectors) return u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
    if (op == "*") return Vector{u[0] * v[0], u[1] * v[1], u[2] * v[2]};
    if (op == "/" && b.type() != Type::Vector) return Vector{u[0] / v[0], u[1] / v[1], u[2] / v[2]};
    if (op == "^" && bothVectors) {
        return Vector{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                      u[0] * v[1] - u[1] * v[0]};
    }
    throw Error("The operator " + op + " does not apply to these vector operands.");
}

// -1, 0 or 1 as a compares to b; vectors compare equal or not only (unordered: 2).
int comparison(const Value& a, const Value& b) {
    if (isText(a) || isText(b)) {
        int order = a.text().compare(b.text());
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
    if (a.type() == Type::Vector || b.type() == Type::Vector) {
        return a.asVector() == b.asVector() ? 0 : 2;
    }
    if (a.type() == Type::Int && b.type() == Type::Int) {
        return a.asInt() < b.asInt() ? -1 : (a.asInt() > b.asInt() ? 1 : 0);
    }
    double x = a.asDouble();
    double y = b.asDouble();
    return x < y ? -1 : (x > y ? 1 : (x == y ? 0 : 2));
}

Value compared(const std::string& op, const Value& a, const Value& b) {
    int order = comparison(a, b);
    bool result = false;
    if (op == "==") result = order == 0;
    if (op == "!=") result = order != 0;
    if (op == "<") result = order == -1;
    if (op == "<=") result = order == -1 || order == 0;
    if (op == ">") result = order == 1;
    if (op == ">=") result = order == 1 || order == 0;
    return result ? 1 : 0;
}

bool isComparison(const std::string& op) {
    return op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=";
}

}  // namespace

VarType typeOf(const Value& value) {
    switch (value.type()) {
        case Type::Int:
            return {VarType::Base::Int, false};
        case Type::Double:
            return {VarType::Base::Float, false};
        case Type::IntArray:
            return {VarType::Base::Int, true};
        case Type::DoubleArray:
            return {VarType::Base::Float, true};
        case Type::StringArray:
            return {VarType::Base::String, true};
        case Type::Vector:
            return {VarType::Base::Vector, false};
        default:
            return {VarType::Base::String, false};
    }
}

std::string typeName(const VarType& type) {
    static const char* const names[] = {"int", "float", "string", "vector"};
    return std::string(names[static_cast<int>(type.base)]) + (type.array ? "[]" : "");
}

Value defaultValue(const VarType& type) {
    switch (type.base) {
        case VarType::Base::Int:
            return type.array ? Value(std::vector<int>{}) : Value(0);
        case VarType::Base::Float:
            return type.array ? Value(std::vector<double>{}) : Value(0.0);
        case VarType::Base::String:
            return type.array ? Value(std::vector<std::string>{}) : Value("");
        case VarType::Base::Vector:
            return Vector{0.0, 0.0, 0.0};
    }
    return {};
}

Value convert(const Value& value, const VarType& type) {
    if (value.isNone()) return defaultValue(type);
    if (type.array) {
        switch (type.base) {
            case VarType::Base::Int:
                return value.asIntArray();
            case VarType::Base::Float:
                return value.asDoubleArray();
            default:
                return value.elements();
        }
    }
    if (value.isArray()) {
        throw Error("Cannot convert data of type " + typeName(typeOf(value)) + " to type " +
                    typeName(type) + ".");
    }
    switch (type.base) {
        case VarType::Base::Int:
            return value.asInt();
        case VarType::Base::Float:
            return value.asDouble();
        case VarType::Base::String:
            return value.text();
        case VarType::Base::Vector:
            return value.asVector();
    }
    return {};
}

Value binaryOperation(const std::string& op, const Value& a, const Value& b) {
    if (a.isArray() || b.isArray()) {
        throw Error("The operator " + op + " does not apply to arrays.");
    }
    if (isComparison(op)) return compared(op, a, b);
    if (op == "+" && (isText(a) || isText(b))) return a.text() + b.text();
    if (isText(a) || isText(b)) {
        throw Error("The operator " + op + " does not apply to strings.");
    }
    if (a.type() == Type::Vector || b.type() == Type::Vector) return vectorOperation(op, a, b);
    if (a.type() == Type::Int && b.type() == Type::Int) return intOperation(op, a.asInt(), b.asInt());
    return doubleOperation(op, a.asDouble(), b.asDouble());
}

Value unaryOperation(const std::string& op, const Value& a) {
    if (op == "!") return a.isTrue() ? 0 : 1;
    if (a.isArray() || isText(a)) throw Error("The operator - does not apply to this operand.");
    if (a.type() == Type::Int) return wrapped(-static_cast<std::int64_t>(a.asInt()));
    if (a.type() == Type::Vector) return binaryOperation("*", a, Value(-1.0));
    return -a.asDouble();
}

}  // namespace host::mel
