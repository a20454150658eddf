#include "frame_outputs.h"

#include <cerrno>
#include <climits>

#include "frame_path.h"
#include "render/files/file_error.h"
#include "render/files/write_stop.h"

#ifndef _WIN32
#include <sys/stat.h>

#include "render/files/path_walk.h"
#endif

namespace Render {
namespace {

// A frame's path is walked a part at a time from the held folder, so no walk sees its whole length: it is held to
// the system's bound on a path here, as the shell's `>` would find it. Throws PngError naming it when it is past it.
const std::string& withinPathBound(const std::string& path) {
#ifndef _WIN32
    if (path.size() >= PATH_MAX) throw PngError(cannotOpen(path, ENAMETOOLONG));
#endif
    return path;
}

// Whether a range named by `pattern` without '#' writes only the numbered files beside it: nothing stands at the
// name as given, or a file does, which the range leaves alone, so that the name itself is no path the range writes
// and is judged by nothing the system would refuse in writing it. A descriptor, a FIFO or a device takes the frames
// in turn, and a folder, a socket or a path that leads nowhere is refused as given.
bool namesFilesOnly(const std::string& pattern) {
#ifdef _WIN32
    const OutputTarget target = resolveOutput(pattern, OutputUse::Check);
    return target.kind == OutputTarget::Kind::Nothing || target.kind == OutputTarget::Kind::File;
#else
    const WalkedPath walked = walkPath(pattern);
    if (walked.error) return false;
    return !walked.object.valid() || (S_ISREG(walked.status.mode) && walked.ownDescriptor < 0);
#endif
}

}  // namespace

FrameOutputs::FrameOutputs(const std::string& pattern, std::optional<std::pair<long, long>> range,
                           const Sim::World::StopCheck& stopped)
    : pattern_(pattern) {
    throwIfStopped(stopped);
    const bool numberedByUser = range && pattern.find('#') != std::string::npos;
    const bool oneFile = !range || range->first == range->second;
    if (!numberedByUser && (oneFile || !namesFilesOnly(pattern))) {
        // A path the system refuses is refused as the user gave it, never numbered into another.
        OutputTarget target = checkedOutput(pattern, OutputUse::Write, -1, pattern);
        if (oneFile) {
            held_.emplace(std::move(target));
            return;
        }
        if (takesFramesInTurn(target)) {
            shape_ = Shape::Stream;
            held_.emplace(std::move(target));
            return;
        }
    }
    shape_ = Shape::FilePerFrame;
    numbered_ = numberedPattern(pattern);
    // The folders above the name that carries the number, walked once and held.
    const std::size_t slash = numbered_.rfind('/', numbered_.find_last_of('#'));
    below_ = slash == std::string::npos ? numbered_ : numbered_.substr(slash + 1);
#ifndef _WIN32
    const std::string above = slash == std::string::npos ? "." : slash == 0 ? "/" : numbered_.substr(0, slash);
    int error = 0;
    folder_ = walkFolder(above, -1, error);
    if (error) throw PngError(cannotOpen(path(range->first), error));
#else
    below_ = numbered_;
#endif
    for (long frame = range->first; frame <= range->second; ++frame) {
        throwIfStopped(stopped);
        checkedOutput(framePath(below_, frame, false), OutputUse::Check, folder_.get(), withinPathBound(path(frame)));
    }
}

std::string FrameOutputs::path(long frame) const {
    return shape_ == Shape::FilePerFrame ? framePath(numbered_, frame, false) : pattern_;
}

OutputPlace FrameOutputs::place(long frame, const Sim::World::StopCheck& stopped) {
    OutputPlace place;
    switch (shape_) {
        case Shape::OneFile:
            if (held_) place.target.emplace(std::move(*held_));
            held_.reset();
            break;
        case Shape::Stream:
            if (!stream_) {
                stream_.emplace(std::move(*held_), pattern_, stopped);
                held_.reset();
            }
            place.stream = &*stream_;
            break;
        case Shape::FilePerFrame:
            withinPathBound(path(frame));
            place.target.emplace(resolveOutput(framePath(below_, frame, false), OutputUse::Write, folder_.get()));
            break;
    }
    return place;
}

}  // namespace Render
