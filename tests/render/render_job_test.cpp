// Whole runs of the render command in-process, with the test plug-in file: scene in,
// PNG files out, by the documented conversions.
#include "render/run/render_job.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <thread>

#include "render/image/png_io.h"
#include "render_files.h"
#include "sim/host.h"
#include "sim/shown_text.h"

namespace {

using Samples = std::vector<uint16_t>;

class RenderJob : public testing::Test {
   protected:
    // Runs with the test plug-in; keeps what was printed.
    int run(const std::string& sceneText, std::vector<std::string> extraArgs = {},
            const std::string& output = "out.png") {
        std::vector<std::string> args = {dir.write("scene.json", sceneText), "-o", dir.file(output)};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        std::ostringstream outText, errText;
        const int code = Render::runRender(Render::parseOptions(args), ORVANE_TEST_PLUGIN, outText, errText);
        out = outText.str();
        err = errText.str();
        return code;
    }

    Render::Image written(const std::string& name = "out.png") { return Render::readPng(dir.file(name)); }

    static std::string solidScene(const std::string& color, const std::string& effects = "[]",
                                  const std::string& extra = "") {
        return R"({"composition": {"width": 3, "height": 2, "frameRate": 10, "duration": 1)" + extra + R"(},
                   "layers": [{"source": {"solid": )" +
               color + R"(}, "effects": )" + effects + "}]}";
    }

    std::string imageScene(const std::string& image, const std::string& effects) {
        return R"({"composition": {"width": 3, "height": 1, "frameRate": 10, "duration": 1},
                   "layers": [{"source": {"image": ")" +
               image + R"("}, "effects": )" + effects + "}]}";
    }

    RenderTest::TempDir dir;
    std::string out, err;
};

Samples repeat(const Samples& pixel, int count) {
    Samples all;
    for (int i = 0; i < count; ++i) all.insert(all.end(), pixel.begin(), pixel.end());
    return all;
}

TEST_F(RenderJob, SolidLayerIsWrittenAtEachDepth) {
    const struct {
        const char* bpc;
        Samples rgba;  // as read back, 8-bit files expanded by 257
    } cases[] = {
        {"8", {255 * 257, 128 * 257, 0, 64 * 257}},
        {"16", {65535, 32768, 0, 16384}},
        {"32", {65535, 32768, 0, 16384}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(run(solidScene("[1, 0.5, 0, 0.25]"), {"--bpc", c.bpc}), 0) << err;
        const Render::Image image = written();
        EXPECT_EQ(image.width, 3);
        EXPECT_EQ(image.height, 2);
        EXPECT_EQ(image.rgba, repeat(c.rgba, 6)) << c.bpc;
    }
}

TEST_F(RenderJob, PassThroughKeepsAnImageExactlyAtEachDepth) {
    // 16-bit samples that 16-bit worlds can hold (each is the PNG value of a world value).
    const uint16_t sixteen[3 * 3] = {0, 2, 4, 65535, 32768, 65533, 2468, 6, 65535};
    RenderTest::writeSamplePng(dir.file("16.png"), PNG_FORMAT_LINEAR_RGB, 3, 1, sixteen);
    const uint8_t eight[3 * 4] = {0, 1, 2, 3, 255, 128, 127, 255, 9, 99, 199, 0};
    RenderTest::writeSamplePng(dir.file("8.png"), PNG_FORMAT_RGBA, 3, 1, eight);
    const std::string passThrough = R"([{"matchName": "OrvaneTestPassThrough"}])";
    for (const auto& [image, bpc] : {std::pair{"8.png", "8"}, {"16.png", "16"}, {"16.png", "32"}, {"8.png", "32"}}) {
        ASSERT_EQ(run(imageScene(dir.file(image), passThrough), {"--bpc", bpc}), 0) << err;
        EXPECT_EQ(written().rgba, Render::readPng(dir.file(image)).rgba) << image << " at " << bpc;
    }
}

TEST_F(RenderJob, EffectsChangeThePixels) {
    ASSERT_EQ(run(solidScene("[1, 0.5, 0, 0.25]", R"([{"matchName": "OrvaneTestInvert"}])")), 0) << err;
    EXPECT_EQ(written().rgba, repeat({0, 127 * 257, 255 * 257, 64 * 257}, 6));
}

TEST_F(RenderJob, BackgroundGoesUnderTheLayer) {
    ASSERT_EQ(run(solidScene("[1, 0, 0, 0.5]", "[]", R"(, "background": [0, 0, 1])")), 0) << err;
    // Alpha 128/255 over opaque blue: red 128/255 * 255, blue 127/255 * 255.
    EXPECT_EQ(written().rgba, repeat({128 * 257, 0, 127 * 257, 255 * 257}, 6));
}

TEST_F(RenderJob, FrameRangeWritesOneNumberedFilePerFrame) {
    const std::string scene = R"({"composition": {"width": 2, "height": 1, "frameRate": 10, "duration": 1},
        "layers": [{"source": {"solid": [0, 1, 0]}, "inPoint": 0.1, "duration": 0.1}],
        "render": {"frames": [0, 3]}})";
    ASSERT_EQ(run(scene, {}, "f_##.png"), 0) << err;
    const Samples green = repeat({0, 65535, 0, 65535}, 2);
    const Samples clear = repeat({0, 0, 0, 0}, 2);
    EXPECT_EQ(written("f_00.png").rgba, clear);
    EXPECT_EQ(written("f_01.png").rgba, green);
    EXPECT_EQ(written("f_02.png").rgba, clear);
    EXPECT_EQ(written("f_03.png").rgba, clear);
    EXPECT_EQ(err, "frame 0 (1/4) -> " + dir.file("f_00.png") + "\nframe 1 (2/4) -> " + dir.file("f_01.png") +
                       "\nframe 2 (3/4) -> " + dir.file("f_02.png") + "\nframe 3 (4/4) -> " + dir.file("f_03.png") +
                       "\n");
}

