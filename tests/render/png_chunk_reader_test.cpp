// The chunk reader between a PNG file and its decoder: the decoder gets the signature and the chunks that make the
// pixels, byte for byte as the file has them, whatever else the file holds, whether the file can seek or not and
// however many bytes a read asks for.
#include "render/png_chunk_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fifo_feed.h"
#include "png_chunk_files.h"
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
};

std::vector<ChunkedFile> chunkedFiles() {
    const Piece head{kPngSignature + rgbHeaderChunk(kWidth, kHeight)};
    const Piece end{kEndChunk};
    const Piece data{joined(rgbDataChunks(kWidth, kHeight))};
    // Larger than a piece the reader reads at once, so that a pipe takes several to pass it over.
    const Piece text{textChunk(3000), true}, compressedText{compressedTextChunk(4 << 20), true},
        privateData{privateChunk(200000), true};
    const std::vector<std::string> split = rgbDataChunks(kWidth, kHeight, 2, 300);
    return {
        {"ChunksBeforeTheImageData", {head, text, compressedText, privateData, data, end}},
        {"ChunksBetweenImageDataChunks",
         {head, {split[0]}, privateData, {split[1]}, text, {split[2]}, compressedText, {split[3]}, end}},
        {"ChunksAfterTheImageData", {head, data, privateData, text, compressedText, end}},
        {"BytesAfterTheEnd", {head, data, end, {privateChunk(10), true}, {"not a chunk", true}}},
    };
}

// All the reader gives, asked for `size` bytes at a time.
std::string streamOf(FILE* file, size_t size) {
    Render::PngChunkReader reader(file, nullptr);
    std::string stream;
    std::string buffer(size, '\0');
    for (size_t n; (n = reader.read(buffer.data(), size)) > 0;) stream.append(buffer, 0, n);
    EXPECT_FALSE(reader.failed()) << reader.fault();
    EXPECT_TRUE(reader.ended());
    return stream;
}

TEST(PngChunkReader, GivesOnlyTheChunksThatMakeThePixelsFromAFileOrAPipe) {
    for (const ChunkedFile& file : chunkedFiles()) {
        std::string bytes, needed;
        for (const Piece& piece : file.pieces) {
            bytes += piece.bytes;
            if (!piece.passedOver) needed += piece.bytes;
        }
        TempDir dir;
        const std::string path = dir.write("in.png", bytes);
        int pipes = 0;
        for (bool throughPipe : {false, true})
            for (size_t size : {size_t{1}, size_t{13}, size_t{8192}, size_t{1} << 20}) {
                std::optional<FifoFeed> feed;
                if (throughPipe) feed.emplace(dir.file("pipe" + std::to_string(pipes++)), bytes);
                std::unique_ptr<FILE, int (*)(FILE*)> in(std::fopen(feed ? feed->path().c_str() : path.c_str(), "rb"),
                                                        &std::fclose);
                ASSERT_TRUE(in);
                EXPECT_TRUE(streamOf(in.get(), size) == needed)
                    << file.name << (throughPipe ? " through a pipe" : "") << ", read " << size << " bytes at a time";
            }
    }
}

}  // namespace
