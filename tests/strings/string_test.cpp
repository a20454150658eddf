#include "orvane/string.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Orvane::UTF16String;

// One valid input: the generated test's name, the UTF-8 bytes and the UTF-16 units expected.
struct Utf8Case {
    const char* name;
    std::string utf8;
    std::vector<unsigned short> units;
};

class ConvertValid : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(ConvertValid, GivesTheUnits) {
    const UTF16String units = Orvane::convertUTF8toUTF16<unsigned short>(GetParam().utf8);
    EXPECT_EQ(std::vector<unsigned short>(units.begin(), units.end()), GetParam().units);
}

// Overlong forms are accepted and decode to their plain value. Code points above 0xFFFF become a
// surrogate pair: for 0x1F600, subtracting 0x10000 gives 0xF600, whose top ten bits 0x3D give
// 0xD83D and whose low ten bits 0x200 give 0xDE00.
INSTANTIATE_TEST_SUITE_P(
    Utf8, ConvertValid,
    ::testing::Values(Utf8Case{"Empty", "", {}}, Utf8Case{"Ascii", "Ab~", {0x41, 0x62, 0x7E}},
                      Utf8Case{"TwoBytes", "\xC3\xA9", {0xE9}}, Utf8Case{"ThreeBytes", "\xE2\x82\xAC", {0x20AC}},
                      Utf8Case{"LastBmpUnit", "\xEF\xBF\xBF", {0xFFFF}},
                      Utf8Case{"FourBytesToPair", "\xF0\x9F\x98\x80", {0xD83D, 0xDE00}},
                      Utf8Case{"HighestCodePoint", "\xF4\x8F\xBF\xBF", {0xDBFF, 0xDFFF}},
                      Utf8Case{"OverlongSlashAccepted", "\xC0\xAF", {0x2F}},
                      Utf8Case{"OverlongThreeByteAccepted", "\xE0\x81\x81", {0x41}},
                      Utf8Case{"Mixed", "a\xC3\xA9\xF0\x9F\x98\x80z", {0x61, 0xE9, 0xD83D, 0xDE00, 0x7A}}),
    [](const auto& info) { return std::string(info.param.name); });

struct InvalidCase {
    const char* name;
    std::string utf8;
};

class ConvertInvalid : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(ConvertInvalid, ThrowsNotAUtf8String) {
    try {
        Orvane::convertUTF8toUTF16<unsigned short>(GetParam().utf8);
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "not a utf8 string");
    }
}

// Unlike the overlong forms accepted above, every case here must throw, each under its own
// generated name.
INSTANTIATE_TEST_SUITE_P(
    Utf8, ConvertInvalid,
    ::testing::Values(InvalidCase{"LoneLeadByte", "\xC3"}, InvalidCase{"LoneContinuation", "\x80"},
                      InvalidCase{"ContinuationAfterText", "ab\xBF"}, InvalidCase{"ByteFF", "\xFF"},
                      InvalidCase{"LeadF8", "\xF8\x80\x80\x80"}, InvalidCase{"TruncatedThreeByte", "\xE2\x82"},
                      InvalidCase{"NonContinuation", "\xC3\x41"}, InvalidCase{"SurrogateD800", "\xED\xA0\x80"},
                      InvalidCase{"SurrogateDFFF", "\xED\xBF\xBF"},
                      InvalidCase{"OverlongSurrogate", "\xF0\x8D\xA0\x80"},
                      InvalidCase{"Above10FFFF", "\xF4\x90\x80\x80"}, InvalidCase{"LeadF7", "\xF7\xBF\xBF\xBF"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every unit, including each half of a surrogate pair and a zero unit, becomes six characters; an
// empty input gives an empty string.
TEST(EscapeString, WritesEveryUnitAsLowerCaseHex) {
    EXPECT_EQ(Orvane::escapeString(std::string("A")), "\\u0041");
    EXPECT_EQ(Orvane::escapeString(std::string("\xC3\xA9")), "\\u00e9");
    EXPECT_EQ(Orvane::escapeString(std::string("\xF0\x9F\x98\x80")), "\\ud83d\\ude00");
    EXPECT_EQ(Orvane::escapeString(std::string()), "");
    EXPECT_EQ(Orvane::escapeString(UTF16String{0x0000, 0xABCD, 0x1000}), "\\u0000\\uabcd\\u1000");
}

TEST(EscapeString, LeavesNothingThatCouldEndAScriptLiteral) {
    const std::string hostile = "'\"\\\n\r*/ //</script>";
    const std::string escaped = Orvane::escapeString(hostile);
    // All 19 input bytes are ASCII, so each gives one unit and six characters, for 114 in all.
    EXPECT_EQ(escaped.size(), hostile.size() * 6);
    for (std::size_t i = 0; i < escaped.size(); i += 6) {
        EXPECT_EQ(escaped.substr(i, 2), "\\u");
        EXPECT_EQ(escaped.substr(i + 2, 4).find_first_not_of("0123456789abcdef"), std::string::npos);
    }
    // The first two units are the single quote and the double quote, 0x27 and 0x22.
    EXPECT_EQ(escaped.substr(0, 12), "\\u0027\\u0022");
}

// Escaping converts to UTF-16 first, so invalid UTF-8 throws the converter's std::logic_error.
TEST(EscapeString, InvalidUtf8Throws) { EXPECT_THROW(Orvane::escapeString(std::string("\xC3")), std::logic_error); }

// zfill pads with '0' up to the width and leaves alone any string that is already at or over that
// width, including every string when the width is negative.
TEST(Zfill, PadsOnTheLeftOnlyWhenShorter) {
    EXPECT_EQ(Orvane::zfill<std::string>("abc", 4), "0abc");
    EXPECT_EQ(Orvane::zfill<std::string>("abcde", 4), "abcde");
    EXPECT_EQ(Orvane::zfill<std::string>("abcd", 4), "abcd");
    EXPECT_EQ(Orvane::zfill<std::string>("", 3), "000");
    EXPECT_EQ(Orvane::zfill<std::string>("a", -2), "a");
}

}  // namespace
