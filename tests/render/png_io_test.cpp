/*
 * Tests the PNG writer and reader against real files: a world of each bit depth is written with
 * writePng, read back with readPng and, for round trips, turned into a world again with
 * imageToWorld. Helpers build worlds of known content (patternWorld, contentWorld) and work out
 * the 16-bit RGBA samples a reader should return (expectedSamples). Parameterised suites use them
 * to check every sample across depths, sizes, compression levels and thread pools. Other tests
 * check the conversion rules at each depth, byte-identical output for any thread count, error
 * messages that start with the file's path and say where a cut or broken file fails, and limits on
 * memory and bytes read.
 */
#include "render/image/png_io.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "fifo_feed.h"
#include "png_chunk_files.h"
#include "render/image/png_channels.h"
#include "render_files.h"
#include "render_peak.h"
#include "sim/shown_text.h"
#include "sim/thread_pool.h"
#include "sim/world.h"
#include "support/pixel_compare.h"

namespace {

using RenderTest::TempDir;
using Sim::BitDepth;

// A world whose every channel differs, at the values the depth can hold.
Sim::World patternWorld(BitDepth depth) {
    // Five by three gives fifteen pixels, so n runs from 0 to 56 in steps of 4, and every value
    // below stays inside its channel's range.
    Sim::World world(5, 3, depth);
    int n = 0;
    for (int y = 0; y < world.height(); ++y)
        for (int x = 0; x < world.width(); ++x, n += 4) {
            switch (depth) {
                case BitDepth::Eight:
                    // Field order is alpha, red, green, blue; at n = 56 the alpha is 199 and the
                    // blue 58, both within 0..255.
                    world.at<PF_Pixel8>(x, y) = {A_u_char(255 - n), A_u_char(n), A_u_char(n + 1), A_u_char(n + 2)};
                    break;
                case BitDepth::Sixteen:
                    // Sixteen-bit channels here stay within 0..32768: at n = 56 the alpha is 32768
                    // - 29736 = 3032 and the red 30632.
                    world.at<PF_Pixel16>(x, y) = {A_u_short(32768 - n * 531), A_u_short(n * 547), A_u_short(n + 1),
                                                  A_u_short(32768 - n)};
                    break;
                case BitDepth::Float:
                    // Every float is a whole number over 65535, so turning it into a 16-bit sample
                    // and back gives the same float; at n = 56 the alpha is 9703/65535.
                    world.at<PF_PixelFloat>(x, y) = {float(65535 - n * 997) / 65535, float(n * 1009) / 65535,
                                                     float(n + 1) / 65535, 1.0f};
                    break;
            }
        }
    return world;
}

// Reads only the header through libpng's simplified API and reports whether its format carries
// PNG_FORMAT_FLAG_LINEAR, which libpng sets for 16-bit files.
bool isSixteenBitFile(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
    png_image_free(&image);
    return (image.format & PNG_FORMAT_FLAG_LINEAR) != 0;
}

class PngRoundTrip : public testing::TestWithParam<BitDepth> {};

// Writes, reads and converts back at the same depth, so a loss in either direction shows up as a
// difference.
TEST_P(PngRoundTrip, WorldComesBackFromItsFileExactly) {
    TempDir dir;
    const Sim::World world = patternWorld(GetParam());
    Render::writePng(dir.file("out.png"), world);
    const Sim::World back = Render::imageToWorld(Render::readPng(dir.file("out.png")), GetParam());
    // firstDifference returns an empty string when the two worlds match.
    EXPECT_EQ(Sim::firstDifference(*world.def(), *back.def()), "");
    // Eight-bit worlds must give 8-bit files, and the other two depths 16-bit files.
    EXPECT_EQ(isSixteenBitFile(dir.file("out.png")), GetParam() != BitDepth::Eight);
}

INSTANTIATE_TEST_SUITE_P(Depths, PngRoundTrip, testing::Values(BitDepth::Eight, BitDepth::Sixteen, BitDepth::Float));

TEST(PngWrite, StoresRgbaWithTheDocumentedConversions) {
    TempDir dir;
    Sim::World sixteen(2, 1, BitDepth::Sixteen);
    // Fields are alpha, red, green, blue; the file gets v * 65535 / 32768 rounded and clamped at
    // 65535: red 1 becomes 2, green 16384 becomes 32768 and alpha 32768 becomes 65535, while in
    // the next pixel red 32767 becomes 65533 and green 40000 clamps to 65535.
    sixteen.at<PF_Pixel16>(0, 0) = {32768, 1, 16384, 0};
    sixteen.at<PF_Pixel16>(1, 0) = {3, 32767, 40000, 2};
    Render::writePng(dir.file("16.png"), sixteen);
    EXPECT_EQ(Render::readPng(dir.file("16.png")).rgba,
              (std::vector<uint16_t>{2, 32768, 0, 65535, 65533, 65535, 4, 6}));

    Sim::World floats(3, 1, BitDepth::Float);
    // Floats are scaled by 65535, rounded and clamped: alpha 0.5 gives 32768, red -1 gives 0,
    // green 2 gives 65535 and a NaN blue gives 0; in the next pixels an infinite blue gives 65535,
    // a negative infinite one 0, red 0.75 gives 49151 and green 0.1 gives 6554.
    floats.at<PF_PixelFloat>(0, 0) = {0.5f, -1.0f, 2.0f, std::nanf("")};
    floats.at<PF_PixelFloat>(1, 0) = {1.0f, 1.0f / 65535, 0.0f, INFINITY};
    floats.at<PF_PixelFloat>(2, 0) = {0.25f, 0.75f, 0.1f, -INFINITY};
    Render::writePng(dir.file("f.png"), floats);
    EXPECT_EQ(Render::readPng(dir.file("f.png")).rgba,
              (std::vector<uint16_t>{0, 65535, 0, 32768, 1, 0, 65535, 65535, 49151, 6554, 0, 16384}));
}

TEST(PngWrite, UnwritablePathIsAnError) {
    TempDir dir;
    // A path inside a directory that does not exist, then a world with no pixels; both must throw
    // PngError.
    EXPECT_THROW(Render::writePng(dir.file("missing/out.png"), Sim::World(1, 1, BitDepth::Eight)), Render::PngError);
    EXPECT_THROW(Render::writePng(dir.file("empty.png"), Sim::World(0, 0, BitDepth::Eight)), Render::PngError);
}

// What a PNG reader gives back for the world, at 16 bits per sample (8-bit samples widened by x 257).
std::vector<uint16_t> expectedSamples(const Sim::World& world) {
    std::vector<uint16_t> samples;
    Render::withPixelType(world.depth(), [&](auto pixel) {
        using Pixel = decltype(pixel);
        using Channel = Render::PngChannel<Pixel>;
        // A reader hands back an 8-bit sample v as v * 257, so 200 is expected as 51400; 16-bit
        // samples are taken as they are.
        const int widen = sizeof(typename Channel::Sample) == 1 ? 257 : 1;
        for (int y = 0; y < world.height(); ++y)
            for (int x = 0; x < world.width(); ++x) {
                const Pixel& p = world.at<Pixel>(x, y);
                // PNG order is red, green, blue, alpha, whatever the order of the pixel's fields.
                for (auto v : {p.red, p.green, p.blue, p.alpha})
                    samples.push_back(static_cast<uint16_t>(Channel::toPng(v) * widen));
            }
    });
    return samples;
}

enum class Content { Flat, Noisy, Shapes };

// Channel values of the depth, with out-of-range ones at 16 bits and float; Shapes are flat rectangles (runs
// that start and end inside rows) over a flat ground.
Sim::World contentWorld(BitDepth depth, int width, int height, Content content, unsigned seed) {
    Sim::World world(width, height, depth);
    std::mt19937 random(seed);
    // For Noisy each call draws a fresh number, so the four entries of v at one pixel are separate
    // draws, not fractions of one value.
    const auto value = [&](int x, int y) -> uint32_t {
        switch (content) {
            case Content::Flat: return 20000;
            case Content::Noisy: return random() % 40000;
            // Columns fall in bands of 7 and rows in bands of 3: where the band sum is a multiple
            // of 3 the value is 1000 plus 13 per column band, otherwise it is the ground of 30000;
            // x = 8, y = 1 gives band sum 1 and so 30000.
            case Content::Shapes: return (x / 7 + y / 3) % 3 == 0 ? 1000 + (x / 7) * 13 : 30000;
        }
        return 0;
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Flat gives 20000, 10000, 6666 plus x % 2, and 20000; the last entry never exceeds
            // 32768.
            const uint32_t v[4] = {value(x, y), value(x, y) / 2, value(x, y) / 3 + x % 2, value(x, y) % 32769};
            switch (depth) {
                case BitDepth::Eight:
                    // Each entry is taken modulo 256, so Flat gives alpha 32, red 16, green 10 or
                    // 11 and blue 32.
                    world.at<PF_Pixel8>(x, y) = {A_u_char(v[0] % 256), A_u_char(v[1] % 256), A_u_char(v[2] % 256),
                                                 A_u_char(v[3] % 256)};
                    break;
                case BitDepth::Sixteen:
                    // Red takes v[0], which reaches 39999 for Noisy, so the writer's clamping
                    // above 32768 is exercised.
                    world.at<PF_Pixel16>(x, y) = {A_u_short(v[3]), A_u_short(v[0]), A_u_short(v[1]), A_u_short(v[2])};
                    break;
                case BitDepth::Float:
                    // Red is lowered by 0.1 so small values fall below zero, and column 1 gets a
                    // NaN blue; both exercise the float clamping.
                    world.at<PF_PixelFloat>(x, y) = {v[3] / 32768.0f, v[0] / 32768.0f - 0.1f, v[1] / 32768.0f,
                                                     x == 1 ? std::nanf("") : v[2] / 32768.0f};
                    break;
            }
        }
    return world;
}

// One write to check: its content, size, compression level and optional pool, with name serving as
// the test's name.
struct WriteCase {
    std::string name;
    BitDepth depth;
    int width, height;
    Content content;
    int level;
    int threads = 0;  // 0: no pool
};

// Per depth this makes 18 cases at the fast level (three contents, widths 1, 3 and 1921, heights 1
// and 4), ten at levels 0 to 9 and five banded ones, 33 in all and 99 over the three depths.
std::vector<WriteCase> writeCases() {
    const struct {
        const char* name;
        BitDepth depth;
    } depths[] = {{"8bit", BitDepth::Eight}, {"16bit", BitDepth::Sixteen}, {"Float", BitDepth::Float}};
    const struct {
        const char* name;
        Content content;
    } contents[] = {{"Flat", Content::Flat}, {"Noisy", Content::Noisy}, {"Shapes", Content::Shapes}};
    std::vector<WriteCase> cases;
    for (const auto& d : depths) {
        for (const auto& c : contents)
            for (int width : {1, 3, 1921})
                for (int height : {1, 4})
                    cases.push_back({std::string(d.name) + c.name + std::to_string(width) + "x" + std::to_string(height),
                                     d.depth, width, height, c.content, Render::kFastPngLevel});
        for (int level = 0; level <= 9; ++level)
            cases.push_back({std::string(d.name) + "Shapes37x9Level" + std::to_string(level), d.depth, 37, 9,
                             Content::Shapes, level});
        // Bands of rows deflated on the pool's threads, the last one short or alone.
        const struct {
            int width, height;
            Content content;
            int threads;
        } banded[] = {{1921, 100, Content::Shapes, 3}, {64, 257, Content::Noisy, 8}, {5, 64, Content::Flat, 2},
                      {3, 40, Content::Noisy, 8}, {7, 1, Content::Shapes, 8}};
        for (const auto& b : banded)
            cases.push_back({std::string(d.name) + "Banded" + std::to_string(b.width) + "x" + std::to_string(b.height) +
                                 "Threads" + std::to_string(b.threads),
                             d.depth, b.width, b.height, b.content, Render::kFastPngLevel, b.threads});
    }
    return cases;
}

// Lets googletest print a case by its name rather than by its bytes.
void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }

