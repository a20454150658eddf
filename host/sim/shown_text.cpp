#include "sim/shown_text.h"


namespace Sim {
namespace {

struct CodeRange {
    char32_t first, last;
};

// Characters that act rather than show: controls (U+009B starts a terminal command), the marks, embeddings,
// overrides and isolates that reorder the text after them, and the line and paragraph separators.
constexpr CodeRange kEscaped[] = {{0x00, 0x1F},     {0x7F, 0x9F},     {0x061C, 0x061C},
                                  {0x200E, 0x200F}, {0x2028, 0x202E}, {0x2066, 0x2069}};

// JSON's own short forms.
constexpr struct {
    char32_t code;
    const char* shown;
} kShortEscapes[] = {{'"', "\\\""}, {'\\', "\\\\"}, {'\b', "\\b"}, {'\f', "\\f"},
                     {'\n', "\\n"}, {'\r', "\\r"},  {'\t', "\\t"}};

// One character of the text, or one byte that is no part of a well-formed one.
struct Unit {
    std::size_t bytes;
    char32_t code;
    bool character;
};

unsigned byteAt(const std::string& text, std::size_t at) { return static_cast<unsigned char>(text[at]); }

Unit unitAt(const std::string& text, std::size_t at) {
    const unsigned lead = byteAt(text, at);
    const Unit stray{1, lead, false};
    if (lead < 0x80) return {1, lead, true};
    // The length and the least code point of a sequence by its first byte; anything else is no lead.
    std::size_t bytes;
    char32_t least;
    if ((lead & 0xE0) == 0xC0) bytes = 2, least = 0x80;
    else if ((lead & 0xF0) == 0xE0) bytes = 3, least = 0x800;
    else if ((lead & 0xF8) == 0xF0) bytes = 4, least = 0x10000;
    else return stray;
    if (text.size() - at < bytes) return stray;
    char32_t code = lead & (0x7F >> bytes);
    for (std::size_t i = 1; i < bytes; ++i) {
        const unsigned next = byteAt(text, at + i);
        if ((next & 0xC0) != 0x80) return stray;
        code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and codes past Unicode's are no characters.
    if (code < least || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return stray;
    return {bytes, code, true};
}

bool isEscaped(char32_t code) {
    for (const CodeRange& range : kEscaped)
        if (code >= range.first && code <= range.last) return true;
    return false;
}

// A backslash, the letter and the code in `digits` lowercase hexadecimal digits: a stray byte takes two, an escaped
// character four (every one of kEscaped is below U+10000).
void appendEscape(std::string& shown, char letter, char32_t code, int digits) {
    static constexpr char kHex[] = "0123456789abcdef";
    shown += '\\';
    shown += letter;
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) shown += kHex[(code >> shift) & 0xF];
}

void appendUnit(std::string& shown, const std::string& text, std::size_t at, const Unit& unit) {
    if (!unit.character) return appendEscape(shown, 'x', unit.code, 2);
    for (const auto& e : kShortEscapes)
        if (e.code == unit.code) {
            shown += e.shown;
            return;
        }
    if (!isEscaped(unit.code)) {
        shown.append(text, at, unit.bytes);
        return;
    }
    appendEscape(shown, 'u', unit.code, 4);
}

struct Shown {
    std::string escaped;
    std::string cut;  // empty, or the mark of a text shown by its start
};

Shown shown(const std::string& text) {
    Shown s;
    for (std::size_t at = 0; at < text.size();) {
        const Unit unit = unitAt(text, at);
        if (at + unit.bytes > kShownBytes) break;
        appendUnit(s.escaped, text, at, unit);
        at += unit.bytes;
    }
    if (text.size() > kShownBytes) s.cut = "... (" + std::to_string(text.size()) + " bytes)";
    return s;
}

}  // namespace

std::string escapedText(const std::string& text) {
    Shown s = shown(text);
    return s.escaped + s.cut;
}

std::string quotedText(const std::string& text) {
    Shown s = shown(text);
    return '"' + s.escaped + '"' + s.cut;
}

}  // namespace Sim
