// The stored value of the coordinate-expression parameter: a NUL-terminated text of
// at most 255 bytes in a 256-byte handle; the flattened form is the same 256 bytes.
#pragma once

#include <cstddef>
#include <string>

#include "orvane/custom_data/stored_value.h"
#include "orvane/string.h"

namespace Common {

struct StoredExpressionFormat {
    using Text = std::string;
    static constexpr std::size_t kBytes = 256;
    static constexpr std::size_t kMaxLength = kBytes - 1;
    static constexpr bool kInterpolationNeedsBothKeys = true;

    // The bytes before the first NUL, at most kMaxLength, never past byteCount.
    static std::string read(const void* bytes, std::size_t byteCount);
    // The text cut at its first NUL, to kMaxLength and to what fits before a
    // terminator; every byte after the text is zeroed.
    static void write(void* bytes, std::size_t byteCount, const std::string& text);

    // The text cut to kMaxLength bytes, never inside a UTF-8 sequence.
    static std::string fitted(const std::string& text);
    // For showing and quoting: UTF-8 decoded; a text that is not UTF-8 (stored texts
    // are untrusted) is taken byte by byte as Latin-1, so it can still be shown.
    static Orvane::UTF16String toUTF16(const std::string& text);
};

using StoredExpression = Orvane::StoredValue<StoredExpressionFormat>;

}  // namespace Common
