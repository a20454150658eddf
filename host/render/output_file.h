// A file written whole or not at all: its bytes go to a temporary file beside the file the path leads to (its links
// followed, output_target.h), renamed over it once complete, so that a write stopped or failed halfway leaves no
// partial file, and a file that stood there before stays as it was. The new file keeps the old one's permissions.
// Written in place instead: a descriptor of the process (/dev/stdout, /dev/fd/N), at its offset, so that what was
// written to it before and after stays in order; what is no file (a device, a pipe); and a file beside which no
// temporary file can be made. A pipe that is not being read, or a FIFO nobody opened for reading, is waited for
// hearing the stop.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <system_error>

#include "sim/world.h"

namespace Render {

class OutputFile {
public:
    // Throws PngError (png_io.h) with the message of cannotOpen for the path when the file cannot be made, and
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
    void put(const char* data, std::size_t size);
    void waitUntilWritable();
    [[noreturn]] void fail(const std::error_code& error);
    void discard();

    std::string path_;       // as the user gave it, for messages
    std::string target_;     // the file put in place by the commit
    std::string temporary_;  // empty when written in place
    int descriptor_ = -1;
    bool waitsToWrite_ = false;  // a pipe, socket or device, which can hold a write up: asked before each piece
    Sim::World::StopCheck stopped_;
    std::unique_ptr<char[]> kept_;
    std::size_t keptBytes_ = 0;
};

}  // namespace Render
