// The chunk reader between a PNG file and its decoder: the decoder gets the signature and the chunks that make the
// pixels, byte for byte as the file has them, whatever else the file holds, whether the file can seek or not, however
// many bytes a read of the file gives and however many a read of the decoder's asks for; chunks it passes over cost
// no system call of their own; and a chunk between two IDAT chunks is refused, naming it.
#include "render/image/png_chunk_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "byte_sources.h"
#include "fifo_feed.h"
#include "png_chunk_files.h"
#include "render/files/input_file.h"
#include "render/image/png_io.h"
#include "render_files.h"

namespace {

using namespace RenderTest;

constexpr int kWidth = 20;
constexpr int kHeight = 10;

// A file's pieces in order; the decoder is to get those not marked `passedOver`, and nothing else.
struct Piece {
    std::string bytes;
    bool passedOver = false;
};

struct ChunkedFile {
    const char* name;
    std::vector<Piece> pieces;

    std::string bytes() const {
        std::string all;
        for (const Piece& piece : pieces) all += piece.bytes;
        return all;
    }
    std::string needed() const {
        std::string all;
        for (const Piece& piece : pieces)
            if (!piece.passedOver) all += piece.bytes;
        return all;
    }
};

constexpr size_t kBuffer = Render::BufferedInput::kCapacity;

std::vector<ChunkedFile> chunkedFiles() {
    const Piece head{kPngSignature + rgbHeaderChunk(kWidth, kHeight)};
    const Piece end{kEndChunk};
    const Piece data{joined(rgbDataChunks(kWidth, kHeight))};
    // Larger than the reader's buffer, so that a pipe takes several reads to pass it over and a file is sought.
    const Piece text{textChunk(3000), true}, compressedText{compressedTextChunk(4 << 20), true},
        privateData{privateChunk(200000), true};
    // Chunks whose ends fall on either side of the buffer's, of the next buffer's, and of a seek.
    std::vector<Piece> edges;
    for (size_t bytes : {size_t{0}, kBuffer - 13, kBuffer - 12, kBuffer - 11, kBuffer, kBuffer + 1, 2 * kBuffer - 12,
                         2 * kBuffer + 7, 3 * kBuffer})
        edges.push_back({privateChunk(bytes), true});
    std::vector<Piece> aroundEdges{head};
    aroundEdges.insert(aroundEdges.end(), edges.begin(), edges.end());
    aroundEdges.push_back(data);
    aroundEdges.insert(aroundEdges.end(), edges.rbegin(), edges.rend());
    aroundEdges.push_back(end);
    const std::vector<std::string> split = rgbDataChunks(kWidth, kHeight, 2, 300);
    return {
        {"ChunksBeforeTheImageData", {head, text, compressedText, privateData, data, end}},
        {"ChunksAfterTheImageData", {head, data, privateData, text, compressedText, end}},
        {"ChunksAfterImageDataChunksThatFollowOneAnother",
         {head, {split[0]}, {split[1]}, {split[2]}, {split[3]}, privateData, text, end}},
        {"BytesAfterTheEnd", {head, data, end, {privateChunk(10), true}, {"not a chunk", true}}},
        {"ChunksAroundTheBuffersEdges", aroundEdges},
    };
}

// All the reader gives, asked for `size` bytes at a time.
std::string streamOf(Render::ByteSource& source, size_t size) {
    Render::PngChunkReader reader(source);
    std::string stream;
    std::string buffer(size, '\0');
    for (size_t n; (n = reader.read(buffer.data(), size)) > 0;) stream.append(buffer, 0, n);
    EXPECT_FALSE(reader.failed()) << reader.fault();
    EXPECT_TRUE(reader.ended());
    return stream;
}

TEST(PngChunkReader, GivesOnlyTheChunksThatMakeThePixelsFromAFileOrAPipe) {
    const std::vector<ChunkedFile> files = chunkedFiles();
    for (const ChunkedFile& file : files) {
        const std::string bytes = file.bytes(), needed = file.needed();
        TempDir dir;
        const std::string path = dir.write("in.png", bytes);
        int pipes = 0;
        for (bool throughPipe : {false, true})
            for (size_t size : {size_t{1}, size_t{13}, size_t{8192}, size_t{1} << 20}) {
                std::optional<FifoFeed> feed;
                if (throughPipe) feed.emplace(dir.file("pipe" + std::to_string(pipes++)), bytes);
                Render::InputFile in(feed ? feed->path() : path, nullptr);
                EXPECT_TRUE(streamOf(in, size) == needed)
                    << file.name << (throughPipe ? " through a pipe" : "") << ", read " << size << " bytes at a time";
            }
    }
}

// However few bytes each read of the file gives (a pipe gives what its writer has written so far), and whether it
// seeks or not.
TEST(PngChunkReader, GivesTheSameBytesWhateverEachReadOfTheFileGives) {
    for (const ChunkedFile& file : chunkedFiles()) {
        const std::string bytes = file.bytes(), needed = file.needed();
        for (bool seekable : {false, true})
            for (size_t mostPerRead : {size_t{1}, size_t{7}, size_t{4096}, kBuffer - 1, kBuffer, size_t{1} << 20})
                for (size_t size : {size_t{1}, size_t{13}, size_t{8192}, size_t{1} << 20}) {
                    // Few bytes a read of the file, asked for in small pieces: enough, and quick enough.
                    if (mostPerRead < 4096 && size > 13) continue;
                    StringSource source(bytes, mostPerRead, seekable);
                    EXPECT_TRUE(streamOf(source, size) == needed)
                        << file.name << (seekable ? ", seekable" : "") << ", " << mostPerRead
                        << " bytes a read of the file, read " << size << " bytes at a time";
                }
    }
}

std::string refusalOf(Render::ByteSource& source) {
    Render::PngChunkReader reader(source);
    std::string buffer(8192, '\0');
    while (reader.read(buffer.data(), buffer.size()) == buffer.size()) {
    }
    EXPECT_TRUE(reader.failed());
    EXPECT_TRUE(reader.ended());
    return reader.fault();
}

// The PNG rules have a file's IDAT chunks follow one another (libpng refuses the file; stb_image would take the data
// on either side for one stream): a chunk between them is not passed over, and the first of them is named.
TEST(PngChunkReader, RefusesChunksBetweenImageDataChunksNamingTheFirst) {
    const std::string head = kPngSignature + rgbHeaderChunk(kWidth, kHeight);
    const std::vector<std::string> split = rgbDataChunks(kWidth, kHeight, 2, 300);
    const struct {
        std::string between;
        const char* name;
    } cases[] = {
        {textChunk(30), "tEXt"},
        {compressedTextChunk(1000), "zTXt"},
        {privateChunk(200000), "prVt"},
        {privateChunk(0) + textChunk(30), "prVt"},
    };
    TempDir dir;
    int pipes = 0;
    for (const auto& c : cases) {
        const std::string bytes = head + split[0] + split[1] + c.between + split[2] + split[3] + kEndChunk;
        const std::string expected = "bad " + std::string(c.name) +
                                     " chunk between IDAT chunks of its image data: they must follow one another";
        const std::string path = dir.write("between.png", bytes);
        {
            Render::InputFile in(path, nullptr);
            EXPECT_EQ(refusalOf(in), expected);
        }
        {
            FifoFeed feed(dir.file("pipe" + std::to_string(pipes++)), bytes);
            Render::InputFile in(feed.path(), nullptr);
            EXPECT_EQ(refusalOf(in), expected) << "through a pipe";
        }
        StringSource source(bytes, 100, false);
        EXPECT_EQ(refusalOf(source), expected) << "100 bytes a read";
        try {
            Render::readPng(path);
            ADD_FAILURE() << path << " was read";
        } catch (const Render::PngError& e) {
            EXPECT_EQ(std::string(e.what()), path + ": " + expected);
        }
    }
}

// Empty private chunks of 12 bytes each, before the image data.
std::string tinyChunksFile(int chunks) {
    std::string bytes = kPngSignature + rgbHeaderChunk(kWidth, kHeight);
    const std::string tiny = privateChunk(0);
    bytes.reserve(bytes.size() + tiny.size() * size_t(chunks) + 4096);
    for (int i = 0; i < chunks; ++i) bytes += tiny;
    return bytes + joined(rgbDataChunks(kWidth, kHeight)) + kEndChunk;
}

// Each is passed over within the buffer: the file costs a read for each buffer's worth of it, not a read or a seek
// for each chunk (a stream of the C library, sought past each chunk, asks the system where it is at each seek).
TEST(PngChunkReader, PassesOverManyTinyChunksWithAFewReadsOfTheFile) {
    const int chunks = 200000;
    const std::string bytes = tinyChunksFile(chunks);
    const std::string needed = kPngSignature + rgbHeaderChunk(kWidth, kHeight) +
                               joined(rgbDataChunks(kWidth, kHeight)) + kEndChunk;
    TempDir dir;
    const std::string path = dir.write("tiny.png", bytes);
    int pipes = 0;
    for (bool throughPipe : {false, true})
        for (size_t size : {size_t{8}, size_t{8192}}) {
            std::optional<FifoFeed> feed;
            if (throughPipe) feed.emplace(dir.file("pipe" + std::to_string(pipes++)), bytes);
            Render::InputFile in(feed ? feed->path() : path, nullptr);
            CountedSource counted(in);
            EXPECT_TRUE(streamOf(counted, size) == needed);
            const int calls = counted.reads + counted.seeks;
            EXPECT_LT(calls, chunks / 50) << (throughPipe ? "through a pipe, " : "") << counted.reads << " reads and "
                                          << counted.seeks << " seeks";
            // What a pipe gives a read is its writer's affair; a file gives the buffer's worth.
            if (!throughPipe) {
                EXPECT_LE(calls, int(bytes.size() / kBuffer) + 2) << size;
            }
        }
}

// A chunk larger than the buffer is sought past where the file can seek, only its last byte read; where it cannot,
// it is read a buffer's worth at a time.
TEST(PngChunkReader, SeeksPastALargeChunkWhereTheFileCanSeek) {
    const ChunkedFile file{"LargeChunk",
                           {{kPngSignature + rgbHeaderChunk(kWidth, kHeight)},
                            {privateChunk(4 << 20), true},
                            {joined(rgbDataChunks(kWidth, kHeight))},
                            {kEndChunk}}};
    StringSource seeking(file.bytes(), size_t{1} << 30, true);
    EXPECT_TRUE(streamOf(seeking, 8192) == file.needed());
    EXPECT_EQ(seeking.seeks, 1);
    EXPECT_LE(seeking.reads, 3);
    StringSource reading(file.bytes(), size_t{1} << 30, false);
    EXPECT_TRUE(streamOf(reading, 8192) == file.needed());
    EXPECT_EQ(reading.seeks, 0);
    EXPECT_GE(reading.reads, int((4 << 20) / kBuffer));
}

}  // namespace
