// Corners of the two ways an existing file is written: a frame range named without `#` whose frames may only be
// written in place; a new file in an append-only folder whose name another user takes before it is named; a stop
// that came before a replaced file's commit; and what a file replaced whole keeps that only some ways of reading or
// giving it keep (a file its owner may not read, where /proc is not mounted; the set-user-id and set-group-id bits,
// which a write or a mode change by its owner can drop). Cases that need root or a mount namespace skip when the test
// cannot have them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "other_users.h"
#include "raw_writes.h"
#include "render/files/file_error.h"
#include "render/files/output_file.h"
#include "render/files/write_stop.h"
#include "render/image/raw_io.h"
#include "render/run/frame_outputs.h"
#include "render_files.h"
#include "sim/shown_text.h"

namespace {
namespace inPlaceCorners {

namespace fs = std::filesystem;
using RenderTest::rawBytes;
using RenderTest::writeFile;

// Another user than nobody, who plants files.
constexpr uid_t kOtherUser = 65533;
// What a child says when it could have no mount namespace of its own.
const char* const kNoNamespace = "(no mount namespace of the test's own here)";

struct stat statusOf(const std::string& path) {
    struct stat status {};
    ::lstat(path.c_str(), &status);
    return status;
}

// What a file holds, for a failure's message: the new bytes, or a short text as it is, or how many other bytes.
std::string heldBytes(const std::string& path, const std::string& plain) {
    const std::string bytes = RenderTest::readFile(path);
    if (bytes == plain) return "(the new bytes)";
    return bytes.size() <= 16 ? bytes : "(" + std::to_string(bytes.size()) + " other bytes)";
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// In a forked child: its own mount namespace with an empty /proc, as in a chroot or a minimal container.
bool withoutProc() {
    return RenderTest::ownMountNamespace() && ::mount("none", "/proc", "tmpfs", 0, nullptr) == 0;
}

// A range named without `#` takes `_####` before the extension. Where its frames may only be written in place
// (nobody's own frames in a folder of root's, root's in an immutable folder), the name as given, which nobody may
// make, is no reason to refuse the range: each frame is written in place, its other name seeing the new bytes.
TEST(InPlaceCorners, ARangeNamedWithoutANumberIsWrittenInPlaceFrameByFrame) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to write as nobody and to make a folder immutable";
    RenderTest::TempDir dir;
    ::chmod(dir.file("").c_str(), 0755);
    const std::string plain = rawBytes();
    const struct {
        const char* what;
        bool asNobody;
        int flag;
    } cases[] = {{"nobody's own frames in root's folder", true, 0},
                 {"root's frames in an immutable folder", false, FS_IMMUTABLE_FL}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = dir.file(c.asNobody ? "nobody" : "immutable");
        const std::vector<std::string> frames = {writeFile(folder + "/f_0000.raw", "OLD0"),
                                                 writeFile(folder + "/f_0001.raw", "OLD1")};
        ::chmod(folder.c_str(), 0755);
        for (const std::string& frame : frames) {
            if (c.asNobody) RenderTest::giveToNobody(frame);
            ASSERT_EQ(::link(frame.c_str(), (frame + ".link").c_str()), 0);
        }
        if (c.flag && !RenderTest::setFileFlags(folder, c.flag, true))
            GTEST_SKIP() << "no folder flags on this file system";
        const std::string said = RenderTest::saidInChild(c.asNobody, [&]() -> std::string {
            try {
                Render::FrameOutputs outputs(folder + "/f.raw", std::make_pair(0L, 1L), nullptr);
                for (long frame = 0; frame <= 1; ++frame) {
                    if (outputs.path(frame) != frames[std::size_t(frame)]) return "frame path " + outputs.path(frame);
                    Render::writeRaw(outputs.path(frame), RenderTest::rawWorld(), nullptr,
                                     outputs.place(frame, nullptr));
                }
            } catch (const Render::PngError& e) {
                return e.what();
            }
            return "";
        });
        const std::vector<std::string> names = namesIn(folder);
        if (c.flag) RenderTest::setFileFlags(folder, c.flag, false);
        EXPECT_EQ(said, "");
        for (const std::string& frame : frames) {
            EXPECT_EQ(heldBytes(frame, plain), "(the new bytes)") << frame;
            EXPECT_EQ(heldBytes(frame + ".link", plain), "(the new bytes)") << frame << " was not written in place";
        }
        EXPECT_EQ(names, (std::vector<std::string>{"f_0000.raw", "f_0000.raw.link", "f_0001.raw", "f_0001.raw.link"}));
    }
}

// What another user leaves at a name: a file anyone may write, as `umask 0; printf PLANTED >name` makes it. Its
// inode; 0 when it could not be made.
ino_t plantAsAnotherUser(const std::string& path) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file < 0) return 0;
    const bool made = ::write(file, "PLANTED", 7) == 7 && ::fchown(file, kOtherUser, kOtherUser) == 0 &&
                      ::fchmod(file, 0666) == 0;
    ::close(file);
    return made ? statusOf(path).st_ino : 0;
}

