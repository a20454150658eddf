// The stored value of the UTF-16 text parameter: units in native byte order up to a
// zero unit, at most 511 of them, in a 1024-byte handle.
#pragma once

#include <cstddef>

#include "orvane/custom_data/stored_value.h"
#include "orvane/string.h"

namespace Orvane {

struct StoredTextFormat {
    using Text = UTF16String;
    static constexpr std::size_t kBytes = 1024;
    static constexpr std::size_t kMaxUnits = 511;
    static constexpr bool kInterpolationNeedsBothKeys = false;

    // The units before the first zero, at most kMaxUnits, never past byteCount.
    static UTF16String read(const void* bytes, std::size_t byteCount);
    // The text cut at its first zero unit, to kMaxUnits and to what fits before a
    // terminator; every byte after the text is zeroed.
    static void write(void* bytes, std::size_t byteCount, const UTF16String& text);
};

using StoredText = StoredValue<StoredTextFormat>;

}  // namespace Orvane
