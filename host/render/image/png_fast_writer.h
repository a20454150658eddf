// The fast PNG level's writer: its own chunks around a run-length deflate (png_deflate.h), rows filtered "up", in
// row bands deflated on the pool's threads when there is one. The file is the same whatever the thread count.
#pragma once

#include "render/files/output_file.h"
#include "sim/world.h"

namespace Render {

// Writes the world as RGBA (8-bit PNG for 8-bit worlds, 16-bit otherwise) to the open file, which throws when a
// write fails. The world has at least one pixel. `stopped` is asked before each row, from the
// pool's threads, and before each chunk written: once it says yes the rows not started are left and the write
// throws WriteStopped (write_stop.h).
void writeFastPng(OutputFile& file, const Sim::World& world, Sim::ThreadPool* pool,
                  const Sim::World::StopCheck& stopped = nullptr);

}  // namespace Render
