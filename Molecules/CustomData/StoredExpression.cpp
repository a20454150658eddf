#include "CustomData/StoredExpression.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace Common::StoredExpression {

std::string read(const void* bytes, std::size_t byteCount) {
    const auto* text = static_cast<const char*>(bytes);
    return std::string(text, strnlen(text, std::min(kMaxLength, byteCount)));
}

void write(void* bytes, std::size_t byteCount, const std::string& text) {
    if (byteCount == 0) return;
    auto* target = static_cast<char*>(bytes);
    const std::size_t length = std::min({text.find('\0'), text.size(), kMaxLength, byteCount - 1});
    std::memcpy(target, text.data(), length);
    std::memset(target + length, 0, byteCount - length);
}

std::string read(const Orvane::HandleMemory& memory, PF_Handle handle) {
    const Orvane::LockedHandle locked(memory, handle);
    return locked.bytes() ? read(locked.bytes(), locked.size()) : std::string();
}

PF_Err write(const Orvane::HandleMemory& memory, PF_Handle handle, const std::string& text) {
    const Orvane::LockedHandle locked(memory, handle);
    if (!locked.bytes()) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    write(locked.bytes(), locked.size(), text);
    return PF_Err_NONE;
}

PF_Err newHandle(const Orvane::HandleMemory& memory, const std::string& text, PF_Handle* handle) {
    *handle = memory.allocate(kBytes);
    if (!*handle) return PF_Err_OUT_OF_MEMORY;
    const PF_Err err = write(memory, *handle, text);
    if (err) {
        memory.dispose(*handle);
        *handle = nullptr;
    }
    return err;
}

std::string fitted(const std::string& text) {
    if (text.size() <= kMaxLength) return text;
    std::size_t length = kMaxLength;
    // Back off over continuation bytes (10xxxxxx) to the start of the cut sequence.
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
    return text.substr(0, length);
}

Orvane::UTF16String toUTF16(const std::string& text) {
    try {
        return Orvane::convertUTF8toUTF16<unsigned short>(text);
    } catch (const std::logic_error&) {
        Orvane::UTF16String latin1;
        for (const char c : text) latin1.push_back(static_cast<unsigned char>(c));
        return latin1;
    }
}

}  // namespace Common::StoredExpression
