// Reading and writing PNG files, and moving their pixels into and out of worlds.
// The channel conversions are in png_channels.h.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "render/files/file_error.h"
#include "render/files/output_file.h"
#include "pf_effect.h"
#include "sim/world.h"

namespace Render {

// A decoded PNG: straight RGBA, 16 bits per channel, rows top to bottom.
struct Image {
    A_long width = 0;
    A_long height = 0;
    std::vector<uint16_t> rgba;  // 4 samples per pixel
};

// Larger images are refused rather than allocated.
inline constexpr A_long kMaxImageSide = 30000;
inline constexpr int64_t kMaxImagePixels = int64_t{1} << 25;

// A read cut short by the user's stop (Ctrl-C, a time limit): no image, and no fault of the file's.
struct ReadStopped : std::runtime_error {
    ReadStopped() : std::runtime_error("stopped while an image was read") {}
};

// Reads 8- or 16-bit gray, gray-alpha, RGB, RGBA or palette PNGs; missing alpha is opaque. Only the chunks that make
// the pixels are read (png_chunk_reader.h): text, profiles and private data are passed over unread. A large image
// takes a good part of a second to decode: `stopped` is asked before each row (of each pass of an interlaced file)
// and before each read of the file, wherever its bytes lie, and every 10 ms while a FIFO or a pipe has no bytes yet
// (input_file.h); once it says yes the read throws ReadStopped. A file that is cut short or broken (its IDAT chunks
// apart) gives a PngError saying where or how.
Image readPng(const std::string& path, const Sim::World::StopCheck& stopped = nullptr);

// The fastest compressing level (1): a run-length coder of its own, many times faster than zlib's, with files
// larger than zlib's on noisy images. 0 stores the rows uncompressed; 2..9 are zlib's levels.
inline constexpr int kFastPngLevel = 1;

// Writes the world as RGBA: 8-bit PNG for 8-bit worlds, 16-bit PNG otherwise, at compression `level` (clamped
// to 0..9). The level changes the file's size and the time taken, never the pixels; so does the pool, on whose
// threads the fast level deflates row bands. `stopped` is asked before each row (from the pool's threads at the
// fast level): once it says yes the write throws WriteStopped (write_stop.h). The file is put at the path whole or
// not at all, or goes to `place` when it holds a target or a stream (output_file.h).
void writePng(const std::string& path, const Sim::World& world, int level = kFastPngLevel,
              Sim::ThreadPool* pool = nullptr, const Sim::World::StopCheck& stopped = nullptr,
              OutputPlace place = {});

// The image as a world of that depth, converted a row at a time with `stopped` asked before each: ReadStopped once it
// says yes.
Sim::World imageToWorld(const Image& image, Sim::BitDepth depth, const Sim::World::StopCheck& stopped = nullptr);

}  // namespace Render
