// The operators and conversions of the language on values, apart from variables and calls.
#pragma once

#include <string>

#include "Syntax.h"

namespace host::mel {

// The type a value has as a variable: int, float, string, vector or an array of the first
// three. Nothing counts as a string.
VarType typeOf(const Value& value);
// "int", "float[]", "string", "vector"...
std::string typeName(const VarType& type);
// 0, 0.0, "", <<0, 0, 0>> or an empty array.
Value defaultValue(const VarType& type);
// The value as the type: numbers and strings convert into each other (a string that is no
// number gives 0), a number gives a vector of three copies, a scalar gives a one-element array
// and nothing the type's default. Throws Error for an array given where a scalar is wanted.
Value convert(const Value& value, const VarType& type);

// a op b for the arithmetic operators (+ - * / % ^) and comparisons (== != < <= > >=).
// A string on either side makes + a concatenation and a comparison a comparison of texts;
// int with int stays int (division truncates), any float makes the result float; vectors add,
// subtract and scale by components, * of two vectors is the dot product and ^ the cross product.
// Comparisons give int 1 or 0. Throws Error for arrays and for integer division by zero.
Value binaryOperation(const std::string& op, const Value& a, const Value& b);
// -a or !a.
Value unaryOperation(const std::string& op, const Value& a);

}  // namespace host::mel
