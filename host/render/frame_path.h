// Output file names of rendered frames.
#pragma once

#include <string>

namespace Render {

// The pattern with its last run of '#' replaced by the frame number, zero-padded to
// the run's length (longer numbers are written whole). When several frames go to a
// pattern without '#', "_####" is put before its extension first.
std::string framePath(const std::string& pattern, long frame, bool severalFrames);

}  // namespace Render
