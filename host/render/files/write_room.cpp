#include "write_room.h"

#ifndef _WIN32
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fstream>
#include <iterator>
#include <string>

#include "capabilities.h"
#endif

namespace Render {
namespace {

#ifndef _WIN32
constexpr long kExtSuperMagic = 0xef53;

// Whether a write over a file's bytes takes new room on its file system, which writes every change anew (copy on
// write) rather than over the old blocks.
bool overwritesTakeRoom(const struct statfs& system) {
    constexpr long kCopyOnWriteSystems[] = {0x9123683e /* btrfs */, 0x2fc12fc1 /* zfs */, 0xca451a4e /* bcachefs */};
    return std::find(std::begin(kCopyOnWriteSystems), std::end(kCopyOnWriteSystems), long(system.f_type)) !=
           std::end(kCopyOnWriteSystems);
}

std::uint64_t blocksOf(std::uint64_t bytes, std::uint64_t block) { return (bytes + block - 1) / block; }

// The blocks of [0, length) that the file open at `file` holds already: those its data lies in, as the system tells
// where the data and the holes are, and never more than it holds in all (a file system that tells no holes calls
// the whole file data). None for a folder, where the file is still to be made.
std::uint64_t blocksHeldWithin(int file, std::int64_t length, std::uint64_t block) {
    struct stat status {};
    if (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) return 0;
    const std::uint64_t held = std::uint64_t(status.st_blocks) * 512 / block;
    const off_t end = off_t(std::min<std::int64_t>(length, status.st_size));
    std::uint64_t data = 0;
    for (off_t at = 0; at < end;) {
        const off_t start = ::lseek(file, at, SEEK_DATA);
        if (start < 0 && errno != ENXIO) return std::min(held, blocksOf(std::uint64_t(end), block));
        if (start < 0 || start >= end) break;  // no data from `at` on
        off_t stop = ::lseek(file, start, SEEK_HOLE);
        stop = stop < 0 ? end : std::min(stop, end);
        data += blocksOf(std::uint64_t(stop), block) - std::uint64_t(start) / block;
        at = stop;
    }
    return std::min(held, data);
}

// The name the system gives the block device of `device` ("sda1", "loop0"), as its folders in /sys name it; empty
// when it has none.
std::string blockDeviceName(dev_t device) {
    const std::string link = "/sys/dev/block/" + std::to_string(major(device)) + ":" + std::to_string(minor(device));
    char target[PATH_MAX];
    const ssize_t size = ::readlink(link.c_str(), target, sizeof target - 1);
    if (size <= 0) return {};
    const std::string path(target, std::size_t(size));
    return path.substr(path.rfind('/') + 1);
}

// The blocks the user may take: those every user may (f_bavail). An administrator (CAP_SYS_RESOURCE) may take too
// those an ext2, ext3 or ext4 file system keeps for it, known where the system tells what else the file system
// keeps back: the clusters ext4 keeps for itself (/sys/fs/ext4/<device>/reserved_clusters), none for one the ext2
// driver mounted (which has no entry there). Elsewhere what is free (f_bfree) may count room no data can use (btrfs
// counts its metadata's), and the user's share is what is known.
std::uint64_t blocksTheUserMayTake(int place, const struct statfs& system) {
    const std::uint64_t everyUser = std::uint64_t(system.f_bavail);
    if (long(system.f_type) != kExtSuperMagic || !hasCapability(CAP_SYS_RESOURCE)) return everyUser;
    struct stat status {};
    if (::fstat(place, &status) != 0 || ::access("/sys/fs/ext4", F_OK) != 0) return everyUser;
    const std::string device = blockDeviceName(status.st_dev);
    if (device.empty()) return everyUser;
    std::uint64_t keptBack = 0;
    if (::access(("/sys/fs/ext4/" + device).c_str(), F_OK) == 0 &&
        !(std::ifstream("/sys/fs/ext4/" + device + "/reserved_clusters") >> keptBack))
        return everyUser;
    const std::uint64_t free = std::uint64_t(system.f_bfree);
    return std::max(everyUser, free > keptBack ? free - keptBack : 0);
}
#endif

}  // namespace

int refusalToWrite(int place, std::int64_t length) {
#ifdef _WIN32
    (void)place;
    (void)length;
    return 0;
#else
    rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        std::uint64_t(length) > limit.rlim_cur)
        return EFBIG;
    struct statfs system {};
    // Nothing known (a file system that counts no blocks, as some of FUSE's): the write finds out.
    if (::fstatfs(place, &system) != 0 || system.f_blocks == 0 || system.f_bsize <= 0) return 0;
    const std::uint64_t block = std::uint64_t(system.f_bsize);
    const std::uint64_t blocks = blocksOf(std::uint64_t(length), block);
    const std::uint64_t held = overwritesTakeRoom(system) ? 0 : blocksHeldWithin(place, length, block);
    const std::uint64_t added = blocks > held ? blocks - held : 0;
    if (added == 0) return 0;
    // The file system's records of the new blocks: an indirect block for every few hundred on ext2, an extent or a
    // node of its tree elsewhere, and the few at the top of such a tree.
    const std::uint64_t records = added / 64 + 4;
    return blocksTheUserMayTake(place, system) >= added + records ? 0 : ENOSPC;
#endif
}

}  // namespace Render
