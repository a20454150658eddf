// What the check before the render found is what the write uses, to the end: a folder or file whose name changes
// after the check changes only a name; a run works where /proc is not mounted; a descriptor of the run is known by
// what it is, however its path reaches it; a check opens nothing for writing; what the system would refuse is
// refused before the render, as the shell's `>` refuses it at once; and what a replaced file carries is never dropped
// in silence. Cases that need root or namespaces skip when the test cannot have them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "other_users.h"
#include "raw_writes.h"
#include "render/files/output_file.h"
#include "render/files/output_target.h"
#include "render/files/write_stop.h"
#include "render/image/raw_io.h"
#include "render/run/frame_outputs.h"
#include "render_files.h"
#include "sim/shown_text.h"
#include "stop_asks.h"

namespace {

namespace fs = std::filesystem;
using RenderTest::rawBytes;
using RenderTest::rawWorld;
using RenderTest::writeFile;

// The frame's file written where the run's held outputs put it.
void writeHeldFrame(Render::FrameOutputs& outputs, long frame) {
    Render::writeRaw(outputs.path(frame), rawWorld(), nullptr, outputs.place(frame, nullptr));
}

std::string heldRefusedWith(const std::string& path, int error) {
    return Sim::escapedText(path) + ": cannot open: " + std::strerror(error);
}

std::string heldAttribute(const std::string& path, const char* name) {
    char value[64] = {};
    const ssize_t size = ::getxattr(path.c_str(), name, value, sizeof value - 1);
    return size < 0 ? std::string("(") + std::strerror(errno) + ")" : std::string(value, std::size_t(size));
}

// A folder of the test that nobody may enter and write, for cases run as nobody.
void heldOpenToNobody(const std::string& path) {
    ::chmod(path.c_str(), 0777);
    RenderTest::giveToNobody(path);
}

// The folder of a range, of one file, and the folder of a frame number, each renamed after the check and a new one
// made at its name (or made a link to another folder): the files go where the check found them.
TEST(HeldOutput, AFolderRenamedAfterTheCheckStillTakesTheFiles) {
    const std::string plain = rawBytes();
    struct Case {
        const char* name;
        const char* pattern;  // below the test's folder
        std::optional<std::pair<long, long>> range;
        const char* renamed;  // the folder renamed after the check, below the test's folder
        const char* written;  // where the first frame's file must be, below the test's folder
    } cases[] = {
        {"one file", "a/out.raw", std::nullopt, "a", "a.checked/out.raw"},
        {"a range", "a/f_#.raw", std::make_pair(3L, 4L), "a", "a.checked/f_3.raw"},
        {"a number in a folder's name", "a/shot_#/f.raw", std::make_pair(3L, 4L), "a", "a.checked/shot_3/f.raw"},
    };
    for (const Case& c : cases) {
        RenderTest::TempDir dir;
        fs::create_directories(dir.file("a/shot_3"));
        fs::create_directories(dir.file("a/shot_4"));
        fs::create_directories(dir.file("elsewhere"));
        Render::FrameOutputs outputs(dir.file(c.pattern), c.range, nullptr);
        fs::rename(dir.file(c.renamed), dir.file(std::string(c.renamed) + ".checked"));
        fs::create_directory_symlink(dir.file("elsewhere"), dir.file(c.renamed));
        writeHeldFrame(outputs, c.range ? c.range->first : 0);
        EXPECT_EQ(RenderTest::readFile(dir.file(c.written)), plain) << c.name;
        EXPECT_TRUE(fs::is_empty(dir.file("elsewhere"))) << c.name;
    }
}

// A file checked and then swapped for a link to another file: the other file is not touched, and the name takes the
// new file with the checked file's settings.
TEST(HeldOutput, AFileSwappedForALinkAfterTheCheckLeavesTheLinkedFileAlone) {
    RenderTest::TempDir dir;
    const std::string out = writeFile(dir.file("out.raw"), "checked");
    ::chmod(out.c_str(), 0640);
    const std::string other = writeFile(dir.file("other"), "other's");
    ::chmod(other.c_str(), 0600);
    Render::FrameOutputs outputs(out, std::nullopt, nullptr);
    fs::rename(out, dir.file("out.checked"));
    fs::create_symlink(other, out);
    writeHeldFrame(outputs, 0);
    EXPECT_EQ(RenderTest::readFile(other), "other's");
    EXPECT_FALSE(fs::is_symlink(out));
    EXPECT_EQ(RenderTest::readFile(out), rawBytes());
    struct stat status {};
    ASSERT_EQ(::stat(out.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

// However many frames a range has, the check holds a few descriptors, not one per frame or folder.
TEST(HeldOutput, ARangeHoldsFewDescriptorsWhateverItsLength) {
    RenderTest::TempDir dir;
    for (int i = 0; i < 40; ++i) fs::create_directory(dir.file("s_" + std::to_string(i)));
    const auto openDescriptors = [] {
        return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator{});
    };
    const auto before = openDescriptors();
    const Render::FrameOutputs files(dir.file("f_#.raw"), std::make_pair(0L, 20000L), nullptr);
    const Render::FrameOutputs folders(dir.file("s_#/f.raw"), std::make_pair(0L, 39L), nullptr);
    EXPECT_LE(openDescriptors() - before, 2);
}

// Without /proc (a chroot, a minimal container), what the shell's `>` writes is written: an existing file replaced
// whole, keeping its mode and attribute (its other name keeps the old bytes), /dev/null, a FIFO with a reader, a new
// file.
TEST(HeldOutput, ARunWorksWhereProcIsNotMounted) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to mount over /proc in a namespace of its own";
    RenderTest::TempDir dir;
    const std::string plain = rawBytes();
    const std::string old = writeFile(dir.file("old"), "OLD");
    ::chmod(old.c_str(), 0640);
    if (::setxattr(old.c_str(), "user.keep", "yes", 3, 0) != 0) GTEST_SKIP() << "no user attributes here";
    ASSERT_EQ(::link(old.c_str(), dir.file("link").c_str()), 0);
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int code = RenderTest::inChild(false, [&] {
        if (!RenderTest::ownMountNamespace() || ::mount("none", "/proc", "tmpfs", 0, nullptr) != 0) return 77;
        if (!RenderTest::failureOf(old).empty()) return 1;
        if (!RenderTest::failureOf("/dev/null").empty()) return 2;
        std::string got;
        std::thread reader([&] { got = RenderTest::readFile(fifo); });
        const std::string fifoFailure = RenderTest::failureOf(fifo);
        reader.join();
        if (!fifoFailure.empty() || got != plain) return 3;
        return RenderTest::failureOf(dir.file("new")).empty() ? 0 : 4;
    });
    if (code == 77) GTEST_SKIP() << "no mount namespace of the test's own here";
    EXPECT_EQ(code, 0) << "refused: 1 the existing file, 2 /dev/null, 3 the FIFO, 4 the new file";
    EXPECT_EQ(RenderTest::readFile(old), plain);
    struct stat status {};
    ASSERT_EQ(::stat(old.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(heldAttribute(old, "user.keep"), "yes");
    EXPECT_EQ(RenderTest::readFile(dir.file("link")), "OLD");
}

// The run's own descriptor, reached through a process's root or working folder, or as /dev/fd/N inside a PID
// namespace whose /proc is the parent's: written where it stands, after what was written to it before.
TEST(HeldOutput, ADescriptorOfTheRunIsKnownByWhatItIs) {
    RenderTest::TempDir dir;
    const std::string log = dir.file("log");
    const std::string plain = rawBytes();
    std::string up;
    const fs::path folder(dir.file(""));
    for (const fs::path& name : folder)
        if (!name.empty() && name != "/") up += "../";
    const auto through = [&](const std::string& path, bool ownPidNamespace) {
        writeFile(log, "EARLIER\n");
        const int code = RenderTest::inChild(false, [&] {
            if (ownPidNamespace) {
                if (::unshare(CLONE_NEWPID) != 0) return 77;
                const pid_t inside = ::fork();
                if (inside < 0) return 77;
                if (inside > 0) {
                    int status = 0;
                    return ::waitpid(inside, &status, 0) == inside && WIFEXITED(status) ? WEXITSTATUS(status) : 92;
                }
            }
            const int descriptor = ::open(log.c_str(), O_WRONLY | O_APPEND);
            if (descriptor < 0 || ::chdir(dir.file("").c_str()) != 0) _exit(93);
            std::string named = path;
            named.replace(named.find('N'), 1, std::to_string(descriptor));
            _exit(RenderTest::failureOf(named).empty() ? 0 : 1);
        });
        return code;
    };
    const std::vector<std::string> paths = {"/proc/self/root/proc/self/fd/N",
                                            "/proc/self/cwd/" + up + "proc/self/fd/N"};
    for (const std::string& path : paths) {
        ASSERT_EQ(through(path, false), 0) << path;
        EXPECT_EQ(RenderTest::readFile(log), "EARLIER\n" + plain) << path;
    }
    const int code = through("/dev/fd/N", true);
    if (code == 77) GTEST_SKIP() << "no PID namespace of the test's own here";
    ASSERT_EQ(code, 0);
    EXPECT_EQ(RenderTest::readFile(log), "EARLIER\n" + plain) << "/dev/fd/N in a PID namespace";
}

// A check opens no file for writing: a watcher sees no write of a range refused before the render, and a lease
// another process holds on a file is not broken.
TEST(HeldOutput, ACheckChangesNothing) {
    RenderTest::TempDir dir;
    const std::string first = writeFile(dir.file("f_0.png"), "OLD");
    fs::create_symlink(dir.file("missing/f.png"), dir.file("f_1.png"));
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, first.c_str(), IN_OPEN | IN_MODIFY | IN_CLOSE_WRITE | IN_CLOSE_NOWRITE), 0);
    // A read lease, held by a child that says so, and says whether it was asked to give it up.
    int ready[2], told[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(told), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        static volatile sig_atomic_t broken = 0;
        std::signal(SIGIO, [](int) { broken = 1; });
        const int file = ::open(first.c_str(), O_RDONLY);
        const char leased = file >= 0 && ::fcntl(file, F_SETLEASE, F_RDLCK) == 0 ? 'l' : 'n';
        (void)!::write(ready[1], &leased, 1);
        char stop;
        while (::read(told[0], &stop, 1) < 0 && errno == EINTR) {
        }
        const char said = broken ? 'b' : 'k';
        (void)!::write(ready[1], &said, 1);
        _exit(0);
    }
    char leased = 0;
    ASSERT_EQ(::read(ready[0], &leased, 1), 1);
    // The run's check of each frame's path; the second is refused.
    const std::string checks =
        RenderTest::refusalBeforeTheRender(first) + "|" + RenderTest::refusalBeforeTheRender(dir.file("f_1.png"));
    (void)!::write(told[1], "x", 1);
    char said = 0;
    ASSERT_EQ(::read(ready[0], &said, 1), 1);
    ::waitpid(holder, nullptr, 0);
    for (int end : {ready[0], ready[1], told[0], told[1]}) ::close(end);
    EXPECT_EQ(checks, "|" + heldRefusedWith(dir.file("f_1.png"), ENOENT));
    char events[4096];
    const ssize_t got = ::read(watch, events, sizeof events);
    ::close(watch);
    // The lease holder's own open is the one event.
    std::vector<std::uint32_t> seen;
    for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        if (event->mask & (IN_MODIFY | IN_CLOSE_WRITE)) seen.push_back(event->mask);
        at += ssize_t(sizeof(inotify_event) + event->len);
    }
    EXPECT_TRUE(seen.empty()) << "opened for writing or changed";
    if (leased == 'l') {
        EXPECT_EQ(said, 'k') << "the lease was broken";
    }
    EXPECT_EQ(RenderTest::readFile(first), "OLD");
}

// A file written in place with a lease another process holds on it: the write asks for the lease and waits for it
// to be given up, as the shell's `>` does, instead of failing.
TEST(HeldOutput, AFileWrittenInPlaceWaitsForALease) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to make a folder append-only";
    RenderTest::TempDir dir;
    const std::string folder = dir.file("kept");
    fs::create_directory(folder);
    const std::string out = writeFile(folder + "/out.raw", "OLD");
    if (!RenderTest::setFileFlags(folder, FS_APPEND_FL, true)) GTEST_SKIP() << "no folder flags on this file system";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        // Gives the lease up when asked, as a reader that was only reading does.
        static int file = -1;
        std::signal(SIGIO, [](int) { ::fcntl(file, F_SETLEASE, F_UNLCK); });
        file = ::open(out.c_str(), O_RDONLY);
        const char leased = file >= 0 && ::fcntl(file, F_SETLEASE, F_RDLCK) == 0 ? 'l' : 'n';
        (void)!::write(ready[1], &leased, 1);
        ::sleep(20);
        _exit(0);
    }
    char leased = 0;
    ASSERT_EQ(::read(ready[0], &leased, 1), 1);
    const std::string failure = leased == 'l' ? RenderTest::failureOf(out) : "";
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    RenderTest::setFileFlags(folder, FS_APPEND_FL, false);
    if (leased != 'l') GTEST_SKIP() << "no leases on this file system";
    EXPECT_EQ(failure, "");
    EXPECT_EQ(RenderTest::readFile(out), rawBytes());
}

