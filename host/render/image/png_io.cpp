#include "png_io.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

#include "render/files/file_error.h"
#include "render/files/input_file.h"
#include "render/files/output_file.h"
#include "png_chunk_reader.h"
#include "png_fast_writer.h"
#include "png_rows.h"
#include "render/files/write_stop.h"

namespace Render {
namespace {

// libpng reports errors by longjmp: the message is kept here and the jump lands in
// functions whose C++ objects all exist before their setjmp.
struct ErrorSink {
    char message[256] = "";
};

void onPngError(png_structp png, png_const_charp message) {
    auto* sink = static_cast<ErrorSink*>(png_get_error_ptr(png));
    std::snprintf(sink->message, sizeof sink->message, "%s", message);
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

bool isPlausibleSize(png_uint_32 width, png_uint_32 height) {
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
           int64_t{width} * height <= kMaxImagePixels;
}

// Whether a 16-bit word keeps its low byte first: libpng gives samples high byte first unless told to swap them.
bool lowByteFirst() {
    const uint16_t probe = 1;
    unsigned char first = 0;
    std::memcpy(&first, &probe, 1);
    return first == 1;
}

// libpng reads the file through the chunk reader. A read it cannot give whole (the stop came, or the file failed)
// leaves libpng by its error jump, the reader saying why.
void readThroughChunks(png_structp png, png_bytep data, size_t size) {
    auto* reader = static_cast<PngChunkReader*>(png_get_io_ptr(png));
    if (reader->read(data, size) != size) png_error(png, reader->fault().c_str());
}

enum class Decoded { Whole, Failed, Stopped };

// Decodes into the image's samples a row at a time, asking `stopped` before each row of each pass (and the reader
// asks it before each read of the file). Failed with sink.message set when libpng gives up.
Decoded decode(png_structp png, png_infop info, PngChunkReader& reader, ErrorSink& sink, Image& image,
               const Sim::World::StopCheck& stopped) {
    if (setjmp(png_jmpbuf(png))) return Decoded::Failed;
    png_set_read_fn(png, &reader, readThroughChunks);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (!isPlausibleSize(width, height)) {
        std::snprintf(sink.message, sizeof sink.message, "image of %ux%u pixels is too large", width, height);
        return Decoded::Failed;
    }
    png_set_expand(png);
    png_set_gray_to_rgb(png);
    png_set_expand_16(png);
    png_set_filler(png, 0xffff, PNG_FILLER_AFTER);
    // The samples land in the image's 16-bit words as they are, with no second copy to reorder.
    if (lowByteFirst()) png_set_swap(png);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t{width} * 8) {
        std::snprintf(sink.message, sizeof sink.message, "unsupported pixel layout");
        return Decoded::Failed;
    }
    // The samples grow a row at a time into room taken whole: a large image's memory is a page fault every few
    // kilobytes on first touch, which can take the system a good part of a second in one piece.
    const size_t rowSamples = size_t{width} * 4;
    image.rgba.reserve(rowSamples * height);
    // As png_read_image reads: every row in every pass, the rows a pass skips at no cost.
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y) {
            if (stopped && stopped()) return Decoded::Stopped;
            if (pass == 0) image.rgba.resize(rowSamples * (y + 1));
            png_read_row(png, reinterpret_cast<png_bytep>(image.rgba.data() + rowSamples * y), nullptr);
        }
    png_read_end(png, nullptr);
    image.width = static_cast<A_long>(width);
    image.height = static_cast<A_long>(height);
    return Decoded::Whole;
}

// Frees libpng's read state however the read ends.
struct ReadState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~ReadState() { png_destroy_read_struct(&png, &info, nullptr); }
};

enum class Encoded { Whole, Failed, Stopped };

// libpng's writes go to the output file; a failure is kept to be thrown once libpng has been left, for its frames
// are C's and the way out of them is its error jump.
struct FileSink {
    OutputFile& file;
    std::exception_ptr failure;
};

