/*
 * Supplies the functions the parser stores in expression nodes. Operators and signs are chosen by
 * character, with addition and identity as the fallbacks. Named functions are found by a linear,
 * exact-match search in two fixed tables. Constants fall back to e.
 */
#include "CustomData/CoordinateExpressionFunctions.h"

#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace Common::CoordinateExpressionData {

namespace {

double negate(double value) { return -value; }
double identity(double value) { return value; }

double add(double a, double b) { return a + b; }
double subtract(double a, double b) { return a - b; }
double multiply(double a, double b) { return a * b; }
// No zero check: division by zero gives infinity or NaN, which the expression's value then
// carries.
double divide(double a, double b) { return a / b; }

// A remainder in [0, b) for positive b, passed through single precision (where it
// fits: beyond the float range it would turn infinite); the truncating remainder for
// negative b; 0 for b = 0.
double wrap(double a, double b) {
    // With a negative b, fmod keeps the sign of a; e.g. wrap(7, -3) is 1 and wrap(-7, -3) is -1.
    if (b < 0) return std::fmod(a, b);
    if (b == 0) return 0.0;
    const double exact = std::fmod(a, b);
    const double r = std::fabs(exact) <= std::numeric_limits<float>::max() ? static_cast<float>(exact) : exact;
    // A negative remainder moves up by b; e.g. wrap(-7, 3): exact -1, result 2.
    return r < 0 ? r + b : r;
}

// NaN is kept only when it comes first: the comparison is false and b is taken.
double minimum(double a, double b) { return a < b ? a : b; }
// With a NaN on either side the comparison is false and b is returned, so maximum(NaN, 2) is 2 and
// maximum(2, NaN) is NaN.
double maximum(double a, double b) { return a > b ? a : b; }

// A pseudo-random value in [0, 1) from two seeds.
double hash(double a, double b) {
    // The result is the fractional part of s, so it is in [0, 1) for finite seeds, the same for
    // the same pair, and NaN for infinite or NaN seeds.
    const double s = std::sin(a * 12.9898 + b * 78.233) * 43758.5453;
    return s - std::floor(s);
}

// find takes only an exact match, so "log" never matches "log10", whatever the order of entries.
const std::array<std::pair<const char*, UnaryFunction>, 16> kUnaryFunctions{{
    {"sin", [](double v) { return std::sin(v); }},
    {"cos", [](double v) { return std::cos(v); }},
    {"tan", [](double v) { return std::tan(v); }},
    {"asin", [](double v) { return std::asin(v); }},
    {"acos", [](double v) { return std::acos(v); }},
    {"atan", [](double v) { return std::atan(v); }},
    {"sinh", [](double v) { return std::sinh(v); }},
    {"cosh", [](double v) { return std::cosh(v); }},
    {"tanh", [](double v) { return std::tanh(v); }},
    {"exp", [](double v) { return std::exp(v); }},
    {"log10", [](double v) { return std::log10(v); }},
    {"log", [](double v) { return std::log(v); }},
    {"sqrt", [](double v) { return std::sqrt(v); }},
    {"abs", [](double v) { return std::fabs(v); }},
    {"ceil", [](double v) { return std::ceil(v); }},
    {"floor", [](double v) { return std::floor(v); }},
}};

// "fmod" maps to wrap, not std::fmod, so a positive divisor gives a non-negative result; "rand"
// maps to hash.
const std::array<std::pair<const char*, BinaryFunction>, 6> kBinaryFunctions{{
    {"atan2", [](double a, double b) { return std::atan2(a, b); }},
    {"pow", [](double a, double b) { return std::pow(a, b); }},
    {"fmod", wrap},
    {"min", minimum},
    {"max", maximum},
    {"rand", hash},
}};

// Compares the std::string against each C-string in turn. It returns null when nothing matches,
// which does not happen for the names the grammar passes, since its symbol lists repeat these
// tables' names.
template <typename Function, std::size_t N>
Function find(const std::array<std::pair<const char*, Function>, N>& table, const std::string& name) {
    for (const auto& [entry, function] : table) {
        if (name == entry) return function;
    }
    return nullptr;
}

}  // namespace

// The grammar passes only '+' or '-', so '+' gives identity.
UnaryFunction signFunction(char sign) { return sign == '-' ? negate : identity; }

// '+' is the only other character the grammar's expression rule passes here.
BinaryFunction operatorFunction(char op) {
    switch (op) {
        case '*':
            return multiply;
        case '/':
            return divide;
        case '-':
            return subtract;
        default:
            return add;
    }
}

UnaryFunction unaryFunction(const std::string& name) { return find(kUnaryFunctions, name); }

BinaryFunction binaryFunction(const std::string& name) { return find(kBinaryFunctions, name); }

// The grammar matches only "pi" and "e", so this fallback always means e.
double mathConstant(const std::string& name) { return name == "pi" ? 3.141592653589793 : 2.718281828459045; }

}  // namespace Common::CoordinateExpressionData