// The PNG files a stream carried one after another, each up to the end of its IEND chunk (its CRC).
std::vector<std::string> pngsInTurn(const std::string& bytes) {
    std::vector<std::string> pngs;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("IEND", start)) != std::string::npos;) {
        pngs.push_back(bytes.substr(start, end + 8 - start));
        start = end + 8;
    }
    if (start < bytes.size()) pngs.push_back(bytes.substr(start));  // a piece that is no whole file
    return pngs;
}

// Three frames, the middle one green, each of 80,000 bytes at level 0: more than a pipe holds.
const std::string kThreeFrames = R"({"composition": {"width": 200, "height": 100, "frameRate": 10, "duration": 1},
    "layers": [{"source": {"solid": [0, 1, 0]}, "inPoint": 0.1, "duration": 0.1}], "render": {"frames": [0, 2]}})";

// A frame range into a descriptor of the process, named without '#', goes through it one frame after another, as two
// runs into one redirection do: a pipe of the test's own, read as it is written, carries three PNGs back to back, and
// no numbered file is made beside it. So does a FIFO named by the path, its reader shown one stream.
TEST_F(RenderJob, AFrameRangeIntoAStreamGoesThroughItFrameAfterFrame) {
    const Samples green = repeat({0, 65535, 0, 65535}, 200 * 100);
    const Samples clear = repeat({0, 0, 0, 0}, 200 * 100);
    const auto expectThreeFrames = [&](const std::string& bytes, const std::string& path) {
        const std::vector<std::string> pngs = pngsInTurn(bytes);
        ASSERT_EQ(pngs.size(), 3u) << path;
        for (std::size_t i = 0; i < pngs.size(); ++i) {
            const std::string file = dir.write("frame.png", pngs[i]);
            EXPECT_EQ(Render::readPng(file).rgba, i == 1 ? green : clear) << path << " frame " << i;
            std::filesystem::remove(file);
        }
        EXPECT_EQ(err, "frame 0 (1/3) -> " + path + "\nframe 1 (2/3) -> " + path + "\nframe 2 (3/3) -> " + path + "\n");
    };
    {
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        std::string read;
        std::thread reader([&] {
            char piece[4096];
            for (ssize_t n; (n = ::read(ends[0], piece, sizeof piece)) > 0;) read.append(piece, std::size_t(n));
        });
        const std::string path = "/dev/fd/" + std::to_string(ends[1]);
        const int code = run(kThreeFrames, {"--png-level", "0"}, path);  // an absolute path stays as it is
        ::close(ends[1]);
        reader.join();
        ::close(ends[0]);
        ASSERT_EQ(code, 0) << err;
        expectThreeFrames(read, path);
        EXPECT_EQ(dir.names(), std::vector<std::string>{"scene.json"});
    }
    {
        // A FIFO named by the path, read as `cat` reads it: up to the first end of file.
        const std::string path = dir.file("frames.fifo");
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        std::atomic<bool> rendered{false};
        std::string read, after;
        std::thread reader([&] {
            char piece[4096];
            int fifo = ::open(path.c_str(), O_RDONLY);
            for (ssize_t n; (n = ::read(fifo, piece, sizeof piece)) > 0;) read.append(piece, std::size_t(n));
            ::close(fifo);
            // Read on until the run ends, so that a frame written after the end of file finds a reader.
            fifo = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
            for (bool last = false; !last;) {
                last = rendered;
                for (ssize_t n; (n = ::read(fifo, piece, sizeof piece)) > 0;) after.append(piece, std::size_t(n));
                if (!last) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            ::close(fifo);
        });
        const int code = run(kThreeFrames, {"--png-level", "0"}, "frames.fifo");
        rendered = true;
        // A reader still waiting for a writer (the run failed before it opened the FIFO) is let go.
        if (const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK); writer >= 0) ::close(writer);
        reader.join();
        ASSERT_EQ(code, 0) << err;
        expectThreeFrames(read, path);
        EXPECT_EQ(after.size(), 0u);
        EXPECT_EQ(dir.names(), (std::vector<std::string>{"frames.fifo", "scene.json"}));
    }
}

