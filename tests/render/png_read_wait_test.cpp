// Images read from a FIFO or a pipe, whose reads another process can hold up for as long as it pleases: the read
// waits for a writer, or for the writer's next bytes, hearing the stop every 10 ms, and a stop then ends it at once
// with ReadStopped, not a fault of the file's. A writer that comes late is waited for; one that came and went without
// a byte leaves an empty file; a pipe that gives a whole PNG gives the file's pixels.
//
// A read that hangs does not hold the tests up: a watchdog lets it go on after a few seconds (so that it fails), and
// ends the test program should even that not end it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "fifo_feed.h"
#include "png_chunk_files.h"
#include "render/image/png_io.h"
#include "render/image/raw_io.h"
#include "render_files.h"
#include "sim/world.h"
#include "stop_asks.h"
#include "support/pixel_compare.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using RenderTest::TempDir;

// How long a read may go on after its stop, in milliseconds; the goal is far less (a wait step of 10 ms), the rest is
// for a loaded machine.
constexpr long kPromptly = 1000;
// When a read that has not ended is let go on.
constexpr auto kHung = 5s;

long millisecondsSince(Clock::time_point start) {
    return long(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

class Watchdog {
public:
    Watchdog(std::function<void()> release) : thread_([this, release = std::move(release)] {
        std::unique_lock<std::mutex> lock(mutex_);
        if (ended_.wait_for(lock, kHung, [this] { return done_; })) return;
        fired_ = true;
        release();
        if (ended_.wait_for(lock, 60s, [this] { return done_; })) return;
        std::fprintf(stderr, "a read of a pipe hangs, even once let go on\n");
        std::_Exit(1);
    }) {}
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        ended_.notify_all();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    bool fired() const { return fired_; }

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::atomic<bool> fired_{false};
    std::thread thread_;
};

// Says yes from `delay` after it is made on.
Sim::World::StopCheck stopAfter(Clock::duration delay) {
    const Clock::time_point at = Clock::now() + delay;
    return [at] { return Clock::now() >= at; };
}

// Opens the FIFO for writing without waiting and closes it: a read waiting for a writer sees one come and go.
void writerComesAndGoes(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
}

// The start of a PNG whose image data the writer never sends: its signature, its IHDR chunk and 40 bytes of an IDAT
// chunk of 5,000.
std::string headOnly() {
    return RenderTest::kPngSignature + RenderTest::rgbHeaderChunk(64, 48) + RenderTest::bigEndian32(5000) + "IDAT" +
           std::string(40, 'x');
}

// A writer of a FIFO that sends its bytes and then holds the FIFO open, sending nothing more, until released.
class StallingWriter {
public:
    StallingWriter(std::string path, std::string bytes) : path_(std::move(path)) {
        thread_ = std::thread([this, bytes = std::move(bytes)] {
            const int fd = ::open(path_.c_str(), O_WRONLY);
            if (fd < 0) return;
            RenderTest::writeAll(fd, bytes);
            std::unique_lock<std::mutex> lock(mutex_);
            released_.wait(lock, [this] { return release_; });
            ::close(fd);
        });
    }
    void release() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
    }
    // Opens the FIFO for a writer still waiting for a reader.
    ~StallingWriter() {
        release();
        const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
        thread_.join();
        if (fd >= 0) ::close(fd);
    }

private:
    std::string path_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    std::thread thread_;
};

TEST(PngReadWait, AFifoWithoutAWriterHearsTheStop) {
    TempDir dir;
    const std::string path = dir.file("in.png");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    Watchdog watchdog([&] { writerComesAndGoes(path); });
    const Clock::time_point start = Clock::now();
    EXPECT_THROW(Render::readPng(path, stopAfter(100ms)), Render::ReadStopped);
    EXPECT_LT(millisecondsSince(start), 100 + kPromptly);
    EXPECT_FALSE(watchdog.fired()) << "the read waited for a writer without hearing the stop";
}

// The wait asks every 10 ms: a stop that comes at the third ask ends the read there, some 20 ms in.
TEST(PngReadWait, TheWaitForAWriterAsksForTheStopEveryFewMilliseconds) {
    TempDir dir;
    const std::string path = dir.file("in.png");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    Watchdog watchdog([&] { writerComesAndGoes(path); });
    RenderTest::StopAfterAsks stop(2);
    const Clock::time_point start = Clock::now();
    EXPECT_THROW(Render::readPng(path, stop.check()), Render::ReadStopped);
    const long took = millisecondsSince(start);
    EXPECT_EQ(stop.asks(), 3);
    EXPECT_GE(took, 15);
    EXPECT_LT(took, kPromptly);
    EXPECT_FALSE(watchdog.fired());
}

TEST(PngReadWait, AFifoWhoseWriterSendsAFewBytesAndStallsHearsTheStop) {
    TempDir dir;
    const std::string path = dir.file("in.png");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    StallingWriter writer(path, headOnly());
    Watchdog watchdog([&] { writer.release(); });
    const Clock::time_point start = Clock::now();
    EXPECT_THROW(Render::readPng(path, stopAfter(200ms)), Render::ReadStopped);
    EXPECT_LT(millisecondsSince(start), 200 + kPromptly);
    EXPECT_FALSE(watchdog.fired()) << "the read waited for the writer's bytes without hearing the stop";
}

// As a shell gives a pipe: `writer | orvane-render` with the image at /dev/stdin.
TEST(PngReadWait, StandardInputFedByAPipeThatStallsHearsTheStop) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const std::string head = headOnly();
    ASSERT_EQ(::write(fds[1], head.data(), head.size()), ssize_t(head.size()));
    std::atomic<int> writeEnd{fds[1]};
    const int savedInput = ::dup(0);
    ASSERT_GE(savedInput, 0);
    ASSERT_EQ(::dup2(fds[0], 0), 0);
    {
        Watchdog watchdog([&] {
            const int fd = writeEnd.exchange(-1);
            if (fd >= 0) ::close(fd);
        });
        const Clock::time_point start = Clock::now();
        EXPECT_THROW(Render::readPng("/dev/stdin", stopAfter(200ms)), Render::ReadStopped);
        EXPECT_LT(millisecondsSince(start), 200 + kPromptly);
        EXPECT_FALSE(watchdog.fired()) << "the read waited for the pipe's bytes without hearing the stop";
    }
    ::dup2(savedInput, 0);
    ::close(savedInput);
    ::close(fds[0]);
    if (const int fd = writeEnd.exchange(-1); fd >= 0) ::close(fd);
}