void writeToFile(png_structp png, png_bytep data, size_t size) {
    auto* sink = static_cast<FileSink*>(png_get_io_ptr(png));
    try {
        sink->file.write(data, size);
    } catch (...) {
        sink->failure = std::current_exception();
    }
    if (sink->failure) png_error(png, "write failed");
}

// The output file keeps what it is given until its commit.
void nothingToFlush(png_structp) {}

// `fillRow(y, row)` puts row y's PNG samples into the row buffer, which exists before the jump point. A row is the
// piece between two questions to `stopped`: at level 9 even the widest takes milliseconds to deflate.
template <typename FillRow>
Encoded encode(png_structp png, png_infop info, FileSink& sink, const PF_EffectWorld& world, int sampleBits,
               int level, std::vector<png_byte>& row, const FillRow& fillRow, const Sim::World::StopCheck& stopped) {
    if (setjmp(png_jmpbuf(png))) return Encoded::Failed;
    png_set_write_fn(png, &sink, writeToFile, nothingToFlush);
    png_set_compression_level(png, level);
    // Stored without compression, the rows gain nothing from a search for their best filter.
    if (level == 0) png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_IHDR(png, info, static_cast<png_uint_32>(world.width), static_cast<png_uint_32>(world.height), sampleBits,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (A_long y = 0; y < world.height; ++y) {
        if (stopped && stopped()) return Encoded::Stopped;
        fillRow(y, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    return Encoded::Whole;
}

void writeWithLibpng(OutputFile& file, const std::string& path, const Sim::World& world, int level,
                     const Sim::World::StopCheck& stopped) {
    const int sampleBits = world.depth() == Sim::BitDepth::Eight ? 8 : 16;
    // One row at a time: no frame-sized copy to allocate and fill before deflating.
    std::vector<png_byte> row(static_cast<size_t>(world.width()) * 4 * static_cast<size_t>(sampleBits / 8));
    ErrorSink sink;
    FileSink output{file, nullptr};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw PngError(fileFault(path, "out of memory"));
    }
    const Encoded encoded = withPixelType(world.depth(), [&](auto pixel) {
        using Pixel = decltype(pixel);
        const PF_EffectWorld& def = *world.def();
        const auto fillRow = [&](A_long y, png_bytep out) { rowToPng(worldRow<Pixel>(def, y), def.width, out); };
        return encode(png, info, output, def, sampleBits, level, row, fillRow, stopped);
    });
    png_destroy_write_struct(&png, &info);
    if (output.failure) std::rethrow_exception(output.failure);
    if (encoded == Encoded::Stopped) throw WriteStopped();
    if (encoded == Encoded::Failed) throw PngError(fileFault(path, sink.message));
}

}  // namespace

Image readPng(const std::string& path, const Sim::World::StopCheck& stopped) {
    InputFile file(path, stopped);
    PngChunkReader reader(file);
    ErrorSink sink;
    ReadState state;
    state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &sink, onPngError, onPngWarning);
    state.info = state.png ? png_create_info_struct(state.png) : nullptr;
    if (!state.info) throw PngError(fileFault(path, "out of memory"));
    Image image;
    switch (decode(state.png, state.info, reader, sink, image, stopped)) {
        case Decoded::Whole: return image;
        case Decoded::Stopped: throw ReadStopped();
        case Decoded::Failed: break;
    }
    if (reader.stopped()) throw ReadStopped();
    throw PngError(fileFault(path, reader.failed() ? reader.fault() : sink.message));
}

void writePng(const std::string& path, const Sim::World& world, int level, Sim::ThreadPool* pool,
              const Sim::World::StopCheck& stopped, OutputPlace place) {
    if (world.width() <= 0 || world.height() <= 0) throw PngError(fileFault(path, "an image without pixels"));
    level = std::clamp(level, 0, 9);
    OutputFile file(path, stopped, std::move(place));
    if (level == kFastPngLevel) writeFastPng(file, world, pool, stopped);
    else writeWithLibpng(file, path, world, level, stopped);
    file.commit();
}

}  // namespace Render