// A range into a FIFO nobody reads waits for a reader from its first frame on, hearing the stop: the frame is
// unfinished, as any frame whose write the stop cut short.
TEST_F(RenderJob, AFrameRangeIntoAFifoNobodyReadsHearsTheStop) {
    ASSERT_EQ(mkfifo(dir.file("frames.fifo").c_str(), 0600), 0);
    EXPECT_EQ(run(kThreeFrames, {"--time-limit", "0.3"}, "frames.fifo"), 1);
    EXPECT_EQ(err, "orvane-render: frame 0: stopped, time limit of 0.3 s reached\n");
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"frames.fifo", "scene.json"}));
}

// A range into a regular file's path, or to where nothing is yet, still makes a numbered file per frame: the file at
// the path stays as it was.
TEST_F(RenderJob, AFrameRangeIntoAFilesPathMakesANumberedFilePerFrame) {
    dir.write("out.png", "an earlier file");
    ASSERT_EQ(run(kThreeFrames), 0) << err;
    ASSERT_EQ(run(kThreeFrames, {}, "new"), 0) << err;
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"new_0000", "new_0001", "new_0002", "out.png", "out_0000.png",
                                                     "out_0001.png", "out_0002.png", "scene.json"}));
    EXPECT_EQ(RenderTest::readFile(dir.file("out.png")), "an earlier file");
    EXPECT_EQ(written("out_0001.png").rgba, repeat({0, 65535, 0, 65535}, 200 * 100));
}

// A pipe whose reader has left fails the write with the system's reason and exit code 1, once SIGPIPE is ignored as
// orvane-render's main ignores it (the signal would end the process else): one frame and a range alike.
TEST_F(RenderJob, APipeWhoseReaderLeftFailsTheWriteWithItsReason) {
    struct sigaction ignore {}, before {};
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(sigaction(SIGPIPE, &ignore, &before), 0);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    const std::string path = "/dev/fd/" + std::to_string(ends[1]);
    EXPECT_EQ(run(solidScene("[1, 1, 1]"), {}, path), 1);
    EXPECT_EQ(err, "orvane-render: " + path + ": cannot write: Broken pipe\n");
    EXPECT_EQ(run(kThreeFrames, {}, path), 1);
    EXPECT_EQ(err, "orvane-render: " + path + ": cannot write: Broken pipe\n");
    ::close(ends[1]);
    sigaction(SIGPIPE, &before, nullptr);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"scene.json"});
}

