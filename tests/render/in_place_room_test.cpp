// The room a file written in place asks of its disk before a byte of it changes. New bytes over an old file's holes
// take new blocks as much as bytes past its end do, and on a file system that writes every change anew (btrfs) all
// of them do; what may be used is what the disk has for data (root's reserve aside, the room btrfs keeps for its own
// records aside), with a margin for the file system's records in proportion to the write. A write the room would
// fail is refused with the system's reason before a byte changes, leaving the file and the room as they were; one
// the room takes is written whole. Each case mounts a small file system in a mount namespace of its own, its image
// in memory; cases skip where that cannot be had.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "other_users.h"
#include "render/files/file_error.h"
#include "render/files/output_file.h"
#include "render_files.h"
#include "sim/shown_text.h"

namespace {
namespace inPlaceRoom {

namespace fs = std::filesystem;

constexpr std::int64_t kKilobyte = 1024;
constexpr std::int64_t kMegabyte = 1024 * kKilobyte;
// A 2048 x 2048 frame at 16 bits without compression, as a PNG.
constexpr std::int64_t kLargeFrame = 33610820;
// What a file system's own records may take or give back besides a write; a write half done takes megabytes.
constexpr std::int64_t kRecordsSlack = 256 * kKilobyte;
// What a child says when the case's disk, or a flag on its folder, cannot be had here.
const std::string kNotHere = "(not here) ";

struct RoomCase {
    const char* kind;  // tmpfs, ext2, ext4, btrfs
    bool asRoot;       // root in an append-only folder; else nobody in a folder of root's it may not write to
    std::int64_t oldLength;
    std::int64_t oldData;  // the old file's last bytes that are data; the rest of it is a hole
    std::int64_t newLength;
    std::int64_t room;  // what the disk has left for data (f_bavail) before the write
    std::int64_t diskKilobytes;
    bool written;  // else refused for want of room
};

std::string describe(const RoomCase& c) {
    return std::string(c.kind) + (c.asRoot ? ", root" : ", nobody") + ", old " + std::to_string(c.oldLength) +
           " bytes (" + std::to_string(c.oldData) + " of data), new " + std::to_string(c.newLength) + ", " +
           std::to_string(c.room / kKilobyte) + " KB free";
}

// A file system of the kind at `at`, in the process's own mount namespace; a disk image is made in a tmpfs beside
// it, so that nothing reaches the machine's disk. False where it cannot be had (no loop devices, no mkfs).
bool mountDisk(const std::string& kind, const std::string& at, std::int64_t kilobytes) {
    const std::string size = "size=" + std::to_string(kilobytes) + "k";
    if (kind == "tmpfs") return ::mount("none", at.c_str(), "tmpfs", 0, size.c_str()) == 0;
    const std::string images = at + ".image";
    fs::create_directory(images);
    const std::string imageSize = "size=" + std::to_string(kilobytes + 1024) + "k";
    if (::mount("none", images.c_str(), "tmpfs", 0, imageSize.c_str()) != 0) return false;
    const std::string image = images + "/disk";
    const std::string make = kind == "btrfs" ? "mkfs.btrfs -q -f" : "mkfs." + kind + " -q -F -m 0";
    const std::string commands = "truncate -s " + std::to_string(kilobytes) + "K '" + image + "' && " + make + " '" +
                                 image + "' >/dev/null 2>&1 && mount -o loop '" + image + "' '" + at + "' 2>/dev/null";
    return std::system(commands.c_str()) == 0;
}

// What the disk at `path` has left for an ordinary user's data (f_bavail), once what was written is on it; -1 when
// it cannot be asked.
std::int64_t roomOn(const std::string& path) {
    const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return -1;
    ::syncfs(folder);
    struct statvfs system {};
    const bool asked = ::fstatvfs(folder, &system) == 0;
    ::close(folder);
    return asked ? std::int64_t(system.f_bavail) * std::int64_t(system.f_frsize) : -1;
}

// Takes room on the disk with a file of its own until `room` bytes are left; ext2 allocates nothing ahead, so there
// the file is written.
void leaveRoom(const std::string& disk, std::int64_t room) {
    const std::int64_t take = roomOn(disk) - room;
    if (take <= 0) return;
    const int filler = ::open((disk + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (filler < 0) return;
    if (::fallocate(filler, 0, 0, off_t(take)) != 0) {
        const std::string piece(std::size_t(kMegabyte), 'f');
        for (std::int64_t done = 0; done < take;) {
            const ssize_t wrote = ::write(filler, piece.data(), std::size_t(std::min<std::int64_t>(kMegabyte, take - done)));
            if (wrote <= 0) break;
            done += wrote;
        }
    }
    ::close(filler);
}

// The old file: `length` bytes, a hole but for its last `data` bytes.
std::string oldBytes(const RoomCase& c) {
    std::string bytes(std::size_t(c.oldLength), '\0');
    std::fill(bytes.end() - c.oldData, bytes.end(), 'o');
    return bytes;
}

// Bytes that show where they came from in a file half written.
std::string newBytes(std::int64_t length) {
    std::string bytes(std::size_t(length), '\0');
    static constexpr char kPattern[] = "NEWBYTES";
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = kPattern[i % 8];
    return bytes;
}

// Runs the case in a child with a mount namespace and a disk of its own: what fell short, empty when it held; a text
// starting with kNotHere when the case cannot be tried here.
std::string roomShortfall(const RoomCase& c, const std::string& at, const std::string& written) {
    return RenderTest::saidInChild(false, [&]() -> std::string {
        fs::create_directory(at);
        if (!RenderTest::ownMountNamespace() || !mountDisk(c.kind, at, c.diskKilobytes))
            return kNotHere + "no " + c.kind + " could be mounted";
        ::chmod(at.c_str(), 0755);
        const std::string folder = at + "/d", out = folder + "/out.raw";
        fs::create_directory(folder);
        {
            const int file = ::open(out.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            const std::string data(std::size_t(c.oldData), 'o');
            const bool made = file >= 0 && ::ftruncate(file, off_t(c.oldLength)) == 0 &&
                              ::pwrite(file, data.data(), data.size(), off_t(c.oldLength - c.oldData)) ==
                                  ssize_t(data.size());
            if (file >= 0) ::close(file);
            if (!made) return std::string("the old file could not be made: ") + std::strerror(errno);
        }
        RenderTest::giveToNobody(out);
        if (c.asRoot ? !RenderTest::setFileFlags(folder, FS_APPEND_FL, true) : ::chmod(folder.c_str(), 0555) != 0)
            return kNotHere + "no folder flags on " + c.kind;
        leaveRoom(at, c.room);
        const std::int64_t before = roomOn(at);
        if (before < c.room - kRecordsSlack || before > c.room + kRecordsSlack)
            return "the disk was left with " + std::to_string(before / kKilobyte) + " KB free, not " +
                   std::to_string(c.room / kKilobyte);
        struct stat was {};
        ::stat(out.c_str(), &was);
        const std::string said = RenderTest::saidInChild(!c.asRoot, [&]() -> std::string {
            try {
                Render::OutputFile file(out);
                file.write(written.data(), written.size());
                file.commit();
            } catch (const Render::PngError& e) {
                return e.what();
            }
            return "";
        });
        const std::int64_t after = roomOn(at);
        struct stat now {};
        ::stat(out.c_str(), &now);
        const std::string bytes = RenderTest::readFile(out);
        std::string shortfall;
        const auto add = [&](const std::string& what) { shortfall += (shortfall.empty() ? "" : "; ") + what; };
        if (c.written) {
            if (!said.empty()) add("not written: " + said);
            if (bytes != written) add("not the new bytes (" + std::to_string(bytes.size()) + " bytes)");
            if (now.st_ino != was.st_ino) add("not written in place");
        } else {
            const std::string refusal = Sim::escapedText(out) + ": cannot write: " + std::strerror(ENOSPC);
            if (said != refusal) add("not refused for want of room: '" + said + "'");
            if (bytes != oldBytes(c))
                add("the old bytes changed (" + std::to_string(now.st_blocks / 2) + " KB of blocks now, " +
                    std::to_string(was.st_blocks / 2) + " before)");
            if (std::abs(after - before) > kRecordsSlack)
                add("the room went from " + std::to_string(before / kKilobyte) + " KB to " +
                    std::to_string(after / kKilobyte) + " KB");
        }
        if (c.asRoot) RenderTest::setFileFlags(folder, FS_APPEND_FL, false);
        return shortfall;
    });
}

// Runs the cases, each on a disk of its own kind: those whose disk cannot be had here are listed as skipped, and
// the test skips when none could be.
void runRoomCases(const std::vector<RoomCase>& cases) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to mount small file systems and write as nobody";
    RenderTest::TempDir dir;
    ::chmod(dir.file("").c_str(), 0755);
    std::vector<std::string> skipped;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const RoomCase& c = cases[i];
        SCOPED_TRACE(describe(c));
        const std::string shortfall = roomShortfall(c, dir.file("disk" + std::to_string(i)), newBytes(c.newLength));
        if (shortfall.rfind(kNotHere, 0) == 0)
            skipped.push_back(describe(c) + ": " + shortfall.substr(kNotHere.size()));
        else
            EXPECT_EQ(shortfall, "");
    }
    if (skipped.size() == cases.size()) GTEST_SKIP() << skipped.front();
    for (const std::string& what : skipped) std::cout << "[ skipped  ] " << what << "\n";
}

// An old file 60 MB long that is a hole but for its last 4 KB: 33.6 MB of new bytes over it take 33.6 MB of new
// blocks, though the file gets shorter. With 20 MB left the write is refused, for root (in an append-only folder) and
// for nobody (in a folder it may not write to), on tmpfs, ext4 and ext2 (which allocates block by block, with blocks
// of its own records on the way); with 56 MB left it is written.
TEST(InPlaceRoom, NewBytesOverTheOldFilesHolesAreCounted) {
    std::vector<RoomCase> cases;
    for (const char* kind : {"tmpfs", "ext4", "ext2"})
        for (const bool asRoot : {true, false})
            cases.push_back({kind, asRoot, 60 * kMegabyte, 4 * kKilobyte, kLargeFrame, 20 * kMegabyte, 32 * 1024, false});
    cases.push_back({"ext4", false, 60 * kMegabyte, 4 * kKilobyte, kLargeFrame, 56 * kMegabyte, 72 * 1024, true});
    runRoomCases(cases);
}

// A small frame (556 bytes) over a file of 7 bytes, with 136 KB left: a margin for the file system's records in
// proportion to a write of one block leaves room for it.
TEST(InPlaceRoom, ASmallWriteAsksASmallMargin) {
    runRoomCases({{"tmpfs", false, 7, 7, 556, 136 * kKilobyte, 140, true}});
}

// Root over a whole 10 MB file on btrfs, whose data may use 20 MB: every new byte takes a new block there, and what
// the file system counts free beside that (room kept for its own records) is none of the data's. The write is
// refused before a byte changes.
TEST(InPlaceRoom, RootsRoomOnBtrfsIsWhatItsDataMayUse) {
    if (std::system("command -v mkfs.btrfs >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "mkfs.btrfs is missing here (btrfs-progs)";
    runRoomCases({{"btrfs", true, 10000000, 10000000, kLargeFrame, 20 * kMegabyte, 300 * 1024, false}});
}

}  // namespace inPlaceRoom
}  // namespace
