// An existing file is replaced whole, by a file renamed over it, by everyone who can give the new file what they see
// of the old one: its other names keep the old bytes. Where it is written in place instead (a folder the user may not
// write to, an append-only one), the write is whole or not at all: a stop, a file size limit or a full disk leaves
// the file as it was and the room as it was, a stop that comes as the bytes go in is heard once the file is whole,
// and a new file in an append-only folder is made only once it is complete. Cases that need root or a mount
// namespace skip when the test cannot have them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "other_users.h"
#include "raw_writes.h"
#include "render/files/output_file.h"
#include "render/files/write_stop.h"
#include "render_files.h"
#include "sim/shown_text.h"

namespace {

namespace fs = std::filesystem;
using RenderTest::rawBytes;
using RenderTest::writeFile;

ino_t inodeOf(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

std::string cannotWrite(const std::string& path, int error) {
    return Sim::escapedText(path) + ": cannot write: " + std::strerror(error);
}

// A folder of root's that nobody may search but not write to, holding nobody's file: written in place by nobody.
std::string nobodysFileInRootsFolder(const std::string& folder, const std::string& bytes) {
    fs::create_directories(folder);
    ::chmod(folder.c_str(), 0755);
    const std::string file = writeFile(folder + "/out.raw", bytes);
    RenderTest::giveToNobody(file);
    return file;
}

// Nobody over its own file in its own folder, and root without CAP_SYS_ADMIN over its: each file is replaced whole,
// keeping its mode, and the hard link beside it keeps the old bytes.
TEST(ReplacedWhole, EveryUserWhoCanReplacesTheFileWhole) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to write as nobody and as root without CAP_SYS_ADMIN";
    RenderTest::TempDir dir;
    ::chmod(dir.file("").c_str(), 0755);
    struct Case {
        const char* who;
        bool asNobody;
    } cases[] = {{"nobody in its own folder", true}, {"root without CAP_SYS_ADMIN", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        const std::string folder = dir.file(c.asNobody ? "nobody" : "root");
        const std::string out = writeFile(folder + "/out.raw", "OLD");
        ::chmod(out.c_str(), 0640);
        ASSERT_EQ(::link(out.c_str(), (folder + "/keep").c_str()), 0);
        if (c.asNobody) {
            RenderTest::giveToNobody(folder);
            RenderTest::giveToNobody(out);
        }
        const int code = RenderTest::inChild(c.asNobody, [&] {
            if (!c.asNobody && !RenderTest::dropAdministration()) return 77;
            return RenderTest::failureOf(out).empty() ? 0 : 1;
        });
        if (code == 77) GTEST_SKIP() << "CAP_SYS_ADMIN cannot be dropped here";
        EXPECT_EQ(code, 0);
        EXPECT_EQ(RenderTest::readFile(out), rawBytes());
        EXPECT_NE(inodeOf(out), inodeOf(folder + "/keep"));
        EXPECT_EQ(RenderTest::readFile(folder + "/keep"), "OLD");
        struct stat status {};
        ASSERT_EQ(::stat(out.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0640u);
        EXPECT_EQ(status.st_uid, c.asNobody ? RenderTest::kNobody : 0u);
    }
}

// A small file system mounted at `at` in the process's own mount namespace, with no room kept for root; false where
// it cannot be had. Disk images are made beside it.
bool mountSmall(const std::string& kind, const std::string& at) {
    if (kind == "tmpfs") return ::mount("none", at.c_str(), "tmpfs", 0, "size=1m") == 0;
    const std::string image = at + ".img";
    const std::string commands = "truncate -s 4M '" + image + "' && mkfs." + kind + " -q -F -m 0 -b 1024 '" + image +
                                 "' >/dev/null 2>&1 && mount -o loop '" + image + "' '" + at + "' 2>/dev/null";
    return std::system(commands.c_str()) == 0;
}

// A full disk, on tmpfs and on ext2 (which reserves no room ahead for a file) and ext4: the write is refused with the
// system's reason, and the file, its blocks, the room on the disk and the folder are as they were, for a file written
// in place and for one replaced whole.
TEST(ReplacedWhole, AFullDiskLeavesTheFileAndItsRoomAsTheyWere) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to mount a small file system and write as nobody";
    RenderTest::TempDir dir;
    ::chmod(dir.file("").c_str(), 0755);
    const std::string old(60 * 1024, 'o');
    std::vector<std::string> skipped;
    for (const std::string kind : {"tmpfs", "ext2", "ext4"}) {
        SCOPED_TRACE(kind);
        const std::string disk = dir.file(kind);
        fs::create_directory(disk);
        const int code = RenderTest::inChild(false, [&] {
            if (!RenderTest::ownMountNamespace() || !mountSmall(kind, disk)) return 77;
            ::chmod(disk.c_str(), 0755);
            const std::string inPlace = nobodysFileInRootsFolder(disk + "/in-place", old);
            const std::string own = disk + "/own";
            fs::create_directory(own);
            RenderTest::giveToNobody(own);
            const std::string replaced = writeFile(own + "/out.raw", old);
            RenderTest::giveToNobody(replaced);
            // What the disk has left: room for a few blocks of its own records, not for the new file.
            const auto room = [&] {
                struct statvfs system {};
                ::sync();
                return ::statvfs(disk.c_str(), &system) == 0 ? system.f_bfree * system.f_frsize : 0;
            };
            writeFile(disk + "/filler", std::string(room() - 100 * 1024, 'f'));
            int failed = 0;
            for (const std::string& out : {inPlace, replaced}) {
                const auto before = std::make_pair(room(), fs::file_size(out));
                struct stat kept {};
                ::stat(out.c_str(), &kept);
                const int step = RenderTest::inChild(true, [&] {
                    return RenderTest::failureOf(out) == cannotWrite(out, ENOSPC) ? 0 : 1;
                });
                struct stat now {};
                ::stat(out.c_str(), &now);
                const bool same = RenderTest::readFile(out) == old && room() == before.first &&
                                  now.st_blocks == kept.st_blocks &&
                                  std::distance(fs::directory_iterator(fs::path(out).parent_path()),
                                                fs::directory_iterator{}) == 1;
                failed = failed * 4 + (step != 0 ? 1 : 0) + (same ? 0 : 2);
            }
            ::umount(disk.c_str());
            return failed;
        });
        if (code == 77) skipped.push_back(kind);
        else
            EXPECT_EQ(code, 0) << "in base 4, in place then replaced whole: 1 not refused for want of room, 2 the "
                                  "file, its blocks, the room or the folder changed";
    }
    if (skipped.size() == 3) GTEST_SKIP() << "no small file system could be mounted here";
    for (const std::string& kind : skipped) std::cout << "[ skipped  ] " << kind << ": it could not be mounted here\n";
}

// A file written in place gathers its bytes in the temporary folder: a temporary folder without room for them is
// named in the refusal, since the file's own disk may have plenty, and the file is as it was.
TEST(ReplacedWhole, ATemporaryFolderWithoutRoomIsNamed) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to mount a small file system and write as nobody";
    RenderTest::TempDir dir;
    ::chmod(dir.file("").c_str(), 0755);
    const std::string out = nobodysFileInRootsFolder(dir.file("kept"), "OLD");
    const std::string temporary = dir.file("tmp");
    fs::create_directory(temporary);
    const int code = RenderTest::inChild(false, [&] {
        if (!RenderTest::ownMountNamespace() || ::mount("none", temporary.c_str(), "tmpfs", 0, "size=64k") != 0)
            return 77;
        ::chmod(temporary.c_str(), 01777);
        ::setenv("TMPDIR", temporary.c_str(), 1);
        return RenderTest::inChild(true, [&] {
            const std::string expected = cannotWrite(out, ENOSPC) + " in the temporary folder " +
                                         Sim::escapedText(temporary) + ", where its bytes wait";
            return RenderTest::failureOf(out) == expected ? 0 : 1;
        });
    });
    if (code == 77) GTEST_SKIP() << "no mount namespace of the test's own here";
    EXPECT_EQ(code, 0) << "not refused naming the temporary folder";
    EXPECT_EQ(RenderTest::readFile(out), "OLD");
}

// A stop that comes while a file written in place takes its bytes is heard once it has them all: the write says it
// was stopped, and the file holds the new bytes, whole.
TEST(ReplacedWhole, AStopAsTheBytesGoInIsHeardOnceTheFileIsWhole) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to write as nobody in a folder it may not write to";
    RenderTest::TempDir dir;
    ::chmod(dir.file("").c_str(), 0755);
    const std::string out = nobodysFileInRootsFolder(dir.file("kept"), "OLD");
    const std::string plain = rawBytes();
    const int code = RenderTest::inChild(true, [&] {
        // The commit asks as it begins, just before the first byte goes in, then once they all are: the stop comes
        // between the last two.
        int asks = 0;
        Render::OutputFile file(out, [&] { return ++asks > 2; });
        file.write(plain.data(), plain.size());
        try {
            file.commit();
        } catch (const Render::WriteStopped&) {
            return 0;
        }
        return 1;
    });
    EXPECT_EQ(code, 0) << "the stop was not heard";
    EXPECT_EQ(RenderTest::readFile(out), plain);
}

