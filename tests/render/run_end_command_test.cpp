// How the built orvane-render ends when something outside the run ends it: a stop signal from a farm manager or a
// closed terminal (during the render or the plug-in file's load), the shell's file size limit, a FIFO reader that
// leaves in the middle of a frame range. Each ends the run with 1 and a message, leaves every file written whole and
// no temporary file behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "png_chunk_files.h"
#include "render_files.h"

namespace {

std::string runEndScene(int side, const std::string& render) {
    return R"({"composition": {"width": )" + std::to_string(side) + R"(, "height": )" + std::to_string(side) +
           R"(, "frameRate": 10, "duration": 5}, "layers": [{"source": {"solid": [0.2, 0.4, 0.6, 1]}}], "render": )" +
           render + "}";
}

// Starts with the signature and ends with the IEND chunk: not cut short.
bool isWholePng(const std::string& bytes) {
    using RenderTest::kEndChunk, RenderTest::kPngSignature;
    return bytes.size() > kPngSignature.size() + kEndChunk.size() &&
           bytes.compare(0, kPngSignature.size(), kPngSignature) == 0 &&
           bytes.compare(bytes.size() - kEndChunk.size(), kEndChunk.size(), kEndChunk) == 0;
}

// orvane-render with the Molecules plug-in, its standard error into a file, started as a shell starts a command:
// the signals the tests send, SIGPIPE and SIGXFSZ at their default actions (each ends a process that leaves it so),
// none blocked, no core file, and under a file size limit when one is given.
class RenderProcess {
public:
    RenderProcess(const std::vector<std::string>& args, const std::string& errPath,
                  std::optional<rlim_t> fileSizeLimit = std::nullopt) {
        std::vector<std::string> all = {ORVANE_RENDER, "--plugin", ORVANE_PLUGIN};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& arg : all) argv.push_back(arg.data());
        argv.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ != 0) return;
        // Only what is safe between fork and exec from here on.
        for (int caught : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGPIPE, SIGXFSZ})
            std::signal(caught, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        const rlimit noCore{0, 0};
        if (::setrlimit(RLIMIT_CORE, &noCore) != 0) ::_exit(96);
        if (fileSizeLimit) {
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = *fileSizeLimit;
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(97);
        }
        const int nothing = ::open("/dev/null", O_RDWR);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (nothing < 0 || err < 0 || ::dup2(nothing, 0) < 0 || ::dup2(nothing, 1) < 0 || ::dup2(err, 2) < 0)
            ::_exit(99);
        ::execv(ORVANE_RENDER, argv.data());
        ::_exit(98);
    }
    // A run the test gave up on is ended, so that it outlives no test.
    ~RenderProcess() {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    RenderProcess(const RenderProcess&) = delete;
    RenderProcess& operator=(const RenderProcess&) = delete;

    bool started() const { return pid_ > 0; }
    bool running() {
        int status = 0;
        if (!status_ && ::waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
        return !status_;
    }
    void send(int signal) const { ::kill(pid_, signal); }

    // The wait status once the run has ended; none when it is still running after `cap`, which only keeps a run
    // that never ends from hanging the test.
    std::optional<int> end(std::chrono::seconds cap) {
        const auto giveUp = std::chrono::steady_clock::now() + cap;
        while (running() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return status_;
    }

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// What ended the process, for a failure's message.
std::string endOf(int status) {
    if (WIFSIGNALED(status)) return "ended by signal " + std::to_string(WTERMSIG(status));
    return "exited with " + std::to_string(WEXITSTATUS(status));
}

// A range of 41 frames of 2048 x 2048 into out/f_####.png, with an old file at frame 39's path.
struct RunEndRange {
    RenderTest::TempDir work, out;
    std::string scene = work.write("scene.json", runEndScene(2048, R"({"frames": [0, 40]})"));
    std::string errPath = work.file("stderr");
    RunEndRange() { out.write("f_0039.png", "old"); }
};

// Frames 0 to 40, each 32 MB of samples to deflate: a run that lasts many seconds, stopped once its first frame is
// written. The frame being worked on is left unfinished, the ones before stay whole, and a file at a later frame's
// path stays as it was.
TEST(RunEndCommand, AStopSignalLeavesTheFramesWrittenWholeAndNoTemporaryFile) {
    const struct {
        int signal;
        const char* name;
        const char* reason;
    } cases[] = {
        {SIGTERM, "SIGTERM", "terminated by SIGTERM"},
        {SIGHUP, "SIGHUP", "hung up, SIGHUP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunEndRange range;
        const RenderTest::TempDir& out = range.out;
        const std::string& errPath = range.errPath;
        RenderProcess run({"--bpc", "16", "--png-level", "6", range.scene, "-o", out.file("f_####.png")}, errPath);
        ASSERT_TRUE(run.started());

        const auto frameName = [](int frame) {
            char name[32];
            std::snprintf(name, sizeof name, "f_%04d.png", frame);
            return std::string(name);
        };
        const auto progressLine = [&](int frame) {
            return "frame " + std::to_string(frame) + " (" + std::to_string(frame + 1) + "/41) -> " +
                   out.file(frameName(frame)) + "\n";
        };
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (run.running() && RenderTest::readFile(errPath).find(progressLine(0)) == std::string::npos &&
               std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(run.running()) << RenderTest::readFile(errPath);
        ASSERT_NE(RenderTest::readFile(errPath).find(progressLine(0)), std::string::npos)
            << RenderTest::readFile(errPath);
        run.send(c.signal);

        const std::optional<int> status = run.end(std::chrono::seconds(120));
        ASSERT_TRUE(status) << "still running after the signal";
        ASSERT_TRUE(WIFEXITED(*status)) << endOf(*status);
        EXPECT_EQ(WEXITSTATUS(*status), 1);
        // The unfinished frame is the one after the last progress line.
        const std::string err = RenderTest::readFile(errPath);
        const std::string stopPrefix = "orvane-render: frame ";
        const std::size_t lastLine = err.rfind(stopPrefix);
        ASSERT_NE(lastLine, std::string::npos) << err;
        const int unfinished = std::atoi(err.c_str() + lastLine + stopPrefix.size());
        ASSERT_GE(unfinished, 1) << err;
        ASSERT_LT(unfinished, 39) << err;
        std::string expected;
        std::vector<std::string> names;
        for (int frame = 0; frame < unfinished; ++frame) {
            expected += progressLine(frame);
            names.push_back(frameName(frame));
        }
        expected += stopPrefix + std::to_string(unfinished) + ": stopped, " + c.reason + "\n";
        EXPECT_EQ(err, expected);
        names.push_back("f_0039.png");
        EXPECT_EQ(out.names(), names);
        for (int frame = 0; frame < unfinished; ++frame)
            EXPECT_TRUE(isWholePng(RenderTest::readFile(out.file(frameName(frame))))) << frameName(frame);
        EXPECT_EQ(RenderTest::readFile(out.file("f_0039.png")), "old");
    }
}

// SIGQUIT (a user's Ctrl-\), SIGUSR1 and SIGUSR2 (a batch scheduler's warning before its time limit) end the run
// as they end any process, here in the middle of a range whose every frame is written to a temporary file first:
// the temporary file goes too, the frames written before stay whole, and a file at a later frame's path stays.
TEST(RunEndCommand, ASignalThatEndsTheProcessLeavesNoTemporaryFile) {
    const struct {
        int signal;
        const char* name;
    } cases[] = {{SIGQUIT, "SIGQUIT"}, {SIGUSR1, "SIGUSR1"}, {SIGUSR2, "SIGUSR2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunEndRange range;
        const RenderTest::TempDir& out = range.out;
        const std::string& errPath = range.errPath;
        RenderProcess run(
            {"--bpc", "16", "--png-level", "9", "--threads", "1", range.scene, "-o", out.file("f_####.png")}, errPath);
        ASSERT_TRUE(run.started());
        const auto isTemporary = [](const std::string& name) { return name.find(".partial-") != std::string::npos; };
        const auto writing = [&] {
            for (const std::string& name : out.names())
                if (isTemporary(name)) return true;
            return false;
        };
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (run.running() && !writing() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(run.running()) << RenderTest::readFile(errPath);
        ASSERT_TRUE(writing()) << RenderTest::readFile(errPath);
        run.send(c.signal);

        const std::optional<int> status = run.end(std::chrono::seconds(120));
        ASSERT_TRUE(status) << "still running after the signal";
        ASSERT_TRUE(WIFSIGNALED(*status)) << endOf(*status) << ": " << RenderTest::readFile(errPath);
        EXPECT_EQ(WTERMSIG(*status), c.signal);
        for (const std::string& name : out.names()) {
            EXPECT_FALSE(isTemporary(name)) << name;
            if (!isTemporary(name) && name != "f_0039.png") {
                EXPECT_TRUE(isWholePng(RenderTest::readFile(out.file(name)))) << name;
            }
        }
        EXPECT_EQ(RenderTest::readFile(out.file("f_0039.png")), "old");
    }
}

// Closes the descriptor when the test is done with it, however it ends.
struct RunEndDescriptor {
    int descriptor;
    ~RunEndDescriptor() {
        if (descriptor >= 0) ::close(descriptor);
    }
};

// The plug-in file is a FIFO whose writer sends nothing: the load waits for its first bytes, as on a stalled file
// system, and polls no abort. A stop signal, or the time limit, ends the run there with a stop's message, before the
// first frame, and nothing is made at the output path.
TEST(RunEndCommand, AStopWhileThePlugInFileLoadsEndsTheRunThere) {
    const struct {
        const char* name;
        int signal;  // none: the time limit
        const char* reason;
    } cases[] = {
        {"SIGTERM", SIGTERM, "terminated by SIGTERM"},
        {"SIGHUP", SIGHUP, "hung up, SIGHUP"},
        {"SIGINT", SIGINT, "interrupted"},
        {"time limit", 0, "time limit of 0.5 s reached"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RenderTest::TempDir work, out;
        const std::string scene = work.write("scene.json", runEndScene(16, R"({"time": 0})"));
        const std::string plugin = work.file("plugin.so");
        ASSERT_EQ(::mkfifo(plugin.c_str(), 0600), 0);
        std::vector<std::string> args = {"--plugin", plugin, scene, "-o", out.file("out.png")};
        if (!c.signal) args.insert(args.end(), {"--time-limit", "0.5"});
        const std::string errPath = work.file("stderr");
        RenderProcess run(args, errPath);
        ASSERT_TRUE(run.started());
        // Opened for writing without waiting, the FIFO is taken only once the run has it open for reading: the load
        // has begun, and waits for as long as the write end is held.
        RunEndDescriptor writer{-1};
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while ((writer.descriptor = ::open(plugin.c_str(), O_WRONLY | O_NONBLOCK)) < 0 && run.running() &&
               std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (c.signal) {
            ASSERT_GE(writer.descriptor, 0) << "the load never began: " << RenderTest::readFile(errPath);
            run.send(c.signal);
        }

        const std::optional<int> status = run.end(std::chrono::seconds(60));
        ASSERT_TRUE(status) << "still running";
        ASSERT_TRUE(WIFEXITED(*status)) << endOf(*status);
        EXPECT_EQ(WEXITSTATUS(*status), 1);
        EXPECT_EQ(RenderTest::readFile(errPath), std::string("orvane-render: time 0 s: stopped, ") + c.reason + "\n");
        EXPECT_EQ(out.names(), std::vector<std::string>{});
    }
}

// `ulimit -f 1024`: 4 MB of PNG at level 0 runs past the limit. The write fails with the system's reason, the file
// that stood at the path stays, and no temporary file is left beside it.
TEST(RunEndCommand, AFileSizeLimitFailsTheWriteAndKeepsTheOldFile) {
    RenderTest::TempDir work, out;
    const std::string scene = work.write("scene.json", runEndScene(1024, R"({"time": 0})"));
    const std::string path = out.write("out.png", "old");
    const std::string errPath = work.file("stderr");
    RenderProcess run({"--png-level", "0", scene, "-o", path}, errPath, rlim_t(1) << 20);
    ASSERT_TRUE(run.started());
    const std::optional<int> status = run.end(std::chrono::seconds(120));
    ASSERT_TRUE(status) << "still running";
    ASSERT_TRUE(WIFEXITED(*status)) << endOf(*status);
    EXPECT_EQ(WEXITSTATUS(*status), 1);
    EXPECT_EQ(RenderTest::readFile(errPath), "orvane-render: " + path + ": cannot write: File too large\n");
    EXPECT_EQ(RenderTest::readFile(path), "old");
    EXPECT_EQ(out.names(), std::vector<std::string>{"out.png"});
}

// Frame 1 is ninety thousand small rectangles over the solid, frames 0 and 2 one: frame 1 takes far longer to render
// than frame 0 takes to be read, so that the reader below has left before frame 1's write begins.
std::string fifoRangeScene() {
    const std::string count = R"([{"t": 0, "v": 1}, {"t": 0.1, "v": 300}, {"t": 0.2, "v": 1}])";
    return R"({"composition": {"width": 512, "height": 512, "frameRate": 10, "duration": 1},
        "layers": [{"source": {"solid": [0.2, 0.4, 0.6, 1]}, "effects": [
            {"matchName": "OrvaneRectangleAtom",
             "params": {"Molecule ID": "Molecule 1", "3": 4, "4": 4, "Repeater Type": "Grid",
                        "Repeater Center": [256, 256], "Number X": )" +
           count + R"(, "Number Y": )" + count + R"(}},
            {"matchName": "OrvaneMolecules", "params": {"All Molecules": true}}]}],
        "render": {"frames": [0, 2]}})";
}

// A viewer reading frames from a FIFO takes the first and closes. Frame 1's write fails, and the run ends there
// rather than waiting for a reader that never comes back; the time limit only keeps a run that waits from hanging
// the test. Each frame (1 MB at level 0) is far more than the pipe holds, so none after the first can be taken whole
// by a pipe nobody reads. Whether or not the viewer removed the FIFO's name once the run had it open, the frames go
// through the descriptor opened for the first: nothing is made at the path.
TEST(RunEndCommand, AFifoWhoseReaderLeavesAfterTheFirstFrameEndsTheRange) {
    const struct {
        const char* name;
        bool removeName;
    } cases[] = {{"NameKept", false}, {"NameRemovedOnceOpen", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RenderTest::TempDir work, out;
        const std::string scene = work.write("scene.json", fifoRangeScene());
        const std::string fifo = out.file("view.png");
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        const std::string errPath = work.file("stderr");
        RenderProcess run({"--png-level", "0", "--time-limit", "30", scene, "-o", fifo}, errPath);
        ASSERT_TRUE(run.started());

        // Opened without waiting for the writer, so that a run that never opens the FIFO cannot hang the test.
        const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        std::string got;
        std::size_t firstEnd = std::string::npos;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (firstEnd == std::string::npos && run.running() && std::chrono::steady_clock::now() < giveUp) {
            pollfd entry{reader, POLLIN, 0};
            ::poll(&entry, 1, 100);
            char piece[65536];
            const ssize_t n = ::read(reader, piece, sizeof piece);
            if (n > 0) {
                // Bytes came: the run has the FIFO open.
                if (got.empty() && c.removeName) ::unlink(fifo.c_str());
                // Only the new bytes, and the chunk's start before them, are looked through: the reader leaves as
                // soon as the first file is whole.
                const std::size_t overlap = RenderTest::kEndChunk.size();
                const std::size_t from = got.size() > overlap ? got.size() - overlap : 0;
                got.append(piece, std::size_t(n));
                firstEnd = got.find(RenderTest::kEndChunk, from);
            } else if (n == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        ::close(reader);
        ASSERT_NE(firstEnd, std::string::npos) << RenderTest::readFile(errPath);
        EXPECT_TRUE(isWholePng(got.substr(0, firstEnd + RenderTest::kEndChunk.size())));

        const std::optional<int> status = run.end(std::chrono::seconds(120));
        ASSERT_TRUE(status) << "still running";
        ASSERT_TRUE(WIFEXITED(*status)) << endOf(*status);
        EXPECT_EQ(WEXITSTATUS(*status), 1);
        EXPECT_EQ(RenderTest::readFile(errPath),
                  "frame 0 (1/3) -> " + fifo + "\norvane-render: " + fifo + ": cannot write: Broken pipe\n");
        struct stat left {};
        if (c.removeName) {
            EXPECT_EQ(out.names(), std::vector<std::string>{});
        } else {
            EXPECT_EQ(out.names(), std::vector<std::string>{"view.png"});
            EXPECT_TRUE(::lstat(fifo.c_str(), &left) == 0 && S_ISFIFO(left.st_mode));
        }
    }
}

}  // namespace