class PngWriteCases : public testing::TestWithParam<WriteCase> {};

TEST_P(PngWriteCases, ReaderGetsEverySampleBack) {
    const WriteCase& c = GetParam();
    TempDir dir;
    const Sim::World world = contentWorld(c.depth, c.width, c.height, c.content, 7);
    // A thread count of zero passes a null pool, which gives the write without a pool.
    std::unique_ptr<Sim::ThreadPool> pool = c.threads ? std::make_unique<Sim::ThreadPool>(c.threads) : nullptr;
    Render::writePng(dir.file("out.png"), world, c.level, pool.get());
    const Render::Image image = Render::readPng(dir.file("out.png"));
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
    // Samples are derived from the world through PngChannel::toPng, so every pixel, row and
    // channel position must match.
    EXPECT_EQ(image.rgba, expectedSamples(world));
    EXPECT_EQ(isSixteenBitFile(dir.file("out.png")), c.depth != BitDepth::Eight);
}

// Names come from WriteCase::name, unique and made only of letters and digits, as googletest
// needs.
INSTANTIATE_TEST_SUITE_P(Worlds, PngWriteCases, testing::ValuesIn(writeCases()),
                         [](const testing::TestParamInfo<WriteCase>& info) { return info.param.name; });

TEST(PngWrite, FastLevelFileIsTheSameWhateverTheThreadCount) {
    TempDir dir;
    const Sim::World world = contentWorld(BitDepth::Eight, 301, 200, Content::Shapes, 5);
    // The write with default arguments and no pool is the reference; each pooled write at
    // kFastPngLevel must match it byte for byte.
    Render::writePng(dir.file("alone.png"), world);
    const std::string alone = RenderTest::readFile(dir.file("alone.png"));
    for (int threads : {1, 2, 8}) {
        Sim::ThreadPool pool(threads);
        Render::writePng(dir.file("pool.png"), world, Render::kFastPngLevel, &pool);
        EXPECT_TRUE(RenderTest::readFile(dir.file("pool.png")) == alone) << threads << " threads";
    }
}

