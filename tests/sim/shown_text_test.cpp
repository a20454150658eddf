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

TEST(ShownText, EscapesTheTextUnquoted) {
    EXPECT_EQ(Sim::escapedText("Size"), "Size");
    EXPECT_EQ(Sim::escapedText(std::string("Size\0tail", 9)), R"(Size\u0000tail)");
    EXPECT_EQ(Sim::escapedText(R"(a "b")"), R"(a \"b\")");
    EXPECT_EQ(Sim::escapedText(std::string(kMost + 1, 'x')), std::string(kMost, 'x') + cutMark(kMost + 1));
}

}  // namespace
