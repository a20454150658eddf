// Bytes at a place in a file, for a file written in place: read or written whole, copied from another file, the
// file's length and its cut.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Render {

// The length of the file open at `descriptor`; -1 with errno set when it cannot be had.
std::int64_t endOf(int descriptor);
// Cuts the file, or makes it longer, to `length`; false with errno set when it cannot be.
bool cutTo(int descriptor, std::int64_t length);
// Reads or writes `size` bytes at `offset`, whole: false with errno set at the first failure.
bool wholeAt(bool reading, int descriptor, char* data, std::size_t size, std::int64_t offset);
// Copies the bytes [at, at + size) of the file `from` to the same place in the file `to`, a piece at a time; false
// with errno set when a read or a write fails.
bool copyAt(int from, int to, std::int64_t at, std::int64_t size);

}  // namespace Render