// A FIFO opened before its writer comes is not taken for an empty file: the read waits for the writer's bytes.
TEST(PngReadWait, AWriterThatComesLateIsWaitedFor) {
    TempDir dir;
    const std::string bytes = RenderTest::plainRgbPng(30, 20);
    const std::string path = dir.file("in.png");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    std::thread writer([&] {
        std::this_thread::sleep_for(50ms);
        const int fd = ::open(path.c_str(), O_WRONLY);
        if (fd < 0) return;
        RenderTest::writeAll(fd, bytes);
        ::close(fd);
    });
    Watchdog watchdog([&] { writerComesAndGoes(path); });
    EXPECT_EQ(Render::readPng(path, stopAfter(kHung)).rgba, RenderTest::rgbSamples(30, 20));
    writer.join();
}

// Once a writer has come and gone without a byte, the FIFO has ended: an empty file.
TEST(PngReadWait, AWriterThatWentWithoutAByteLeavesAnEmptyFile) {
    TempDir dir;
    const std::string path = dir.file("in.png");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    std::thread writer([&] {
        std::this_thread::sleep_for(30ms);
        const int fd = ::open(path.c_str(), O_WRONLY);
        if (fd >= 0) ::close(fd);
    });
    Watchdog watchdog([&] { writerComesAndGoes(path); });
    try {
        Render::readPng(path, stopAfter(kHung));
        ADD_FAILURE() << "an empty FIFO was read";
    } catch (const Render::PngError& e) {
        EXPECT_EQ(std::string(e.what()), path + ": not a PNG file: the file is empty");
    }
    writer.join();
}

