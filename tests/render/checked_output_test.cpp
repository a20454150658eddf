// The file that was checked is the file written. An output path is walked as the system walks it: a path the
// system finds too long is refused, and only such a one; a link is followed from the folder that holds it, however
// long its text joined to that folder's path; a running program is refused as busy; a descriptor of the run open for
// reading is opened anew. What the system would refuse is said before anything is written. A folder that keeps its
// names, and a file a mount stands on, are written in place. What a replaced file keeps comes from the file that was
// checked, its access list exactly. Cases that need root or a mount of their own skip when the test cannot have them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "other_users.h"
#include "raw_writes.h"
#include "render/files/file_attributes.h"
#include "render/files/output_file.h"
#include "render/files/output_target.h"
#include "render_files.h"
#include "sim/shown_text.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using RenderTest::failureOf;
using RenderTest::rawBytes;
using RenderTest::writeFile;

std::string cannotOpenWith(const std::string& path, const std::string& reason) {
    return Sim::escapedText(path) + ": cannot open: " + reason;
}

// The names in a folder reached through a descriptor: a path to it may be longer than the system takes.
std::vector<std::string> namesIn(int folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd/" + std::to_string(folder)))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string readAt(int folder, const std::string& name) {
    return RenderTest::readFile("/proc/self/fd/" + std::to_string(folder) + "/" + name);
}

// An access list's bytes as the system keeps them: a version, then (tag, permissions, user or group) entries.
struct AclEntry {
    std::uint16_t tag, perm;
    std::uint32_t who;
};
constexpr std::uint32_t kNoOne = 0xffffffff;
std::string aclBytes(std::initializer_list<AclEntry> entries) {
    const std::uint32_t version = 2;
    std::string bytes(reinterpret_cast<const char*>(&version), 4);
    for (const AclEntry& e : entries) {
        char entry[8];
        std::memcpy(entry, &e.tag, 2);
        std::memcpy(entry + 2, &e.perm, 2);
        std::memcpy(entry + 4, &e.who, 4);
        bytes.append(entry, 8);
    }
    return bytes;
}

// The attribute's value; "(none)" when the file has none.
std::string attribute(const std::string& path, const char* name) {
    char value[512];
    const ssize_t size = ::getxattr(path.c_str(), name, value, sizeof value);
    return size < 0 ? "(none)" : std::string(value, std::size_t(size));
}