// A stop that comes while a frame's file is written leaves that frame unfinished, as a stop during its render
// does: no file, the run ends with the stop's message, and the frames written before stay. Frame 1's file is a pipe
// this test reads: its writer waits on it mid-file while Ctrl-C comes.
TEST_F(RenderJob, StopDuringAFramesWriteLeavesTheFrameUnfinished) {
    const std::string scene = R"({"composition": {"width": 300, "height": 200, "frameRate": 10, "duration": 1},
        "layers": [{"source": {"solid": [0, 1, 0]}}], "render": {"frames": [0, 1]}})";
    ASSERT_EQ(mkfifo(dir.file("f_1.png").c_str(), 0600), 0);
    int code = -1;
    // Uncompressed, the file is several times what the pipe holds.
    std::thread render([&] { code = run(scene, {"--png-level", "0"}, "f_#.png"); });
    {
        std::ifstream pipe(dir.file("f_1.png"), std::ios::binary);
        EXPECT_NE(pipe.get(), EOF);
        std::raise(SIGINT);
        while (!Sim::Host::active()->faults().abortRaised()) std::this_thread::yield();
        // The writer hears the stop before its next row and closes the pipe.
        pipe.ignore(std::numeric_limits<std::streamsize>::max());
    }
    render.join();
    EXPECT_EQ(code, 1);
    EXPECT_EQ(err, "frame 0 (1/2) -> " + dir.file("f_0.png") + "\norvane-render: frame 1: stopped, interrupted\n");
    EXPECT_EQ(written("f_0.png").rgba, repeat({0, 65535, 0, 65535}, 300 * 200));
}

// Frames tall enough for several row bands, deflated on the host's threads while the next frame renders.
TEST_F(RenderJob, FrameRangeFilesAreTheSameWhateverTheThreadCount) {
    const std::string scene = R"({"composition": {"width": 37, "height": 150, "frameRate": 10, "duration": 1},
        "layers": [{"source": {"solid": [0.2, 0.6, 0.9, 0.5]}, "inPoint": 0.1, "duration": 0.2}],
        "render": {"frames": [0, 3]}})";
    ASSERT_EQ(run(scene, {"--threads", "1"}, "one_##.png"), 0) << err;
    ASSERT_EQ(run(scene, {"--threads", "8"}, "eight_##.png"), 0) << err;
    EXPECT_EQ(err, "frame 0 (1/4) -> " + dir.file("eight_00.png") + "\nframe 1 (2/4) -> " + dir.file("eight_01.png") +
                       "\nframe 2 (3/4) -> " + dir.file("eight_02.png") + "\nframe 3 (4/4) -> " +
                       dir.file("eight_03.png") + "\n");
    for (const char* frame : {"00", "01", "02", "03"}) {
        const std::string one = RenderTest::readFile(dir.file(std::string("one_") + frame + ".png"));
        EXPECT_FALSE(one.empty()) << frame;
        EXPECT_TRUE(RenderTest::readFile(dir.file(std::string("eight_") + frame + ".png")) == one) << frame;
    }
    EXPECT_EQ(written("eight_01.png").rgba, repeat({13107, 39321, 59110, 32896}, 37 * 150));
}

TEST_F(RenderJob, CommandLineOverridesTheScenesRenderChoice) {
    const std::string scene = R"({"composition": {"width": 1, "height": 1, "frameRate": 10, "duration": 1},
        "layers": [{"source": {"solid": [1, 1, 1]}, "inPoint": 0.5}], "render": {"time": 0.7, "bpc": 16}})";
    ASSERT_EQ(run(scene, {"--time", "0.2", "--bpc", "8"}), 0) << err;
    EXPECT_EQ(written().rgba, Samples({0, 0, 0, 0}));
    ASSERT_EQ(run(scene, {"--frames", "5-5"}, "f.png"), 0) << err;
    EXPECT_EQ(written("f.png").rgba, Samples({65535, 65535, 65535, 65535}));
    EXPECT_EQ(err, "");
}

// The scene's downsample renders at 1/2 across and 1/4 down; the command line's replaces it.
TEST_F(RenderJob, DownsampleRendersAtTheReducedSize) {
    const std::string scene = R"({"composition": {"width": 5, "height": 4, "frameRate": 10, "duration": 1},
        "layers": [{"source": {"solid": [1, 1, 1]}}], "render": {"downsample": [2, 4]}})";
    ASSERT_EQ(run(scene), 0) << err;
    EXPECT_EQ(written().width, 3);
    EXPECT_EQ(written().height, 1);
    ASSERT_EQ(run(scene, {"--downsample", "1"}), 0) << err;
    EXPECT_EQ(written().width, 5);
    EXPECT_EQ(written().height, 4);
}

