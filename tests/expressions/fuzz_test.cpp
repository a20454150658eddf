// Random and mutated inputs for the expression parser and for loading stored values:
// nothing may crash, hang or touch memory out of bounds (the sanitizers watch), and
// what does load or parse must keep its invariants. Deterministic seeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "CustomData/CoordinateExpressionData.h"
#include "expression_handles.h"
#include "sim/command_scope.h"
#include "support/sim_support.h"

namespace {

namespace Expr = Common::CoordinateExpressionData;

// Fragments the random texts are built from: the function, constant and variable names, brackets,
// operators, whitespace, number pieces and words, and two non-ASCII byte sequences.
const std::array<const char*, 52> kTokens = {
    "sin",  "sinh", "cos",  "cosh",  "tan", "tanh", "asin", "acos", "atan", "atan2",    "exp",     "log",      "log10",
    "sqrt", "abs",  "ceil", "floor", "pow", "fmod", "min",  "max",  "rand", "pi",       "e",       "x",        "y",
    "z",    "t",    "A",    "H",     "X",   "(",    ")",    ",",    "+",    "-",        "*",       "/",        " ",
    "\t",   "0",    "1",    "9",     ".",   "e5",   "E-",   "inf",  "nan",  "Infinity", "1.5e300", "\xC3\xA9", "\xFF",
};

// Valid seed texts for mutation, covering nested calls, double signs, NaN arguments, surrounding
// whitespace and exponent forms.
const std::vector<std::string> kCorpus = {
    "x + 1",
    "sin(t * A) * 10",
    "fmod(x, 3) - min(y, nan)",
    "-(-x) / --2",
    "atan2(y, x) * 180 / pi",
    "pow(e, log10(100))",
    "rand(x, y) * H + (((z)))",
    "  sqrt(abs(x*x - y*y))  ",
    ".5e-3 * ceil(-t)",
};

class Fuzz {
public:
    explicit Fuzz(unsigned seed) : random_(seed) {}

    // A uniform value in [0, n - 1]; n must be at least 1, which every call here keeps, since
    // sizes get + 1 or fixed counts are passed.
    std::size_t below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }

    std::string tokens() {
        std::string text;
        // Zero to 39 tokens, so the empty text is tried too.
        const std::size_t count = below(40);
        for (std::size_t i = 0; i < count; ++i) text += kTokens[below(kTokens.size())];
        return text;
    }

    std::string bytes(std::size_t size) {
        std::string text(size, '\0');
        for (char& c : text) c = static_cast<char>(below(256));
        return text;
    }

    // A random well-formed expression, nested at most depth levels of the generator
    // (each adding at most two levels of the grammar's nesting).
    std::string expression(int depth) {
        static const std::array<const char*, 16> unary = {"sin",  "cos",  "tan",  "asin", "acos",  "atan",
                                                          "sinh", "cosh", "tanh", "exp",  "log10", "log",
                                                          "sqrt", "abs",  "ceil", "floor"};
        static const std::array<const char*, 6> binary = {"atan2", "pow", "fmod", "min", "max", "rand"};
        static const std::array<const char*, 10> leaves = {"x", "y", "z", "t", "A", "H", "pi", "e", "2.5e-1", "7"};
        static const std::array<const char*, 4> operators = {" + ", "-", " * ", "/"};
        // At depth 0 only a leaf can be chosen, which bounds the recursion; otherwise each of the
        // six shapes is equally likely.
        const std::size_t choice = depth > 0 ? below(6) : 0;
        switch (choice) {
            case 0:
                return leaves[below(leaves.size())];
            case 1:
                return std::string(unary[below(unary.size())]) + "(" + expression(depth - 1) + ")";
            case 2:
                return std::string(binary[below(binary.size())]) + "(" + expression(depth - 1) + ", " +
                       expression(depth - 1) + ")";
            case 3:
                return "(" + expression(depth - 1) + ")";
            case 4:
                return (below(2) ? "-" : "+") + expression(depth - 1);
            default:
                return expression(depth - 1) + operators[below(operators.size())] + expression(depth - 1);
        }
    }

    // One to four edits: insert a token or byte, delete or duplicate a slice, replace a byte.
    std::string mutated(std::string text) {
        const std::size_t edits = 1 + below(4);
        for (std::size_t i = 0; i < edits; ++i) {
            // Positions run up to text.size(), so an insert may append, and erase and substr clamp
            // at the end, so an erase may remove nothing.
            const std::size_t at = below(text.size() + 1);
            switch (below(5)) {
                case 0:
                    text.insert(at, kTokens[below(kTokens.size())]);
                    break;
                case 1:
                    text.insert(at, 1, static_cast<char>(below(256)));
                    break;
                case 2:
                    text.erase(at, below(6));
                    break;
                case 3:
                    text.insert(at, text.substr(below(text.size() + 1), below(12)));
                    break;
                default:
                    // A replacement writes a byte below 128 and is skipped when at is the end.
                    if (at < text.size()) text[at] = static_cast<char>(below(128));
            }
        }
        return text;
    }

private:
    std::mt19937 random_;
};

