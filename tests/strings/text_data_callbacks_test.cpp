// The stored value of the UTF-16 text parameter and its arbitrary-data callbacks.
#include <gtest/gtest.h>

#include <random>

#include "orvane/custom_data/text_data_utf16.h"
#include "support/custom_param_fixtures.h"
#include "support/text_handles.h"

namespace {

using Orvane::TextDataUTF16;
using Orvane::UTF16String;
using TextHandles::ascii;
using TextHandles::repeated;

// The parameter id the callbacks answer to; calls for any other id are ignored.
constexpr int kParamId = 7;

// The base fixture routes the arbitrary-data calls to TextDataUTF16::HandleData for kParamId, and
// newText makes a handle holding the given text.
class TextDataCallbacks : public TestSupport::ArbitraryDataTest {
protected:
    TextDataCallbacks() : ArbitraryDataTest(TextDataUTF16::HandleData, kParamId) {}

    PF_Handle newText(const UTF16String& text) {
        PF_Handle handle = nullptr;
        EXPECT_EQ(TextDataUTF16::NewDefaultData(scope.inData(), scope.outData(), nullptr, &handle, text), PF_Err_NONE);
        return handle;
    }
};

// The stored handle is 1024 bytes: room for 512 UTF-16 units, of which at most 511 are text,
// followed by a zero terminator.
TEST_F(TextDataCallbacks, NewDefaultDataStoresTheTextInA1024ByteHandle) {
    PF_Handle handle = newText(ascii("Instance"));
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(utils().host_get_handle_size(handle), 1024u);
    EXPECT_EQ(TextHandles::textOf(utils(), handle), ascii("Instance"));
    dispose({handle});
}

TEST_F(TextDataCallbacks, NewDefaultDataKeepsTheFirst511Units) {
    // 600 units in all, one x, 598 of 0x263A and one y; keeping 511 keeps the x and 510 others,
    // and cuts 88 others and the y.
    const UTF16String text = ascii("x") + repeated(0x263A, 598) + ascii("y");
    PF_Handle handle = newText(text);
    EXPECT_EQ(TextHandles::textOf(utils(), handle), text.substr(0, 511));
    dispose({handle});
}

// A null destination pointer is not an error, and nothing is allocated.
TEST_F(TextDataCallbacks, NewDefaultDataWithoutDestinationDoesNothing) {
    EXPECT_EQ(TextDataUTF16::NewDefaultData(scope.inData(), scope.outData(), nullptr, nullptr, ascii("a")),
              PF_Err_NONE);
}

TEST_F(TextDataCallbacks, FailedAllocationReportsOutOfMemory) {
    host.faults().failCall(Sim::Call::NewHandle);
    // The handle starts non-null so the test shows that a failed allocation sets it to nullptr.
    PF_Handle handle = reinterpret_cast<PF_Handle>(&handle);
    EXPECT_EQ(TextDataUTF16::NewDefaultData(scope.inData(), scope.outData(), nullptr, &handle, ascii("a")),
              PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(handle, nullptr);
}

// If the new handle cannot be locked, the call returns PF_Err_INTERNAL_STRUCT_DAMAGED and the
// destination is left null.
TEST_F(TextDataCallbacks, FailedLockGivesBackTheNewHandle) {
    host.faults().failCall(Sim::Call::LockHandle);
    PF_Handle handle = nullptr;
    EXPECT_EQ(TextDataUTF16::NewDefaultData(scope.inData(), scope.outData(), nullptr, &handle, ascii("a")),
              PF_Err_INTERNAL_STRUCT_DAMAGED);
    EXPECT_EQ(handle, nullptr);
}

// A call whose id is not the registered one returns PF_Err_NONE without touching its output.
TEST_F(TextDataCallbacks, CallbacksOfAnotherParameterAreLeftAlone) {
    PF_Handle handle = nullptr;
    PF_ArbParamsExtra extra{};
    extra.which_function = PF_Arbitrary_NEW_FUNC;
    extra.id = kParamId + 1;
    extra.u.new_func_params.arbPH = &handle;
    EXPECT_EQ(handleData(&extra, kParamId), PF_Err_NONE);
    EXPECT_EQ(handle, nullptr);
}

TEST_F(TextDataCallbacks, MissingExtraIsAnError) {
    // Without a PF_ArbParamsExtra there is no selector to dispatch on.
    EXPECT_EQ(handleData(nullptr, kParamId), PF_Err_BAD_CALLBACK_PARAM);
}

// NEW makes a 1024-byte handle of zeros, which reads as empty text, and DISPOSE frees it on the
// host.
TEST_F(TextDataCallbacks, NewMakesAnEmptyTextAndDisposeFreesIt) {
    PF_Handle handle = nullptr;
    PF_ArbParamsExtra extra{};
    extra.which_function = PF_Arbitrary_NEW_FUNC;
    extra.u.new_func_params.arbPH = &handle;
    ASSERT_EQ(handleData(extra), PF_Err_NONE);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(TextHandles::contents(utils(), handle), std::vector<unsigned char>(1024, 0));

    extra = {};
    extra.which_function = PF_Arbitrary_DISPOSE_FUNC;
    extra.u.dispose_func_params.arbH = handle;
    EXPECT_EQ(handleData(extra), PF_Err_NONE);
    EXPECT_FALSE(host.handles().isLive(handle));
}

// COPY reads the source only up to a zero unit, its byte size or 511 units, whichever comes first,
// and writes a 1024-byte handle every time.
TEST_F(TextDataCallbacks, CopyIsBoundedByTheSourceHandle) {
    struct Case {
        std::vector<unsigned char> source;
        UTF16String expected;
    };
    // In the first case, units after the zero are not copied; the 2000-unit source shows the
    // 511-unit limit, and an empty source gives empty text.
    const std::vector<Case> cases = {
        {TextHandles::bytesOf(ascii("abc") + UTF16String(1, 0) + ascii("zz")), ascii("abc")},
        {TextHandles::bytesOf(ascii("abc")), ascii("abc")},  // a 6-byte handle, no terminator
        {{'a', 0, 'b'}, ascii("a")},                         // odd size: the half unit is not read
        {TextHandles::bytesOf(repeated('q', 2000)), repeated('q', 511)},
        {{}, UTF16String()},
    };
    for (const Case& c : cases) {
        PF_Handle source = TextHandles::newHandle(utils(), c.source);
        PF_Handle copy = copyOf(source);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(utils().host_get_handle_size(copy), 1024u);
        EXPECT_EQ(TextHandles::textOf(utils(), copy), c.expected);
        dispose({source, copy});
    }
}

// A null source gives a null copy.
TEST_F(TextDataCallbacks, CopyWithoutSourceMakesNothing) { EXPECT_EQ(copyOf(nullptr), nullptr); }

// The flattened form is the full stored layout, 1024 bytes.
TEST_F(TextDataCallbacks, FlatSizeIsTheStoredLayout) { EXPECT_EQ(flatSize(), 1024u); }

TEST_F(TextDataCallbacks, FlattenZeroFillsTheTail) {
    PF_Handle handle = newText(ascii("abc"));
    const std::vector<unsigned char> flat = flatten(handle, 1024);
    std::vector<unsigned char> expected(1024, 0);
    expected[0] = 'a', expected[2] = 'b', expected[4] = 'c';
    // Each unit is laid out low byte first, and everything after the text and its terminator is
    // zero.
    EXPECT_EQ(flat, expected);
    dispose({handle});
}

TEST_F(TextDataCallbacks, FlattenStaysInsideASmallBuffer) {
    PF_Handle handle = newText(ascii("abcdef"));
    // A smaller buffer is filled with zeros and never written past, and a unit is written only
    // when there is room for it and a terminator; of these sizes, only 5 has room for one.
    for (std::size_t size : {0u, 1u, 2u, 5u}) {
        const std::vector<unsigned char> flat = flatten(handle, size);
        std::vector<unsigned char> expected(size, 0);
        if (size >= 4) expected[0] = 'a';  // one unit and its terminator fit
        EXPECT_EQ(flat, expected) << size;
    }
    dispose({handle});
}

// 512 units with no zero: flattening writes units 0 to 510 and then a terminator, so bytes 1020
// and 1021 hold the last 'w' and bytes 1022 and 1023 are zero.
TEST_F(TextDataCallbacks, FlattenOfAHandleWithoutTerminatorStopsAt511Units) {
    PF_Handle handle = TextHandles::newHandle(utils(), TextHandles::bytesOf(repeated('w', 512)));
    const std::vector<unsigned char> flat = flatten(handle, 1024);
    EXPECT_EQ(flat[1020], 'w');
    EXPECT_EQ(flat[1022], 0);
    EXPECT_EQ(flat[1023], 0);
    dispose({handle});
}

TEST_F(TextDataCallbacks, TextSurvivesFlattenAndUnflatten) {
    // 7 + 240 + 2 + 6 gives 255 units, with a surrogate pair among them; they must come back whole
    // and compare EQUAL to the original.
    const UTF16String text = ascii("Prefix ") + repeated(0xE9, 240) + UTF16String{0xD83D, 0xDE00} + ascii("ending");
    ASSERT_EQ(text.size(), 255u);
    PF_Handle handle = newText(text);
    const std::vector<unsigned char> flat = flatten(handle, 1024);
    PF_Handle restored = unflatten(flat.data(), flat.size());
    EXPECT_EQ(TextHandles::textOf(utils(), restored), text);
    EXPECT_EQ(compare(handle, restored), PF_ArbCompare_EQUAL);
    dispose({handle, restored});
}

// Unflatten reads at most 511 whole units from the buffer, stops at a zero unit, ignores a
// trailing odd byte, and writes a terminator after the text in a 1024-byte handle; 'a', 0, 'b', 0,
// 'c' thus gives "ab".
TEST_F(TextDataCallbacks, UnflattenOfHostileBuffersIsBoundedAndTerminated) {
    struct Case {
        const char* name;
        std::vector<unsigned char> flat;
        std::size_t offset;  // where the data starts in the buffer: an unaligned start is allowed
        UTF16String expected;
    };
    const std::vector<Case> cases = {
        {"NoTerminator", TextHandles::bytesOf(repeated('A', 512)), 0, repeated('A', 511)},
        {"Larger", TextHandles::bytesOf(repeated('B', 3000)), 0, repeated('B', 511)},
        {"OddSize", {'a', 0, 'b', 0, 'c'}, 0, ascii("ab")},
        {"Unaligned", {0xEE, 'x', 0, 'y', 0}, 1, ascii("xy")},
        {"Empty", {}, 0, UTF16String()},
    };
    for (const Case& c : cases) {
        const std::size_t size = c.flat.size() - c.offset;
        // An empty buffer is passed as a null pointer with size 0.
        PF_Handle handle = unflatten(c.flat.empty() ? nullptr : c.flat.data() + c.offset, size);
        ASSERT_NE(handle, nullptr) << c.name;
        EXPECT_EQ(utils().host_get_handle_size(handle), 1024u) << c.name;
        EXPECT_EQ(TextHandles::textOf(utils(), handle), c.expected) << c.name;
        const std::vector<unsigned char> bytes = TextHandles::contents(utils(), handle);
        // The two bytes right after the text must both be zero.
        EXPECT_EQ(bytes[c.expected.size() * 2], 0) << c.name;
        EXPECT_EQ(bytes[c.expected.size() * 2 + 1], 0) << c.name;
        dispose({handle});
    }
}

// Over 500 buffers of 0 to 2199 bytes, about a quarter of them forced to zero, the stored text
// must be a byte-for-byte prefix of the buffer of at most 511 units, with only zeros after it in
// the handle.
TEST_F(TextDataCallbacks, UnflattenOfRandomBuffersKeepsTheInvariants) {
    std::mt19937 random(20240611);
    for (int round = 0; round < 500; ++round) {
        std::vector<unsigned char> flat(random() % 2200);
        for (auto& byte : flat) byte = static_cast<unsigned char>(random() % 4 == 0 ? 0 : random());
        PF_Handle handle = unflatten(flat.data(), flat.size());
        ASSERT_NE(handle, nullptr);
        const std::vector<unsigned char> bytes = TextHandles::contents(utils(), handle);
        const UTF16String text = TextHandles::textOf(utils(), handle);
        ASSERT_LE(text.size(), 511u);
        // The text never takes more bytes than the buffer had.
        ASSERT_LE(text.size() * 2, flat.size());
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + text.size() * 2, flat.begin()));
        EXPECT_TRUE(std::all_of(bytes.begin() + text.size() * 2, bytes.end(), [](unsigned char b) { return b == 0; }));
        dispose({handle});
    }
}

