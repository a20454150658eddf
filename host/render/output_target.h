// What an output path leads to, its links followed one at a time as the system would follow them on opening it, with
// the system's guards for folders anyone may write to, so that a file is replaced where it lies, a descriptor of the
// process is written where it stands, and what the system would refuse is refused.
#pragma once

#include <string>

namespace Render {

struct OutputTarget {
    enum class Kind {
        Nothing,     // nothing there yet, or a link to nowhere: `path` is where the file is made
        File,        // a regular file, replaced by a rename, or written in place where `inPlace` says so
        Descriptor,  // a descriptor of this process (/dev/stdout, /dev/fd/N, /proc/self/fd/N): written through it
        Other,       // a device, a pipe, a folder, another process's descriptor: opened as it is
        Refused,     // not to be written, for the reason `error`
    };
    Kind kind = Kind::Nothing;
    std::string path;     // the last link's target, or the path as given when it is no link
    int descriptor = -1;  // Descriptor only
    int error = 0;        // Refused only: the errno the system gives for it
    // File only: the user may write the file but not put another in its place (another's file in a sticky folder),
    // so it is written in place, as the shell's `>` writes it.
    bool inPlace = false;
    // File only: its permission bits, owner and group, which the file that replaces it takes where it may.
    unsigned mode = 0;
    long owner = -1;
    long group = -1;
};

OutputTarget resolveOutput(const std::string& path);

}  // namespace Render
