/*
 * Tests how the render command reads its command line and how an output pattern becomes one path
 * per frame. parseOptions turns an argument list into Options, or throws UsageError whose message
 * the tests compare word for word, including how the given text is escaped and cut. framePath
 * numbers a frame into the last run of '#', or adds an underscore and four digits before the
 * extension when several frames go to a pattern without one. resolveOutput and takesFramesInTurn
 * decide whether a target is a stream that takes frames one after another. FrameOutputs gives the
 * first frame's path, or refuses the pattern with a PngError that names it escaped.
 */
#include "render/run/options.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "render/run/frame_outputs.h"
#include "render/run/frame_path.h"
#include "sim/shown_text.h"
#include "render/files/output_target.h"
#include "render_files.h"

namespace {

using Render::parseOptions;

TEST(Options, ReadsEveryOption) {
    // The options come in any order around the scene path, and '#' in the output pattern is kept
    // as given at this stage.
    const Render::Options options = parseOptions(
        {"--plugin", "p.so", "--bpc", "16", "--frames", "3-12", "--threads", "8", "scene.json", "-o", "out_##.png"});
    EXPECT_EQ(options.plugin, "p.so");
    EXPECT_EQ(options.bitsPerChannel, 16);
    ASSERT_TRUE(options.frames);
    EXPECT_EQ(options.frames->first, 3);
    EXPECT_EQ(options.frames->last, 12);
    EXPECT_EQ(options.threads, 8);
    EXPECT_EQ(options.scenePath, "scene.json");
    EXPECT_EQ(options.outputPath, "out_##.png");
    EXPECT_FALSE(options.time);
    EXPECT_FALSE(options.list);

    // --time may come before -o, and its value is read as a fractional number of seconds.
    EXPECT_EQ(parseOptions({"s.json", "--time", "1.25", "-o", "o.png"}).time, 1.25);
    // The first parse gave no --inject-faults, so the optional stays empty rather than holding a
    // zero rate.
    EXPECT_FALSE(options.injectFaults);
    const auto faults = parseOptions({"s.json", "-o", "o.png", "--inject-faults", "0.05,42"}).injectFaults;
    ASSERT_TRUE(faults);
    EXPECT_EQ(faults->rate, 0.05);
    EXPECT_EQ(faults->seed, 42u);
    // A rate alone is accepted, and the seed then defaults to 1.
    EXPECT_EQ(parseOptions({"s.json", "-o", "o.png", "--inject-faults", "1"}).injectFaults->seed, 1u);
    EXPECT_EQ(parseOptions({"s.json", "--time-limit", "2.5", "-o", "o.png"}).timeLimit, 2.5);
    EXPECT_EQ(parseOptions({"s.json", "--png-level", "9", "-o", "o.png"}).pngLevel, 9);
    // Without --png-level the level is 1, not the zlib default.
    EXPECT_EQ(parseOptions({"s.json", "-o", "o.png"}).pngLevel, 1);
    // --list and --help parse with nothing else: neither asks for a scene or an output file.
    EXPECT_TRUE(parseOptions({"--list"}).list);
    EXPECT_TRUE(parseOptions({"--help"}).help);
}

TEST(Options, RefusesBadCommandLines) {
    // For the 200-digit thread count, the message shows only the first 128 bytes, followed by
    // "..." and the full length in bytes.
    const struct {
        std::vector<std::string> args;
        std::string reason;
    } cases[] = {
        {{"s.json"}, "no output file (-o)"},
        {{"-o", "o.png"}, "no scene file"},
        {{"a.json", "b.json", "-o", "o.png"}, "more than one scene file"},
        {{"s.json", "-o"}, "-o expects a value"},
        {{"s.json", "-o", "o.png", "--fast"}, "unknown option --fast"},
        {{"s.json", "-o", "o.png", "--bpc", "24"}, "--bpc expects 8, 16 or 32"},
        {{"s.json", "-o", "o.png", "--time", "-1"}, "--time expects seconds from 0, not \"-1\""},
        {{"s.json", "-o", "o.png", "--time", "nan"}, "--time expects seconds from 0, not \"nan\""},
        {{"s.json", "-o", "o.png", "--frames", "7"}, "--frames expects A-B, not \"7\""},
        {{"s.json", "-o", "o.png", "--frames", "9-2"}, "--frames: the last frame comes before the first"},
        {{"s.json", "-o", "o.png", "--frames", "1-x"}, "--frames expects a whole number from 0 to 10000000, not \"x\""},
        {{"s.json", "-o", "o.png", "--threads", "0"}, "--threads expects a whole number from 1 to 256, not \"0\""},
        {{"s.json", "-o", "o.png", "--time", "1", "--frames", "1-2"}, "--time and --frames exclude each other"},
        {{"s.json", "-o", "o.png", "--time-limit", "inf"}, "--time-limit expects seconds from 0, not \"inf\""},
        {{"s.json", "-o", "o.png", "--png-level", "10"}, "--png-level expects a whole number from 0 to 9, not \"10\""},
        // What was given is shown escaped, by its start when long.
        {{"s.json", "-o", "o.png", "--fa\x1b[31mst\n"}, R"(unknown option --fa\u001b[31mst\n)"},
        {{"s.json", "-o", "o.png", "--time", "1\xc2\x9b" "2"}, R"(--time expects seconds from 0, not "1\u009b2")"},
        {{"s.json", "-o", "o.png", "--frames", "\x7f"}, R"(--frames expects A-B, not "\u007f")"},
        {{"s.json", "-o", "o.png", "--threads", std::string(200, '9')},
         "--threads expects a whole number from 1 to 256, not \"" + std::string(128, '9') + "\"... (200 bytes)"},
    };
    // Each case must throw; reaching ADD_FAILURE means the arguments were accepted, and the
    // expected reason names the case.
    for (const auto& c : cases) {
        try {
            parseOptions(c.args);
            ADD_FAILURE() << c.reason;
        } catch (const Render::UsageError& e) {
            EXPECT_EQ(e.what(), c.reason);
        }
    }
    // Every malformed fault value shares one message: a rate above 1, nan, a comma with no seed, a
    // negative or non-numeric seed, or no rate at all.
    for (const char* faults : {"1.5", "nan", "0.1,", "0.1,-3", "0.1,x", ",7"}) {
        try {
            parseOptions({"s.json", "-o", "o.png", "--inject-faults", faults});
            ADD_FAILURE() << faults;
        } catch (const Render::UsageError& e) {
            EXPECT_EQ(e.what(), "--inject-faults expects RATE[,SEED] with RATE from 0 to 1 and SEED a whole number, "
                                "not \"" + std::string(faults) + "\"");
        }
    }
}

TEST(FramePath, NumbersFramesIntoTheLastRunOfHashes) {
    const struct {
        const char* pattern;
        long frame;
        bool several;
        const char* path;
    } cases[] = {
        {"out_####.png", 7, true, "out_0007.png"},
        {"out_#.png", 123, true, "out_123.png"},
        {"v##/f_###.png", 5, true, "v##/f_005.png"},
        {"out_##.png", 3, false, "out_03.png"},
        {"out.png", 3, false, "out.png"},
        {"out.png", 3, true, "out_0003.png"},
        {"dir.d/out", 12, true, "dir.d/out_0012"},
    };
    // With "v##/f_###.png" and frame 5, only the file name's run of hashes is filled, giving
    // "v##/f_005.png". A single '#' still takes all of "123", and "out_##.png" is numbered to
    // "out_03.png" even for one frame.
    for (const auto& c : cases) EXPECT_EQ(Render::framePath(c.pattern, c.frame, c.several), c.path) << c.pattern;
}

// A descriptor of the process, and a pipe, FIFO or character device that the path names (kind Other), take a
// range's frames one after another; a file and nothing yet take a file per frame; a socket, as a folder, is refused.
TEST(FramePath, StreamsTakeTheFramesInTurn) {
    RenderTest::TempDir dir;
    ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.file("folder"));
    // A bound Unix socket makes a path that names a socket, which neither counts as a stream nor
    // may be opened as an output.
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    // The address is zeroed, so the path copied without its terminator still ends in one. The size
    // check keeps it within sun_path.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = dir.file("socket");
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size());
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const auto inTurn = [](const std::string& path) { return Render::takesFramesInTurn(Render::resolveOutput(path)); };
    EXPECT_TRUE(inTurn("/dev/fd/1"));
    EXPECT_TRUE(inTurn(dir.file("fifo")));
    EXPECT_TRUE(inTurn("/dev/null"));
    EXPECT_FALSE(inTurn(dir.file("folder")));
    EXPECT_FALSE(inTurn(dir.write("file", "a file")));
    // A path that does not exist counts as a file, even below a missing folder.
    EXPECT_FALSE(inTurn(dir.file("none")));
    EXPECT_FALSE(inTurn(dir.file("none/deeper")));

    // Paths resolved as the run resolves them: '#' numbers always, a stream without it never, one frame never; a
    // path the system refuses is refused as given, never numbered into another.
    const struct {
        std::string pattern;
        long first, last;
        std::string firstPath;  // empty: refused, naming the pattern
    } cases[] = {
        {dir.file("out.png"), 0, 2, dir.file("out_0000.png")},
        {dir.file("file"), 0, 2, dir.file("file_0000")},
        {dir.file("out.png"), 4, 4, dir.file("out.png")},
        {dir.file("f_#.png"), 4, 4, dir.file("f_4.png")},
        {"/dev/null", 0, 2, "/dev/null"},
        {dir.file("fifo"), 0, 2, dir.file("fifo")},
        {"/dev/stdout", 0, 2, "/dev/stdout"},
        {"/proc/self/fd/2", 0, 2, "/proc/self/fd/2"},
        {dir.file("folder"), 0, 2, ""},
        {socketPath, 0, 2, ""},
        {dir.file("none/deeper"), 0, 2, ""},
    };
    // The FrameOutputs constructor resolves the output. When the system refuses the path, it
    // throws instead of giving a path.
    for (const auto& c : cases) {
        try {
            const Render::FrameOutputs outputs(c.pattern, std::make_pair(c.first, c.last), nullptr);
            EXPECT_EQ(outputs.path(c.first), c.firstPath) << c.pattern;
        } catch (const Render::PngError& e) {
            EXPECT_EQ(c.firstPath, "") << c.pattern << ": " << e.what();
            // rfind at 0 tests for a prefix: the message must begin with the escaped pattern
            // followed by ": cannot open: ", whatever reason the system adds after it.
            EXPECT_EQ(std::string(e.what()).rfind(Sim::escapedText(c.pattern) + ": cannot open: ", 0), 0u) << e.what();
        }
    }
    ::close(listener);
}

}  // namespace
