// The project after a bake written as JSON, byte for byte as projectJson(host, comp).dump(2) and a line break, but
// made and written a layer at a time: a bake of thousands of sprite layers neither holds its whole document and text
// at once nor holds up the user's stop while it writes hundreds of megabytes.
#pragma once

#include <string>

#include "render/files/output_file.h"
#include "sim/host.h"
#include "sim/project.h"
#include "sim/world.h"

namespace Render {

// `stopped` is asked before each layer and each megabyte written: once it says yes the write throws WriteStopped
// (write_stop.h). Throws PngError (png_io.h) naming the file when it cannot be written. The file is put at the path
// whole or not at all, or goes to `place` when it holds a target (output_file.h).
void writeProjectFile(const std::string& path, Sim::Host& host, Sim::Composition& comp,
                      const Sim::World::StopCheck& stopped = nullptr, OutputPlace place = {});

}  // namespace Render
