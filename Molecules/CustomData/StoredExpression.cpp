/*
 * Converts between the parameter's raw bytes and a string. Reading stops at the first NUL or the
 * length cap, and writing truncates and zero-fills. fitted shortens without splitting a UTF-8
 * sequence, and toUTF16 falls back to Latin-1 when decoding throws.
 */
#include "CustomData/StoredExpression.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace Common {

std::string StoredExpressionFormat::read(const void* bytes, std::size_t byteCount) {
    const auto* text = static_cast<const char*>(bytes);
    // strnlen never looks past min(kMaxLength, byteCount), so a buffer with no NUL yields at most
    // 255 bytes.
    return std::string(text, strnlen(text, std::min(kMaxLength, byteCount)));
}

void StoredExpressionFormat::write(void* bytes, std::size_t byteCount, const std::string& text) {
    if (byteCount == 0) return;
    auto* target = static_cast<char*>(bytes);
    // find gives npos when there is no NUL, which the min then discards. byteCount - 1 keeps room
    // for the terminator: byteCount 256 with a 300-byte text gives 255.
    const std::size_t length = std::min({text.find('\0'), text.size(), kMaxLength, byteCount - 1});
    std::memcpy(target, text.data(), length);
    // Zeroing up to byteCount writes the terminator and clears stale bytes left after a shorter
    // text.
    std::memset(target + length, 0, byteCount - length);
}

std::string StoredExpressionFormat::fitted(const std::string& text) {
    if (text.size() <= kMaxLength) return text;
    std::size_t length = kMaxLength;
    // Back off over continuation bytes (10xxxxxx) to the start of the cut sequence.
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
    // text[length] starts as the first dropped byte; if it begins a sequence, nothing more is
    // removed.
    return text.substr(0, length);
}

Orvane::UTF16String StoredExpressionFormat::toUTF16(const std::string& text) {
    try {
        return Orvane::convertUTF8toUTF16<unsigned short>(text);
    } catch (const std::logic_error&) {
        Orvane::UTF16String latin1;
        for (const char c : text) latin1.push_back(static_cast<unsigned char>(c));
        return latin1;
    }
}

}  // namespace Common
