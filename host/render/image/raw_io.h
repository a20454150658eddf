// Raw pixel files: a world's channels exactly as they are, for comparing renders across
// platforms bit for bit (16-bit and float worlds lose nothing). The file is the text
// "ORVRAW <width> <height> <bits>\n" followed by the rows top to bottom, each pixel as
// alpha, red, green, blue in the world's own channel type, little-endian.
#pragma once

#include <string>
#include <vector>

#include "render/files/output_file.h"
#include "sim/world.h"

namespace Render {

// Throws PngError (png_io.h) naming the file when it cannot be written. `stopped` is asked before each row: once it
// says yes the write throws WriteStopped (write_stop.h). The file is put at the path whole or not at all, or goes
// to `place` when it holds a target or a stream (output_file.h).
void writeRaw(const std::string& path, const Sim::World& world, const Sim::World::StopCheck& stopped = nullptr,
              OutputPlace place = {});
// Throws PngError for a file that is not a raw pixel file of a plausible size.
Sim::World readRaw(const std::string& path);

// Writes the world as raw pixels when the path ends in ".raw", else as PNG at compression `pngLevel` (with the
// pool's threads, when given, at the fast level), hearing `stopped` as those writers do, to `place` as they
// write.
void writeImage(const std::string& path, const Sim::World& world, int pngLevel, Sim::ThreadPool* pool = nullptr,
                const Sim::World::StopCheck& stopped = nullptr, OutputPlace place = {});

}  // namespace Render
