// The stored value of the coordinate-expression parameter and its arbitrary-data
// callbacks: every copy bounded by the real size of what it reads and writes.
#include <gtest/gtest.h>

#include "CustomData/CoordinateExpressionData.h"
#include "expression_handles.h"
#include "support/custom_param_fixtures.h"

namespace {

namespace Expr = Common::CoordinateExpressionData;
using ExpressionHandles::bytesOf;
using ExpressionHandles::textOf;

// The id the fixture binds the callback to; a callback record whose id differs from it is left
// untouched.
constexpr int kParamId = 4;

// The padding used to build expected values: a stored value is 256 bytes, its text followed by
// NULs, so "x" is expected as "x" + zeros(255).
std::string zeros(std::size_t count) { return std::string(count, '\0'); }

// Binds the arbitrary-data fixture to the expression parameter's HandleData callback and its id,
// so each test drives that one callback with hand-made records or through the base's helpers.
class ExpressionData : public TestSupport::ArbitraryDataTest {
protected:
    ExpressionData() : ArbitraryDataTest(Expr::HandleData, kParamId) {}

    // A stored value made the way the parameter makes its default; the test owns the handle and
    // must dispose it.
    PF_Handle newText(const std::string& text) {
        PF_Handle handle = nullptr;
        EXPECT_EQ(Expr::NewDefaultData(scope.inData(), scope.outData(), nullptr, &handle, text), PF_Err_NONE);
        return handle;
    }
    // A handle of exactly these raw bytes, neither padded to 256 nor terminated, so callbacks can
    // be fed short, long or unterminated values.
    PF_Handle raw(const std::string& bytes) { return ExpressionHandles::rawHandle(utils(), bytes); }

