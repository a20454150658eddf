// The coordinate-expression language: what parses, what it evaluates to, and the
// bounds that keep hostile texts cheap.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CustomData/CoordinateExpressionParser.h"
#include "support/test_numbers.h"

namespace {

using namespace Common::CoordinateExpressionData;

using TestSupport::kPi;
constexpr double kE = 2.718281828459045;
using TestSupport::kInf;
using TestSupport::kNaN;

// x = 2, y = 3, z = 5, t = 7; A..H = 10..17.
constexpr double kX = 2, kY = 3, kZ = 5, kT = 7;
// Values of A to H in order; the evaluation helper passes them after x, y, z and t.
const Variables kVariables{10, 11, 12, 13, 14, 15, 16, 17};

// Every case evaluates at the same fixed point, so expected values can be written as plain
// arithmetic on the k constants.
double valueOf(const Expression& expression) { return expression.evaluate(kX, kY, kZ, kT, kVariables); }

// Bitwise equal, so the sign of zero counts; any NaN equals any NaN.
::testing::AssertionResult sameValue(double expected, double actual) {
    if (std::isnan(expected) && std::isnan(actual)) return ::testing::AssertionSuccess();
    if (expected == actual && std::signbit(expected) == std::signbit(actual)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << expected << ", got " << actual;
}

struct Case {
    std::string text;
    double expected;
};

TEST(CoordinateExpressionGrammar, EvaluatesTheLanguage) {
    // Signs are nodes of their own, so -x*y is (-x)*y, and -0 keeps a negative zero that sameValue
    // tells apart. Alone, e is the constant, but after digits it starts an exponent, so 2e1*e is
    // 20e. fmod lifts a negative remainder by a positive divisor, as fmod(-1,3) = 2 shows; a
    // negative divisor gives the C result, and a zero divisor gives 0. 0.10000000149011612 is 0.1
    // rounded to single precision. min and max return NaN only when it is the second argument.
    const std::vector<Case> cases = {
        // operators, precedence and associativity
        {"1+2*3", 7},
        {"(1+2)*3", 9},
        {"1-2-3", -4},
        {"8/4/2", 1},
        {"x*y+z/t", kX * kY + kZ / kT},
        {"1/0", kInf},
        {"-1/0", -kInf},
        // signs: nodes of their own, binding tighter than * and /
        {"2*-3", -6},
        {"--2", 2},
        {"+x", kX},
        {"-x*y", (-kX) * kY},
        {"-0", -0.0},
        {"- -0", 0.0},
        {"1--2", 3},
        // variables
        {"z", kZ},
        {"t", kT},
        {"A", 10},
        {"H", 17},
        {"A+B*C-D/E+F-G+H", 10 + 11.0 * 12 - 13.0 / 14 + 15 - 16 + 17},
        // numbers
        {"1e2", 100},
        {"1E-2", 0.01},
        {"2e+1", 20},
        {".5", 0.5},
        {"5.", 5},
        {"0.25e1", 2.5},
        {"inf", kInf},
        {"Infinity", kInf},
        {"NAN", kNaN},
        // constants, and "e" both as the constant and as the exponent letter
        {"pi", kPi},
        {"e", kE},
        {"e-1", kE - 1},
        {"2*e", 2 * kE},
        {"exp(1)", std::exp(1.0)},
        {"2e1*e", 20 * kE},
        // one-argument functions, longest names first
        {"sin(0)", 0},
        {"sinh(0)", 0},
        {"sinh(1)", std::sinh(1.0)},
        {"sin(1)", std::sin(1.0)},
        {"cos(0)", 1},
        {"cosh(1)", std::cosh(1.0)},
        {"tan(1)", std::tan(1.0)},
        {"tanh(1)", std::tanh(1.0)},
        {"asin(1)", kPi / 2},
        {"acos(1)", 0},
        {"atan(1)", std::atan(1.0)},
        {"log10(100)", 2},
        {"log(e)", 1},
        {"log(100)", std::log(100.0)},
        {"sqrt(16)", 4},
        {"abs(-3)", 3},
        {"ceil(1.2)", 2},
        {"floor(-1.2)", -2},
        // two-argument functions
        {"atan2(1, 0)", kPi / 2},
        {"pow(2, 10)", 1024},
        {"fmod(-1,3)", 2},
        {"fmod(5,0)", 0},
        {"fmod(5,-3)", 2},
        {"fmod(-5,-3)", -2},
        {"fmod(0.1,1)", 0.10000000149011612},
        {"fmod(-0.1,1)", 1 - 0.10000000149011612},
        {"fmod(7, 2.5)", 2},
        {"fmod(1, nan)", kNaN},
        {"fmod(1e300, 1e301)", 1e300},  // beyond the float range: not rounded to infinity
        {"fmod(-1e300, 1e301)", -1e300 + 1e301},
        {"min(1,nan)", kNaN},
        {"min(nan,1)", 1},
        {"max(1,nan)", kNaN},
        {"max(nan,1)", 1},
        {"min(x, y)", kX},
        {"max(x, y)", kY},
        {"rand(0,0)", 0},
        {"rand(1,2)",
         [] {
             // The expected rand value is the fractional part of this product, computed here the
             // same way for the arguments 1 and 2.
             const double s = std::sin(1 * 12.9898 + 2 * 78.233) * 43758.5453;
             return s - std::floor(s);
         }()},
        // whitespace between any two tokens
        {"  x + 1  ", kX + 1},
        {"\t\n\v\f\rx\r\n*\ty\n", kX * kY},
        {"sin ( 0 ) + min ( 1 , 2 )", 1},
    };
    // A parse failure stops the test at that text, since its value would mean nothing.
    for (const Case& c : cases) {
        Expression expression;
        ASSERT_TRUE(parseExpression(c.text, expression)) << c.text;
        EXPECT_TRUE(sameValue(c.expected, valueOf(expression))) << c.text;
    }
}

// Negating NaN must still flip its sign bit, which sameValue cannot check because it lets any NaN
// match any other.
TEST(CoordinateExpressionGrammar, SignsFlipTheSignBitOfNaN) {
    Expression positive, negative;
    ASSERT_TRUE(parseExpression("nan", positive));
    ASSERT_TRUE(parseExpression("-nan", negative));
    EXPECT_NE(std::signbit(valueOf(positive)), std::signbit(valueOf(negative)));
}

TEST(CoordinateExpressionGrammar, RefusesWhatIsNotOneExpression) {
    // Refused: the empty and blank texts, case-sensitive names (Sin, and X outside A to H),
    // juxtaposition, wrong argument counts, unknown operators such as ^ and **, stray brackets, an
    // embedded NUL and non-ASCII bytes.
    const std::vector<std::string> texts = {
        "",          "   ",     "2x",
        "ex",        "x +",     "X",
        "x y",       "xy",      "a",
        "Sin(0)",    "sin x",   "sin()",
        "sin(1,2)",  "min(1)",  "min(1,2,3)",
        "atan2(1)",  "pix",     "2^3",
        "1e",        "1..2",    "(x",
        "x)",        "()",      "+",
        "*x",        "x**2",    "nan(1)",
        "info",      "x,y",     "1 2",
        "exp",       "log1(2)", std::string("x\0", 2),
        "x\xC3\xA9", "\xFF",
    };
    for (const std::string& text : texts) {
        Expression expression;
        EXPECT_FALSE(parseExpression(text, expression)) << text;
    }
}

TEST(CoordinateExpressionGrammar, BuildsOneNodePerTokenAndNoneForBrackets) {
    struct Shape {
        std::string text;
        bool (*isRootKind)(const AbstractExpression*);
    };
    // Brackets add no node, so ((x)) and (1.5) have a variable and a number at the root, while -2
    // is a sign node over a number, not a negative literal.
    const std::vector<Shape> shapes = {
        {"-2", [](const AbstractExpression* n) { return dynamic_cast<const UnaryExpression*>(n) != nullptr; }},
        {"((x))", [](const AbstractExpression* n) { return dynamic_cast<const VariableExpression*>(n) != nullptr; }},
        {"x-1", [](const AbstractExpression* n) { return dynamic_cast<const BinaryExpression*>(n) != nullptr; }},
        {"sin(x)",
         [](const AbstractExpression* n) { return dynamic_cast<const UnaryFunctionExpression*>(n) != nullptr; }},
        {"pow(x,2)",
         [](const AbstractExpression* n) { return dynamic_cast<const BinaryFunctionExpression*>(n) != nullptr; }},
        {"pi", [](const AbstractExpression* n) { return dynamic_cast<const MathConstantExpression*>(n) != nullptr; }},
        {"(1.5)", [](const AbstractExpression* n) { return dynamic_cast<const ConstantExpression*>(n) != nullptr; }},
    };
    for (const Shape& shape : shapes) {
        Expression expression;
        ASSERT_TRUE(parseExpression(shape.text, expression)) << shape.text;
        EXPECT_TRUE(shape.isRootKind(expression.root().get())) << shape.text;
    }
}

TEST(CoordinateExpressionGrammar, CopiesShareTheTree) {
    Expression expression;
    ASSERT_TRUE(parseExpression("x*A", expression));
    // The copy shares the root pointer, and evaluating it with x = 3 and the first variable, A,
    // set to 4 gives 3 * 4 = 12.
    const Expression copy = expression;
    EXPECT_EQ(copy.root(), expression.root());
    Variables variables{};
    variables[0] = 4;
    EXPECT_EQ(copy.evaluate(3, 0, 0, 0, variables), 12);
}

TEST(CoordinateExpressionGrammar, TextsLongerThanTheParameterStoresAreRefused) {
    std::string sum = "1";
    while (sum.size() + 2 <= kMaxExpressionLength) sum += "+1";
    Expression expression;
    ASSERT_TRUE(parseExpression(sum, expression));
    // A text of n characters holds (n + 1) / 2 ones: 1+1+1 has 5 characters and sums to 3.
    EXPECT_EQ(valueOf(expression), double((sum.size() + 1) / 2));
    // One more +1 exceeds the limit, and the next text shows that whitespace counts toward it too.
    EXPECT_FALSE(parseExpression(sum + "+1", expression));
    EXPECT_FALSE(parseExpression(std::string(kMaxExpressionLength, ' ') + "x", expression));
}

// Each bracket, call and sign is one level of nesting.
TEST(CoordinateExpressionGrammar, NestingDeeperThanTheLimitIsRefused) {
    struct Nesting {
        std::string open, close;
        int levels;  // per repetition
    };
    // Wraps x in repeats copies of open and close.
    auto nested = [](const Nesting& n, int repeats) {
        std::string text;
        for (int i = 0; i < repeats; ++i) text += n.open;
        text += "x";
        for (int i = 0; i < repeats; ++i) text += n.close;
        return text;
    };
    for (const Nesting& n : {Nesting{"(", ")", 1}, Nesting{"-", "", 1}, Nesting{"sin(", ")", 1},
                             Nesting{"min(1,", ")", 1}, Nesting{"1*(", ")", 1}, Nesting{"-(", ")", 2}}) {
        // The allowed repetitions use at most kMaxNestingDepth - 1 levels. Since -( costs two
        // levels per repetition, it gets half as many, and one repetition more must be refused.
        const int allowed = (kMaxNestingDepth - 1) / n.levels;
        Expression expression;
        EXPECT_TRUE(parseExpression(nested(n, allowed), expression)) << n.open;
        EXPECT_FALSE(parseExpression(nested(n, allowed + 1), expression)) << n.open;
    }
}

}  // namespace