// INTERP gives the left text whatever tF is; 0.9 lies near the right keyframe and still gives
// "left".
TEST_F(TextDataCallbacks, InterpolationHoldsTheLeftText) {
    PF_Handle left = newText(ascii("left"));
    PF_Handle right = newText(ascii("right"));
    PF_Handle result = nullptr;
    PF_ArbParamsExtra extra{};
    extra.which_function = PF_Arbitrary_INTERP_FUNC;
    extra.u.interp_func_params.left_arbH = left;
    extra.u.interp_func_params.right_arbH = right;
    extra.u.interp_func_params.tF = 0.9;
    extra.u.interp_func_params.interpPH = &result;
    EXPECT_EQ(handleData(extra), PF_Err_NONE);
    EXPECT_EQ(TextHandles::textOf(utils(), result), ascii("left"));
    dispose({left, right, result});
}

// COMPARE looks only at the text: units after a zero are ignored and both sides are cut at 511
// units, so 600 and 511 'r's are EQUAL, while any difference in length or in a unit is NOT_EQUAL.
TEST_F(TextDataCallbacks, CompareLooksAtTheTextsOnly) {
    struct Case {
        std::vector<unsigned char> a, b;
        A_long expected;
    };
    // Builds the bytes of a text followed by its zero terminator.
    const auto text = [](const char* s) { return TextHandles::bytesOf(ascii(s) + UTF16String(1, 0)); };
    const std::vector<Case> cases = {
        {text("ab"), text("abc"), PF_ArbCompare_NOT_EQUAL},
        {text("abc"), text("ab"), PF_ArbCompare_NOT_EQUAL},
        {text(""), text(""), PF_ArbCompare_EQUAL},
        {text("abc"), text("abd"), PF_ArbCompare_NOT_EQUAL},
        {text("abc"), TextHandles::bytesOf(ascii("abc") + UTF16String(1, 0) + ascii("junk")), PF_ArbCompare_EQUAL},
        {TextHandles::bytesOf(repeated('r', 600)), TextHandles::bytesOf(repeated('r', 511)), PF_ArbCompare_EQUAL},
    };
    for (const Case& c : cases) {
        PF_Handle a = TextHandles::newHandle(utils(), c.a);
        PF_Handle b = TextHandles::newHandle(utils(), c.b);
        EXPECT_EQ(compare(a, b), c.expected);
        dispose({a, b});
    }
}

