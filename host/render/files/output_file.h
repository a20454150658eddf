// A file written whole or not at all: its bytes go to a temporary file made in the folder that holds the file the
// path leads to (output_target.h), renamed over it once complete, so that a write stopped or failed halfway leaves no
// partial file, and a file that stood there before stays as it was. The new file keeps the old one's permissions,
// owner, access control list and extended attributes.
// A regular file that may not be replaced so (output_target.h: inPlace), or whose attributes cannot all be given to
// the new one, is written in place, as the shell's `>` writes it, and still whole or not at all: its new bytes are
// gathered beside it and given to it only at the commit, after its file size limit and room are asked, those past its
// old end first, so that a stop or a failure leaves it as it was; while they go in, the signals that end the run wait
// (ending_signals.h). A new file in an append-only folder is made without a name and named at the commit. When the
// temporary file cannot be made for any other reason (a full disk, a quota), the write ends there and the old file
// stays.
// Written as they come, where they stand: a descriptor of the process (/dev/stdout, /dev/fd/N), at its offset, so
// that what was written to it before and after stays in order, and what is no file (a device, a pipe, a FIFO). A
// pipe that is not being read, or a FIFO nobody opened for reading, is waited for hearing the stop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "descriptor.h"
#include "ending_signals.h"
#include "output_folder.h"
#include "output_target.h"
#include "sim/world.h"

namespace Render {

// The target of the path (resolveOutput), or the PngError naming `shown` that an OutputFile would throw when the
// path is refused whatever is written (a path the system finds too long, a file the user may not write, what another
// user planted in a sticky folder, a running program), so that it is known before the work to write.
OutputTarget checkedOutput(const std::string& path, OutputUse use, int from, const std::string& shown);
inline void refuseUnwritableOutput(const std::string& path) { checkedOutput(path, OutputUse::Check, -1, path); }

// A frame range's stream (a descriptor of the run, a pipe, a FIFO, a device), opened once and held to the run's
// end: each frame's file goes through it after the one before, its reader sees one end of file, after the last, and
// a reader that has left fails the next write ("Broken pipe").
class OutputStream {
public:
    // Opens the target the path was resolved to. Throws PngError naming `path` when it cannot be opened, and
    // WriteStopped (write_stop.h) when `stopped` says yes while the open waits for a FIFO's reader.
    OutputStream(OutputTarget target, const std::string& path, const Sim::World::StopCheck& stopped);
    int descriptor() const { return descriptor_.get(); }

private:
    Descriptor descriptor_;
};

// Where a file goes when its path is not walked again when it is written: the target the run resolved and held
// since its check, or the stream of a frame range.
struct OutputPlace {
    std::optional<OutputTarget> target;
    const OutputStream* stream = nullptr;
};

class OutputFile {
public:
    // Throws PngError (file_error.h) with the message of cannotOpen for the path when the file cannot be made, and
    // WriteStopped (write_stop.h) when `stopped` says yes while the open waits for a FIFO's reader. Through
    // `place`, when it holds a target or a stream, instead of the path, which then names the file in messages only.
    OutputFile(const std::string& path, Sim::World::StopCheck stopped = nullptr, OutputPlace place = {});
    // A file not committed is closed, and its temporary file removed.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Throws PngError naming the path and the system's reason when a write fails, and WriteStopped when the stop
    // comes while a pipe is waited for.
    void write(const void* data, std::size_t size);
    // Writes what is kept, closes the file and puts it at its place; throws as write does, the temporary file then
    // removed. A stop that came before the file goes into its place throws WriteStopped, the old file left as it was;
    // from then on the file is finished. A file written in place takes its new bytes here, and throws WriteStopped
    // once it is whole when the stop came while they went in.
    void commit();

private:
    // A temporary file's name in its folder, removed with it unless it was put in the file's place. Marked for the
    // signals that end the run (temporary_files.h) while it stands.
    struct TemporaryName {
        std::unique_ptr<OutputFolder> folder;
        std::string name;  // empty when there is none
        int mark = -1;
        ~TemporaryName();
    };

    void open(OutputTarget target);
    bool openTemporary(OutputTarget& target);
    void openInPlaceWhole(OutputTarget target);
    void commitInPlace();
    void nameInPlace();
    void put(const char* data, std::size_t size);
    void waitUntilWritable();
    [[noreturn]] void fail(const std::error_code& error);

    std::string path_;  // as the user gave it, for messages
    Sim::World::StopCheck stopped_;
    std::unique_ptr<char[]> kept_;
    std::size_t keptBytes_ = 0;
    // Closed before its name is removed, which some systems refuse for an open file.
    TemporaryName temporary_;
    std::optional<unsigned> modeAfterBytes_;  // a replaced file's mode with set-id bits, which a write takes off
    // Where the bytes go: the file, its temporary file, or where the bytes of a file written in place are gathered.
    Descriptor descriptor_;
    bool waitsToWrite_ = false;  // a pipe, socket or device, which can hold a write up: asked before each piece
    // A regular file written in place: where, until the commit.
    std::optional<OutputTarget> inPlace_;
    bool unnamed_ = false;          // a new file made without a name, named at the commit
    bool gathersInMemory_ = false;  // no temporary file to gather its bytes in could be made
    std::string gatheredIn_;        // else the temporary folder that holds them
    std::vector<char> gathered_;
};

}  // namespace Render
