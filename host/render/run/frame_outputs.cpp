#include "frame_outputs.h"

#include <cerrno>
#include <climits>

#include "frame_path.h"
#include "render/files/file_error.h"
#include "render/files/write_stop.h"

#ifndef _WIN32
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

}  // namespace

FrameOutputs::FrameOutputs(const std::string& pattern, std::optional<std::pair<long, long>> range,
                           const Sim::World::StopCheck& stopped)
    : pattern_(pattern) {
    throwIfStopped(stopped);
    const bool numberedByUser = range && pattern.find('#') != std::string::npos;
    if (!numberedByUser) {
        // A path the system refuses is refused as the user gave it, never numbered into another.
        OutputTarget target = checkedOutput(pattern, OutputUse::Write, -1, pattern);
        if (!range || range->first == range->second) {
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
