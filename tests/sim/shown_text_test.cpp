// A scene's texts as messages show them: whole characters, nothing that ends or breaks the message, long ones by
// their start.
#include "sim/shown_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::size_t kMost = Sim::kShownBytes;

std::string repeated(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

std::string cutMark(std::size_t bytes) { return "... (" + std::to_string(bytes) + " bytes)"; }

TEST(ShownText, QuotesTheTextAsJsonWritesItAndShortensALongOne) {
    const std::string start(kMost, 'x');
    const struct {
        std::string text;
        std::string quoted;
    } cases[] = {
        {"Size", R"("Size")"},
        {"", R"("")"},
        {std::string("Size\0tail", 9), R"("Size\u0000tail")"},
        {"two\nlines\tand\x1f", R"("two\nlines\tand\u001f")"},
        {R"(a "b" \c)", R"("a \"b\" \\c")"},
        {"Gr\xc3\xb6\xc3\x9f" "e", "\"Gr\xc3\xb6\xc3\x9f" "e\""},
        {start, '"' + start + '"'},
        {start + "y", '"' + start + '"' + cutMark(kMost + 1)},
        {std::string(1'000'000, 'x'), '"' + start + '"' + cutMark(1'000'000)},
        // A character across the cut is left out whole.
        {start.substr(1) + "\xc3\xb6", '"' + start.substr(1) + '"' + cutMark(kMost + 1)},
        // Escapes do not count against the bytes shown.
        {std::string(kMost, '\0'), '"' + repeated("\\u0000", kMost) + '"'},
    };
    for (const auto& c : cases) EXPECT_EQ(Sim::quotedText(c.text), c.quoted) << c.text.size() << " bytes";
}

// Characters a terminal acts on rather than shows, and bytes that are no UTF-8, show as escapes; other characters
// show as they are, and a cut leaves no escape or character in pieces.
TEST(ShownText, EscapesWhatATerminalWouldActOn) {
    const std::string start(kMost - 1, 'x');
    const struct {
        std::string text;
        std::string escaped;
    } cases[] = {
        {"Siz\x7f" "e", R"(Siz\u007fe)"},
        {repeated("\x7f", 20), repeated("\\u007f", 20)},
        // C1 controls; U+009B starts a terminal command.
        {"\xc2\x80", R"(\u0080)"},
        {"\xc2\x9b" "31mred", R"(\u009b31mred)"},
        {"\xc2\x9f", R"(\u009f)"},
        // Embeddings, overrides and isolates reorder what follows them on screen; so do the marks.
        {"a\xe2\x80\xaa" "b", R"(a\u202ab)"},
        {"a\xe2\x80\xab" "b", R"(a\u202bb)"},
        {"a\xe2\x80\xac" "b", R"(a\u202cb)"},
        {"a\xe2\x80\xad" "b", R"(a\u202db)"},
        {"a\xe2\x80\xae" "etirw", R"(a\u202eetirw)"},
        {"a\xe2\x81\xa6" "b", R"(a\u2066b)"},
        {"a\xe2\x81\xa7" "b", R"(a\u2067b)"},
        {"a\xe2\x81\xa8" "b", R"(a\u2068b)"},
        {"a\xe2\x81\xa9" "b", R"(a\u2069b)"},
        {"a\xe2\x80\x8e\xe2\x80\x8f\xd8\x9c" "b", R"(a\u200e\u200f\u061cb)"},
        // Line and paragraph separators break the line.
        {"a\xe2\x80\xa8\xe2\x80\xa9" "b", R"(a\u2028\u2029b)"},
        // Letters, signs and spaces of any script show as they are.
        {"Gr\xc3\xb6\xc3\x9f" "e \xc2\xa0\xc2\xa9 \xe5\x90\x8d\xe5\x89\x8d \xf0\x9f\x8e\xa8",
         "Gr\xc3\xb6\xc3\x9f" "e \xc2\xa0\xc2\xa9 \xe5\x90\x8d\xe5\x89\x8d \xf0\x9f\x8e\xa8"},
        // Bytes that are no UTF-8 (a Latin-1 letter, a lone continuation, an overlong form, a surrogate, a
        // character cut short) show byte by byte.
        {"caf\xe9", R"(caf\xe9)"},
        {"\x80" "a", R"(\x80a)"},
        {"\xc0\xaf", R"(\xc0\xaf)"},
        {"\xed\xa0\x80", R"(\xed\xa0\x80)"},
        {"\xf4\x90\x80\x80", R"(\xf4\x90\x80\x80)"},
        {"a\xe2\x80", R"(a\xe2\x80)"},
        // The cut counts the text's bytes, and falls between characters and between escapes.
        {start + "\xe2\x80\xae", start + cutMark(kMost + 2)},
        {start + "\x7f\x7f", start + R"(\u007f)" + cutMark(kMost + 1)},
        {std::string(kMost + 1, '\x80'), repeated("\\x80", kMost) + cutMark(kMost + 1)},
        {std::string(kMost - 1, '\xc3') + "\xc3\xb6", repeated("\\xc3", kMost - 1) + cutMark(kMost + 1)},
    };
    for (const auto& c : cases) EXPECT_EQ(Sim::escapedText(c.text), c.escaped) << c.escaped;
}

TEST(ShownText, EscapesTheTextUnquoted) {
    EXPECT_EQ(Sim::escapedText("Size"), "Size");
    EXPECT_EQ(Sim::escapedText(std::string("Size\0tail", 9)), R"(Size\u0000tail)");
    EXPECT_EQ(Sim::escapedText(R"(a "b")"), R"(a \"b\")");
    EXPECT_EQ(Sim::escapedText(std::string(kMost + 1, 'x')), std::string(kMost, 'x') + cutMark(kMost + 1));
}

}  // namespace
