// The grammar of the coordinate-expression language; the only user of Spirit, so
// its compile time stays in this one file.
#include "CustomData/CoordinateExpressionParser.h"

#include <algorithm>
#include <boost/phoenix/core.hpp>
#include <boost/phoenix/function.hpp>
#include <boost/phoenix/operator.hpp>
#include <boost/spirit/include/qi.hpp>
#include <limits>
#include <memory>

#include "CustomData/CoordinateExpressionFunctions.h"

namespace Common::CoordinateExpressionData {

namespace {

namespace qi = boost::spirit::qi;
namespace ascii = boost::spirit::ascii;
namespace phoenix = boost::phoenix;

using Iterator = std::string::const_iterator;
using Skipper = ascii::space_type;

// Unsigned reals (a sign is always a node of its own); NaN only as "nan", without
// the C library's "nan(...)" suffix.
struct NumberPolicies : qi::ureal_policies<double> {
    template <typename It, typename Attribute>
    static bool parse_nan(It& first, const It& last, Attribute& attribute) {
        if (!qi::detail::string_parse("nan", "NAN", first, last, qi::unused)) return false;
        attribute = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
};

template <typename Node, typename... Args>
Expression make(Args&&... args) {
    return Expression(std::make_shared<const Node>(std::forward<Args>(args)...));
}

struct MakeUnary {
    Expression operator()(char sign, const Expression& operand) const {
        return make<UnaryExpression>(signFunction(sign), operand);
    }
};

struct MakeBinary {
    Expression operator()(const Expression& left, char op, const Expression& right) const {
        return make<BinaryExpression>(operatorFunction(op), left, right);
    }
};

struct MakeUnaryFunction {
    Expression operator()(const std::string& name, const Expression& argument) const {
        return make<UnaryFunctionExpression>(unaryFunction(name), argument);
    }
};

struct MakeBinaryFunction {
    Expression operator()(const std::string& name, const Expression& first, const Expression& second) const {
        return make<BinaryFunctionExpression>(binaryFunction(name), first, second);
    }
};

struct MakeMathConstant {
    Expression operator()(const std::string& name) const { return make<MathConstantExpression>(mathConstant(name)); }
};

struct MakeVariable {
    Expression operator()(char name) const { return make<VariableExpression>(name); }
};

struct MakeConstant {
    Expression operator()(double value) const { return make<ConstantExpression>(value); }
};

// Names matched by their longest spelling ("sinh" before "sin", "log10" before "log").
struct Names : qi::symbols<char, std::string> {
    Names(std::initializer_list<const char*> names) {
        for (const char* name : names) add(name, name);
    }
};

// The nesting depth is passed down as an inherited attribute: every bracket, call
// and sign goes one level deeper, and a factor beyond the limit does not match.
class ExpressionParser : public qi::grammar<Iterator, Expression(), Skipper> {
public:
    ExpressionParser() : ExpressionParser::base_type(start) {
        using qi::_1;
        using qi::_2;
        using qi::_3;
        using qi::_r1;
        using qi::_val;
        using qi::char_;
        using qi::eps;

        // clang-format off
        start = expression(0)[_val = _1];
        expression = term(_r1)[_val = _1]
            >> *((char_('+') | char_('-')) >> term(_r1))[_val = MakeBinaryExpression(_val, _1, _2)];
        term = factor(_r1)[_val = _1]
            >> *((char_('*') | char_('/')) >> factor(_r1))[_val = MakeBinaryExpression(_val, _1, _2)];
        factor = eps(_r1 < kMaxNestingDepth) >> (
              (unaryName >> '(' >> expression(_r1 + 1) >> ')')
                  [_val = MakeUnaryFunctionExpression(_1, _2)]
            | (binaryName >> '(' >> expression(_r1 + 1) >> ',' >> expression(_r1 + 1) >> ')')
                  [_val = MakeBinarFunctionyExpression(_1, _2, _3)]
            | mathConstantName[_val = MakeMathConstantExpression(_1)]
            | variable[_val = MakeVariableExpression(_1)]
            | ('(' >> expression(_r1 + 1) >> ')')[_val = _1]
            | ((char_('+') | char_('-')) >> factor(_r1 + 1))[_val = MakeUnaryExpression(_1, _2)]
            | number[_val = MakeConstantExpression(_1)]);
        // clang-format on
        variable = char_("xyztABCDEFGH");
        number = qi::real_parser<double, NumberPolicies>();
    }

private:
    phoenix::function<MakeUnary> MakeUnaryExpression;
    phoenix::function<MakeBinary> MakeBinaryExpression;
    phoenix::function<MakeUnaryFunction> MakeUnaryFunctionExpression;
    phoenix::function<MakeBinaryFunction> MakeBinarFunctionyExpression;
    phoenix::function<MakeMathConstant> MakeMathConstantExpression;
    phoenix::function<MakeVariable> MakeVariableExpression;
    phoenix::function<MakeConstant> MakeConstantExpression;

    qi::rule<Iterator, Expression(), Skipper> start;
    qi::rule<Iterator, Expression(int), Skipper> expression;
    qi::rule<Iterator, Expression(int), Skipper> term;
    qi::rule<Iterator, Expression(int), Skipper> factor;
    Names unaryName{"sin",  "cos", "tan",   "asin", "acos", "atan", "sinh", "cosh",
                    "tanh", "exp", "log10", "log",  "sqrt", "abs",  "ceil", "floor"};
    Names binaryName{"atan2", "pow", "fmod", "min", "max", "rand"};
    Names mathConstantName{"pi", "e"};
    qi::rule<Iterator, char()> variable;
    qi::rule<Iterator, double()> number;
};

// Only ASCII can match; other bytes are refused before the ASCII skipper sees them.
bool isAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

bool parseExpression(const std::string& text, Expression& out) {
    if (text.empty() || text.size() > kMaxExpressionLength || !isAscii(text)) return false;
    const ExpressionParser parser;
    Iterator first = text.begin();
    const Iterator last = text.end();
    // Trailing whitespace is skipped after the match.
    return qi::phrase_parse(first, last, parser, ascii::space, out) && first == last;
}

}  // namespace Common::CoordinateExpressionData
