// The folder an output file is made in, held open, with the file's name in it: a temporary file is made, renamed
// and removed by name within that very folder, whatever has become of the path to it since it was checked.
#pragma once

#include <string>
#include <system_error>

#include "descriptor.h"

namespace Render {

class OutputFolder {
public:
#ifdef _WIN32
    // The folder that holds the file at `path`.
    explicit OutputFolder(const std::string& path);
#else
    // The folder open at `folder` (for lookups, O_PATH), and the file's name in it.
    OutputFolder(Descriptor folder, std::string fileName);
    int descriptor() const { return folder_.get(); }
#endif

    const std::string& fileName() const { return fileName_; }

    // A new file of that name, open for writing with the rights `mode`; -1 with errno set when it cannot be made
    // (EEXIST when the name is taken).
    int create(const std::string& name, unsigned mode) const;
    // Puts the file `from` in the place of `to`, both in the folder.
    std::error_code rename(const std::string& from, const std::string& to) const;
    void remove(const std::string& name) const;
#ifndef _WIN32
    // A new file without a name in the folder, open for writing with the rights `mode` less the umask; -1 with errno
    // set when it cannot be made (EOPNOTSUPP where the file system makes none such).
    int createUnnamed(unsigned mode) const;
    // Whether name() can give a file made by createUnnamed its name: through /proc, or where the user may link a
    // descriptor itself (CAP_DAC_READ_SEARCH).
    bool canName() const;
    // Gives the file open at `file`, made by createUnnamed, the file's name in the folder.
    std::error_code name(int file) const;
#endif
    // Opens the file by its name with `flags` (a file it makes takes the rights 0666 less the umask): -1 with errno
    // set when it cannot be opened.
    int open(int flags) const;

private:
    std::string fileName_;
#ifdef _WIN32
    std::string prefix_;  // the folder's path with its separator, put before a name
#else
    Descriptor folder_;
#endif
};

}  // namespace Render