// A new file in an append-only folder, where nothing can be removed once named, is named only when it is complete: a
// write that fails leaves the folder as it was.
TEST(ReplacedWhole, ANewFileInAnAppendOnlyFolderIsNamedOnlyOnceComplete) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to make a folder append-only";
    RenderTest::TempDir dir;
    const std::string folder = dir.file("kept");
    fs::create_directory(folder);
    if (!RenderTest::setFileFlags(folder, FS_APPEND_FL, true)) GTEST_SKIP() << "no folder flags on this file system";
    const std::string out = folder + "/out.raw";
    const std::string plain = rawBytes();
    const int code = RenderTest::inChild(false, [&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{plain.size() / 2, plain.size() / 2};
        if (::setrlimit(RLIMIT_FSIZE, &small) != 0) return 77;
        return RenderTest::failureOf(out) == cannotWrite(out, EFBIG) ? 0 : 1;
    });
    const bool emptyAfterFailure = fs::is_empty(folder);
    const std::string written = RenderTest::failureOf(out);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    RenderTest::setFileFlags(folder, FS_APPEND_FL, false);
    if (code == 77) GTEST_SKIP() << "no file size limit here";
    EXPECT_EQ(code, 0) << "not refused as too large";
    EXPECT_TRUE(emptyAfterFailure);
    EXPECT_EQ(written, "");
    EXPECT_EQ(names, std::vector<std::string>{"out.raw"});
    EXPECT_EQ(RenderTest::readFile(out), plain);
}

}  // namespace
