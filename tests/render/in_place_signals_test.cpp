// A signal that ends the run, heard as a file written in place is about to take its bytes, leaves the file whole: its
// old bytes or its new ones. The run ends itself with the signal it caught, after removing its temporary files; that
// end must not overtake a write in place that began meanwhile, nor may such a write begin once the end is under way.
// The built orvane-render runs under strace, which widens the moments that are otherwise too narrow to hit: each
// signal the run sends itself is held 3 s before it goes, and each write in place is slowed, so that a write begun
// meanwhile is surely under way when the signal comes. Skips without root (for the append-only folder), strace or
// leave to trace a process.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "other_users.h"
#include "raw_writes.h"
#include "render_files.h"

namespace {
namespace inPlaceSignals {

using std::chrono::milliseconds;
using std::chrono::seconds;
using std::chrono::steady_clock;

// 1024 x 1024 at 16 bits without compression: 8.4 MB, whose write in place takes a few slowed pieces.
const char* const kScene =
    R"({"composition": {"width": 1024, "height": 1024, "frameRate": 10, "duration": 10}, "layers": [{"name": "S", )"
    R"("source": {"solid": [0.8, 0.4, 0.6, 1]}}], "render": {"layer": "S", "time": 0}})";
const std::vector<std::string> kSceneOptions = {"--bpc", "16", "--png-level", "0"};

// When the signals are sent: once three quarters of the new bytes have gathered in the temporary folder (the rest
// gather in about 0.7 s of slowed writes, so that the held signal comes about 2 s into the 4.5 s of the write in
// place), or once the file has been opened for that write (its room then asked for 1 s, the second signal's sending
// held until about 2 s into the write).
enum class Moment { Gathered, Opened };

struct SignalCase {
    const char* what;
    Moment moment;
    std::vector<int> signals;  // sent one after another, 0.3 s apart: a second stop signal is not the first again
};

// The trace's lines that `keep` picks.
std::vector<std::string> traceLines(const std::string& trace, const std::function<bool(const std::string&)>& keep) {
    std::vector<std::string> kept;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);)
        if (keep(line)) kept.push_back(line);
    return kept;
}

// What the call of a trace's line returned (` = N` at its end): for a write, the bytes it took.
long long resultOf(const std::string& line) {
    const std::size_t at = line.rfind(" = ");
    return at == std::string::npos ? -1 : std::atoll(line.c_str() + at + 3);
}

// Whether the moment has come, by what the trace shows the run has done.
bool momentCame(Moment moment, const std::string& trace, long long newBytes) {
    if (moment == Moment::Opened) {
        return !traceLines(trace, [](const std::string& line) {
                    return line.find("openat(") != std::string::npos && line.find("O_WRONLY") != std::string::npos &&
                           line.find(" = -1 ") == std::string::npos;
                }).empty();
    }
    long long written = 0;
    for (const std::string& line : traceLines(trace, [](const std::string& line) {
             return line.find(" write(") != std::string::npos || line.find("<... write resumed>") != std::string::npos;
         }))
        written += std::max(resultOf(line), 0LL);
    return written >= newBytes / 4 * 3;
}

// The run's process under strace (its only child), once it is there; -1 otherwise.
pid_t tracedRun(pid_t strace) {
    long run = -1;
    std::ifstream("/proc/" + std::to_string(strace) + "/task/" + std::to_string(strace) + "/children") >> run;
    return pid_t(run);
}