bool sameEvaluation(double a, double b) {
    // A NaN matches any NaN whatever its bits; any other pair must be bitwise identical, so 0.0
    // and -0.0 differ.
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

// A parsed text evaluates without fault, and whitespace around it changes nothing.
// Returns whether it parsed.
bool checkParse(const std::string& text) {
    Expr::Expression expression;
    const bool parsed = Expr::parseExpression(text, expression);
    // The padding adds two characters, which could push the text past the length limit and change
    // the answer for a valid reason, so such texts are parsed only once.
    if (text.size() + 2 > Expr::kMaxExpressionLength) return parsed;
    Expr::Expression padded;
    EXPECT_EQ(Expr::parseExpression(" " + text + "\n", padded), parsed) << text;
    if (!parsed) return false;
    // The eight variables include a huge value and a negative zero. At x = 0, -1.5 and 1e308, with
    // y, z and t at 2, 3 and 4, the padded parse must give the same bits.
    const Expr::Variables variables{1, -2, 0.5, 1e300, -0.0, 3, 4, 5};
    for (const double v : {0.0, -1.5, 1e308}) {
        EXPECT_TRUE(sameEvaluation(expression.evaluate(v, 2, 3, 4, variables), padded.evaluate(v, 2, 3, 4, variables)))
            << text;
    }
    return true;
}

TEST(CoordinateExpressionFuzz, ParserSurvivesRandomAndMutatedTexts) {
    Fuzz fuzz(20240611);
    // Four input families: token sequences, up to 299 raw bytes, mutated corpus entries and
    // mutated generated expressions.
    for (int i = 0; i < 2000; ++i) checkParse(fuzz.tokens());
    for (int i = 0; i < 1000; ++i) checkParse(fuzz.bytes(fuzz.below(300)));
    for (int i = 0; i < 2000; ++i) checkParse(fuzz.mutated(kCorpus[fuzz.below(kCorpus.size())]));
    for (int i = 0; i < 2000; ++i) checkParse(fuzz.mutated(fuzz.expression(5)));
}

TEST(CoordinateExpressionFuzz, GeneratedExpressionsParse) {
    Fuzz fuzz(99);
    int checked = 0;
    for (int i = 0; i < 2000; ++i) {
        const std::string text = fuzz.expression(5);
        // Generated texts longer than the parameter holds are skipped; every other one must parse,
        // and more than half of the 2000 must fit.
        if (text.size() > Expr::kMaxExpressionLength) continue;
        ASSERT_TRUE(checkParse(text)) << text;
        ++checked;
    }
    EXPECT_GT(checked, 1000);  // most fit the parameter
}

class StoredValueFuzz : public TestSupport::HostTest {
protected:
    PF_Err handleData(PF_ArbParamsExtra& extra) {
        // Routes the arbitrary-data request to Expr::HandleData with the request's own id.
        return Expr::HandleData(scope.inData(), scope.outData(), nullptr, nullptr, &extra, extra.id);
    }
    Sim::CommandScope scope{host};
};

// Whatever a project holds, loading keeps at most 255 bytes before the first NUL,
// and saving again writes the whole buffer, terminated.
TEST_F(StoredValueFuzz, UnflattenAndFlattenStayBoundedAndTerminated) {
    const PF_UtilCallbacks& utils = *scope.inData()->utils;
    Fuzz fuzz(7);
    for (int i = 0; i < 5000; ++i) {
        // Up to 599 random bytes; in half the cases every NUL becomes n, so the input has no
        // terminator at all.
        std::string flat = fuzz.bytes(fuzz.below(600));
        if (fuzz.below(2)) std::replace(flat.begin(), flat.end(), '\0', 'n');  // unterminated
        const std::vector<char> exact(flat.begin(), flat.end());

        PF_Handle handle = nullptr;
        PF_ArbParamsExtra load{};
        load.which_function = PF_Arbitrary_UNFLATTEN_FUNC;
        load.u.unflatten_func_params = {nullptr, static_cast<A_u_long>(exact.size()), exact.data(), &handle};
        ASSERT_EQ(handleData(load), PF_Err_NONE);
        const std::string stored = ExpressionHandles::bytesOf(utils, handle);
        ASSERT_EQ(stored.size(), 256u);
        // Expected text: the bytes before the first NUL, at most 255 of them. The stored handle
        // must be exactly those bytes zero-padded to 256.
        const std::string text = flat.substr(0, std::min({flat.find('\0'), flat.size(), std::size_t(255)}));
        ASSERT_EQ(stored, text + std::string(256 - text.size(), '\0'));

        // A destination of 0 to 299 bytes prefilled with a nonzero byte, so any byte flatten
        // leaves unwritten shows up.
        std::vector<char> saved(fuzz.below(300), '\x5A');
        PF_ArbParamsExtra save{};
        save.which_function = PF_Arbitrary_FLATTEN_FUNC;
        save.u.flatten_func_params = {nullptr, handle, static_cast<A_u_long>(saved.size()), saved.data()};
        ASSERT_EQ(handleData(save), PF_Err_NONE);
        if (!saved.empty()) {
            // Flatten writes the text cut to size - 1 and zero-fills the rest: a 10-byte buffer
            // and a 12-byte text give 9 bytes and one NUL. An empty buffer is not checked.
            const std::string expected = text.substr(0, saved.size() - 1);
            ASSERT_EQ(std::string(saved.begin(), saved.end()),
                      expected + std::string(saved.size() - expected.size(), '\0'));
        }
        // Each iteration frees the handle its unflatten created.
        utils.host_dispose_handle(handle);
    }
}

}  // namespace