TEST(PngWrite, FailedWriteIsAnErrorAtEveryLevel) {
    const Sim::World world = contentWorld(BitDepth::Sixteen, 300, 200, Content::Noisy, 3);
    for (int level : {0, Render::kFastPngLevel, 6}) {
        try {
            // On Linux, writes to /dev/full fail as if the disk were full, so the error comes from
            // writing, not from opening.
            Render::writePng("/dev/full", world, level);
            ADD_FAILURE() << "level " << level << " wrote to a full device";
        } catch (const Render::PngError& e) {
            // rfind from position 0 matches only at the start, so this checks that the message
            // begins with the path and a colon.
            EXPECT_EQ(std::string(e.what()).rfind("/dev/full: ", 0), 0u) << e.what();
        }
    }
}

TEST(PngWrite, FastLevelKeepsFlatFramesSmall) {
    TempDir dir;
    // A raw row is 1920 * 4 bytes plus one filter byte, 7681 in all; the bound of 72,481 bytes
    // allows about 60 bytes per row plus one full row, against 8,295,480 uncompressed.
    Render::writePng(dir.file("flat.png"), contentWorld(BitDepth::Eight, 1920, 1080, Content::Flat, 1));
    // A row that repeats the one above costs some 50 bytes, against 7,681 uncompressed.
    EXPECT_LT(RenderTest::readFile(dir.file("flat.png")).size(), 1080u * 60 + 7681);
}