TEST_F(RenderJob, FaultsGiveOneMessageAndExitCode1) {
    const std::string badParam = solidScene("[1, 1, 1]", R"([{"matchName": "OrvaneTestPassThrough",
                                                             "params": {"Amount": "lots"}}])");
    EXPECT_EQ(run(badParam), 1);
    EXPECT_EQ(err, "orvane-render: " + dir.file("scene.json") +
                       ": /layers/0/effects/0/params/\"Amount\": expected a number\n");
    EXPECT_EQ(run("{\"composition\": 3"), 1);
    EXPECT_EQ(err.rfind("orvane-render: " + dir.file("scene.json") + ": /: bad JSON: parse error at line 1", 0), 0u)
        << err;
}

// A layer "Molecules" of the shipped plug-in's effects.
std::string moleculesScene(const std::string& effects, const std::string& render = "{}") {
    return R"({"composition": {"width": 32, "height": 32, "frameRate": 30, "duration": 1},
               "layers": [{"name": "Molecules", "source": {"solid": [0, 0, 0, 0]}, "effects": )" +
           effects + R"(}], "render": )" + render + "}";
}

const std::string kShippedPlugin = ORVANE_PLUGIN;

TEST_F(RenderJob, AnOutputThatCannotBeOpenedSaysWhy) {
    const struct {
        const char* what;
        std::string scene;
        std::vector<std::string> args;
        const char* output;
        const char* opened;
    } cases[] = {
        {"PNG", solidScene("[1, 1, 1]"), {}, "no/such/out.png", "no/such/out.png"},
        {"PNG of a frame range", solidScene("[1, 1, 1]"), {"--frames", "0-1"}, "no/such/f_####.png",
         "no/such/f_0000.png"},
        {"raw", solidScene("[1, 1, 1]"), {}, "no/such/out.raw", "no/such/out.raw"},
        {"bake", moleculesScene(R"([{"matchName": "OrvaneMolecules"}])"), {"--plugin", kShippedPlugin, "--bake", "shape"},
         "no/such/project.json", "no/such/project.json"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.scene, c.args, c.output), 1) << c.what;
        EXPECT_EQ(err, "orvane-render: " + dir.file(c.opened) + ": cannot open: No such file or directory\n") << c.what;
    }
}

// A frame's file the system refuses whatever is written is said before any frame is rendered: here the second of a
// range, a file the user may not write (or, as root, who may write every file, another user's in a sticky folder
// anyone may write to).
TEST_F(RenderJob, AnOutputTheSystemRefusesIsSaidBeforeTheRender) {
    const std::string folder = dir.file("pub");
    std::filesystem::create_directory(folder);
    const std::string refused = dir.write("pub/f_0001.png", "kept");
    if (geteuid() == 0) {
        ::chmod(folder.c_str(), 01777);
        ASSERT_EQ(::chown(refused.c_str(), 65534, 65534), 0);
    } else {
        ::chmod(refused.c_str(), 0444);
    }
    EXPECT_EQ(run(solidScene("[1, 1, 1]"), {"--frames", "0-1"}, "pub/f_####.png"), 1);
    EXPECT_EQ(err, "orvane-render: " + refused + ": cannot open: Permission denied\n");
    EXPECT_EQ(RenderTest::readFile(refused), "kept");
    EXPECT_FALSE(std::filesystem::exists(dir.file("pub/f_0000.png"))) << "no frame rendered";
}

// A write that fails names the system's reason, for a frame at any level and for a bake's project.
TEST_F(RenderJob, AFailedWriteSaysWhy) {
    const struct {
        const char* what;
        std::string scene;
        std::vector<std::string> args;
    } cases[] = {
        {"PNG", solidScene("[1, 1, 1]"), {}},
        {"PNG at level 9", solidScene("[1, 1, 1]"), {"--png-level", "9"}},
        {"bake", moleculesScene(R"([{"matchName": "OrvaneMolecules"}])"), {"--plugin", kShippedPlugin, "--bake", "shape"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.scene, c.args, "/dev/full"), 1) << c.what;
        EXPECT_EQ(err, "orvane-render: /dev/full: cannot write: No space left on device\n") << c.what;
    }
}

