// Output paths as the user means them: a descriptor of the process written where it stands, links followed to the
// file they lead to, a replaced file's permissions kept, a file in a folder that takes no new file written in place,
// a failed write's reason named, and a pipe or FIFO nobody reads waited for hearing the stop. Every writer of the
// command goes through the same output file: the PNG levels, raw pixel files and the project of a bake.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "render/run/bake_job.h"
#include "render/image/png_io.h"
#include "render/run/project_file.h"
#include "render/image/raw_io.h"
#include "render/files/write_stop.h"
#include "noisy_world.h"
#include "render_files.h"
#include "sim/host.h"
#include "sim/project.h"
#include "sim/world.h"
#include "stop_asks.h"

namespace {

namespace fs = std::filesystem;
using StopCheck = Sim::World::StopCheck;

struct Writer {
    const char* name;
    std::function<void(const std::string& path, const StopCheck& stopped)> write;
};

void PrintTo(const Writer& writer, std::ostream* out) { *out << writer.name; }

class OutputPaths : public testing::TestWithParam<Writer> {
protected:
    void write(const std::string& path, const StopCheck& stopped = nullptr) { GetParam().write(path, stopped); }

    // The bytes the writer puts in a plain new file.
    std::string plainBytes() {
        const std::string path = dir.file("plain");
        write(path);
        std::string bytes = RenderTest::readFile(path);
        fs::remove(path);
        return bytes;
    }

    RenderTest::TempDir dir;
};

// Larger than a pipe holds in every form.
const Sim::World& sharedWorld() {
    static const Sim::World world = RenderTest::noisyWorld(150, 150);
    return world;
}

std::vector<Writer> writers() {
    const auto png = [](int level) {
        return [level](const std::string& path, const StopCheck& stopped) {
            Render::writePng(path, sharedWorld(), level, nullptr, stopped);
        };
    };
    const auto project = [](const std::string& path, const StopCheck& stopped) {
        Sim::Host host;
        Sim::Project project;
        Sim::Composition& comp = project.addComposition(64, 48);
        for (int i = 0; i < 1000; ++i) comp.addSolidLayer("Solid " + std::to_string(i), {1.0, 0.2, 0.4, 0.6});
        Render::writeProjectFile(path, host, comp, stopped);
    };
    return {{"Level0", png(0)},
            {"FastLevel", png(Render::kFastPngLevel)},
            {"Level9", png(9)},
            {"Raw", [](const std::string& path, const StopCheck& stopped) { Render::writeRaw(path, sharedWorld(), stopped); }},
            {"Project", project}};
}

// Two writes through a descriptor the test opened, between what it wrote itself before and after: all four stay,
// in order, and the descriptor stays open. /dev/stdout is such a link to /proc/self/fd/1.
TEST_P(OutputPaths, ADescriptorOfTheProcessIsWrittenWhereItStands) {
    const std::string plain = plainBytes();
    const struct {
        const char* form;
        bool linked;  // through a link of the test's own to the form
    } forms[] = {{"/dev/fd/", false}, {"/proc/self/fd/", false}, {"/proc/self/fd/", true}, {"/dev/fd/", true}};
    for (const auto& form : forms) {
        const std::string shell = dir.file("shell.out");
        const int descriptor = ::open(shell.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(descriptor, 0);
        ASSERT_EQ(::write(descriptor, "HEAD", 4), 4);
        std::string path = form.form + std::to_string(descriptor);
        if (form.linked) {
            fs::create_symlink(path, dir.file("stdout"));
            path = dir.file("stdout");
        }
        write(path);
        write(path);
        EXPECT_EQ(::write(descriptor, "TAIL", 4), 4) << form.form;
        ::close(descriptor);
        EXPECT_TRUE(RenderTest::readFile(shell) == "HEAD" + plain + plain + "TAIL") << form.form << form.linked;
        EXPECT_TRUE(!form.linked || fs::is_symlink(path));
        const std::vector<std::string> kept = {"shell.out", "stdout"};
        EXPECT_EQ(dir.names(), std::vector<std::string>(kept.begin(), kept.begin() + (form.linked ? 2 : 1)));
        fs::remove(dir.file("stdout"));
    }
}

// Into a pipe that holds less than the file, read as it is written.
TEST_P(OutputPaths, APipeIsWrittenAsItIsRead) {
    const std::string plain = plainBytes();
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    std::string read;
    std::thread reader([&] {
        char piece[1000];
        for (ssize_t n; (n = ::read(ends[0], piece, sizeof piece)) > 0;) read.append(piece, std::size_t(n));
    });
    write("/proc/self/fd/" + std::to_string(ends[1]));
    ::close(ends[1]);
    reader.join();
    ::close(ends[0]);
    EXPECT_TRUE(read == plain);
}

// A link is written through to the file it leads to, relative or absolute, one link or a chain; a link to nowhere
// has its target made. The links stay links.
TEST_P(OutputPaths, LinksLeadToTheFileWritten) {
    const std::string plain = plainBytes();
    fs::create_directory(dir.file("sub"));
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links;  // link name, its target as written
        const char* target;                                      // made or replaced
        bool existed;
    } cases[] = {
        {"relative", {{"out", "sub/file"}}, "sub/file", true},
        {"absolute", {{"out", dir.file("sub/file")}}, "sub/file", true},
        {"chain", {{"out", "sub/link"}, {"sub/link", "file"}}, "sub/file", true},
        {"to nowhere", {{"out", "sub/new"}}, "sub/new", false},
        {"chain to nowhere", {{"out", "sub/link"}, {"sub/link", "../new"}}, "new", false},
    };
    for (const auto& c : cases) {
        if (c.existed) dir.write(c.target, "an earlier file");
        for (const auto& [link, target] : c.links) fs::create_symlink(target, dir.file(link));
        write(dir.file("out"));
        EXPECT_TRUE(RenderTest::readFile(dir.file(c.target)) == plain) << c.what;
        for (const auto& link : c.links) EXPECT_TRUE(fs::is_symlink(dir.file(link.first))) << c.what;
        for (const auto& link : c.links) fs::remove(dir.file(link.first));
        fs::remove(dir.file(c.target));
        EXPECT_EQ(dir.names(), std::vector<std::string>{"sub"}) << c.what;
    }
}

// A file of 444 is replaced only by root, who may write it; to anyone else it is refused.
TEST_P(OutputPaths, AReplacedFileKeepsItsPermissions) {
    std::vector<fs::perms> modes = {fs::perms(0600), fs::perms(0640), fs::perms(0755)};
    if (geteuid() == 0) modes.push_back(fs::perms(0444));
    for (const fs::perms mode : modes) {
        const std::string path = dir.write("out", "an earlier file");
        fs::permissions(path, mode);
        write(path);
        EXPECT_EQ(fs::status(path).permissions(), mode) << unsigned(mode);
        EXPECT_NE(RenderTest::readFile(path), "an earlier file");
    }
}

// Another user's file, replaced by root, stays that user's: with its rights of 600 it would be lost to them else.
TEST_P(OutputPaths, AReplacedFileKeepsItsOwner) {
    const std::string path = dir.write("out", "an earlier file");
    fs::permissions(path, fs::perms(0600));
    const uid_t owner = geteuid() == 0 ? 65534 : geteuid();
    const gid_t group = geteuid() == 0 ? 65534 : getegid();
    ASSERT_EQ(::chown(path.c_str(), owner, group), 0);
    write(path);
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, owner);
    EXPECT_EQ(status.st_gid, group);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    EXPECT_NE(RenderTest::readFile(path), "an earlier file");
}

