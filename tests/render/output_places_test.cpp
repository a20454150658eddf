// Output files where the system decides what may be written: a full disk or a path near the system's bound keeps
// the old file, a file the user may write but not replace is written in place, a read-only file is refused, what
// another user planted in a sticky folder is neither followed nor taken over, and another process's descriptor is
// opened as the system opens it. Cases that need root, another user or a mount of their own skip when the test
// cannot have them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "other_users.h"
#include "render/image/png_io.h"
#include "render/files/write_stop.h"
#include "raw_writes.h"
#include "render_files.h"
#include "stop_asks.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using RenderTest::inChild;
using RenderTest::kNobody;
using RenderTest::failureOf;
using RenderTest::ownMountNamespace;
using RenderTest::rawBytes;
using RenderTest::writeFile;

void makeNobodys(const std::string& path) { ASSERT_TRUE(RenderTest::giveToNobody(path)) << path; }

void write(const std::string& path, const Sim::World::StopCheck& stopped = nullptr) {
    RenderTest::writeRawFile(path, stopped);
}

// A full disk: no free inode for a temporary file, or no room for its bytes. The run ends with the system's reason,
// and the old file stays as it was, with nothing beside it. Each case mounts a small file system of its own in a
// private mount namespace.
TEST(OutputPlaces, AFullDiskKeepsTheOldFile) {
    const struct {
        const char* what;
        const char* options;
    } cases[] = {{"no free inode", "size=1m,nr_inodes=2"}, {"no free space", "size=64k"}};
    for (const auto& c : cases) {
        RenderTest::TempDir dir;
        const std::string mount = dir.file("m");
        fs::create_directory(mount);
        const int code = inChild(false, [&] {
            if (!ownMountNamespace()) return 77;
            if (::mount("none", mount.c_str(), "tmpfs", 0, c.options) != 0) return 77;
            const std::string out = mount + "/out";
            writeFile(out, "old");
            const std::string failure = failureOf(out);
            if (failure != out + ": cannot open: No space left on device" &&
                failure != out + ": cannot write: No space left on device")
                return 1;
            if (RenderTest::readFile(out) != "old") return 2;
            return std::distance(fs::directory_iterator(mount), {}) == 1 ? 0 : 3;
        });
        if (code == 77) GTEST_SKIP() << "no mount namespace of the test's own here";
        EXPECT_EQ(code, 0) << c.what << ": 1 no failure or another reason, 2 the old file changed, 3 a file left";
    }
}

// A path near the system's bound on a path, whose temporary file's path would pass it: the temporary file is made
// beside it all the same, so that a stop keeps the old file.
TEST(OutputPlaces, APathNearTheBoundTakesATemporaryFileBesideIt) {
    RenderTest::TempDir dir;
    fs::path folder = dir.file("");
    while (folder.string().size() < 3800) folder /= std::string(250, 'd');
    fs::create_directories(folder);
    const std::string path = (folder / std::string(4084 - folder.string().size() - 1, 'o')).string();
    ASSERT_EQ(path.size(), 4084u);  // with ".partial-" and six letters, past the bound of 4095
    writeFile(path, "old");
    RenderTest::StopAfterAsks stop(20);
    EXPECT_THROW(write(path, stop.check()), Render::WriteStopped);
    EXPECT_EQ(RenderTest::readFile(path), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
    write(path);
    EXPECT_TRUE(RenderTest::readFile(path) == rawBytes());
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
}

// As the shell's `>` refuses it: a file the user may not write is kept, though the folder would let it be replaced.
TEST(OutputPlaces, AFileTheUserMayNotWriteIsRefusedAndKept) {
    RenderTest::TempDir dir;
    const bool asNobody = geteuid() == 0;
    const std::string path = writeFile(dir.file("own/out"), "old");
    ::chmod(path.c_str(), 0444);
    if (asNobody) {
        makeNobodys(dir.file("own"));
        makeNobodys(path);
        ::chmod(dir.file("").c_str(), 0755);
    }
    const int code = inChild(asNobody, [&] { return failureOf(path) == path + ": cannot open: Permission denied" ? 0 : 1; });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(RenderTest::readFile(path), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.file("own")), {}), 1);
}

// In a sticky folder the user may write another's file but not put a file in its place: it is written in place, and
// stays its owner's.
TEST(OutputPlaces, AnothersWritableFileInAStickyFolderIsWrittenInPlace) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to have a file of another user's";
    RenderTest::TempDir dir;
    ::chmod(dir.file("").c_str(), 0755);
    fs::create_directory(dir.file("sticky"));
    ::chmod(dir.file("sticky").c_str(), 01777);
    const std::string path = writeFile(dir.file("sticky/out"), "old");
    ::chmod(path.c_str(), 0666);
    EXPECT_EQ(inChild(true, [&] { return failureOf(path).empty() ? 0 : 1; }), 0);
    EXPECT_TRUE(RenderTest::readFile(path) == rawBytes());
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 0u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.file("sticky")), {}), 1);
}