// orvane-render writing `out` under strace, with the signals of `c` sent at its moment: what became of the file
// ("old", "new", or how many bytes of neither), or why the try could not be made.
std::string signalledRun(const SignalCase& c, const std::string& scene, const std::string& out,
                         const RenderTest::TempDir& dir, const std::string& old, const std::string& rendered) {
    const std::string trace = dir.file("trace"), err = dir.file("stderr");
    std::vector<std::string> args = {"strace", "-f", "-qq", "-o", trace, "-e", "trace=tgkill,pwrite64,write,openat,fstatfs",
                                     "-e", "inject=write:delay_exit=20000", "-e", "inject=pwrite64:delay_exit=500000",
                                     "-e", "inject=tgkill:delay_enter=3000000"};
    // Between the open and the first write in place, time for a second stop signal to come.
    if (c.moment == Moment::Opened) args.insert(args.end(), {"-e", "inject=fstatfs:delay_exit=1000000"});
    // LeakSanitizer cannot work under a tracer, and would end an instrumented run with its own failure.
    args.insert(args.end(), {"-E", "ASAN_OPTIONS=detect_leaks=0"});
    args.insert(args.end(), {ORVANE_RENDER, "--plugin", ORVANE_PLUGIN, scene});
    args.insert(args.end(), kSceneOptions.begin(), kSceneOptions.end());
    args.insert(args.end(), {"-o", out});
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    RenderTest::writeFile(trace, "");
    const pid_t strace = ::fork();
    if (strace < 0) return "(no fork)";
    if (strace == 0) {
        // As a shell starts a command: the signals at their default actions, none blocked.
        for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGUSR1}) std::signal(signal, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        const int nothing = ::open("/dev/null", O_RDWR);
        const int errors = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (nothing < 0 || errors < 0 || ::dup2(nothing, 0) < 0 || ::dup2(nothing, 1) < 0 || ::dup2(errors, 2) < 0)
            ::_exit(99);
        ::execvp("strace", argv.data());
        ::_exit(98);
    }
    // The caps only keep a run that never comes to its moment, or never ends, from hanging the test.
    const auto giveUp = steady_clock::now() + seconds(120);
    int status = 0;
    bool ended = false;
    const auto hasEnded = [&] { return ended || (ended = ::waitpid(strace, &status, WNOHANG) == strace); };
    pid_t run = -1;
    while (!hasEnded() && steady_clock::now() < giveUp &&
           ((run = tracedRun(strace)) <= 0 || !momentCame(c.moment, RenderTest::readFile(trace), long(rendered.size()))))
        std::this_thread::sleep_for(milliseconds(10));
    bool sent = !hasEnded() && run > 0;
    for (std::size_t i = 0; sent && i < c.signals.size(); ++i) {
        if (i > 0) std::this_thread::sleep_for(milliseconds(300));
        sent = ::kill(run, c.signals[i]) == 0;
    }
    while (!hasEnded() && steady_clock::now() < giveUp) std::this_thread::sleep_for(milliseconds(10));
    if (!hasEnded()) {
        ::kill(strace, SIGKILL);
        if (run > 0) ::kill(run, SIGKILL);
        ::waitpid(strace, &status, 0);
        return "(the run did not end)";
    }
    if (!sent) return "(the run ended before its moment: " + RenderTest::readFile(err) + ")";
    const std::string now = RenderTest::readFile(out);
    return now == old ? "old" : now == rendered ? "new" : "neither old nor new (" + std::to_string(now.size()) + " bytes)";
}

// Root's file in an append-only folder, written in place. SIGUSR1 (as a batch scheduler sends it before its time
// limit) while the new bytes gather: the run ends, and its end is held until its write in place would be under way.
// SIGTERM as the file is opened for that write, and a second SIGTERM 0.3 s later, which ends the run while the first
// stop is not yet heard: the end again held until the write is under way. Each leaves the file old or new, whole.
TEST(InPlaceSignals, AnEndingSignalAsTheWriteInPlaceBeginsLeavesTheFileWhole) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to make a folder append-only";
    if (std::system("strace -qq -o /dev/null true >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "strace is missing here, or may not trace a process";
    RenderTest::TempDir dir;
    const std::string scene = dir.write("scene.json", kScene);
    std::string command = std::string("'") + ORVANE_RENDER + "' --plugin '" + ORVANE_PLUGIN + "' '" + scene + "'";
    for (const std::string& option : kSceneOptions) command += " " + option;
    ASSERT_EQ(std::system((command + " -o '" + dir.file("new.png") + "' 2>/dev/null").c_str()), 0);
    const std::string rendered = RenderTest::readFile(dir.file("new.png"));
    const std::string old(1000000, 'O');
    const std::string folder = dir.file("kept"), out = folder + "/out.png";
    const SignalCase cases[] = {{"SIGUSR1 while the bytes gather", Moment::Gathered, {SIGUSR1}},
                                {"SIGTERM twice as the file is opened", Moment::Opened, {SIGTERM, SIGTERM}}};
    // Each a few times: the run's threads may meet the held signal at other points.
    constexpr int kTries = 2;
    for (const SignalCase& c : cases) {
        for (int i = 0; i < kTries; ++i) {
            SCOPED_TRACE(std::string(c.what) + ", try " + std::to_string(i + 1));
            RenderTest::setFileFlags(folder, FS_APPEND_FL, false);
            RenderTest::writeFile(out, old);
            if (!RenderTest::setFileFlags(folder, FS_APPEND_FL, true))
                GTEST_SKIP() << "no folder flags on this file system";
            const std::string state = signalledRun(c, scene, out, dir, old, rendered);
            EXPECT_TRUE(state == "old" || state == "new") << state;
        }
    }
    RenderTest::setFileFlags(folder, FS_APPEND_FL, false);
}

}  // namespace inPlaceSignals
}  // namespace