// A PNG with chunks passed over on either side of its image data, larger than a pipe holds at once.
std::string pipedPng() {
    using namespace RenderTest;
    return kPngSignature + rgbHeaderChunk(200, 150) + textChunk(5000) + privateChunk(150000) +
           joined(rgbDataChunks(200, 150, 3, 900)) + compressedTextChunk(1 << 20) + privateChunk(70000) + kEndChunk;
}

// The pipe's reading end by the names the system gives it, fed by a thread that writes a little at a time.
TEST(PngReadWait, APipeGivesTheFilesPixels) {
    TempDir dir;
    const std::string bytes = pipedPng();
    const std::vector<uint16_t> fromFile = Render::readPng(dir.write("in.png", bytes)).rgba;
    ASSERT_EQ(fromFile, RenderTest::rgbSamples(200, 150));
    for (const char* folder : {"/proc/self/fd/", "/dev/fd/"})
        for (size_t slice : {size_t{997}, size_t{1} << 20}) {
            int fds[2];
            ASSERT_EQ(::pipe(fds), 0);
            std::thread writer([&, writeEnd = fds[1]] {
                for (size_t at = 0; at < bytes.size(); at += slice) {
                    RenderTest::writeAll(writeEnd, bytes.substr(at, slice));
                    if (at / slice % 40 == 39) std::this_thread::sleep_for(1ms);
                }
                ::close(writeEnd);
            });
            Watchdog watchdog([] {});
            EXPECT_EQ(Render::readPng(folder + std::to_string(fds[0]), stopAfter(kHung)).rgba, fromFile)
                << folder << ", " << slice << " bytes a write";
            writer.join();
            ::close(fds[0]);
        }
}

TEST(RawReadWait, ARawFileFromAFifoIsTheFilesPixels) {
    TempDir dir;
    Sim::World world(7, 5, Sim::BitDepth::Sixteen);
    for (int y = 0; y < world.height(); ++y)
        for (int x = 0; x < world.width(); ++x)
            world.at<PF_Pixel16>(x, y) = {A_u_short(x * 1000), A_u_short(y * 3000), A_u_short(x + y), 32768};
    Render::writeRaw(dir.file("in.raw"), world);
    RenderTest::FifoFeed feed(dir.file("pipe.raw"), RenderTest::readFile(dir.file("in.raw")));
    Watchdog watchdog([&] { writerComesAndGoes(feed.path()); });
    const Sim::World back = Render::readRaw(feed.path());
    EXPECT_EQ(Sim::firstDifference(*world.def(), *back.def()), "");
}

TEST(RawRead, RefusesWhatIsNotARawFileAndSaysWhereOneIsCut) {
    TempDir dir;
    Sim::World world(3, 2, Sim::BitDepth::Eight);
    Render::writeRaw(dir.file("in.raw"), world);
    const std::string whole = RenderTest::readFile(dir.file("in.raw"));
    EXPECT_EQ(whole.substr(0, 13), "ORVRAW 3 2 8\n");
    EXPECT_EQ(Sim::firstDifference(*world.def(), *Render::readRaw(dir.file("in.raw")).def()), "");
    const struct {
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"", "not a raw pixel file"},
        {"ORVRAW 3 2 8", "not a raw pixel file"},
        {"ORVRAW 3 2 8 \n" + whole.substr(13), "not a raw pixel file"},
        {"ORVRAW 3 2 12\n" + whole.substr(13), "not a raw pixel file"},
        {"ORVRAW 0 2 8\n" + whole.substr(13), "not a raw pixel file"},
        {"ORVRAW 3 2 8\n", "cut short"},
        {whole.substr(0, whole.size() - 1), "cut short"},
    };
    for (const auto& c : cases) {
        const std::string path = dir.write("bad.raw", c.bytes);
        try {
            Render::readRaw(path);
            ADD_FAILURE() << c.bytes << " was read";
        } catch (const Render::PngError& e) {
            EXPECT_EQ(std::string(e.what()), path + ": " + c.reason) << c.bytes;
        }
    }
}

}  // namespace
