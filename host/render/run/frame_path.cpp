/*
 * Decides whether an output takes a range's frames one after another, and otherwise builds
 * numbered file names: numberedPattern adds "_####" to a pattern without '#', and framePath fills
 * its last '#' run with the frame number.
 */
#include "frame_path.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace Render {

bool takesFramesInTurn(const OutputTarget& target) {
    switch (target.kind) {
        case OutputTarget::Kind::Descriptor:
            return true;
        case OutputTarget::Kind::Other: {
#ifdef _WIN32
            return false;
#else
            // What it is: another process's descriptor may lead to a pipe or to a file.
            struct stat status {};
            // A descriptor fstat cannot read counts as no stream.
            return ::fstat(target.object.get(), &status) == 0 &&
                   (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode) || S_ISSOCK(status.st_mode));
#endif
        }
        default:
            return false;
    }
}

std::string numberedPattern(const std::string& pattern) {
    std::string path = pattern;
    if (path.find('#') != std::string::npos) return path;
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    // A dot counts as an extension only after the last slash: "out.d/frame" becomes
    // "out.d/frame_####", "a.png" becomes "a_####.png".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return path.insert(hasExtension ? dot : path.size(), "_####");
}

std::string framePath(const std::string& pattern, long frame, bool severalFiles) {
    if (pattern.find('#') == std::string::npos && !severalFiles) return pattern;
    std::string path = numberedPattern(pattern);
    const auto last = path.find_last_of('#');
    auto first = last;
    while (first > 0 && path[first - 1] == '#') --first;
    std::string number = std::to_string(frame);
    const size_t width = last - first + 1;
    if (number.size() < width) number.insert(0, width - number.size(), '0');
    return path.replace(first, width, number);
}

}  // namespace Render
