// Image files for the Windows build of orvane-render, which has no libpng: PNGs are
// read through stb_image, which widens 8-bit samples by x 257 as libpng does, and
// renders are written as raw pixel files (raw_io.h), the form the platforms compare.
#ifdef _WIN32

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include "render/files/file_error.h"
#include "render/files/input_file.h"
#include "png_chunk_reader.h"
#include "png_io.h"

namespace Render {
namespace {

// stb_image reads the file through the chunk reader: a read the reader cannot give whole (the stop came, or the file
// failed) comes short, and stb gives up as at the end of a file, freeing what it holds.
int readThroughChunks(void* reader, char* data, int size) {
    return static_cast<int>(static_cast<PngChunkReader*>(reader)->read(data, static_cast<size_t>(size)));
}

// stb skips only the chunks it does not know, which the reader never gives it: a skip is a read all the same.
void skipThroughChunks(void* reader, int size) {
    char piece[4096];
    while (size > 0) {
        const int n = std::min(size, int(sizeof piece));
        if (readThroughChunks(reader, piece, n) != n) return;
        size -= n;
    }
}

int chunksEnded(void* reader) { return static_cast<PngChunkReader*>(reader)->ended(); }

const stbi_io_callbacks kThroughChunks = {readThroughChunks, skipThroughChunks, chunksEnded};

// Why stb gave up: the reader's fault or stop when it has one, else stb's reason.
[[noreturn]] void throwFailure(const std::string& path, const PngChunkReader& reader, const std::string& stbReason) {
    if (reader.stopped()) throw ReadStopped();
    throw PngError(fileFault(path, reader.failed() ? reader.fault() : stbReason));
}

}  // namespace

// stb_image decodes in one call, which hears the stop only through the reads of the file: once it has all the image
// data (stb gathers every IDAT chunk in memory first), it inflates and filters the rows without a pause. The header is
// read first, for the size check before stb allocates; the samples are copied out a row at a time between asks.
Image readPng(const std::string& path, const Sim::World::StopCheck& stopped) {
    const auto stop = [&] {
        if (stopped && stopped()) throw ReadStopped();
    };
    InputFile file(path, stopped);
    int width = 0, height = 0, channels = 0;
    {
        PngChunkReader header(file);
        if (!stbi_info_from_callbacks(&kThroughChunks, &header, &width, &height, &channels))
            throwFailure(path, header, "not a PNG file");
    }
    if (width > kMaxImageSide || height > kMaxImageSide || int64_t{width} * height > kMaxImagePixels)
        throw PngError(fileFault(path, "image of " + std::to_string(width) + "x" + std::to_string(height) +
                                           " pixels is too large"));
    if (const int error = file.rewind())
        throw PngError(fileFault(path, "cannot seek: " + std::generic_category().message(error)));
    PngChunkReader reader(file);
    std::unique_ptr<stbi_us, void (*)(void*)> samples(
        stbi_load_16_from_callbacks(&kThroughChunks, &reader, &width, &height, &channels, 4), &stbi_image_free);
    if (!samples || reader.stopped() || reader.failed()) throwFailure(path, reader, stbi_failure_reason());
    Image image;
    image.width = width;
    image.height = height;
    const std::size_t rowSamples = std::size_t(width) * 4;
    image.rgba.resize(rowSamples * height);
    for (int y = 0; y < height; ++y) {
        stop();
        std::memcpy(image.rgba.data() + rowSamples * y, samples.get() + rowSamples * y, rowSamples * 2);
    }
    return image;
}

void writePng(const std::string& path, const Sim::World&, int, Sim::ThreadPool*, const Sim::World::StopCheck&,
              OutputPlace) {
    throw PngError(fileFault(path, "this build writes raw pixel files only; name the output *.raw"));
}

}  // namespace Render

#endif