// In a sticky folder anyone may write to, a link, a file or a FIFO that is neither root's nor the folder owner's may
// be a trap another user set: root neither follows, replaces nor writes it, whatever the machine's setting, and a
// link is refused wherever it stands in the path, a folder's name too. The folder owner's own links are followed.
TEST(OutputPlaces, WhatAnotherUserPlantedInAStickyFolderIsRefused) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to have another user plant links";
    RenderTest::TempDir dir;
    ::chmod(dir.file("").c_str(), 0755);
    const std::string safe = dir.file("safe"), pub = dir.file("pub");
    fs::create_directory(safe);
    fs::create_directory(pub);
    ::chmod(pub.c_str(), 01777);
    enum class Planted { Link, File, Fifo };
    const struct {
        const char* name;
        Planted what;
        const char* linkTo;
        const char* below;  // what is written below the planted name: a link to a folder stands in the path
        bool folderOfNobodys;
        bool refused;
    } cases[] = {
        {"dangling", Planted::Link, "../safe/made", "", false, true},
        {"existing", Planted::Link, "../safe/kept", "", false, true},
        {"folder", Planted::Link, "../safe", "/kept", false, true},
        {"folder-to-nowhere", Planted::Link, "../safe", "/made", false, true},
        {"theirs", Planted::File, nullptr, "", false, true},
        {"fifo", Planted::Fifo, nullptr, "", false, true},
        {"folder-owners", Planted::Link, "../safe/kept", "", true, false},
    };
    for (const auto& c : cases) {
        writeFile(dir.file("safe/kept"), "precious");
        if (c.folderOfNobodys) makeNobodys(pub);
        const std::string planted = pub + "/" + c.name, path = planted + c.below;
        ASSERT_EQ(inChild(true, [&] {
                      switch (c.what) {
                          case Planted::Link: return ::symlink(c.linkTo, planted.c_str());
                          case Planted::Fifo: return ::mkfifo(planted.c_str(), 0666);
                          case Planted::File: writeFile(planted, "theirs"); return 0;
                      }
                      return 1;
                  }),
                  0);
        // A reader that the planted FIFO would hand the file to.
        const int reader = c.what == Planted::Fifo ? ::open(planted.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        const std::string failure = failureOf(path);
        if (c.refused) {
            EXPECT_EQ(failure, path + ": cannot open: Permission denied") << c.name;
            EXPECT_FALSE(fs::exists(dir.file("safe/made"))) << c.name;
            EXPECT_EQ(RenderTest::readFile(dir.file("safe/kept")), "precious") << c.name;
            if (c.what == Planted::File) {
                EXPECT_EQ(RenderTest::readFile(planted), "theirs");
            }
        } else {
            EXPECT_EQ(failure, "") << c.name;
            EXPECT_TRUE(RenderTest::readFile(dir.file("safe/kept")) == rawBytes()) << c.name;
        }
        if (reader >= 0) {
            char byte;
            EXPECT_LE(::read(reader, &byte, 1), 0) << "something reached the planted FIFO's reader";
            ::close(reader);
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(pub), {}), 1) << c.name;
        EXPECT_EQ(std::distance(fs::directory_iterator(safe), {}), 1) << c.name;
        fs::remove(planted);
        ::chown(pub.c_str(), 0, 0);
    }
}

// A process of its own holding `held` as its descriptor 5 or its standard output, until killed.
struct Holder {
    pid_t pid = -1;
    Holder(int output, const std::string& held) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (output >= 0) posix_spawn_file_actions_adddup2(&actions, output, 1);
        if (!held.empty()) posix_spawn_file_actions_addopen(&actions, 5, held.c_str(), O_WRONLY | O_CREAT, 0644);
        char sleep[] = "sleep", seconds[] = "60";
        char* argv[] = {sleep, seconds, nullptr};
        if (posix_spawnp(&pid, "sleep", &actions, nullptr, argv, environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The descriptor is there once the process has started.
        for (int i = 0; i < 500 && pid > 0 && !fs::exists(descriptor(held.empty() ? 1 : 5)); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~Holder() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    std::string descriptor(int n) const { return "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(n); }
};

// Another process's descriptor is a link whose text may be no path ("pipe:[123]", "out (deleted)"): it is opened
// through the system's own link, into the pipe it stands for, or written in place into the removed file. A descriptor number with a leading
// zero is no name the system has.
TEST(OutputPlaces, AnotherProcesssDescriptorIsOpenedAsTheSystemOpensIt) {
    const std::string plain = rawBytes();
    RenderTest::TempDir dir;
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    {
        const Holder holder(ends[1], "");
        ASSERT_GT(holder.pid, 0);
        ::close(ends[1]);
        std::string read;
        std::thread reader([&] {
            char piece[4096];
            for (ssize_t n; (n = ::read(ends[0], piece, sizeof piece)) > 0;) read.append(piece, std::size_t(n));
        });
        EXPECT_EQ(failureOf(holder.descriptor(1)), "");
        ::kill(holder.pid, SIGKILL);  // the pipe's last writer gone, the reader meets its end
        reader.join();
        EXPECT_TRUE(read == plain);
    }
    ::close(ends[0]);

    const std::string held = dir.file("held");
    {
        const Holder holder(-1, held);
        ASSERT_GT(holder.pid, 0);
        fs::remove(held);
        EXPECT_EQ(failureOf(holder.descriptor(5)), "");
        EXPECT_TRUE(RenderTest::readFile(holder.descriptor(5)) == plain);
        EXPECT_EQ(dir.names(), std::vector<std::string>{}) << "no file made under the link's text";
    }
    // A file whose name still leads to it is replaced whole, as any link's file: a stop leaves it as it was, and the
    // other process keeps the bytes it had open.
    {
        writeFile(held, "old");
        const Holder holder(-1, held);
        ASSERT_GT(holder.pid, 0);
        RenderTest::StopAfterAsks stop(20);
        EXPECT_THROW(write(holder.descriptor(5), stop.check()), Render::WriteStopped);
        EXPECT_EQ(RenderTest::readFile(held), "old");
        EXPECT_EQ(failureOf(holder.descriptor(5)), "");
        EXPECT_TRUE(RenderTest::readFile(held) == plain);
        EXPECT_TRUE(RenderTest::readFile(holder.descriptor(5)) == "old");
        EXPECT_EQ(dir.names(), std::vector<std::string>{"held"});
    }

    for (const char* name : {"/dev/fd/01", "/proc/self/fd/002"}) EXPECT_NE(failureOf(name), "") << name;
}

}  // namespace