// Nobody, without /proc (so that its new file cannot be made without a name and named once whole), makes a new file
// in an append-only folder, whose name cannot be taken back once made: it is made only at the commit. Another user
// takes the name meanwhile (anyone may add names to the folder): the new file is refused there, and the other user's
// file is left as it was, not written through. Folders with and without the sticky bit.
TEST(InPlaceCorners, ANameTakenBeforeANewFileIsMadeIsLeftToItsOwner) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to make a folder append-only and to plant another user's file";
    RenderTest::TempDir dir;
    ::chmod(dir.file("").c_str(), 0755);
    const std::string plain = rawBytes();
    for (const mode_t mode : {mode_t(01777), mode_t(0777)}) {
        SCOPED_TRACE(mode == 01777 ? "a sticky folder" : "a folder without the sticky bit");
        const std::string folder = dir.file(mode == 01777 ? "sticky" : "open");
        fs::create_directory(folder);
        ::chmod(folder.c_str(), mode);
        if (!RenderTest::setFileFlags(folder, FS_APPEND_FL, true)) GTEST_SKIP() << "no folder flags on this file system";
        const std::string out = folder + "/new.raw";
        // The child says when its bytes are written ('w') and waits until the planter, as root, has planted the name;
        // the test says 'x' once the child has ended, so that the planter never waits for ever. The planter passes
        // the planted file's inode back.
        int written[2], planted[2], inode[2];
        ASSERT_EQ(::pipe(written), 0);
        ASSERT_EQ(::pipe(planted), 0);
        ASSERT_EQ(::pipe(inode), 0);
        const pid_t planter = ::fork();
        ASSERT_GE(planter, 0);
        if (planter == 0) {
            char said = 0;
            const ino_t made = ::read(written[0], &said, 1) == 1 && said == 'w' ? plantAsAnotherUser(out) : 0;
            (void)!::write(planted[1], "p", 1);
            (void)!::write(inode[1], &made, sizeof made);
            ::_exit(0);
        }
        const std::string said = RenderTest::saidInChild(false, [&]() -> std::string {
            if (!withoutProc()) return kNoNamespace;
            return RenderTest::saidInChild(true, [&]() -> std::string {
                try {
                    Render::OutputFile file(out);
                    file.write(plain.data(), plain.size());
                    (void)!::write(written[1], "w", 1);
                    char go = 0;
                    if (::read(planted[0], &go, 1) != 1) return "(the planter did not answer)";
                    file.commit();
                } catch (const Render::PngError& e) {
                    return e.what();
                }
                return "(committed)";
            });
        });
        (void)!::write(written[1], "x", 1);
        ::waitpid(planter, nullptr, 0);
        ino_t plantedInode = 0;
        if (::read(inode[0], &plantedInode, sizeof plantedInode) != ssize_t(sizeof plantedInode)) plantedInode = 0;
        for (int end : {written[0], written[1], planted[0], planted[1], inode[0], inode[1]}) ::close(end);
        const std::vector<std::string> names = namesIn(folder);
        RenderTest::setFileFlags(folder, FS_APPEND_FL, false);
        if (said == kNoNamespace) GTEST_SKIP() << kNoNamespace;
        ASSERT_NE(plantedInode, ino_t(0)) << "the name could not be planted; the child said: " << said;
        EXPECT_EQ(said.rfind(Sim::escapedText(out) + ": cannot ", 0), 0u) << "not refused: " << said;
        const struct stat now = statusOf(out);
        EXPECT_EQ(now.st_ino, plantedInode);
        EXPECT_EQ(now.st_uid, kOtherUser);
        EXPECT_EQ(now.st_mode & 07777, 0666u);
        EXPECT_EQ(heldBytes(out, plain), "PLANTED");
        EXPECT_EQ(names, std::vector<std::string>{"new.raw"});
    }
}

