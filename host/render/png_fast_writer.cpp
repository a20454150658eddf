/*
 * Writes a world as an RGBA PNG in one pass. It writes the signature, then an IHDR built from the
 * world's size and depth, then IDAT chunks, then IEND. Each row is converted to PNG byte order,
 * Up-filtered against the row above and fed to a RunDeflater, whose output is flushed as an IDAT
 * chunk whenever it reaches about a megabyte. ChunkFile frames every chunk with its length and
 * CRC, and any short write becomes a PngError naming the path.
 */
#include "png_fast_writer.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "png_deflate.h"
#include "png_io.h"
#include "png_rows.h"

namespace Render {
namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr uint8_t kColorTypeRgba = 6;
constexpr uint8_t kFilterUp = 2;
// Compressed data goes out in chunks of about this size: the file is written as it is made.
constexpr size_t kChunkBytes = size_t{1} << 20;

class ChunkFile {
public:
    ChunkFile(std::FILE* file, const std::string& path) : file_(file), path_(path) {}

    void write(const void* data, size_t size) {
        // A zero-size write is skipped, so a chunk with no data writes only its header and CRC.
        if (size > 0 && std::fwrite(data, 1, size, file_) != size) throw PngError(path_ + ": write failed");
    }

    void chunk(const char (&type)[5], const uint8_t* data, size_t size) {
        uint8_t head[8];
        putBigEndian(head, uint32_t(size));
        std::copy(type, type + 4, head + 4);
        // The CRC covers the four type bytes and then the data, never the length; for IEND it is
        // the CRC of the type alone.
        uLong crc = crc32(0, head + 4, 4);
        if (size > 0) crc = crc32_z(crc, data, size);
        uint8_t tail[4];
        putBigEndian(tail, uint32_t(crc));
        write(head, sizeof head);
        write(data, size);
        write(tail, sizeof tail);
    }

    static void putBigEndian(uint8_t* out, uint32_t v) {
        for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(v >> (24 - 8 * i));
    }

private:
    std::FILE* file_;
    // A reference to the caller's string: the ChunkFile must not outlive the path it was given.
    const std::string& path_;
};

template <typename Pixel>
void writeRows(ChunkFile& file, const PF_EffectWorld& world) {
    const size_t rowBytes = pngRowBytes<Pixel>(world.width);
    // Filter byte and filtered samples; the row above and this one, unfiltered (the first row's "above" is zero).
    std::vector<uint8_t> filtered(rowBytes + 1), above(rowBytes), current(rowBytes);
    filtered[0] = kFilterUp;
    RunDeflater deflater;
    for (A_long y = 0; y < world.height; ++y) {
        rowToPng(worldRow<Pixel>(world, y), world.width, current.data());
        // Up filter: each byte minus the one above, wrapping mod 256, so 200 under 210 gives 246.
        // A row equal to the row above becomes all zeros, which the deflater codes as runs.
        for (size_t i = 0; i < rowBytes; ++i) filtered[i + 1] = static_cast<uint8_t>(current[i] - above[i]);
        deflater.add(filtered.data(), filtered.size());
        // Checked once per row, so a chunk can exceed kChunkBytes by up to one row's compressed
        // output.
        if (deflater.size() >= kChunkBytes) {
            file.chunk("IDAT", deflater.data(), deflater.size());
            deflater.clear();
        }
        above.swap(current);
    }
    deflater.finish();
    // Always written, even when small: it carries the end code, padding and checksum that finish()
    // adds.
    file.chunk("IDAT", deflater.data(), deflater.size());
}

}  // namespace

void writeFastPng(std::FILE* file, const std::string& path, const Sim::World& world) {
    ChunkFile out(file, path);
    out.write(kSignature, sizeof kSignature);
    uint8_t header[13] = {};
    ChunkFile::putBigEndian(header, uint32_t(world.width()));
    ChunkFile::putBigEndian(header + 4, uint32_t(world.height()));
    // Bit depth per sample: 8 for eight-bit worlds, 16 for any other depth.
    header[8] = world.depth() == Sim::BitDepth::Eight ? 8 : 16;
    header[9] = kColorTypeRgba;  // then deflate, the standard filters, no interlace: all zero
    out.chunk("IHDR", header, sizeof header);
    withPixelType(world.depth(), [&](auto pixel) { writeRows<decltype(pixel)>(out, *world.def()); });
    out.chunk("IEND", nullptr, 0);
}

}  // namespace Render