// An image that cannot be read is named as every text of the scene is: escaped, by its start when long, with the
// system's reason.
TEST_F(RenderJob, AnUnreadableImageIsNamedEscaped) {
    const std::string longName(100'000, 'n');
    const std::string longPath = dir.file(longName);
    const struct {
        std::string image;  // as the scene file writes it
        std::string shown;
    } cases[] = {
        {R"(no\nsuch\u001b[31mred.png)", dir.file("no") + R"(\nsuch\u001b[31mred.png: cannot open: No such file or directory)"},
        {R"(no\u007fsuch\u009b31m\u202ered.png)",
         dir.file("no") + R"(\u007fsuch\u009b31m\u202ered.png: cannot open: No such file or directory)"},
        {longName, longPath.substr(0, Sim::kShownBytes) + "... (" + std::to_string(longPath.size()) +
                       " bytes): cannot open: File name too long"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(imageScene(c.image, "[]")), 1);
        EXPECT_EQ(err, "orvane-render: " + dir.file("scene.json") + ": /layers/0/source/image: cannot read the image: " +
                           c.shown + "\n");
    }
}

// A stop that comes while an image is read ends the run as a stop that comes in the render or the bake does, as the
// first frame's: the limit of 0 s runs out before the scene is built or during it, the message and the files the same
// either way.
TEST_F(RenderJob, AStopWhileTheSceneIsBuiltIsTheFirstFramesStop) {
    const uint8_t eight[4] = {1, 2, 3, 4};
    RenderTest::writeSamplePng(dir.file("8.png"), PNG_FORMAT_RGBA, 1, 1, eight);
    const std::string image = R"({"name": "Image", "source": {"image": ")" + dir.file("8.png") + R"("}})";
    const std::string molecules = R"({"composition": {"width": 3, "height": 1, "frameRate": 10, "duration": 1},
        "layers": [{"name": "Molecules", "source": {"solid": [0, 0, 0, 0]},
                    "effects": [{"matchName": "OrvaneMolecules", "params": {"All Molecules": true}}]}, )" +
                                  image + "]}";
    const struct {
        std::string scene;
        std::vector<std::string> args;
        std::string label;
    } cases[] = {
        {imageScene(dir.file("8.png"), "[]"), {}, "time 0 s"},
        {imageScene(dir.file("8.png"), "[]"), {"--frames", "2-3"}, "frame 2"},
        {molecules, {"--plugin", ORVANE_PLUGIN, "--bake", "shape"}, "time 0 s"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--time-limit", "0"});
        EXPECT_EQ(run(c.scene, args), 1) << c.label;
        EXPECT_EQ(err, "orvane-render: " + c.label + ": stopped, time limit of 0 s reached\n");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("")), {}), 2) << "scene and image only";
    }
}

// Only a stopped run is handed to the caller before it lets go of what it holds, and only once its message is out: a
// render, a range and a bake, stopped, against a run that finished and one that failed.
TEST_F(RenderJob, AStoppedRunIsHandedOverOnceItsMessageIsOut) {
    const std::string molecules = R"({"composition": {"width": 3, "height": 1, "frameRate": 10, "duration": 1},
        "layers": [{"name": "Molecules", "source": {"solid": [0, 0, 0, 0]},
                    "effects": [{"matchName": "OrvaneMolecules", "params": {"All Molecules": true}}]}]})";
    const struct {
        std::string scene;
        std::vector<std::string> args;
        bool stopped;
    } cases[] = {
        {solidScene("[1, 1, 1]"), {"--time-limit", "0"}, true},
        {solidScene("[1, 1, 1]"), {"--frames", "2-3", "--time-limit", "0"}, true},
        {molecules, {"--plugin", ORVANE_PLUGIN, "--bake", "shape", "--time-limit", "0"}, true},
        {solidScene("[1, 1, 1]"), {"--time-limit", "60"}, false},
        {solidScene("[1, 1, 1]", R"([{"matchName": "NoSuchEffect"}])"), {}, false},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {dir.write("scene.json", c.scene), "-o", dir.file("out.png")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::ostringstream outText, errText;
        std::vector<std::string> saidWhenHanded;  // one entry per call
        const auto handed = [&](int code) {
            EXPECT_EQ(code, 1);
            saidWhenHanded.push_back(errText.str());
        };
        const int code = Render::runRender(Render::parseOptions(args), ORVANE_TEST_PLUGIN, outText, errText, handed);
        if (c.stopped) {
            EXPECT_EQ(code, 1);
            ASSERT_EQ(saidWhenHanded.size(), 1u) << c.scene;
            EXPECT_NE(saidWhenHanded[0].find(": stopped, time limit of 0 s reached\n"), std::string::npos)
                << saidWhenHanded[0];
        } else {
            EXPECT_TRUE(saidWhenHanded.empty()) << c.scene;
        }
    }
}

