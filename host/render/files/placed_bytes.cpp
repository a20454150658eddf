#include "placed_bytes.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <iterator>
#include <vector>

#ifdef _WIN32
#include <io.h>
#include <stdio.h>
#else
#include <sys/resource.h>
#include <sys/vfs.h>
#include <unistd.h>
#endif

namespace Render {
namespace {

// What copyAt takes in one piece at most.
constexpr std::size_t kCopyPiece = std::size_t{1} << 20;

#ifndef _WIN32
// Whether a write over a file's bytes takes new room on its file system, which writes every change anew (copy on
// write) rather than over the old blocks.
bool overwritesTakeRoom(const struct statfs& system) {
    constexpr long kCopyOnWriteSystems[] = {0x9123683e /* btrfs */, 0x2fc12fc1 /* zfs */, 0xca451a4e /* bcachefs */};
    return std::find(std::begin(kCopyOnWriteSystems), std::end(kCopyOnWriteSystems), long(system.f_type)) !=
           std::end(kCopyOnWriteSystems);
}
#endif

}  // namespace

// Beside the bytes, a little room is asked for the file system's records of the new blocks.
int refusalToGrow(int file, std::int64_t from, std::int64_t to) {
#ifdef _WIN32
    (void)file;
    (void)from;
    (void)to;
    return 0;
#else
    rlimit limit {};
    const bool pastLimit = ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
                           std::uint64_t(to) > limit.rlim_cur;
    if (pastLimit) return EFBIG;
    struct statfs system {};
    // Nothing known (a file system that counts no blocks, as some of FUSE's): the write finds out.
    if (::fstatfs(file, &system) != 0 || system.f_blocks == 0) return 0;
    const std::uint64_t needed = std::uint64_t(overwritesTakeRoom(system) ? to : std::max<std::int64_t>(to - from, 0));
    if (needed == 0) return 0;
    const std::uint64_t block = std::uint64_t(system.f_bsize);
    const std::uint64_t free = std::uint64_t(::geteuid() == 0 ? system.f_bfree : system.f_bavail) * block;
    return free >= needed + needed / 128 + 64 * block ? 0 : ENOSPC;
#endif
}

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
        const bool placed = ::_lseeki64(descriptor, offset, SEEK_SET) == offset;
        const int done = !placed ? -1 : reading ? ::_read(descriptor, data, unsigned(size))
                                                : ::_write(descriptor, data, unsigned(size));
#else
        const ssize_t done = reading ? ::pread(descriptor, data, size, off_t(offset))
                                     : ::pwrite(descriptor, data, size, off_t(offset));
#endif
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) {
            if (done == 0) errno = EIO;
            return false;
        }
        data += done;
        size -= std::size_t(done);
        offset += done;
    }
    return true;
}

bool copyAt(int from, int to, std::int64_t at, std::int64_t size) {
    std::vector<char> piece(std::size_t(std::min<std::int64_t>(std::int64_t(kCopyPiece), size)));
    for (std::int64_t done = 0; done < size; done += std::int64_t(piece.size())) {
        const std::size_t count = std::size_t(std::min<std::int64_t>(std::int64_t(piece.size()), size - done));
        if (!wholeAt(true, from, piece.data(), count, at + done) || !wholeAt(false, to, piece.data(), count, at + done))
            return false;
    }
    return true;
}

}  // namespace Render