    // Keeps every byte of the flat buffer, NULs included, so the zero fill after the text is
    // compared byte by byte.
    std::string flatText(PF_Handle handle, std::size_t bufferSize) {
        const std::vector<unsigned char> flat = flatten(handle, bufferSize);
        return std::string(flat.begin(), flat.end());
    }
    // Exactly the flat bytes, so reading past them shows under the sanitizer.
    PF_Handle unflattenText(const std::string& flat) {
        const std::vector<char> bytes(flat.begin(), flat.end());
        return unflatten(bytes.data(), bytes.size());
    }
};

// ---- new values ------------------------------------------------------------

TEST_F(ExpressionData, NewDefaultDataStoresTheTextZeroPaddedIn256Bytes) {
    PF_Handle handle = newText("x");
    ASSERT_NE(handle, nullptr);
    // One character, then 255 zero bytes: the value always takes the full 256 bytes.
    EXPECT_EQ(bytesOf(utils(), handle), "x" + zeros(255));
    dispose({handle});
}

TEST_F(ExpressionData, NewDefaultDataKeepsTheFirst255Characters) {
    // 258 characters, three more than fit beside the terminator.
    const std::string text = std::string(255, 'a') + "bcd";
    PF_Handle handle = newText(text);
    // The first 255 survive, "bcd" is dropped and the last byte stays the terminator.
    EXPECT_EQ(bytesOf(utils(), handle), std::string(255, 'a') + zeros(1));
    dispose({handle});
}

TEST_F(ExpressionData, NewDefaultDataWithoutDestinationDoesNothing) {
    // With no place to put a handle, the call allocates nothing and still returns no error.
    EXPECT_EQ(Expr::NewDefaultData(scope.inData(), scope.outData(), nullptr, nullptr, "x"), PF_Err_NONE);
}

TEST_F(ExpressionData, AllocationFailuresAreReportedWithANullHandle) {
    struct Case {
        std::string_view call;
        PF_Err expected;
    };
    // A failed allocation reports out of memory; a failed lock reports structure damage; both
    // leave no handle behind.
    for (const Case& c : {Case{Sim::Call::NewHandle, PF_Err_OUT_OF_MEMORY},
                          Case{Sim::Call::LockHandle, PF_Err_INTERNAL_STRUCT_DAMAGED}}) {
        host.faults().failCall(c.call);
        // Starts non-null (pointing at itself) so the check below proves the call cleared it
        // rather than left it alone.
        PF_Handle handle = reinterpret_cast<PF_Handle>(&handle);
        EXPECT_EQ(Expr::NewDefaultData(scope.inData(), scope.outData(), nullptr, &handle, "x"), c.expected) << c.call;
        EXPECT_EQ(handle, nullptr) << c.call;
    }
    // The NEW_FUNC selector reaches the same allocation and passes its out-of-memory error back
    // unchanged.
    host.faults().failCall(Sim::Call::NewHandle);
    PF_Handle handle = nullptr;
    PF_ArbParamsExtra extra{};
    extra.which_function = PF_Arbitrary_NEW_FUNC;
    extra.u.new_func_params.arbPH = &handle;
    EXPECT_EQ(handleData(extra), PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(handle, nullptr);
}

TEST_F(ExpressionData, NewFunctionMakesAnEmptyValue) {
    PF_Handle handle = nullptr;
    PF_ArbParamsExtra extra{};
    extra.which_function = PF_Arbitrary_NEW_FUNC;
    extra.u.new_func_params.arbPH = &handle;
    ASSERT_EQ(handleData(extra), PF_Err_NONE);
    // An empty value is 256 zero bytes, not a zero-length handle.
    EXPECT_EQ(bytesOf(utils(), handle), zeros(256));
    extra.which_function = PF_Arbitrary_DISPOSE_FUNC;
    extra.u.dispose_func_params.arbH = handle;
    EXPECT_EQ(handleData(extra), PF_Err_NONE);  // the host's ledger sees it freed
}

TEST_F(ExpressionData, CallbacksOfAnotherParameterOrWithoutARecordAreLeftAlone) {
    PF_Handle handle = nullptr;
    PF_ArbParamsExtra extra{};
    extra.which_function = PF_Arbitrary_NEW_FUNC;
    extra.u.new_func_params.arbPH = &handle;
    extra.id = kParamId + 1;
    // A record for another parameter id returns no error and makes no handle; a null record is the
    // only case reported as a bad parameter.
    EXPECT_EQ(handleData(&extra, kParamId), PF_Err_NONE);
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(handleData(nullptr, kParamId), PF_Err_BAD_CALLBACK_PARAM);
}

// ---- copy, interpolate, compare ---------------------------------------------

TEST_F(ExpressionData, CopyReadsTheSourceOnlyWithinItsHandle) {
    struct Case {
        std::string source;  // raw bytes
        std::string text;
    };
    // A terminated value, a 3-byte handle, 300 unterminated bytes cut to 255 and an empty handle:
    // each copy is a full 256-byte value.
    for (const Case& c : {Case{"sin(t)" + zeros(250), "sin(t)"}, Case{"mmm", "mmm"},
                          Case{std::string(300, 'k'), std::string(255, 'k')}, Case{"", ""}}) {
        PF_Handle source = raw(c.source);
        PF_Handle copy = copyOf(source);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(bytesOf(utils(), copy), c.text + zeros(256 - c.text.size()));
        dispose({source, copy});
    }
    // Copying a null source yields a null copy.
    EXPECT_EQ(copyOf(nullptr), nullptr);
}

TEST_F(ExpressionData, InterpolationKeepsTheLeftTextAndNeedsBothSides) {
    PF_Handle left = newText("x*2"), right = newText("y");
    PF_Handle result = nullptr;
    PF_ArbParamsExtra extra{};
    extra.which_function = PF_Arbitrary_INTERP_FUNC;
    // At 0.75, far nearer the right key, the result still takes the left text: the text does not
    // blend.
    extra.u.interp_func_params = {nullptr, left, right, 0.75, &result};
    ASSERT_EQ(handleData(extra), PF_Err_NONE);
    EXPECT_EQ(textOf(utils(), result), "x*2");
    dispose({result});

    result = nullptr;
    // With no right handle the callback returns no error yet makes no result.
    extra.u.interp_func_params.right_arbH = nullptr;
    ASSERT_EQ(handleData(extra), PF_Err_NONE);
    EXPECT_EQ(result, nullptr);
    dispose({left, right});
}

TEST_F(ExpressionData, CompareIsExactAndBounded) {
    struct Case {
        std::string a, b;  // raw bytes
        A_long expected;
    };
    // A comparison stops at a terminator, at the end of a handle or after 255 bytes, whichever
    // comes first; so the end of a shorter handle counts as its terminator and an empty handle
    // equals 256 zeros.
    const std::vector<Case> cases = {
        {"x+1" + zeros(253), "x+1" + zeros(253), PF_ArbCompare_EQUAL},
        {"x+1" + zeros(253), "X+1" + zeros(253), PF_ArbCompare_NOT_EQUAL},
        {"x+1" + zeros(253), "x+1 " + zeros(252), PF_ArbCompare_NOT_EQUAL},
        {"x+1" + zeros(253), "x+1", PF_ArbCompare_EQUAL},                     // unterminated, shorter handle
        {"abc", "abcd", PF_ArbCompare_NOT_EQUAL},                             // neither terminated
        {std::string(256, 'q'), std::string(300, 'q'), PF_ArbCompare_EQUAL},  // both read as 255 'q'
        {zeros(256), "", PF_ArbCompare_EQUAL},
    };
    for (const Case& c : cases) {
        PF_Handle a = raw(c.a), b = raw(c.b);
        // c_str() prints each side only up to its first NUL.
        EXPECT_EQ(compare(a, b), c.expected) << c.a.c_str() << " / " << c.b.c_str();
        dispose({a, b});
    }
}

// ---- flatten, unflatten -------------------------------------------------------

TEST_F(ExpressionData, FlatSizeIs256) { EXPECT_EQ(flatSize(), 256u); }

TEST_F(ExpressionData, FlattenTerminatesAndZeroFillsTheWholeBuffer) {
    struct Case {
        std::string stored;  // raw bytes
        std::size_t bufferSize;
        std::string flat;
    };
    // The buffer is always filled to its given size and ends in a terminator: 3 bytes hold "x+"
    // and a NUL, 1 byte only the NUL, and 0 bytes are left unwritten.
    const std::vector<Case> cases = {
        {"x" + zeros(255), 256, "x" + zeros(255)},
        {"x", 256, "x" + zeros(255)},                                    // a short handle
        {std::string(256, 'w'), 256, std::string(255, 'w') + zeros(1)},  // no terminator
        {"x+y" + zeros(253), 3, "x+" + zeros(1)},                        // a small buffer is never overrun
        {"x", 1, zeros(1)},
        {"x", 0, ""},
    };
    for (const Case& c : cases) {
        PF_Handle handle = raw(c.stored);
        EXPECT_EQ(flatText(handle, c.bufferSize), c.flat) << c.stored.c_str() << " " << c.bufferSize;
        dispose({handle});
    }
}

TEST_F(ExpressionData, UnflattenCopiesAtMost255BytesAndTerminates) {
    struct Case {
        std::string flat;
        std::string text;
    };
    // Reading stops at the first NUL, at the end of the buffer or after 255 bytes: "a\0b" loads as
    // "a" and 4000 'v' as 255.
    const std::vector<Case> cases = {
        {"cos(x)" + zeros(250), "cos(x)"},
        {std::string(256, 'v'), std::string(255, 'v')},
        {std::string(4000, 'v'), std::string(255, 'v')},
        {"abc", "abc"},  // a short buffer without terminator
        {"", ""},
        {std::string("a\0b", 3) + zeros(253), "a"},
    };
    for (const Case& c : cases) {
        PF_Handle handle = unflattenText(c.flat);
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(bytesOf(utils(), handle), c.text + zeros(256 - c.text.size()));
        dispose({handle});
    }
    // The zeroed record has a null buffer beside a claimed size of 100; the callback then makes an
    // empty value instead of reading.
    PF_Handle handle = nullptr;
    PF_ArbParamsExtra extra{};
    extra.which_function = PF_Arbitrary_UNFLATTEN_FUNC;
    extra.u.unflatten_func_params.buf_sizeLu = 100;
    extra.u.unflatten_func_params.arbPH = &handle;
    ASSERT_EQ(handleData(extra), PF_Err_NONE);
    EXPECT_EQ(textOf(utils(), handle), "");
    dispose({handle});
}

TEST_F(ExpressionData, A255CharacterExpressionSurvivesSaveAndLoad) {
    // Grows "x+A*t+A*t…" four characters at a time to 253, then pads with two spaces to exactly
    // 255, the longest text the value holds.
    std::string text = "x";
    while (text.size() + 4 <= 255) text += "+A*t";
    text += std::string(255 - text.size(), ' ');
    ASSERT_EQ(text.size(), 255u);
    PF_Handle stored = newText(text);
    // Flattened into 256 bytes and read back; the result must compare equal to the original and
    // still parse.
    PF_Handle loaded = unflattenText(flatText(stored, 256));
    EXPECT_EQ(textOf(utils(), loaded), text);
    EXPECT_EQ(compare(stored, loaded), PF_ArbCompare_EQUAL);
    Expr::Expression expression;
    EXPECT_TRUE(Expr::parseExpression(textOf(utils(), loaded), expression));
    dispose({stored, loaded});
}

TEST_F(ExpressionData, PrintAndScanAreNotAnswered) {
    // The print and scan selectors and an unlisted selector value all return no error and do
    // nothing the test can see.
    for (const PF_FunctionSelector selector : std::initializer_list<PF_FunctionSelector>{
             PF_Arbitrary_PRINT_SIZE_FUNC, PF_Arbitrary_PRINT_FUNC, PF_Arbitrary_SCAN_FUNC, 99}) {
        PF_ArbParamsExtra extra{};
        extra.which_function = selector;
        EXPECT_EQ(handleData(extra), PF_Err_NONE);
    }
}

}  // namespace
