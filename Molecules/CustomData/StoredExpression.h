// The stored value of the coordinate-expression parameter: a NUL-terminated text of
// at most 255 bytes in a 256-byte handle; the flattened form is the same 256 bytes.
// Stored values come from projects and hosts and are not trusted: nothing is read
// or written past the real size of a buffer or handle, whatever it holds.
#pragma once

#include <cstddef>
#include <string>

#include "orvane/custom_data/handle_memory.h"
#include "orvane/string.h"

namespace Common::StoredExpression {

inline constexpr std::size_t kBytes = 256;
inline constexpr std::size_t kMaxLength = kBytes - 1;

// The bytes before the first NUL, at most kMaxLength, never past byteCount.
std::string read(const void* bytes, std::size_t byteCount);
// The text cut at its first NUL, to kMaxLength and to what fits before a
// terminator; every byte after the text is zeroed.
void write(void* bytes, std::size_t byteCount, const std::string& text);

// The text of a handle; empty for a null handle or one that cannot be locked.
std::string read(const Orvane::HandleMemory& memory, PF_Handle handle);
// 512 when the handle cannot be locked.
PF_Err write(const Orvane::HandleMemory& memory, PF_Handle handle, const std::string& text);
// A new kBytes handle holding the text in *handle; on failure *handle is null and
// the result is 4 (no memory) or 512 (the new handle could not be locked).
PF_Err newHandle(const Orvane::HandleMemory& memory, const std::string& text, PF_Handle* handle);

// The text cut to kMaxLength bytes, never inside a UTF-8 sequence.
std::string fitted(const std::string& text);
// For showing and quoting: UTF-8 decoded; a text that is not UTF-8 (stored texts
// are untrusted) is taken byte by byte as Latin-1, so it can still be shown.
Orvane::UTF16String toUTF16(const std::string& text);

}  // namespace Common::StoredExpression
