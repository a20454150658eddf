/*
 * Writes a world's pixel rows exactly as they lie after a one-line text header, reads such a file
 * back into a new world, and picks between this format and PNG by the path's suffix. writeRaw
 * streams through OutputFile, which puts the file at its path only on commit. readRaw reads the
 * header one byte at a time up to its newline, then fills each row directly. The row helpers leave
 * out any padding the world keeps at the end of a row.
 */
#include "raw_io.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "render/files/file_error.h"
#include "render/files/input_file.h"
#include "render/files/output_file.h"
#include "png_io.h"
#include "render/files/write_stop.h"

namespace Render {

namespace {

// Bytes of pixel data in one row, padding excluded: 100 pixels of pixel size 8 give 800, whatever
// rowbytes is.
std::size_t rowBytes(const Sim::World& world) { return std::size_t(world.width()) * Sim::pixelSize(world.depth()); }

// Steps by rowbytes, which can be larger than rowBytes when rows are padded.
const char* rowStart(const Sim::World& world, int y) {
    return static_cast<const char*>(world.def()->data) + std::ptrdiff_t(y) * world.rowbytes();
}

// Well beyond "ORVRAW 30000 30000 32".
constexpr size_t kMaxHeaderLength = 64;

// Compares case-sensitively: "out.RAW" does not match ".raw" and goes to the PNG writer.
bool endsWith(const std::string& s, const char* suffix) {
    const std::size_t n = std::strlen(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

}  // namespace

// Both platforms this runs on are little-endian, so the channels go out as they lie.
void writeRaw(const std::string& path, const Sim::World& world, const Sim::World::StopCheck& stopped,
              OutputPlace place) {
    OutputFile file(path, stopped, std::move(place));
    const std::string header = "ORVRAW " + std::to_string(world.width()) + " " + std::to_string(world.height()) + " " +
                               std::to_string(static_cast<int>(world.depth())) + "\n";
    file.write(header.data(), header.size());
    for (int y = 0; y < world.height(); ++y) {
        // Asked once per row, so a stop is heard before the next row's write.
        throwIfStopped(stopped);
        file.write(rowStart(world, y), rowBytes(world));
    }
    // Until this call the destructor would discard the temporary file, so a stop or failure
    // partway leaves nothing at the path.
    file.commit();
}

// Read as it would be by path from any program: a FIFO or a pipe waits for its writer (input_file.h).
Sim::World readRaw(const std::string& path) {
    InputFile file(path, nullptr);
    BufferedInput input(file);
    // The header, "ORVRAW <width> <height> <bits>" and its newline, and no byte beyond.
    char header[kMaxHeaderLength + 1] = {};
    size_t length = 0;
    // One byte per read so that no pixel byte is taken before the rows. Reading stops after the
    // newline, at 64 bytes, or at end of input; length counts the newline.
    while (length < kMaxHeaderLength && input.read(header + length, 1) == 1 && header[length++] != '\n') {
    }
    int width = 0, height = 0, bits = 0, numbersEnd = -1;
    // %n records where the third number ended. Requiring the newline there and length ==
    // numbersEnd + 1 refuses trailing text, a missing newline and a header cut at 64 bytes. For
    // "ORVRAW 2 3 8\n", numbersEnd is 12 and length is 13.
    if (std::sscanf(header, "ORVRAW %d %d %d%n", &width, &height, &bits, &numbersEnd) != 3 || numbersEnd < 0 ||
        size_t(numbersEnd) + 1 != length || header[numbersEnd] != '\n' || width <= 0 || height <= 0 ||
        width > kMaxImageSide || height > kMaxImageSide || (bits != 8 && bits != 16 && bits != 32))
        throw PngError(fileFault(path, "not a raw pixel file"));
    Sim::World world(width, height, Sim::bitDepthFromBits(bits));
    for (int y = 0; y < height; ++y) {
        char* row = static_cast<char*>(world.def()->data) + std::ptrdiff_t(y) * world.rowbytes();
        // A file that ends before height full rows is refused.
        if (input.read(row, rowBytes(world)) != rowBytes(world)) throw PngError(fileFault(path, "cut short"));
    }
    return world;
}

void writeImage(const std::string& path, const Sim::World& world, int pngLevel, Sim::ThreadPool* pool,
                const Sim::World::StopCheck& stopped, OutputPlace place) {
    if (endsWith(path, ".raw"))
        writeRaw(path, world, stopped, std::move(place));
    else
        writePng(path, world, pngLevel, pool, stopped, std::move(place));
}

}  // namespace Render
