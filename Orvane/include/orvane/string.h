// UTF-8 to UTF-16 conversion and the escaping of texts handed to the host's script engine.
#pragma once

#include <stdexcept>
#include <string>

namespace Orvane {

// UTF-16 text in native byte order, as the host's text parameters and DRAWBOT take it.
using UTF16String = std::basic_string<unsigned short>;

// Decodes UTF-8 (overlong forms accepted) and encodes it as UTF-16 units.
// Throws std::logic_error("not a utf8 string") on a stray or truncated byte
// sequence, a surrogate code point or one above U+10FFFF.
template <typename Unit>
std::basic_string<Unit> convertUTF8toUTF16(const std::string& utf8);

extern template std::basic_string<unsigned short> convertUTF8toUTF16<unsigned short>(const std::string&);

// Every unit as \uXXXX (lower-case hex), so any text can sit inside a quoted
// script literal without closing it, breaking a line or opening a comment.
std::string escapeString(const UTF16String& text);
// The same for UTF-8 text; throws like convertUTF8toUTF16.
std::string escapeString(const std::string& utf8);

// Pads on the left with '0' to the width; a string at least that wide is unchanged.
template <typename String>
String zfill(const String& text, int width) {
    if (width <= 0 || text.size() >= static_cast<typename String::size_type>(width)) return text;
    return String(static_cast<typename String::size_type>(width) - text.size(), '0') + text;
}

}  // namespace Orvane
