#include "png_fast_writer.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <vector>

#include "render/files/output_file.h"
#include "png_deflate.h"
#include "png_signature.h"
#include "png_rows.h"
#include "sim/thread_pool.h"
#include "render/files/write_stop.h"

namespace Render {
namespace {

constexpr uint8_t kColorTypeRgba = 6;
constexpr uint8_t kFilterUp = 2;
// Rows a band: its own block, deflated on any thread. The bands depend on the image alone, so the file's bytes do
// not depend on the number of threads.
constexpr int kBandRows = 32;

struct Bytes {
    const uint8_t* data;
    size_t size;
};

void putBigEndian(uint8_t* out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

class ChunkFile {
public:
    explicit ChunkFile(OutputFile& file) : file_(file) {}

    void write(const void* data, size_t size) { file_.write(data, size); }

    // A chunk whose data is the parts one after the other.
    void chunk(const char (&type)[5], std::initializer_list<Bytes> parts) {
        size_t size = 0;
        for (const Bytes& part : parts) size += part.size;
        uint8_t head[8];
        putBigEndian(head, uint32_t(size));
        std::copy(type, type + 4, head + 4);
        uLong crc = crc32(0, head + 4, 4);
        write(head, sizeof head);
        for (const Bytes& part : parts) {
            if (part.size > 0) crc = crc32_z(crc, part.data, part.size);
            write(part.data, part.size);
        }
        uint8_t tail[4];
        putBigEndian(tail, uint32_t(crc));
        write(tail, sizeof tail);
    }

private:
    OutputFile& file_;
};

// Rows top..bottom filtered "up" and deflated as one block; left unfinished once `heard()`, asked before each row,
// says the stop has come.
template <typename Pixel, typename Heard>
void deflateRows(const PF_EffectWorld& world, A_long top, A_long bottom, RunDeflater& deflater, const Heard& heard) {
    const size_t rowBytes = pngRowBytes<Pixel>(world.width);
    // Filter byte and filtered samples; the row above and this one, unfiltered (the first row's "above" is zero).
    std::vector<uint8_t> filtered(rowBytes + 1), above(rowBytes), current(rowBytes);
    filtered[0] = kFilterUp;
    if (top > 0) rowToPng(worldRow<Pixel>(world, top - 1), world.width, above.data());
    for (A_long y = top; y < bottom; ++y) {
        if (heard()) return;
        rowToPng(worldRow<Pixel>(world, y), world.width, current.data());
        for (size_t i = 0; i < rowBytes; ++i) filtered[i + 1] = static_cast<uint8_t>(current[i] - above[i]);
        deflater.add(filtered.data(), filtered.size());
        above.swap(current);
    }
    deflater.finish();
}

// The image data as blocks of row bands, deflated on the pool's threads when there is one. A stop heard before a
// row leaves its band and the bands not started: on a busy machine a band can take tens of milliseconds.
std::vector<RunDeflater> deflateBands(const Sim::World& world, Sim::ThreadPool* pool,
                                      const Sim::World::StopCheck& stopped) {
    const int bands = (world.height() + kBandRows - 1) / kBandRows;
    std::vector<RunDeflater> blocks;
    blocks.reserve(bands);
    for (int i = 0; i < bands; ++i) blocks.emplace_back(i == bands - 1);
    std::vector<std::exception_ptr> failures(bands);
    std::atomic<bool> stop{false};
    const auto heard = [&] {
        if (stop.load(std::memory_order_relaxed)) return true;
        if (!stopped || !stopped()) return false;
        stop.store(true, std::memory_order_relaxed);
        return true;
    };
    const auto band = [&](int i, int) {
        const A_long top = i * kBandRows, bottom = std::min(top + kBandRows, A_long(world.height()));
        try {
            withPixelType(world.depth(), [&](auto pixel) {
                deflateRows<decltype(pixel)>(*world.def(), top, bottom, blocks[i], heard);
            });
        } catch (...) {
            failures[i] = std::current_exception();
        }
    };
    if (pool) pool->run(bands, band);
    else
        for (int i = 0; i < bands; ++i) band(i, 0);
    for (const auto& failure : failures)
        if (failure) std::rethrow_exception(failure);
    if (stop.load()) throw WriteStopped();
    return blocks;
}

}  // namespace

void writeFastPng(OutputFile& file, const Sim::World& world, Sim::ThreadPool* pool,
                  const Sim::World::StopCheck& stopped) {
    const std::vector<RunDeflater> blocks = deflateBands(world, pool, stopped);
    ChunkFile out(file);
    out.write(kPngSignature, sizeof kPngSignature);
    uint8_t header[13] = {};
    putBigEndian(header, uint32_t(world.width()));
    putBigEndian(header + 4, uint32_t(world.height()));
    header[8] = world.depth() == Sim::BitDepth::Eight ? 8 : 16;
    header[9] = kColorTypeRgba;  // then deflate, the standard filters, no interlace: all zero
    out.chunk("IHDR", {{header, sizeof header}});
    // One image data chunk a block: the first opens the zlib stream, the last closes it with the joined checksum.
    uLong checksum = blocks[0].checksum();
    for (size_t i = 1; i < blocks.size(); ++i)
        checksum = adler32_combine(checksum, blocks[i].checksum(), z_off_t(blocks[i].bytesAdded()));
    uint8_t trailer[4];
    putBigEndian(trailer, uint32_t(checksum));
    for (size_t i = 0; i < blocks.size(); ++i) {
        throwIfStopped(stopped);
        const bool first = i == 0, last = i + 1 == blocks.size();
        out.chunk("IDAT", {{RunDeflater::kZlibHeader, first ? sizeof RunDeflater::kZlibHeader : 0},
                           {blocks[i].data(), blocks[i].size()},
                           {trailer, last ? sizeof trailer : 0}});
    }
    out.chunk("IEND", {});
}

}  // namespace Render