// A file written in place (nobody's, in a folder of root's) is written whole or not at all: a stop before its bytes
// are complete, or a file size limit they would pass, leaves it as it was, whether the new bytes are more or fewer
// than the old; with neither, it holds the new bytes alone, cut to their length.
TEST(HeldOutput, AFileWrittenInPlaceIsWrittenWholeOrNotAtAll) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to write as nobody in a folder it may not write to";
    RenderTest::TempDir dir;
    ::chmod(dir.file("").c_str(), 0755);
    const std::string plain = rawBytes();
    struct Case {
        const char* what;
        std::string old;
    } cases[] = {{"fewer old bytes", "OLD"}, {"more old bytes", std::string(plain.size() * 2, 'o')}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string out = writeFile(dir.file(std::string(c.what) + "/out.raw"), c.old);
        RenderTest::giveToNobody(out);
        struct stat before {};
        ASSERT_EQ(::stat(out.c_str(), &before), 0);
        const int code = RenderTest::inChild(true, [&] {
            RenderTest::StopAfterAsks stop(20);
            try {
                Render::writeRaw(out, rawWorld(), stop.check());
                return 1;
            } catch (const Render::WriteStopped&) {
            }
            if (RenderTest::readFile(out) != c.old) return 2;
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit unlimited{};
            ::getrlimit(RLIMIT_FSIZE, &unlimited);
            const rlimit small{plain.size() / 2, unlimited.rlim_max};
            if (::setrlimit(RLIMIT_FSIZE, &small) != 0) return 77;
            if (RenderTest::failureOf(out) != Sim::escapedText(out) + ": cannot write: File too large") return 3;
            if (RenderTest::readFile(out) != c.old) return 4;
            if (::setrlimit(RLIMIT_FSIZE, &unlimited) != 0) return 77;
            return RenderTest::failureOf(out).empty() ? 0 : 5;
        });
        if (code == 77) GTEST_SKIP() << "no file size limit here";
        EXPECT_EQ(code, 0) << "1 not stopped, 2 the stop changed the file, 3 not refused as too large, 4 the refusal "
                              "changed it, 5 not written";
        EXPECT_EQ(RenderTest::readFile(out), plain);
        struct stat after {};
        ASSERT_EQ(::stat(out.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << "not written in place";
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.file(c.what)), fs::directory_iterator{}), 1);
    }
}

