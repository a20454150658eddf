// What an output path leads to, its links followed one at a time as opening it would follow them, so that a file is
// replaced where it lies and a descriptor of the process is written where it stands.
#pragma once

#include <string>

namespace Render {

struct OutputTarget {
    enum class Kind {
        Nothing,     // nothing there yet, or a link to nowhere: `path` is where the file is made
        File,        // a regular file, replaced by a rename
        Descriptor,  // a descriptor of this process (/dev/stdout, /dev/fd/N, /proc/self/fd/N): written through it
        Other,       // a device, a pipe, a folder: opened as it is
    };
    Kind kind = Kind::Nothing;
    std::string path;    // the last link's target, or the path as given when it is no link
    int descriptor = -1;  // Descriptor only
    // File only: its permission bits, owner and group, which the file that replaces it takes where it may.
    unsigned mode = 0;
    long owner = -1;
    long group = -1;
};

OutputTarget resolveOutput(const std::string& path);

}  // namespace Render
