// What would refuse a file written in place before a byte of it changes: the file size limit and the room on its
// file system, asked ahead, so that a write that cannot end fails before it begins rather than halfway.
#pragma once

#include <cstdint>

namespace Render {

// 0 when `length` new bytes may be written over the file open at `place` (or, for a file still to be made, in the
// folder open there), as far as the file size limit and the room the user may take on its file system tell ahead;
// else the errno the write would fail with (EFBIG, ENOSPC). The room asked is for the blocks the write adds: those of
// the new length the old file does not hold already (its holes among them), or every one where the file system
// writes each change anew; and a little for the file system's records of them, in proportion.
int refusalToWrite(int place, std::int64_t length);

}  // namespace Render