// What the shell's `>` refuses at once is refused before the render, with the system's reason.
TEST(HeldOutput, WhatTheShellRefusesAtOnceIsRefusedBeforeTheRender) {
    RenderTest::TempDir dir;
    ::chmod(dir.file("").c_str(), 0755);
    const std::string file = writeFile(dir.file("f"), "OLD");
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string socketPath = dir.file("socket");
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size());
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    struct Case {
        std::string path;
        int error;
    } cases[] = {
        {socketPath, ENXIO},
        {file + "/", EISDIR},
        {dir.file("new.png/"), EISDIR},
        {"/proc/new.png", ENOENT},
        {"/sys/new.png", EACCES},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RenderTest::refusalBeforeTheRender(c.path), heldRefusedWith(c.path, c.error)) << c.path;
    ::close(listener);
    EXPECT_EQ(RenderTest::readFile(file), "OLD");

    // A new file in a working folder that was removed.
    const int removed = RenderTest::inChild(false, [&] {
        fs::create_directory(dir.file("gone"));
        if (::chdir(dir.file("gone").c_str()) != 0 || ::rmdir(dir.file("gone").c_str()) != 0) return 90;
        return RenderTest::refusalBeforeTheRender("out.png") == heldRefusedWith("out.png", ENOENT) ? 0 : 1;
    });
    EXPECT_EQ(removed, 0) << "a new file in a removed working folder";

    if (geteuid() != 0) return;
    // As nobody: a FIFO and a device it may not write. As root: another user's device in a sticky world-writable
    // folder, refused to root too, as any node that is neither a file nor a FIFO there.
    const std::string device = dir.file("device");
    ASSERT_EQ(::mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)), 0);
    const int asNobody = RenderTest::inChild(true, [&] {
        if (RenderTest::refusalBeforeTheRender(fifo) != heldRefusedWith(fifo, EACCES)) return 1;
        return RenderTest::refusalBeforeTheRender(device) == heldRefusedWith(device, EACCES) ? 0 : 2;
    });
    EXPECT_EQ(asNobody, 0) << "1 the FIFO, 2 the device";
    const std::string sticky = dir.file("sticky");
    fs::create_directory(sticky);
    ::chmod(sticky.c_str(), 01777);
    const std::string planted = sticky + "/null";
    ASSERT_EQ(::mknod(planted.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    ASSERT_TRUE(RenderTest::giveToNobody(planted));
    EXPECT_EQ(RenderTest::refusalBeforeTheRender(planted), heldRefusedWith(planted, EACCES));
}

// A range named by a path the system refuses is refused as the user gave it, never numbered into new files.
TEST(HeldOutput, ARangeWhosePathIsRefusedIsRefusedNotNumbered) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to plant a FIFO as another user";
    RenderTest::TempDir dir;
    const std::string sticky = dir.file("sticky");
    fs::create_directory(sticky);
    ::chmod(dir.file("").c_str(), 0755);
    ::chmod(sticky.c_str(), 01777);
    const std::string fifo = sticky + "/" + std::string(250, 'n');
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    ASSERT_TRUE(RenderTest::giveToNobody(fifo));
    try {
        Render::FrameOutputs(fifo, std::make_pair(0L, 2L), nullptr);
        ADD_FAILURE() << "not refused";
    } catch (const Render::PngError& e) {
        EXPECT_EQ(e.what(), heldRefusedWith(fifo, EACCES));
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(sticky), fs::directory_iterator{}), 1);
}

