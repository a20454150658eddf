#include "orvane/string.h"

#include <cstddef>
#include <cstdint>

namespace Orvane {

namespace {

[[noreturn]] void notUtf8() { throw std::logic_error("not a utf8 string"); }

// Reads the code point starting at bytes[pos] and advances pos past it.
std::uint32_t decodeCodePoint(const std::string& bytes, std::size_t& pos) {
    // The caller must keep pos below bytes.size(); only continuation reads are bounds-checked.
    const auto lead = static_cast<unsigned char>(bytes[pos++]);
    if (lead < 0x80) return lead;
    std::uint32_t codePoint;
    int continuations;
    // Leads 0xF5 to 0xF7 pass this test but give values of at least 0x140000, which the range
    // check at the end rejects.
    if (lead < 0xC0 || lead > 0xF7) {
        notUtf8();
    } else if (lead < 0xE0) {
        codePoint = lead & 0x1Fu;
        continuations = 1;
    } else if (lead < 0xF0) {
        codePoint = lead & 0x0Fu;
        continuations = 2;
    } else {
        codePoint = lead & 0x07u;
        continuations = 3;
    }
    for (; continuations > 0; --continuations) {
        if (pos >= bytes.size()) notUtf8();
        const auto next = static_cast<unsigned char>(bytes[pos++]);
        if (next < 0x80 || next > 0xBF) notUtf8();
        // Each continuation adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) notUtf8();
    return codePoint;
}

}  // namespace

template <typename Unit>
std::basic_string<Unit> convertUTF8toUTF16(const std::string& utf8) {
    std::basic_string<Unit> units;
    units.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::uint32_t codePoint = decodeCodePoint(utf8, pos);
        if (codePoint <= 0xFFFF) {
            units.push_back(static_cast<Unit>(codePoint));
        } else {
            // For 0x1F600: 0xD7C0 + 0x7D = 0xD83D and 0xDC00 | 0x200 = 0xDE00.
            units.push_back(static_cast<Unit>(0xD7C0 + (codePoint >> 10)));
            units.push_back(static_cast<Unit>(0xDC00 | (codePoint & 0x3FF)));
        }
    }
    return units;
}

template std::basic_string<unsigned short> convertUTF8toUTF16<unsigned short>(const std::string&);

std::string escapeString(const UTF16String& text) {
    static const char kHexDigits[] = "0123456789abcdef";
    std::string escaped;
    escaped.reserve(text.size() * 6);
    for (const unsigned short unit : text) {
        std::string hex;
        // Digits are prepended, so 0xE9 gives "e9" before zfill, and a zero unit gives an empty
        // string.
        for (unsigned rest = unit; rest != 0; rest >>= 4) hex.insert(hex.begin(), kHexDigits[rest & 0xF]);
        escaped += "\\u";
        escaped += zfill(hex, 4);
    }
    return escaped;
}

std::string escapeString(const std::string& utf8) { return escapeString(convertUTF8toUTF16<unsigned short>(utf8)); }

}  // namespace Orvane