// An effect's output is handed out as a world before it left it, for the effect writes every pixel of it. Behind the
// Molecules effect here three element effects pass an opaque solid along, so the buffer its output comes on holds
// that solid: a corner far from the one molecule is clear in every mode at 8 and 32 bits, and is the solid again
// with the effect off or drawing over the original.
TEST_F(RenderJob, EveryEffectWritesAllOfItsOutput) {
    const auto scene = [](const std::string& molecules) {
        return R"({"composition": {"width": 40, "height": 30, "frameRate": 10, "duration": 1},
            "layers": [{"name": "Molecules", "source": {"solid": [0.2, 0.4, 0.6, 1]}, "effects": [
                {"matchName": "OrvaneCircleAtom", "params": {"Molecule ID": "Molecule 1", "Size": 4}},
                {"matchName": "OrvaneMoleculeLocus", "params": {"Molecule ID": "Molecule 1", "Number": 1}},
                {"matchName": "OrvaneMoleculeEffector", "params": {}},
                {"matchName": "OrvaneMolecules", "params": {"All Molecules": true, )" +
               molecules + "}}]}]}";
    };
    const Samples clear = {0, 0, 0, 0}, solid = {51 * 257, 102 * 257, 153 * 257, 255 * 257};
    const struct {
        std::string molecules;
        const Samples& corner;
    } cases[] = {
        {R"("Mode": "Preview")", clear},           {R"("Mode": "Sprite")", clear},
        {R"("Mode": "Sprite Z")", clear},          {R"("Mode": "Texture Z")", clear},
        {R"("Mode": "Sprite", "On": false)", solid}, {R"("Mode": "Sprite", "On Original": true)", solid},
    };
    for (const auto& c : cases) {
        for (const char* bpc : {"8", "32"}) {
            SCOPED_TRACE(c.molecules + " at " + bpc);
            ASSERT_EQ(run(scene(c.molecules), {"--plugin", ORVANE_PLUGIN, "--bpc", bpc}), 0) << err;
            const Render::Image image = written();
            EXPECT_EQ(Samples(image.rgba.begin(), image.rgba.begin() + 4), c.corner);
        }
    }
}

// The files named on the command line are shown escaped in the messages about them.
TEST_F(RenderJob, FilesOfTheCommandLineAreNamedEscaped) {
    std::ostringstream outText, errText;
    const std::string scene = dir.file("sce\x1b[31mne\n.json");
    EXPECT_EQ(Render::runRender(Render::parseOptions({scene, "-o", dir.file("out.png")}), ORVANE_TEST_PLUGIN, outText,
                                errText),
              1);
    EXPECT_EQ(errText.str(), "orvane-render: " + dir.file(R"(sce\u001b[31mne\n.json)") +
                                 ": cannot read the file: No such file or directory\n");
    EXPECT_EQ(run(solidScene("[1, 1, 1]"), {}, "no\x7f/out\xc2\x9b.png"), 1);
    EXPECT_EQ(err, "orvane-render: " + dir.file(R"(no\u007f/out\u009b.png)") + ": cannot open: No such file or directory\n");
    EXPECT_EQ(run(solidScene("[1, 1, 1]"), {"--plugin", dir.file("plug\x1b[31min.so")}), 1);
    EXPECT_EQ(err, "orvane-render: cannot open plug-in file " + dir.file(R"(plug\u001b[31min.so)") +
                       ": cannot open shared object file: No such file or directory\n");
}

// The plug-in's parameters flagged PF_ParamFlag_CANNOT_TIME_VARY: a slot colour of a generator and the
// Molecules effect's own "Mode".
TEST_F(RenderJob, KeysOnAParameterThatCannotVaryOverTimeAreRefused) {
    const struct {
        std::string effects;
        const char* place;
    } cases[] = {
        {R"([{"matchName": "OrvaneCircleAtom"}, {"matchName": "OrvaneMolecules"},
             {"matchName": "OrvaneMoleculePoint", "params": {"Molecule Color 1": [{"t": 0, "v": [1, 0, 0]},
                                                                                    {"t": 1, "v": [0, 0, 1]}]}}])",
         "/layers/0/effects/2/params/\"Molecule Color 1\""},
        {R"([{"matchName": "OrvaneMolecules", "params": {"Mode": [{"t": 0, "v": "Sprite", "interp": "hold"}]}}])",
         "/layers/0/effects/0/params/\"Mode\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(moleculesScene(c.effects), {"--plugin", kShippedPlugin}), 1) << c.place;
        EXPECT_EQ(err, "orvane-render: " + dir.file("scene.json") + ": " + c.place +
                           ": this parameter cannot vary over time\n");
    }
}

// An empty text leaves the new value handle as it came, zero-filled: the host's ledgers stay balanced.
TEST_F(RenderJob, EmptyTextsLeaveTheHostsLedgersBalanced) {
    for (const std::string effects : {
             R"([{"matchName": "OrvaneCircleAtom"}, {"matchName": "OrvaneMolecules", "params": {"Prefix": ""}}])",
             R"([{"matchName": "OrvaneCircleAtom"}, {"matchName": "OrvaneMoleculeDistortion",
                 "params": {"X Expression": ""}}, {"matchName": "OrvaneMolecules"}])"}) {
        EXPECT_EQ(run(moleculesScene(effects), {"--plugin", kShippedPlugin, "--inject-faults", "0"}), 0) << err;
        EXPECT_EQ(err.find("leak"), std::string::npos) << err;
    }
}

TEST_F(RenderJob, InjectedFaultsNameEachFailedFrameAndTheRenderGoesOn) {
    const std::string scene = R"({"composition": {"width": 2, "height": 1, "frameRate": 10, "duration": 1},
        "layers": [{"source": {"solid": [0, 1, 0]}, "effects": [{"matchName": "OrvaneTestInvert"}]}],
        "render": {"frames": [0, 2]}})";
    ASSERT_EQ(run(scene, {"--inject-faults", "0,5"}, "f_#.png"), 0) << err;
    EXPECT_EQ(written("f_2.png").rgba, repeat({65535, 0, 65535, 65535}, 2));
    EXPECT_NE(err.find("\norvane-render: injected faults: 0 host calls failed, 0 of 3 frames failed\n"),
              std::string::npos)
        << err;

    std::filesystem::remove(dir.file("f_1.png"));
    ASSERT_EQ(run(scene, {"--inject-faults", "1"}, "f_#.png"), 0) << err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("f_1.png")));
    for (const char* frame : {"frame 0", "frame 1", "frame 2"})
        EXPECT_NE(err.find(std::string("orvane-render: ") + frame + ": OrvaneTestInvert failed in SMART_PRE_RENDER"),
                  std::string::npos)
            << err;
    EXPECT_NE(err.find(" host calls failed, 3 of 3 frames failed\n"), std::string::npos) << err;
    EXPECT_EQ(err.find("leak"), std::string::npos) << err;
}