// format is a libpng simplified-API format, and rgba the four 16-bit samples the reader should
// return for the one pixel.
struct ReadCase {
    const char* name;
    png_uint_32 format;
    std::vector<uint8_t> bytes;  // one pixel in the format (16-bit samples in host order)
    std::vector<uint16_t> rgba;
};

// libpng's simplified API takes 16-bit linear samples in the machine's own byte order, so the
// value is copied as it lies in memory.
std::vector<uint8_t> hostOrder16(uint16_t v) {
    std::vector<uint8_t> bytes(2);
    std::memcpy(bytes.data(), &v, 2);
    return bytes;
}

TEST(PngRead, ExpandsEveryLayoutToSixteenBitRgba) {
    // Eight-bit samples widen by 257 (10 to 2570, 128 to 32896), gray fills all three colours, a
    // layout without alpha gets 65535, and 16-bit gray 1234 is kept unchanged.
    const ReadCase cases[] = {
        {"gray", PNG_FORMAT_GRAY, {10}, {2570, 2570, 2570, 65535}},
        {"gray alpha", PNG_FORMAT_GA, {10, 128}, {2570, 2570, 2570, 32896}},
        {"rgb", PNG_FORMAT_RGB, {1, 2, 255}, {257, 514, 65535, 65535}},
        {"rgba", PNG_FORMAT_RGBA, {1, 2, 3, 0}, {257, 514, 771, 0}},
        {"gray 16", PNG_FORMAT_LINEAR_Y, hostOrder16(1234), {1234, 1234, 1234, 65535}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        RenderTest::writeSamplePng(dir.file("in.png"), c.format, 1, 1, c.bytes.data());
        const Render::Image image = Render::readPng(dir.file("in.png"));
        EXPECT_EQ(image.width, 1) << c.name;
        EXPECT_EQ(image.height, 1) << c.name;
        EXPECT_EQ(image.rgba, c.rgba) << c.name;
    }
}

TEST(PngRead, KeepsRowsInOrder) {
    TempDir dir;
    const uint8_t gray[2 * 3] = {0, 1, 2, 3, 4, 5};
    RenderTest::writeSamplePng(dir.file("in.png"), PNG_FORMAT_GRAY, 2, 3, gray);
    const Render::Image image = Render::readPng(dir.file("in.png"));
    ASSERT_EQ(image.width, 2);
    ASSERT_EQ(image.height, 3);
    // Red of pixel i must be the i-th gray byte widened by 257, which holds only if rows come back
    // top to bottom at width * 4 samples each.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(image.rgba[i * 4], gray[i] * 257) << i;
}

TEST(PngRead, BadFilesAreErrorsNamingTheFile) {
    TempDir dir;
    const uint8_t pixel[4] = {1, 2, 3, 4};
    RenderTest::writeSamplePng(dir.file("good.png"), PNG_FORMAT_RGBA, 1, 1, pixel);
    const std::string good = RenderTest::readFile(dir.file("good.png"));
    // One column of 30001 rows, which readPng must reject as too large although the file is small.
    std::vector<uint8_t> tall(30001, 7);
    RenderTest::writeSamplePng(dir.file("tall.png"), PNG_FORMAT_GRAY, 1, 30001, tall.data());

    // The text file is long enough to fail on its signature, while the four-byte one is shorter
    // than a signature and gets the same reason.
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {dir.file("missing.png"), "cannot open: No such file or directory"},
        {dir.write("text.png", "just some text, long enough"), "not a PNG file"},
        {dir.write("cut.png", good.substr(0, good.size() / 2)), "cut short"},
        {dir.write("short.png", good.substr(0, 4)), "not a PNG file"},
        {dir.file("tall.png"), "too large"},
    };
    for (const auto& c : cases) {
        try {
            Render::readPng(c.path);
            ADD_FAILURE() << c.path << " was read";
        } catch (const Render::PngError& e) {
            // Each message must start with the path and a colon and contain the reason somewhere.
            EXPECT_EQ(std::string(e.what()).rfind(c.path + ": ", 0), 0u) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

// The message of reading `path`, expected to fail.
std::string readFailure(const std::string& path) {
    try {
        Render::readPng(path);
    } catch (const Render::PngError& e) {
        return e.what();
    }
    // An unexpected success returns a word that no expected message equals, so the comparison
    // fails.
    return "read";
}

TEST(PngRead, ACutFileSaysWhereItEnds) {
    // Signature plus the 25-byte IHDR chunk of a 4x3 RGB image, 33 bytes in all.
    const std::string head = RenderTest::kPngSignature + RenderTest::rgbHeaderChunk(4, 3);
    const std::string text = RenderTest::textChunk(100);
    // Larger than the reader's buffer, so that a pipe takes several reads to pass it over; the second so much larger
    // that a file is sought past most of it.
    const std::string passedOver = RenderTest::privateChunk(100000);
    // A 1 MiB private chunk of type prVs; the messages below show that privateChunk makes chunks
    // of type prVt.
    const std::string soughtPast = RenderTest::pngChunk("prVs", std::string(1 << 20, 's'));
    const std::string data = RenderTest::joined(RenderTest::rgbDataChunks(4, 3));
    const std::string whole = head + text + passedOver + soughtPast + data + RenderTest::kEndChunk;
    // Offset of the first IDAT chunk, since only the image data and IEND follow it.
    const size_t beforeData = whole.size() - data.size() - RenderTest::kEndChunk.size();
    // Offset where the prVs chunk starts.
    const size_t beforeSought = beforeData - soughtPast.size();
    // A cut inside a chunk's eight bytes of length and type counts as ending after the previous
    // chunk (the +3 and +5 cases), while a cut in its data or CRC names the chunk it falls in;
    // beforeSought + 700000 lies in the part of prVs that a file is sought past.
    const struct {
        size_t length;
        const char* reason;
    } cases[] = {
        {5, "not a PNG file: cut short inside its signature"},
        {8, "cut short: the file ends after its signature, before its image data"},
        {8 + 8 + 5, "cut short: the file ends inside its IHDR chunk"},
        {head.size() + 50, "cut short: the file ends inside a tEXt chunk"},
        {head.size() + text.size() + 3, "cut short: the file ends after a tEXt chunk, before its image data"},
        {head.size() + text.size() + 70000, "cut short: the file ends inside a prVt chunk"},
        {beforeSought, "cut short: the file ends after a prVt chunk, before its image data"},
        {beforeSought + 5, "cut short: the file ends after a prVt chunk, before its image data"},
        {beforeSought + 100, "cut short: the file ends inside a prVs chunk"},
        {beforeSought + 700000, "cut short: the file ends inside a prVs chunk"},
        {beforeData - 1, "cut short: the file ends inside a prVs chunk"},
        {beforeData, "cut short: the file ends after a prVs chunk, before its image data"},
        {beforeData + data.size() / 2, "cut short: the file ends inside an IDAT chunk of its image data"},
        {beforeData + data.size(),
         "cut short: the file ends after an IDAT chunk of its image data, before its IEND chunk"},
        {whole.size() - 2, "cut short: the file ends inside its IEND chunk"},
    };
    TempDir dir;
    int pipes = 0;
    // Each cut is read twice, from a regular file and through a named pipe that cannot seek, and
    // both must give the same message.
    for (const auto& c : cases)
        for (bool throughPipe : {false, true}) {
            const std::string bytes = whole.substr(0, c.length);
            std::optional<RenderTest::FifoFeed> feed;
            // The counter gives each pipe a new name.
            if (throughPipe) feed.emplace(dir.file("pipe" + std::to_string(pipes++)), bytes);
            const std::string read = feed ? feed->path() : dir.write("cut.png", bytes);
            EXPECT_EQ(readFailure(read), read + ": " + c.reason) << c.length << " bytes";
        }
}

TEST(PngRead, ABrokenFileSaysWhatIsWrong) {
    const std::string head = RenderTest::kPngSignature + RenderTest::rgbHeaderChunk(4, 3);
    const std::string data = RenderTest::joined(RenderTest::rgbDataChunks(4, 3));
    std::string badCrc = data;
    // Flips the lowest bit of the last byte, which belongs to the CRC of the last IDAT chunk.
    badCrc.back() ^= 1;
    // The image data in three chunks: half the rows, empty deflate blocks, the other half.
    const std::vector<std::string> split = RenderTest::rgbDataChunks(4, 3, 1, 1);
    TempDir dir;
    // Length 2^31 exceeds 2^31 - 1; the type with a control byte is shown escaped; CRIT starts
    // with a capital, so it is critical and cannot be passed over; first.png drops the signature
    // from head to put a private chunk before IHDR; dir.file("") names the directory itself.
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {dir.write("long.png", head + RenderTest::bigEndian32(0x80000000) + "prVt" + data),
         "bad prVt chunk: its length of 2147483648 bytes is beyond the PNG limit of 2147483647"},
        {dir.write("type.png", head + RenderTest::bigEndian32(4) + "pr\x01t" + data),
         "bad chunk after its IHDR chunk: its type \"pr\\u0001t\" is not four letters"},
        {dir.write("critical.png", head + RenderTest::pngChunk("CRIT", "x") + data + RenderTest::kEndChunk),
         "unknown critical chunk CRIT"},
        {dir.write("first.png", RenderTest::kPngSignature + RenderTest::privateChunk(10) + head.substr(8) + data),
         "its first chunk is prVt, not IHDR"},
        {dir.write("crc.png", head + badCrc + RenderTest::kEndChunk), "IDAT: CRC error"},
        {dir.write("between.png",
                   head + split[0] + split[1] + RenderTest::textChunk(20) + split[2] + RenderTest::kEndChunk),
         "bad tEXt chunk between IDAT chunks of its image data: they must follow one another"},
        {dir.write("empty.png", ""), "not a PNG file: the file is empty"},
        {dir.file(""), "cannot read: Is a directory"},
    };
    // Expected messages start with the path as escapedText shows it.
    for (const auto& c : cases) EXPECT_EQ(readFailure(c.path), Sim::escapedText(c.path) + ": " + c.reason);
}

// Data that a decoder would keep (libpng keeps every text, up to a thousand chunks of 8 MB) is not even inflated.
TEST(PngRead, CompressedTextIsNeitherInflatedNorKept) {
    const int chunks = 40;
    // Forty chunks that each inflate to 7.9 MB, about 316 MB in all.
    const size_t inflated = 7900000;
    const long budgetKilobytes = 64 << 10;
    // 40 * 7900000 / 1024 is 308,593 KB, over four times the 65,536 KB budget, so keeping even a
    // quarter of the text would exceed it.
    ASSERT_GT(chunks * inflated / 1024, 4 * budgetKilobytes);
    std::string bytes = RenderTest::kPngSignature + RenderTest::rgbHeaderChunk(4, 3);
    const std::string text = RenderTest::compressedTextChunk(inflated);
    for (int i = 0; i < chunks; ++i) bytes += text;
    bytes += RenderTest::joined(RenderTest::rgbDataChunks(4, 3)) + RenderTest::kEndChunk;
    TempDir dir;
    const std::string path = dir.write("text.png", bytes);
    // Measures the rise in this process's peak memory across the read alone.
    const long peakBefore = RenderTest::ownPeakKilobytes();
    EXPECT_EQ(Render::readPng(path).rgba, RenderTest::rgbSamples(4, 3));
    EXPECT_LT(RenderTest::ownPeakKilobytes() - peakBefore, budgetKilobytes);
}

// The bytes this process has read from files and pipes so far (Linux counts them); none where it does not.
std::optional<uint64_t> bytesReadSoFar() {
    // Each entry of /proc/self/io is a name with a colon and a number; rchar counts the bytes
    // passed to read calls, from disk or cache alike.
    std::ifstream io("/proc/self/io");
    std::string name;
    uint64_t bytes = 0;
    while (io >> name >> bytes)
        if (name == "rchar:") return bytes;
    // Also reached when the file cannot be opened or has no rchar entry.
    return std::nullopt;
}

// A private chunk of 64 MB lies in the file as a hole; passed over, it is sought past, not read.
TEST(PngRead, PassesOverAPrivateChunkWithoutReadingIt) {
    if (!bytesReadSoFar()) GTEST_SKIP() << "this system does not count the bytes a process reads";
    TempDir dir;
    const std::string path = dir.file("private.png");
    // 64 << 20 is 67,108,864 bytes, far over the 1 MiB allowed below.
    const uint32_t privateBytes = 64 << 20;
    {
        std::ofstream out(path, std::ios::binary);
        out << RenderTest::kPngSignature << RenderTest::rgbHeaderChunk(4, 3) << RenderTest::bigEndian32(privateBytes)
            << "prVt";
        // Moving past the data and its four-byte CRC without writing them leaves both as zero
        // bytes that the read must skip.
        out.seekp(privateBytes + 4, std::ios::cur);  // its data and CRC
        out << RenderTest::joined(RenderTest::rgbDataChunks(4, 3)) << RenderTest::kEndChunk;
    }
    const uint64_t before = *bytesReadSoFar();
    EXPECT_EQ(Render::readPng(path).rgba, RenderTest::rgbSamples(4, 3));
    // Bytes read must stay under 1 MiB, a sixty-fourth of the chunk, which holds only if the
    // chunk's data was sought past.
    EXPECT_LT(*bytesReadSoFar() - before, uint64_t{1} << 20);
}

TEST(PngImage, ConvertsToEachDepthByTheDocumentedRules) {
    // Samples are red 65535, green 32768, blue 257 and alpha 0; each world pixel lists alpha
    // first.
    const Render::Image image{1, 1, {65535, 32768, 257, 0}};
    // Eight bits divide by 257 and round: 32768 gives 128 (127.5 rounded up) and 257 gives 1.
    EXPECT_EQ(Render::imageToWorld(image, BitDepth::Eight).at<PF_Pixel8>(0, 0), (PF_Pixel8{0, 255, 128, 1}));
    // Sixteen bits scale by 32768 / 65535 and round: 65535 gives 32768, 32768 gives 16384, and 257
    // gives 129 from 128.50.
    EXPECT_EQ(Render::imageToWorld(image, BitDepth::Sixteen).at<PF_Pixel16>(0, 0), (PF_Pixel16{0, 32768, 16384, 129}));
    // Float divides each sample by 65535.
    EXPECT_EQ(Render::imageToWorld(image, BitDepth::Float).at<PF_PixelFloat>(0, 0),
              (PF_PixelFloat{0.0f, 1.0f, 32768 / 65535.0f, 257 / 65535.0f}));
}

}  // namespace
