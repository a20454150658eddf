// The folder an output file is made in, held open: its temporary file is made, renamed and removed by name within
// it, so that a path near the system's bound on a path still takes a temporary file beside it.
#pragma once

#include <string>
#include <system_error>

namespace Render {

class OutputFolder {
public:
    // The folder that holds the file at `path`. When it cannot be opened, valid() says no and errno says why.
    explicit OutputFolder(const std::string& path);
    ~OutputFolder();
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;

    bool valid() const { return valid_; }
    // The name of the file `path` leads to, within the folder.
    const std::string& fileName() const { return fileName_; }

    // A new file of that name, open for writing with the rights `mode`; -1 with errno set when it cannot be made
    // (EEXIST when the name is taken).
    int create(const std::string& name, unsigned mode) const;
    // Puts the file `from` in the place of `to`, both in the folder.
    std::error_code rename(const std::string& from, const std::string& to) const;
    void remove(const std::string& name) const;

private:
    std::string fileName_;
    bool valid_ = false;
#ifdef _WIN32
    std::string prefix_;  // the folder's path with its separator, put before a name
#else
    int descriptor_ = -1;
#endif
};

}  // namespace Render
