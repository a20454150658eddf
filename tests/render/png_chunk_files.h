// PNG files put together a chunk at a time, for the reader's tests: an 8-bit RGB image's own chunks, with text,
// compressed text and private chunks to put around them, and image data with deflate blocks that hold nothing.
#pragma once

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace RenderTest {

inline const std::string kPngSignature{"\x89PNG\r\n\x1a\n", 8};

inline std::string bigEndian32(uint32_t value) {
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

// A chunk whole: length, type, data and CRC.
inline std::string pngChunk(const std::string& type, const std::string& data) {
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type.data()), 4);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
    return bigEndian32(static_cast<uint32_t>(data.size())) + type + data + bigEndian32(static_cast<uint32_t>(crc));
}

inline std::string rgbHeaderChunk(int width, int height) {
    return pngChunk("IHDR", bigEndian32(width) + bigEndian32(height) + std::string("\x08\x02\x00\x00\x00", 5));
}

inline const std::string kEndChunk = pngChunk("IEND", "");

inline uint8_t rgbSample(int x, int y, int channel) { return uint8_t(x * 7 + y * 13 + channel * 50); }

// Rows first..last-1 of the image, each led by its filter type (none).
inline std::string rgbRows(int width, int first, int last) {
    std::string rows;
    for (int y = first; y < last; ++y) {
        rows += '\0';
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c) rows += char(rgbSample(x, y, c));
    }
    return rows;
}

// Pieces of one deflate stream, each ended by `flush` (Z_SYNC_FLUSH leaves the stream open at a byte's edge).
class Deflate {
public:
    Deflate() {
        if (deflateInit(&stream_, 9) != Z_OK) throw std::runtime_error("deflateInit failed");
    }
    ~Deflate() { deflateEnd(&stream_); }
    Deflate(const Deflate&) = delete;
    Deflate& operator=(const Deflate&) = delete;

    std::string piece(const std::string& in, int flush) {
        std::string out;
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
        stream_.avail_in = static_cast<uInt>(in.size());
        char buffer[16384];
        do {
            stream_.next_out = reinterpret_cast<Bytef*>(buffer);
            stream_.avail_out = sizeof buffer;
            deflate(&stream_, flush);
            out.append(buffer, sizeof buffer - stream_.avail_out);
        } while (stream_.avail_out == 0);
        return out;
    }

private:
    z_stream stream_{};
};

// A stored deflate block of no bytes, not the last: five bytes that inflate to nothing.
inline const std::string kEmptyDeflateBlock{"\x00\x00\x00\xff\xff", 5};

// The image data in IDAT chunks: one of all the rows or, with empty chunks, the first half of the rows, then
// `emptyChunks` chunks of `emptyBlocks` empty deflate blocks each, then the other rows.
inline std::vector<std::string> rgbDataChunks(int width, int height, int emptyChunks = 0, int emptyBlocks = 0) {
    Deflate deflate;
    if (emptyChunks == 0) return {pngChunk("IDAT", deflate.piece(rgbRows(width, 0, height), Z_FINISH))};
    std::vector<std::string> chunks{pngChunk("IDAT", deflate.piece(rgbRows(width, 0, height / 2), Z_SYNC_FLUSH))};
    std::string empty;
    for (int i = 0; i < emptyBlocks; ++i) empty += kEmptyDeflateBlock;
    for (int i = 0; i < emptyChunks; ++i) chunks.push_back(pngChunk("IDAT", empty));
    chunks.push_back(pngChunk("IDAT", deflate.piece(rgbRows(width, height / 2, height), Z_FINISH)));
    return chunks;
}

inline std::string joined(const std::vector<std::string>& pieces) {
    std::string all;
    for (const std::string& piece : pieces) all += piece;
    return all;
}

// The image with nothing but the chunks that make it.
inline std::string plainRgbPng(int width, int height) {
    return kPngSignature + rgbHeaderChunk(width, height) + joined(rgbDataChunks(width, height)) + kEndChunk;
}

// The 16-bit RGBA samples a reader gives for the image: 8-bit samples widened by 257, opaque.
inline std::vector<uint16_t> rgbSamples(int width, int height) {
    std::vector<uint16_t> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 3; ++c) rgba.push_back(uint16_t(rgbSample(x, y, c) * 257));
            rgba.push_back(65535);
        }
    return rgba;
}

inline std::string textChunk(size_t bytes) {
    return pngChunk("tEXt", "Comment" + std::string(1, '\0') + std::string(bytes, 't'));
}

// A zTXt chunk whose text inflates to `inflatedBytes` spaces, a thousandth of that compressed.
inline std::string compressedTextChunk(size_t inflatedBytes) {
    Deflate deflate;
    std::string compressed;
    const std::string spaces(1 << 20, ' ');
    for (size_t left = inflatedBytes; left > 0;) {
        const size_t n = std::min(left, spaces.size());
        left -= n;
        compressed += deflate.piece(spaces.substr(0, n), left ? Z_NO_FLUSH : Z_FINISH);
    }
    return pngChunk("zTXt", "Comment" + std::string(2, '\0') + compressed);
}

// An ancillary, private chunk, which no reader knows.
inline std::string privateChunk(size_t bytes) { return pngChunk("prVt", std::string(bytes, '\x5a')); }

}  // namespace RenderTest