// A stop that came before the commit of a file replaced whole (or made anew beside its name) is heard there: the
// temporary file is not put in the file's place, and the old file, or none, stays.
TEST(InPlaceCorners, AStopBeforeTheCommitLeavesAReplacedFileAsItWas) {
    const std::string plain = rawBytes();
    const struct {
        const char* what;
        std::optional<std::string> old;
    } cases[] = {{"an existing file", std::string("OLD")}, {"a new file", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RenderTest::TempDir dir;
        const std::string out = dir.file("out.raw");
        if (c.old) writeFile(out, *c.old);
        bool stop = false;
        {
            Render::OutputFile file(out, [&] { return stop; });
            file.write(plain.data(), plain.size());
            stop = true;
            EXPECT_THROW(file.commit(), Render::WriteStopped);
        }
        if (c.old) {
            EXPECT_EQ(heldBytes(out, plain), *c.old);
            EXPECT_EQ(dir.names(), std::vector<std::string>{"out.raw"});
        } else {
            EXPECT_EQ(dir.names(), std::vector<std::string>{});
        }
    }
}

// Nobody's own file of mode 0200, in its own folder: its owner may not read it, but nothing on it is beyond its
// owner to give, so it is replaced whole, its other name keeping the old bytes, with /proc and without it (where the
// file's attributes cannot be listed through its name in /proc).
TEST(InPlaceCorners, AnOwnFileItsOwnerMayNotReadIsReplacedWholeWithOrWithoutProc) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to write as nobody and to mount over /proc";
    RenderTest::TempDir dir;
    ::chmod(dir.file("").c_str(), 0755);
    const std::string plain = rawBytes();
    for (const bool proc : {true, false}) {
        SCOPED_TRACE(proc ? "with /proc" : "without /proc");
        const std::string folder = dir.file(proc ? "proc" : "no-proc");
        const std::string out = writeFile(folder + "/out.raw", "OLD");
        ASSERT_EQ(::link(out.c_str(), (folder + "/keep").c_str()), 0);
        RenderTest::giveToNobody(folder);
        RenderTest::giveToNobody(out);
        ::chmod(out.c_str(), 0200);
        const std::string said = RenderTest::saidInChild(false, [&]() -> std::string {
            if (!proc && !withoutProc()) return kNoNamespace;
            return RenderTest::saidInChild(true, [&] { return RenderTest::failureOf(out); });
        });
        if (said == kNoNamespace) GTEST_SKIP() << kNoNamespace;
        EXPECT_EQ(said, "");
        EXPECT_EQ(heldBytes(out, plain), "(the new bytes)");
        EXPECT_NE(statusOf(out).st_ino, statusOf(folder + "/keep").st_ino) << "written in place";
        EXPECT_EQ(heldBytes(folder + "/keep", plain), "OLD");
        EXPECT_EQ(statusOf(out).st_mode & 07777, 0200u);
        EXPECT_EQ(statusOf(out).st_uid, RenderTest::kNobody);
    }
}

// The set-user-id and set-group-id bits, which the system drops from a file an ordinary user writes to, and from a
// mode its owner sets on a group it is not in. Nobody's own set-user-id file is replaced whole and keeps its mode.
// Nobody's set-group-id file of a group nobody is not in, in a folder that gives its new files that group (so the
// group needs no giving): nobody cannot give the new file that mode, so the file is written in place, as the shell's
// `>` writes it, rather than replaced by one without the bit. What the system then makes of its mode is the system's,
// as it is for `>`.
TEST(InPlaceCorners, SetIdBitsAreKeptOrTheFileIsWrittenInPlace) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to write as nobody and to give a file a group nobody is not in";
    RenderTest::TempDir dir;
    ::chmod(dir.file("").c_str(), 0755);
    const std::string plain = rawBytes();
    const struct {
        const char* what;
        mode_t mode;
        gid_t group;
        mode_t folderMode;
        bool inPlace;
    } cases[] = {{"set-user-id", 04755, RenderTest::kNobody, 0755, false},
                 {"set-group-id of another group", 02644, kOtherUser, 02775, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = dir.file(std::to_string(c.mode));
        const std::string out = writeFile(folder + "/out.raw", "OLD");
        ASSERT_EQ(::link(out.c_str(), (folder + "/keep").c_str()), 0);
        ASSERT_EQ(::chown(folder.c_str(), RenderTest::kNobody, c.group), 0);
        ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
        ASSERT_EQ(::chown(out.c_str(), RenderTest::kNobody, c.group), 0);
        ASSERT_EQ(::chmod(out.c_str(), c.mode), 0);
        const std::string said = RenderTest::saidInChild(true, [&] { return RenderTest::failureOf(out); });
        EXPECT_EQ(said, "");
        EXPECT_EQ(heldBytes(out, plain), "(the new bytes)");
        const struct stat now = statusOf(out);
        if (c.inPlace) {
            EXPECT_EQ(now.st_ino, statusOf(folder + "/keep").st_ino) << "not written in place";
        } else {
            EXPECT_NE(now.st_ino, statusOf(folder + "/keep").st_ino) << "not replaced whole";
            EXPECT_EQ(heldBytes(folder + "/keep", plain), "OLD");
            EXPECT_EQ(now.st_mode & 07777, c.mode);
        }
        EXPECT_EQ(now.st_uid, RenderTest::kNobody);
        EXPECT_EQ(now.st_gid, c.group);
        EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"keep", "out.raw"}));
    }
}

}  // namespace inPlaceCorners
}  // namespace
