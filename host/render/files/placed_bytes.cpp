/*
 * Offers whole, positioned reads and writes on a file descriptor, plus the file's length and its
 * truncation or extension, with POSIX calls or their Windows counterparts. wholeAt loops until
 * every byte has moved, and copyAt builds on it by passing a range through one buffer, reading
 * from one descriptor and writing to the other at the same offset.
 */
#include "placed_bytes.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>

#ifdef _WIN32
#include <io.h>
#include <stdio.h>
#else
#include <unistd.h>
#endif

namespace Render {
namespace {

// What copyAt takes in one piece at most.
constexpr std::size_t kCopyPiece = std::size_t{1} << 20;

}  // namespace

std::int64_t endOf(int descriptor) {
#ifdef _WIN32
    return ::_lseeki64(descriptor, 0, SEEK_END);
#else
    return ::lseek(descriptor, 0, SEEK_END);
#endif
}

bool cutTo(int descriptor, std::int64_t length) {
#ifdef _WIN32
    return ::_chsize_s(descriptor, length) == 0;
#else
    return ::ftruncate(descriptor, off_t(length)) == 0;
#endif
}

bool wholeAt(bool reading, int descriptor, char* data, std::size_t size, std::int64_t offset) {
    while (size > 0) {
#ifdef _WIN32
        // Windows has no positioned read or write here, so a seek comes first and moves the
        // descriptor's file position; a failed seek counts as a failed transfer.
        const bool placed = ::_lseeki64(descriptor, offset, SEEK_SET) == offset;
        const int done = !placed ? -1 : reading ? ::_read(descriptor, data, unsigned(size))
                                                : ::_write(descriptor, data, unsigned(size));
#else
        const ssize_t done = reading ? ::pread(descriptor, data, size, off_t(offset))
                                     : ::pwrite(descriptor, data, size, off_t(offset));
#endif
        // An interrupted call is retried at the same offset with nothing lost.
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) {
            // A zero count, such as a read at end of file, would otherwise loop forever; EIO makes
            // sure errno is set for the caller.
            if (done == 0) errno = EIO;
            return false;
        }
        // A short transfer is resumed past the bytes already moved.
        data += done;
        size -= std::size_t(done);
        offset += done;
    }
    return true;
}

bool copyAt(int from, int to, std::int64_t at, std::int64_t size) {
    // The buffer is as large as the copy but at most 1 MiB, and a size of 0 copies nothing and
    // returns true.
    std::vector<char> piece(std::size_t(std::min<std::int64_t>(std::int64_t(kCopyPiece), size)));
    for (std::int64_t done = 0; done < size; done += std::int64_t(piece.size())) {
        // Only the last piece can be short: 2.5 MiB goes as 1, 1 and 0.5 MiB.
        const std::size_t count = std::size_t(std::min<std::int64_t>(std::int64_t(piece.size()), size - done));
        if (!wholeAt(true, from, piece.data(), count, at + done) || !wholeAt(false, to, piece.data(), count, at + done))
            return false;
    }
    return true;
}

}  // namespace Render
