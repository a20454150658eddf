// What an output path leads to, found as the system finds it on opening the path (path_walk.h), and how it is to be
// written: a file replaced where it lies, or written in place where nothing may take its place, a descriptor of the
// process written where it stands, and what the system would refuse refused, before anything is rendered. The
// target holds open the folder and the file it checked, so that the write and what the new file keeps come from
// them, whatever the names on the way have become since.
#pragma once

#include <memory>
#include <string>

#include "descriptor.h"
#include "output_folder.h"

namespace Render {

struct OutputTarget {
    enum class Kind {
        Nothing,     // nothing there yet, or a link to nowhere: the file is made in `folder`
        File,        // a regular file, replaced in `folder` by a rename, or written in place where `inPlace` says so
        Descriptor,  // a descriptor of this process open for writing (/dev/stdout, /dev/fd/N): written through it
        Other,       // a device, a pipe, a FIFO, a file that has no name left: `object` opened as it is
        Refused,     // not to be written, for the reason `error`
    };
    Kind kind = Kind::Refused;
    int error = 0;                          // Refused: the errno the system gives for it
    std::unique_ptr<OutputFolder> folder;   // Nothing and File: the folder and the name in it
    Render::Descriptor object;              // File and Other: what was checked, open for its status only
    int descriptor = -1;                    // Descriptor: the process's own
    // Nothing and File: no other file may be put in its place (a folder where no name may be added or removed,
    // another user's file in a sticky folder, a file a mount stands on), so it is made or written in place, as the
    // shell's `>` writes it.
    bool inPlace = false;
    // File: its permission bits, owner and group, which the file that replaces it takes where it may.
    unsigned mode = 0;
    long owner = -1;
    long group = -1;
};

// What the target is resolved for: a check before the render asks only whether the path is refused; a write asks
// also how the file is to be written (`inPlace`), which the check leaves unset.
enum class OutputUse { Check, Write };

OutputTarget resolveOutput(const std::string& path, OutputUse use = OutputUse::Write);

// 0 when the target's folder takes the new file (kind Nothing), as far as asking it tells without making the file,
// else the errno the system gives: a folder the user may not write to, an immutable one, a read-only mount. Any
// other kind is not made, and gives 0.
int refusalToMake(const OutputTarget& target);

}  // namespace Render
