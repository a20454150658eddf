// The stored value of the UTF-16 text parameter: units in native byte order up to a
// zero unit, at most 511 of them, in a 1024-byte handle. Stored values come from
// projects and hosts and are not trusted: nothing is read or written past the real
// size of a buffer or handle, whatever it holds.
#pragma once

#include <cstddef>

#include "orvane/custom_data/handle_memory.h"
#include "orvane/string.h"

namespace Orvane::StoredText {

inline constexpr std::size_t kBytes = 1024;
inline constexpr std::size_t kMaxUnits = 511;

// The units before the first zero, at most kMaxUnits, never past byteCount.
UTF16String read(const void* bytes, std::size_t byteCount);
// The text cut at its first zero unit, to kMaxUnits and to what fits before a
// terminator; every byte after the text is zeroed.
void write(void* bytes, std::size_t byteCount, const UTF16String& text);

// The text of a handle; empty for a null handle or one that cannot be locked.
UTF16String read(const HandleMemory& memory, PF_Handle handle);
// 512 when the handle cannot be locked.
PF_Err write(const HandleMemory& memory, PF_Handle handle, const UTF16String& text);
// A new kBytes handle holding the text in *handle; on failure *handle is null and
// the result is 4 (no memory) or 512 (the new handle could not be locked).
PF_Err newHandle(const HandleMemory& memory, const UTF16String& text, PF_Handle* handle);

}  // namespace Orvane::StoredText
