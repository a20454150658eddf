// The built orvane-render writing into streams as a shell hands them over: a frame range through its standard
// output, and a pipe whose reader leaves.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "render_files.h"

namespace {

std::string solidScene(int side, const std::string& render) {
    return R"({"composition": {"width": )" + std::to_string(side) + R"(, "height": )" + std::to_string(side) +
           R"(, "frameRate": 10, "duration": 1}, "layers": [{"source": {"solid": [0.2, 0.4, 0.6, 1]}}], "render": )" +
           render + "}";
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size()) ++n;
    return n;
}

// Frames 0 to 2 through the standard output between what the shell writes before and after, as two runs into one
// redirection give both files: HEAD, three PNGs, TAIL, and the progress lines name the descriptor.
TEST(StreamCommand, AFrameRangeGoesThroughTheStandardOutput) {
    RenderTest::TempDir dir;
    const std::string scene = dir.write("scene.json", solidScene(64, R"({"frames": [0, 2]})"));
    const std::string command = "{ echo HEAD; '" + std::string(ORVANE_RENDER) + "' --plugin '" + ORVANE_PLUGIN + "' '" +
                                scene + "' -o /dev/stdout 2>'" + dir.file("stderr") + "'; echo $? >'" +
                                dir.file("code") + "'; echo TAIL; } >'" + dir.file("stdout") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(RenderTest::readFile(dir.file("code")), "0\n");
    const std::string out = RenderTest::readFile(dir.file("stdout"));
    EXPECT_EQ(out.substr(0, 5), "HEAD\n");
    EXPECT_EQ(out.substr(5, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(count(out, "IHDR"), 3u);
    EXPECT_EQ(out.substr(out.size() - 13), "IEND\xae\x42\x60\x82TAIL\n");
    EXPECT_EQ(RenderTest::readFile(dir.file("stderr")),
              "frame 0 (1/3) -> /dev/stdout\nframe 1 (2/3) -> /dev/stdout\nframe 2 (3/3) -> /dev/stdout\n");
}

// `orvane-render ... -o /dev/stdout | head -c 100`: once the reader has left, the write fails with the system's reason
// and the run ends with 1, not by SIGPIPE. The command starts with SIGPIPE's default action, as from a shell.
TEST(StreamCommand, APipeWhoseReaderLeavesEndsTheRunWithItsReason) {
    RenderTest::TempDir dir;
    // 4 MB at level 0: far more than a pipe holds.
    const std::string scene = dir.write("scene.json", solidScene(1024, R"({"time": 0})"));
    const std::string errPath = dir.file("stderr");
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGPIPE, SIG_DFL);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err < 0 || ::dup2(ends[1], 1) < 0 || ::dup2(err, 2) < 0) ::_exit(99);
        ::close(ends[0]);
        ::close(ends[1]);
        ::execl(ORVANE_RENDER, ORVANE_RENDER, "--plugin", ORVANE_PLUGIN, "--png-level", "0", scene.c_str(), "-o",
                "/dev/stdout", static_cast<char*>(nullptr));
        ::_exit(98);
    }
    ::close(ends[1]);
    char head[100];
    std::size_t got = 0;
    for (ssize_t n; got < sizeof head && (n = ::read(ends[0], head + got, sizeof head - got)) > 0;)
        got += std::size_t(n);
    ::close(ends[0]);
    EXPECT_EQ(got, sizeof head);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(RenderTest::readFile(errPath), "orvane-render: /dev/stdout: cannot write: Broken pipe\n");
}

}  // namespace