// A path of 4,096 bytes or more is refused before the render, as the shell's `>` refuses it, for a range as for one
// frame: a range walks each frame's name from its held folder, where no walk sees the whole path.
TEST(HeldOutput, APathPastTheSystemsBoundIsRefusedForARangeAsForOneFrame) {
    RenderTest::TempDir dir;
    std::string pattern = dir.file("");
    while (pattern.size() < 4096) pattern += "./";
    pattern += "f_##.raw";
    const std::string first = pattern.substr(0, pattern.size() - 8) + "f_00.raw";
    struct Case {
        const char* what;
        std::optional<std::pair<long, long>> range;
        std::string refused;
    } cases[] = {{"one frame", std::nullopt, pattern}, {"a range", std::make_pair(0L, 2L), first}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            Render::FrameOutputs(pattern, c.range, nullptr);
            ADD_FAILURE() << "not refused";
        } catch (const Render::PngError& e) {
            EXPECT_EQ(e.what(), heldRefusedWith(c.refused, ENAMETOOLONG));
        }
    }
    EXPECT_EQ(dir.names(), std::vector<std::string>{});
}

// An attribute the user sees but may not read (on its own file of mode 0220) keeps the file from being replaced: it
// is written in place, as the shell's `>` writes it, and keeps it. One the user cannot see (trusted.*, which root
// set) is not the user's to keep: the file is replaced whole, as by every tool that replaces files, and its other
// name keeps the old bytes with it. One the new file carries already with the same value needs no giving.
TEST(HeldOutput, OnlyWhatTheUserSeesButCannotGiveKeepsAFileFromBeingReplaced) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to set attributes nobody may not read";
    RenderTest::TempDir dir;
    heldOpenToNobody(dir.file(""));
    const std::string unreadable = writeFile(dir.file("unreadable"), "OLD");
    const std::string trusted = writeFile(dir.file("trusted"), "OLD");
    if (::setxattr(unreadable.c_str(), "user.note", "kept", 4, 0) != 0 ||
        ::setxattr(trusted.c_str(), "trusted.x", "1", 1, 0) != 0)
        GTEST_SKIP() << "no user or trusted attributes here";
    RenderTest::giveToNobody(unreadable);
    RenderTest::giveToNobody(trusted);
    ASSERT_EQ(::link(trusted.c_str(), dir.file("trusted.link").c_str()), 0);
    ::chmod(unreadable.c_str(), 0220);
    const auto inode = [](const std::string& path) {
        struct stat status {};
        return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
    };
    const ino_t unreadableInode = inode(unreadable);
    const int code = RenderTest::inChild(true, [&] {
        return (RenderTest::failureOf(unreadable).empty() ? 0 : 1) | (RenderTest::failureOf(trusted).empty() ? 0 : 2);
    });
    EXPECT_EQ(code, 0) << "1 the unreadable file, 2 the one with trusted.x failed";
    EXPECT_EQ(heldAttribute(unreadable, "user.note"), "kept");
    EXPECT_EQ(inode(unreadable), unreadableInode) << "written in place";
    EXPECT_EQ(RenderTest::readFile(trusted), rawBytes());
    EXPECT_NE(inode(trusted), inode(dir.file("trusted.link"))) << "replaced whole";
    EXPECT_EQ(RenderTest::readFile(dir.file("trusted.link")), "OLD");
    EXPECT_EQ(heldAttribute(dir.file("trusted.link"), "trusted.x"), "1");
    EXPECT_EQ(heldAttribute(trusted, "trusted.x"), std::string("(") + std::strerror(ENODATA) + ")");
}

}  // namespace
