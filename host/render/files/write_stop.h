// Writes that hear the user's stop between their pieces (rows of an image, a megabyte of a project) and give up,
// so that a large file at a slow compression level does not hold up a time limit or Ctrl-C.
#pragma once

#include <stdexcept>

#include "sim/world.h"

namespace Render {

// A write the stop cut short. The file it was writing is not left at its path (output_file.h).
struct WriteStopped : std::runtime_error {
    WriteStopped() : std::runtime_error("stopped") {}
};

// Before each piece of a write: throws WriteStopped once `stopped` (when there is one) says the stop has come.
inline void throwIfStopped(const Sim::World::StopCheck& stopped) {
    if (stopped && stopped()) throw WriteStopped();
}

}  // namespace Render