// PRINT_SIZE, PRINT and SCAN each return PF_Err_NONE with no output.
TEST_F(TextDataCallbacks, PrintAndScanDoNothing) {
    for (PF_FunctionSelector selector :
         {PF_Arbitrary_PRINT_SIZE_FUNC, PF_Arbitrary_PRINT_FUNC, PF_Arbitrary_SCAN_FUNC}) {
        PF_ArbParamsExtra extra{};
        extra.which_function = selector;
        EXPECT_EQ(handleData(extra), PF_Err_NONE);
    }
}

// With a zeroed PF_InData and no out data, NewDefaultData and HandleData still allocate, copy,
// compare and dispose the handles they make.
TEST(TextDataOwnHandles, WithoutHostCallbacksTheFrameworkOwnsTheMemory) {
    PF_InData in_data{};
    PF_Handle original = nullptr;
    ASSERT_EQ(TextDataUTF16::NewDefaultData(&in_data, nullptr, nullptr, &original, ascii("own")), PF_Err_NONE);
    PF_Handle copy = nullptr;
    PF_ArbParamsExtra extra{};
    extra.id = kParamId;
    extra.which_function = PF_Arbitrary_COPY_FUNC;
    extra.u.copy_func_params.src_arbH = original;
    extra.u.copy_func_params.dst_arbPH = &copy;
    ASSERT_EQ(TextDataUTF16::HandleData(&in_data, nullptr, nullptr, nullptr, &extra, kParamId), PF_Err_NONE);

    // Starts at -1 so a missing write of the result would be seen.
    A_long result = -1;
    extra.which_function = PF_Arbitrary_COMPARE_FUNC;
    extra.u.compare_func_params = {nullptr, original, copy, &result};
    ASSERT_EQ(TextDataUTF16::HandleData(&in_data, nullptr, nullptr, nullptr, &extra, kParamId), PF_Err_NONE);
    EXPECT_EQ(result, PF_ArbCompare_EQUAL);

    for (PF_Handle handle : {original, copy}) {
        extra.which_function = PF_Arbitrary_DISPOSE_FUNC;
        extra.u.dispose_func_params = {nullptr, handle};
        EXPECT_EQ(TextDataUTF16::HandleData(&in_data, nullptr, nullptr, nullptr, &extra, kParamId), PF_Err_NONE);
    }
}

}  // namespace
