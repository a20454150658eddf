// A file written whole or not at all: its bytes go to a temporary file beside the path, renamed over the path once
// complete, so that a write stopped or failed halfway leaves no partial file, and a file that stood at the path
// before stays as it was. A path naming something that is no file (a device such as /dev/null, a pipe) is written
// in place.
#pragma once

#include <cstdio>
#include <string>

namespace Render {

class OutputFile {
public:
    // Throws PngError (png_io.h) with the message of cannotOpen for the path when the file cannot be made.
    explicit OutputFile(const std::string& path);
    // A file not committed is closed, and its temporary file removed.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    std::FILE* get() const { return file_; }
    // Flushes and closes the file and puts it at the path. False when a write to it, the close or the rename
    // failed: the temporary file is then removed.
    [[nodiscard]] bool commit();

private:
    void discard();

    std::string target_;     // the file written: the path, or the file a link at the path points to
    std::string temporary_;  // empty when written in place
    std::FILE* file_ = nullptr;
};

}  // namespace Render