// Written in place, as a folder the user may not add to can still hold a file the user may write. Run as an
// ordinary user, for whom the folder's rights hold.
TEST_P(OutputPaths, AFileInAFolderThatTakesNoNewFileIsWrittenInPlace) {
    const std::string plain = plainBytes();
    fs::create_directory(dir.file("closed"));
    const std::string path = dir.write("closed/out", "an earlier file");
    fs::permissions(path, fs::perms(0666));
    fs::permissions(dir.file("closed"), fs::perms(0555));
    fs::permissions(dir.file(""), fs::perms(0755));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Root passes every folder's rights: the write is made as nobody instead.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        try {
            write(path);
        } catch (...) {
            _exit(1);
        }
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    fs::permissions(dir.file("closed"), fs::perms(0755));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(RenderTest::readFile(path) == plain);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.file("closed")), {}), 1) << "no temporary file left";
}

TEST_P(OutputPaths, AFailedWriteNamesTheSystemsReason) {
    try {
        write("/dev/full");
        ADD_FAILURE() << "written";
    } catch (const Render::PngError& e) {
        EXPECT_STREQ(e.what(), "/dev/full: cannot write: No space left on device");
    }
}

// Opening a FIFO for writing waits for a reader: the stop ends the wait, and the write, with nothing written.
TEST_P(OutputPaths, AFifoWithoutAReaderIsWaitedForHearingTheStop) {
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    RenderTest::StopAfterAsks stop(3);
    EXPECT_THROW(write(fifo, stop.check()), Render::WriteStopped);
    EXPECT_GT(stop.asks(), 3);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"fifo"});
}

// A reader that opened the FIFO and reads no more: the stop, come once the pipe has no room, ends the write.
TEST_P(OutputPaths, AFullPipeIsWaitedOnHearingTheStop) {
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_GT(plainBytes().size(), std::size_t(::fcntl(reader, F_GETPIPE_SZ)));
    // A second writer of the test's own tells when the pipe is full.
    const int probe = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(probe, 0);
    const StopCheck full = [&] {
        pollfd room{probe, POLLOUT, 0};
        return ::poll(&room, 1, 0) == 0;
    };
    EXPECT_THROW(write(fifo, full), Render::WriteStopped);
    ::close(probe);
    ::close(reader);
}

INSTANTIATE_TEST_SUITE_P(Writers, OutputPaths, testing::ValuesIn(writers()),
                         [](const testing::TestParamInfo<Writer>& info) { return std::string(info.param.name); });

}  // namespace
