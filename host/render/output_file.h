// A file written whole or not at all: its bytes go to a temporary file beside the file the path leads to (its links
// followed, output_target.h), renamed over it once complete, so that a write stopped or failed halfway leaves no
// partial file, and a file that stood there before stays as it was. The new file keeps the old one's permissions,
// owner where it may, access control list and extended attributes.
// Written in place instead: a descriptor of the process (/dev/stdout, /dev/fd/N), at its offset, so that what was
// written to it before and after stays in order; what is no file (a device, a pipe, another process's descriptor);
// and a file the user may write but not replace: one in a folder that refuses a new file by its rights, or another
// user's in a sticky folder. When the temporary file cannot be made for any other reason (a full disk, a quota), the
// write ends there and the old file stays. A pipe that is not being read, or a FIFO nobody opened for reading, is
// waited for hearing the stop.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <system_error>

#include "output_folder.h"
#include "output_target.h"
#include "sim/world.h"

namespace Render {

// Throws the PngError an OutputFile of the path would throw when the path is refused whatever is written (a file the
// user may not write, what another user planted in a sticky folder), so that it is known before the work to write.
void refuseUnwritableOutput(const std::string& path);

// Opens the path with `flags`, O_NONBLOCK among them: a FIFO nobody has open for reading refuses such an open, and is
// opened again every 10 ms until a reader comes, the stop asked between tries (throws WriteStopped, write_stop.h).
// -1 with errno set when it cannot be opened.
int openWaitingForReader(const std::string& path, int flags, const Sim::World::StopCheck& stopped);

class OutputFile {
public:
    // Throws PngError (file_error.h) with the message of cannotOpen for the path when the file cannot be made, and
    // WriteStopped (write_stop.h) when `stopped` says yes while the open waits for a FIFO's reader.
    OutputFile(const std::string& path, Sim::World::StopCheck stopped = nullptr);
    // A file not committed is closed, and its temporary file removed.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Throws PngError naming the path and the system's reason when a write fails, and WriteStopped when the stop
    // comes while a pipe is waited for.
    void write(const void* data, std::size_t size);
    // Writes what is kept, closes the file and puts it at its place; throws as write does, the temporary file then
    // removed.
    void commit();

private:
    void openTemporary(const OutputTarget& target);
    void put(const char* data, std::size_t size);
    void waitUntilWritable();
    [[noreturn]] void fail(const std::error_code& error);
    void discard();

    std::string path_;       // as the user gave it, for messages
    std::string target_;     // the file the path leads to
    std::unique_ptr<OutputFolder> folder_;  // its folder, where a temporary file is made
    std::string temporary_;  // the temporary file's name in the folder; empty when written in place
    int descriptor_ = -1;
    bool waitsToWrite_ = false;  // a pipe, socket or device, which can hold a write up: asked before each piece
    Sim::World::StopCheck stopped_;
    std::unique_ptr<char[]> kept_;
    std::size_t keptBytes_ = 0;
};

}  // namespace Render