// A path of 4,110 bytes in a folder of fewer than 4,000: the system refuses it as too long, whatever stands there (a
// file, a link, a FIFO) or not, and so is it refused here, before anything is written, and nothing changes.
TEST(CheckedOutput, APathTheSystemFindsTooLongIsRefusedAndNothingChanges) {
    RenderTest::TempDir dir;
    fs::path folder = dir.file("");
    while (folder.string().size() + 101 <= 3990) folder /= std::string(100, 's');
    fs::create_directories(folder);
    const std::string base = folder.string();
    const auto name = [&](char c) { return std::string(4110 - base.size() - 5, c) + ".png"; };
    const int held = ::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    const int file = ::openat(held, name('f').c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(file, 0);
    ASSERT_EQ(::write(file, "old", 3), 3);
    const bool tagged = ::fsetxattr(file, "user.tag", "keep", 4, 0) == 0;
    ::close(file);
    ASSERT_EQ(::symlinkat(name('f').c_str(), held, name('l').c_str()), 0);
    ASSERT_EQ(::mkfifoat(held, name('q').c_str(), 0600), 0);
    for (const char c : {'f', 'l', 'q', 'n'}) {
        const std::string path = base + "/" + name(c);
        ASSERT_EQ(path.size(), 4110u);
        EXPECT_EQ(RenderTest::refusalBeforeTheRender(path), cannotOpenWith(path, "File name too long")) << c;
        EXPECT_EQ(failureOf(path), cannotOpenWith(path, "File name too long")) << c;
    }
    EXPECT_EQ(readAt(held, name('f')), "old");
    struct stat status {};
    ASSERT_EQ(::fstatat(held, name('f').c_str(), &status, AT_SYMLINK_NOFOLLOW), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    if (tagged) {
        EXPECT_EQ(attribute("/proc/self/fd/" + std::to_string(held) + "/" + name('f'), "user.tag"), "keep");
    }
    ASSERT_EQ(::fstatat(held, name('l').c_str(), &status, AT_SYMLINK_NOFOLLOW), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    ASSERT_EQ(::fstatat(held, name('q').c_str(), &status, AT_SYMLINK_NOFOLLOW), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    EXPECT_EQ(namesIn(held), (std::vector<std::string>{name('f'), name('l'), name('q')}));
    ::close(held);
}

// Each link's text is followed from the folder that holds the link: the system takes a text of 1,500 bytes in a
// folder of 3,000, though the two joined pass its bound on a path, and so does the write. The link stays.
TEST(CheckedOutput, ALinkIsFollowedFromItsFolderHoweverLongItsTextJoinedToIt) {
    RenderTest::TempDir dir;
    fs::path folder = dir.file("");
    while (folder.string().size() < 3000) folder /= std::string(250, 'd');
    fs::create_directories(folder);
    int below = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(below, 0);
    const int top = ::dup(below);
    std::string text;
    for (int i = 0; i < 6; ++i) {
        const std::string step(250, char('a' + i));
        ASSERT_EQ(::mkdirat(below, step.c_str(), 0755), 0);
        const int next = ::openat(below, step.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(below);
        below = next;
        ASSERT_GE(below, 0);
        text += step + "/";
    }
    const int file = ::openat(below, "f", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(file, 0);
    ASSERT_EQ(::write(file, "old", 3), 3);
    ::close(file);
    ASSERT_EQ(::symlinkat((text + "f").c_str(), top, "l"), 0);
    const std::string path = (folder / "l").string();
    ASSERT_GT(folder.string().size() + 1 + text.size(), 4096u);
    EXPECT_EQ(failureOf(path), "");
    EXPECT_TRUE(readAt(below, "f") == rawBytes());
    EXPECT_EQ(namesIn(below), std::vector<std::string>{"f"});
    EXPECT_TRUE(fs::is_symlink(path));
    ::close(below);
    ::close(top);
}

// What the system would refuse to open for writing is refused before anything is rendered, with its reason; the
// write, were it tried, says the same, and nothing changes.
TEST(CheckedOutput, WhatTheSystemRefusesIsSaidBeforeTheRender) {
    RenderTest::TempDir dir;
    const bool root = geteuid() == 0;
    writeFile(dir.file("file"), "old");
    fs::create_symlink("loop", dir.file("loop"));
    int unopened = 900;
    while (::fcntl(unopened, F_GETFD) != -1) ++unopened;
    // Only root may set these flags; a file system without them passes them over.
    const bool appendOnly = root && RenderTest::setFileFlags(writeFile(dir.file("append"), "old"), FS_APPEND_FL, true);
    const bool immutable = root && RenderTest::setFileFlags(writeFile(dir.file("fixed"), "old"), FS_IMMUTABLE_FL, true);
    const struct {
        std::string path;
        const char* reason;
        bool applies;
    } cases[] = {
        {dir.file(std::string(256, 'n')), "File name too long", true},
        {"/dev/fd/" + std::to_string(unopened), "No such file or directory", true},
        {"/proc/self/fd/" + std::to_string(unopened), "No such file or directory", true},
        {dir.file("none/out"), "No such file or directory", true},
        {dir.file("file/out"), "Not a directory", true},
        {dir.file(""), "Is a directory", true},
        {dir.file("loop"), "Too many levels of symbolic links", true},
        {dir.file("append"), "Operation not permitted", appendOnly},
        {dir.file("fixed"), "Operation not permitted", immutable},
    };
    for (const auto& c : cases) {
        if (!c.applies) continue;
        EXPECT_EQ(RenderTest::refusalBeforeTheRender(c.path), cannotOpenWith(c.path, c.reason));
        EXPECT_EQ(failureOf(c.path), cannotOpenWith(c.path, c.reason));
    }
    if (appendOnly) RenderTest::setFileFlags(dir.file("append"), FS_APPEND_FL, false);
    if (immutable) RenderTest::setFileFlags(dir.file("fixed"), FS_IMMUTABLE_FL, false);
    for (const char* name : {"file", "append", "fixed"}) {
        if (fs::exists(dir.file(name))) {
            EXPECT_EQ(RenderTest::readFile(dir.file(name)), "old") << name;
        }
    }
    for (const std::string& name : dir.names()) EXPECT_NE(name[0], 'n') << "made: " << name;

    // A folder the user may write to but not search: nothing in it can be looked up, nor made. One the user may not
    // write to takes no new file.
    const struct {
        const char* folder;
        fs::perms mode;
    } folders[] = {{"closed", fs::perms(0200)}, {"read-only", fs::perms(0555)}};
    if (root) ::chmod(dir.file("").c_str(), 0755);
    for (const auto& f : folders) {
        fs::create_directory(dir.file(f.folder));
        fs::permissions(dir.file(f.folder), f.mode);
        if (root) {
            ASSERT_TRUE(RenderTest::giveToNobody(dir.file(f.folder)));
        }
        const std::string path = dir.file(f.folder) + "/out";
        EXPECT_EQ(RenderTest::inChild(root,
                                      [&] {
                                          return RenderTest::refusalBeforeTheRender(path) == cannotOpenWith(path, "Permission denied")
                                                     ? 0
                                                     : 1;
                                      }),
                  0)
            << f.folder;
        fs::permissions(dir.file(f.folder), fs::perms(0700));
        EXPECT_TRUE(fs::is_empty(dir.file(f.folder))) << f.folder;
    }
}

// A program that runs is busy, as the system says when its file is opened for writing: by its name, and through
// /proc once its name is gone; nothing is made under the text the system gives it ("prog (deleted)").
TEST(CheckedOutput, ARunningProgramIsRefusedAsBusy) {
    RenderTest::TempDir dir;
    const std::string program = dir.file("prog");
    fs::copy_file("/bin/sleep", program);
    ::chmod(program.c_str(), 0755);
    ::chmod(dir.file("").c_str(), 0755);
    std::string name = program;
    char seconds[] = "60";
    char* argv[] = {name.data(), seconds, nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) GTEST_SKIP() << "cannot run " << program;
    const std::string exe = "/proc/" + std::to_string(pid) + "/exe";
    for (int i = 0; i < 500 && fs::read_symlink(exe).string() != program; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(RenderTest::refusalBeforeTheRender(program), cannotOpenWith(program, "Text file busy"));
    EXPECT_EQ(failureOf(program), cannotOpenWith(program, "Text file busy"));
    EXPECT_EQ(failureOf(exe), cannotOpenWith(exe, "Text file busy"));
    fs::remove(program);
    EXPECT_EQ(failureOf(exe), cannotOpenWith(exe, "Text file busy"));
    EXPECT_EQ(dir.names(), std::vector<std::string>{});
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

// A descriptor the run holds open for reading is opened anew through its link, as the system opens it: the file it
// stands for is replaced whole, and the descriptor keeps reading the bytes it had.
TEST(CheckedOutput, ADescriptorOfTheRunOpenForReadingIsOpenedAnew) {
    RenderTest::TempDir dir;
    const std::string path = writeFile(dir.file("in.png"), "old");
    const int reading = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(reading, 0);
    EXPECT_EQ(failureOf("/dev/fd/" + std::to_string(reading)), "");
    EXPECT_TRUE(RenderTest::readFile(path) == rawBytes());
    // Replaced, the reader keeps the old bytes.
    char kept[4] = {};
    EXPECT_EQ(::read(reading, kept, 3), 3);
    EXPECT_EQ(std::string(kept), "old");
    ::close(reading);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"in.png"});
}

// A folder that takes new names but lets none be renamed or removed (append-only) is written as the shell's `>` writes
// it: a file in place, a new file made where it stays, and no temporary file that even root could not remove. An
// immutable folder takes no new file, but its files may be written.
TEST(CheckedOutput, AFolderThatKeepsItsNamesIsWrittenInPlace) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to set a folder's flags";
    const struct {
        const char* what;
        int flag;
        const char* newFileRefused;  // the reason a new file is refused with; nullptr when it is made
    } cases[] = {{"append-only", FS_APPEND_FL, nullptr}, {"immutable", FS_IMMUTABLE_FL, "Operation not permitted"}};
    for (const auto& c : cases) {
        RenderTest::TempDir dir;
        const std::string folder = dir.file("kept");
        writeFile(folder + "/out", "old");
        if (!RenderTest::setFileFlags(folder, c.flag, true)) GTEST_SKIP() << "no folder flags on this file system";
        const std::string failure = failureOf(folder + "/out");
        const std::string newFailure = failureOf(folder + "/new");
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        RenderTest::setFileFlags(folder, c.flag, false);
        EXPECT_EQ(failure, "") << c.what;
        EXPECT_TRUE(RenderTest::readFile(folder + "/out") == rawBytes()) << c.what;
        if (c.newFileRefused) {
            EXPECT_EQ(newFailure, cannotOpenWith(folder + "/new", c.newFileRefused)) << c.what;
            EXPECT_EQ(names, std::vector<std::string>{"out"}) << c.what;
        } else {
            EXPECT_EQ(newFailure, "") << c.what;
            EXPECT_TRUE(RenderTest::readFile(folder + "/new") == rawBytes()) << c.what;
            EXPECT_EQ(names, (std::vector<std::string>{"new", "out"})) << c.what;
        }
    }
}

// A file another is mounted on cannot be renamed over: it is written in place, as the shell's `>` writes it, and
// nothing is left beside it. The mount is made in a namespace of the test's own.
TEST(CheckedOutput, AFileAMountStandsOnIsWrittenInPlace) {
    RenderTest::TempDir dir;
    const std::string out = writeFile(dir.file("out"), "old"), source = writeFile(dir.file("source"), "mounted");
    const std::string plain = rawBytes();
    const int code = RenderTest::inChild(false, [&] {
        if (!RenderTest::ownMountNamespace()) return 77;
        if (::mount(source.c_str(), out.c_str(), nullptr, MS_BIND, nullptr) != 0) return 77;
        if (!failureOf(out).empty()) return 1;
        if (RenderTest::readFile(out) != plain) return 2;
        return dir.names() == std::vector<std::string>{"out", "source"} ? 0 : 3;
    });
    if (code == 77) GTEST_SKIP() << "no mount namespace of the test's own here";
    EXPECT_EQ(code, 0) << "1 the write failed, 2 other bytes, 3 a file left beside it";
    EXPECT_TRUE(RenderTest::readFile(source) == plain) << "the file mounted there was written";
    EXPECT_EQ(RenderTest::readFile(out), "old");
}

// What the replaced file's owner set is read from the file that was checked, through its descriptor: a name swapped
// for another file after the check brings none of that file's settings.
TEST(CheckedOutput, WhatAReplacedFileKeepsComesFromTheFileThatWasChecked) {
    RenderTest::TempDir dir;
    const std::string out = writeFile(dir.file("out"), "checked");
    ::chmod(out.c_str(), 0640);
    if (::setxattr(out.c_str(), "user.note", "checked", 7, 0) != 0)
        GTEST_SKIP() << "no extended attributes on this file system: " << std::strerror(errno);
    const Render::OutputTarget target = Render::resolveOutput(out);
    ASSERT_EQ(target.kind, Render::OutputTarget::Kind::File);
    const std::string swapped = writeFile(dir.file("swapped"), "another");
    ::chmod(swapped.c_str(), 0604);
    ASSERT_EQ(::setxattr(swapped.c_str(), "user.note", "another's", 9, 0), 0);
    ASSERT_EQ(::rename(swapped.c_str(), out.c_str()), 0);
    const std::string made = dir.file("made");
    const int descriptor = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    ASSERT_GE(descriptor, 0);
    Render::takeOverAttributes(descriptor, target);
    ::close(descriptor);
    EXPECT_EQ(attribute(made, "user.note"), "checked");
    EXPECT_EQ(fs::status(made).permissions(), fs::perms(0640));
}

// A replaced file's access list is its own, exactly: it keeps the one it had (which grants another user the file
// here, and whose mask is the group's bits), with its other extended attributes, and a file that had none has none
// after, though the folder's default list, set after the files were made, gives every new file one there. A new file
// takes the default, as any new file does.
TEST(CheckedOutput, AReplacedFileHasExactlyItsOwnAccessList) {
    RenderTest::TempDir dir;
    const std::string none = writeFile(dir.file("none.png"), "old"), own = writeFile(dir.file("own.png"), "old");
    ::chmod(none.c_str(), 0640);
    ::chmod(own.c_str(), 0640);
    const std::string folderDefault =
        aclBytes({{1, 7, kNoOne}, {2, 7, 65533}, {4, 5, kNoOne}, {0x10, 7, kNoOne}, {0x20, 0, kNoOne}});
    const std::string ownList =
        aclBytes({{1, 6, kNoOne}, {2, 6, 65534}, {4, 4, kNoOne}, {0x10, 6, kNoOne}, {0x20, 0, kNoOne}});
    if (::setxattr(dir.file("").c_str(), "system.posix_acl_default", folderDefault.data(), folderDefault.size(), 0) != 0 ||
        ::setxattr(own.c_str(), "system.posix_acl_access", ownList.data(), ownList.size(), 0) != 0 ||
        ::setxattr(own.c_str(), "user.note", "keep", 4, 0) != 0)
        GTEST_SKIP() << "no access lists or extended attributes on this file system: " << std::strerror(errno);
    const std::string made = dir.file("new.png");
    for (const std::string& path : {none, own, made}) EXPECT_EQ(failureOf(path), "") << path;
    EXPECT_EQ(attribute(none, "system.posix_acl_access"), "(none)");
    EXPECT_EQ(fs::status(none).permissions(), fs::perms(0640));
    EXPECT_EQ(attribute(own, "system.posix_acl_access"), ownList);
    EXPECT_EQ(attribute(own, "user.note"), "keep");
    EXPECT_EQ(fs::status(own).permissions(), fs::perms(0660));
    EXPECT_NE(attribute(made, "system.posix_acl_access"), "(none)");
}

}  // namespace
