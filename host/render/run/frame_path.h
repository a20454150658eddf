// Output file names of rendered frames.
#pragma once

#include <string>

#include "render/files/output_target.h"

namespace Render {

// Whether the output takes the frames of a range one after another, as a stream does: a descriptor of the process
// (/dev/stdout, /dev/fd/N), written at its offset, or a pipe, a FIFO, a character device or a socket named by the
// path. Anything else (a file, nothing yet, a folder) takes a file per frame.
bool takesFramesInTurn(const OutputTarget& target);

// The pattern as it numbers several files: as it is when it has a '#', else with "_####" put before its extension.
std::string numberedPattern(const std::string& pattern);

// The pattern with its last run of '#' replaced by the frame number, zero-padded to the run's length (longer numbers
// are written whole). When several files are made from a pattern without '#', "_####" is put before its extension
// first.
std::string framePath(const std::string& pattern, long frame, bool severalFiles);

}  // namespace Render
