// Where the frames of a run go, found before the render and held to the writes. The output path is walked once:
// one file, or a frame range's stream, is resolved and held as it was checked; for a file per frame, the folder
// above the first name that carries the frame number is held, and each frame's path is checked from it before the
// render and looked up in it again when its file is written. Whatever the path's names become during the render,
// the files go where the check found them, and what they keep comes from what the check found. A few descriptors are
// held however many frames the range has.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "render/files/descriptor.h"
#include "render/files/output_file.h"
#include "render/files/output_target.h"
#include "sim/world.h"

namespace Render {

class FrameOutputs {
public:
    // One file at `pattern` (no range), or the frames first..last of `range` under it (frame_path.h). Throws
    // PngError naming the path (the one given, or a frame's) when the system would refuse it, and WriteStopped when
    // `stopped` says yes; it is asked before each frame's path is checked.
    FrameOutputs(const std::string& pattern, std::optional<std::pair<long, long>> range,
                 const Sim::World::StopCheck& stopped);

    // The path of the frame's file, as the user's pattern gives it (for messages).
    std::string path(long frame) const;
    // Where the frame's file goes: what was held for one path, the range's stream (opened at the first frame asked
    // for, hearing the stop while a FIFO's reader is waited for: throws WriteStopped), or the frame's file as it
    // stands now in the held folder.
    OutputPlace place(long frame, const Sim::World::StopCheck& stopped);

private:
    enum class Shape { OneFile, Stream, FilePerFrame };

    std::string pattern_;
    Shape shape_ = Shape::OneFile;
    std::optional<OutputTarget> held_;    // OneFile and Stream, until it is written or opened
    std::optional<OutputStream> stream_;
    std::string numbered_;                // FilePerFrame: the pattern with its frame number's '#'
    Descriptor folder_;                   // FilePerFrame: the folder its paths are walked from
    std::string below_;                   // FilePerFrame: the rest of the pattern, walked from that folder
};

}  // namespace Render