TEST_F(RenderJob, ListPrintsOneLinePerEffect) {
    std::ostringstream outText, errText;
    ASSERT_EQ(Render::runRender(Render::parseOptions({"--list"}), ORVANE_TEST_PLUGIN, outText, errText), 0);
    EXPECT_EQ(outText.str(),
              "OrvaneTestPassThrough\tTest Pass Through\tOrvane\tEntryPointFuncTestPassThrough\t0x00080601\t"
              "0x06208020\t0x00001480\n"
              "OrvaneTestInvert\tTest Invert\tOrvane\tEntryPointFuncTestInvert\t0x00080601\t0x06208020\t0x00001480\n"
              "OrvaneTestRepeaterGroup\tTest Repeater Group\tOrvane\tEntryPointFuncTestRepeaterGroup\t0x00080601\t"
              "0x06208020\t0x00001480\n");
    EXPECT_EQ(errText.str(), "");
}

TEST_F(RenderJob, UnloadablePluginIsReported) {
    std::ostringstream outText, errText;
    const auto options = Render::parseOptions({"--list", "--plugin", dir.file("missing.so")});
    EXPECT_EQ(Render::runRender(options, ORVANE_TEST_PLUGIN, outText, errText), 1);
    EXPECT_NE(errText.str().find(dir.file("missing.so")), std::string::npos) << errText.str();
}

}  // namespace
