// Images read and converted with the user's stop heard a row at a time, and before every read of the file wherever
// its bytes lie: a stop that comes during the read ends it at the next ask with ReadStopped (no image, and no fault
// of the file's); a read the stop never reaches gives the pixels a whole read gives, interlaced or not.
#include <png.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fifo_feed.h"
#include "png_chunk_files.h"
#include "render/files/input_file.h"
#include "render/image/png_io.h"
#include "render_files.h"
#include "sim/world.h"
#include "support/pixel_compare.h"

namespace {

using Sim::BitDepth;

// Says yes from its `yesAt`th ask on (never when 0), counting every ask.
struct CountedStop {
    int yesAt = 0;
    int asks = 0;
    Sim::World::StopCheck check() {
        return [this] { return ++asks >= yesAt && yesAt > 0; };
    }
};

// 16-bit RGBA samples that differ in every channel of every pixel, both bytes of each.
std::vector<uint16_t> distinctSamples(int width, int height) {
    std::vector<uint16_t> rgba(size_t(width) * height * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = uint16_t(i * 2654435761u >> 16);
    return rgba;
}

// A 16-bit RGBA PNG through libpng's own writer, Adam7-interlaced when asked (the simplified writer cannot).
void writeRgba16Png(const std::string& path, int width, int height, bool interlaced,
                    const std::vector<uint16_t>& rgba) {
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(file);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_byte> bytes(rgba.size() * 2);
    for (size_t i = 0; i < rgba.size(); ++i) {
        bytes[2 * i] = png_byte(rgba[i] >> 8);
        bytes[2 * i + 1] = png_byte(rgba[i]);
    }
    std::vector<png_bytep> rows(height);
    for (int y = 0; y < height; ++y) rows[y] = bytes.data() + size_t(y) * width * 8;
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 16, PNG_COLOR_TYPE_RGB_ALPHA,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    ASSERT_EQ(std::fclose(file), 0);
}

struct StoppedFile {
    const char* name;
    bool interlaced;
    int passes;
};

constexpr int kReadWidth = 37;
constexpr int kReadHeight = 23;

class PngReadStop : public testing::TestWithParam<StoppedFile> {
protected:
    void SetUp() override {
        writeRgba16Png(path, kReadWidth, kReadHeight, GetParam().interlaced, samples);
    }
    RenderTest::TempDir dir;
    const std::string path = dir.file("in.png");
    const std::vector<uint16_t> samples = distinctSamples(kReadWidth, kReadHeight);
};

TEST_P(PngReadStop, AReadNeverStoppedAsksBeforeEveryRowOfEveryPassAndGivesEverySample) {
    CountedStop stop;
    const Render::Image image = Render::readPng(path, stop.check());
    // Beside those before the reads of the file.
    EXPECT_GT(stop.asks, kReadHeight * GetParam().passes);
    EXPECT_EQ(image.width, kReadWidth);
    EXPECT_EQ(image.height, kReadHeight);
    EXPECT_EQ(image.rgba, samples);
    EXPECT_EQ(Render::readPng(path).rgba, samples);
}

TEST_P(PngReadStop, AStopEndsTheReadAtTheNextRowWithoutAnImage) {
    const int rows = kReadHeight * GetParam().passes;
    for (int yesAt : {1, 2, kReadHeight, rows}) {
        CountedStop stop{yesAt};
        EXPECT_THROW(Render::readPng(path, stop.check()), Render::ReadStopped) << "stopped at ask " << yesAt;
        EXPECT_EQ(stop.asks, yesAt);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, PngReadStop,
                         testing::Values(StoppedFile{"Plain", false, 1}, StoppedFile{"Interlaced", true, 7}),
                         [](const testing::TestParamInfo<StoppedFile>& info) { return info.param.name; });

// Whatever the file's layout, the stop is heard while its rows are read, not only once they all are.
TEST(PngReadStopLayouts, EveryLayoutHearsTheStopBeforeItsLastRow) {
    const int width = 4, height = 6;
    std::vector<uint8_t> samples(size_t(width) * height * 4, 77);
    for (png_uint_32 format : {png_uint_32(PNG_FORMAT_GRAY), png_uint_32(PNG_FORMAT_GA), png_uint_32(PNG_FORMAT_RGB),
                               png_uint_32(PNG_FORMAT_RGBA)}) {
        RenderTest::TempDir dir;
        RenderTest::writeSamplePng(dir.file("in.png"), format, width, height, samples.data());
        CountedStop stop{height / 2};
        EXPECT_THROW(Render::readPng(dir.file("in.png"), stop.check()), Render::ReadStopped) << "format " << format;
        EXPECT_EQ(stop.asks, height / 2) << "format " << format;
    }
}

// A file whose bytes lie largely outside its rows, in chunks of a region: before the image data, inside it (deflate
// blocks that hold nothing) or after it.
struct RegionFile {
    const char* name;
    std::string bytes;
    // The fewest reads of the file the region takes: each of at most a buffer's worth, and one at least after each
    // chunk larger than the buffer, which may be sought past.
    int regionReads;
    bool throughPipe;  // which cannot seek
};

constexpr int kRegionWidth = 24;
constexpr int kRegionHeight = 16;

std::vector<RegionFile> regionFiles() {
    using namespace RenderTest;
    const std::string head = kPngSignature + rgbHeaderChunk(kRegionWidth, kRegionHeight);
    const std::string data = joined(rgbDataChunks(kRegionWidth, kRegionHeight));
    std::string ancillary;
    for (int i = 0; i < 4; ++i) ancillary += textChunk(3000) + compressedTextChunk(1 << 20) + privateChunk(100000);
    const std::string before = head + ancillary + data + kEndChunk;
    const std::string emptyBlocks = joined(rgbDataChunks(kRegionWidth, kRegionHeight, 12, 1600));
    const int bufferReads = int(ancillary.size() / Render::BufferedInput::kCapacity);
    return {
        {"ChunksBeforeTheImageData", before, 4, false},
        {"ChunksBeforeTheImageDataThroughAPipe", before, bufferReads, true},
        {"EmptyBlocksInsideTheImageData", head + emptyBlocks + kEndChunk,
         int(emptyBlocks.size() / Render::BufferedInput::kCapacity), false},
        {"ChunksAfterTheImageData", head + data + ancillary + kEndChunk, 4, false},
    };
}

void PrintTo(const RegionFile& file, std::ostream* out) { *out << file.name; }

class PngReadStopWhereverTheBytesLie : public testing::TestWithParam<RegionFile> {
protected:
    // The file's path, or a pipe filled with it anew for each read: whole before the read, so that each read of it
    // gives the same bytes, and the asks are as many, at every try.
    std::string source(std::optional<RenderTest::FilledPipe>& pipe) {
        if (!GetParam().throughPipe) return path;
        pipe.emplace(GetParam().bytes);
        return pipe->path();
    }
    RenderTest::TempDir dir;
    const std::string path = dir.write("in.png", GetParam().bytes);
};

// The region costs asks of its own beside those of the rows, one before each read of the file, and a stop at any ask
// ends the read there. (The asks are the reads of the file, not its chunks: a chunk within the bytes of a read costs
// none of its own.)
TEST_P(PngReadStopWhereverTheBytesLie, AStopAtAnyAskEndsTheReadThereAndTheRegionsReadsAreAsksOfTheirOwn) {
    int asks = 0;
    {
        std::optional<RenderTest::FilledPipe> pipe;
        CountedStop stop;
        EXPECT_EQ(Render::readPng(source(pipe), stop.check()).rgba,
                  RenderTest::rgbSamples(kRegionWidth, kRegionHeight));
        asks = stop.asks;
    }
    RecordProperty("asks", asks);
    EXPECT_GE(asks, kRegionHeight + GetParam().regionReads);
    for (int yesAt = 1; yesAt <= asks; ++yesAt) {
        std::optional<RenderTest::FilledPipe> pipe;
        CountedStop stop{yesAt};
        EXPECT_THROW(Render::readPng(source(pipe), stop.check()), Render::ReadStopped) << "stopped at ask " << yesAt;
        EXPECT_EQ(stop.asks, yesAt);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, PngReadStopWhereverTheBytesLie, testing::ValuesIn(regionFiles()),
                         [](const testing::TestParamInfo<RegionFile>& info) { return info.param.name; });

// An image whose samples are 8-bit values widened by 257, which every depth holds exactly at 8 bits.
Render::Image widenedImage(int width, int height) {
    Render::Image image{width, height, {}};
    for (int i = 0; i < width * height * 4; ++i) image.rgba.push_back(uint16_t((i * 37 % 256) * 257));
    return image;
}

TEST(ImageToWorldStop, ConvertsARowBetweenAsksAndWritesEveryRowsPadding) {
    const Render::Image image = widenedImage(5, 4);
    for (BitDepth depth : {BitDepth::Eight, BitDepth::Sixteen, BitDepth::Float}) {
        CountedStop stop;
        const Sim::World world = Render::imageToWorld(image, depth, stop.check());
        EXPECT_EQ(stop.asks, image.height);
        EXPECT_TRUE(world.paddingIntact());
        const Sim::World eight = Sim::convert(world, BitDepth::Eight);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const size_t i = (size_t(y) * image.width + x) * 4;
                EXPECT_EQ(eight.at<PF_Pixel8>(x, y), (PF_Pixel8{A_u_char(image.rgba[i + 3] / 257),
                                                                A_u_char(image.rgba[i] / 257),
                                                                A_u_char(image.rgba[i + 1] / 257),
                                                                A_u_char(image.rgba[i + 2] / 257)}));
            }
    }
}

TEST(ImageToWorldStop, AStopEndsTheConversionAtTheNextRow) {
    const Render::Image image = widenedImage(3, 5);
    for (int yesAt : {1, 3, 5}) {
        CountedStop stop{yesAt};
        EXPECT_THROW(Render::imageToWorld(image, BitDepth::Float, stop.check()), Render::ReadStopped) << yesAt;
        EXPECT_EQ(stop.asks, yesAt);
    }
}

}  // namespace
