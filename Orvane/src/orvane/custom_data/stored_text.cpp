/*
 * Converts between UTF-16 text and the flat, zero-terminated unit buffer that the text parameter
 * stores.
 */
#include "stored_text.h"

#include <algorithm>
#include <cstring>

namespace Orvane {

namespace {
constexpr std::size_t kUnitBytes = sizeof(UTF16String::value_type);
}

// Units are copied byte-wise: flat buffers handed over by the host need not be aligned.
UTF16String StoredTextFormat::read(const void* bytes, std::size_t byteCount) {
    const auto* source = static_cast<const unsigned char*>(bytes);
    // An odd trailing byte is ignored. For example, 1024 bytes hold 512 units, capped to 511.
    const std::size_t limit = std::min(kMaxUnits, byteCount / kUnitBytes);
    UTF16String text;
    for (std::size_t i = 0; i < limit; ++i) {
        UTF16String::value_type unit;
        std::memcpy(&unit, source + i * kUnitBytes, kUnitBytes);
        if (unit == 0) break;
        text.push_back(unit);
    }
    return text;
}

void StoredTextFormat::write(void* bytes, std::size_t byteCount, const UTF16String& text) {
    auto* target = static_cast<unsigned char*>(bytes);
    const std::size_t room = byteCount / kUnitBytes;
    // Writing room - 1 keeps one unit for the terminator. When the text has no zero, find returns
    // npos, so size() bounds the count. For example, 1024 bytes and 600 units of text give
    // min(600, 511, 511) = 511 units.
    const std::size_t units =
        std::min({text.find(UTF16String::value_type(0)), text.size(), kMaxUnits, room > 0 ? room - 1 : 0});
    std::memcpy(target, text.data(), units * kUnitBytes);
    // Zeroing the rest writes the terminator and clears old contents. In the example, 1022 bytes
    // are copied and 2 are zeroed.
    std::memset(target + units * kUnitBytes, 0, byteCount - units * kUnitBytes);
}

}  // namespace Orvane
