/*
 * Builds a frame's file name by putting the zero-padded frame number in place of the last run of
 * '#', after adding a "_####" run when several frames share a pattern that has none.
 */
#include "frame_path.h"

namespace Render {

std::string framePath(const std::string& pattern, long frame, bool severalFrames) {
    std::string path = pattern;
    if (path.find('#') == std::string::npos) {
        if (!severalFrames) return path;
        const auto slash = path.find_last_of('/');
        const auto dot = path.find_last_of('.');
        // A dot counts only after the last slash, so "out.d/frame" becomes "out.d/frame_####".
        const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
        path.insert(hasExtension ? dot : path.size(), "_####");
    }
    const auto last = path.find_last_of('#');
    auto first = last;
    while (first > 0 && path[first - 1] == '#') --first;
    std::string number = std::to_string(frame);
    const size_t width = last - first + 1;
    // For example, "f_####.png" with frame 7 gives "f_0007.png", and frame 123456 gives
    // "f_123456.png".
    if (number.size() < width) number.insert(0, width - number.size(), '0');
    return path.replace(first, width, number);
}

}  // namespace Render
