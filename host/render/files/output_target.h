// What an output path leads to, found as the system finds it on opening the path (path_walk.h), and how it is to be
// written: a file replaced where it lies, or written in place where nothing may take its place, a descriptor of the
// process written where it stands, and what the system would refuse refused, before anything is rendered. A check
// changes nothing: it opens nothing for writing but a program that could be running, to hear that it is busy. The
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
    // Nothing and File: the folder and the name in it; Other: where it was found, when a folder holds it (none for
    // what a link of the system's own stands for).
    std::unique_ptr<OutputFolder> folder;
    Render::Descriptor object;              // File and Other: what was checked, open for its status only
    int descriptor = -1;                    // Descriptor: the process's own
    // Nothing and File: the file is made or written in place, as the shell's `>` writes it, where no other file may
    // be put in its place: a folder where no name may be added or removed, another user's file in a sticky folder, a
    // file a mount stands on.
    bool inPlace = false;
    // File: its permission bits, owner and group, which the file that replaces it takes where it may.
    unsigned mode = 0;
    long owner = -1;
    long group = -1;
};

// What the target is resolved for: a check before the render asks only whether the path is refused; a write asks
// also how the file is to be written (`inPlace`), which the check leaves unset.
enum class OutputUse { Check, Write };

// A relative path is walked from the folder held at `from` (the working folder when -1).
OutputTarget resolveOutput(const std::string& path, OutputUse use = OutputUse::Write, int from = -1);

#ifndef _WIN32
// Opens what the target holds (`object`, of kind File or Other) anew with `flags`, as the system opens it through
// its descriptor. Where /proc is not there to do so, the name in the folder that holds it is opened, never through
// a link, and only when it still leads to that very file (else ESTALE). -1 with errno set when it cannot be opened.
int openHeld(const OutputTarget& target, int flags);
#endif

}  // namespace Render
