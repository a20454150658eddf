/*
 * An OutputFolder holds the folder of an output path and does each file step there by name. On
 * Windows it joins a path prefix to the name; elsewhere it works relative to a held folder
 * descriptor, so each step reaches the same folder whatever later happens to the path. create
 * makes a temporary file only where its name is free, rename puts it over the file and remove
 * drops it. createUnnamed and name make a file with no name and link it in once whole.
 */
#include "output_folder.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <io.h>
#include <windows.h>
#else
#include <linux/capability.h>
#include <unistd.h>

#include "capabilities.h"
#endif

namespace Render {

#ifdef _WIN32

OutputFolder::OutputFolder(const std::string& path) {
    // With no separator, find_last_of gives npos and npos + 1 wraps to 0, so the whole path is the
    // name; for "a/b.png" the prefix is "a/" and the name "b.png".
    const std::size_t nameAt = path.find_last_of("/\\") + 1;  // 0 without a folder
    prefix_ = path.substr(0, nameAt);
    fileName_ = path.substr(nameAt);
}

int OutputFolder::create(const std::string& name, unsigned mode) const {
    return ::open((prefix_ + name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_BINARY, int(mode));
}

int OutputFolder::open(int flags) const { return ::open((prefix_ + fileName_).c_str(), flags, 0666); }

std::error_code OutputFolder::rename(const std::string& from, const std::string& to) const {
    // MOVEFILE_REPLACE_EXISTING lets the temporary file replace the old one, as renameat does
    // elsewhere.
    if (MoveFileExA((prefix_ + from).c_str(), (prefix_ + to).c_str(), MOVEFILE_REPLACE_EXISTING)) return {};
    return {int(GetLastError()), std::system_category()};
}

void OutputFolder::remove(const std::string& name) const { std::remove((prefix_ + name).c_str()); }

#else

OutputFolder::OutputFolder(Descriptor folder, std::string fileName)
    : fileName_(std::move(fileName)), folder_(std::move(folder)) {}

// Never through a link: a name that became one since it was checked is no file of ours.
int OutputFolder::create(const std::string& name, unsigned mode) const {
    return ::openat(folder_.get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode_t(mode));
}

std::error_code OutputFolder::rename(const std::string& from, const std::string& to) const {
    errno = 0;
    if (::renameat(folder_.get(), from.c_str(), folder_.get(), to.c_str()) == 0) return {};
    // A failure that left errno 0 becomes EIO, since an empty error_code would read as success.
    return {errno ? errno : EIO, std::generic_category()};
}

void OutputFolder::remove(const std::string& name) const { ::unlinkat(folder_.get(), name.c_str(), 0); }

int OutputFolder::open(int flags) const { return ::openat(folder_.get(), fileName_.c_str(), flags | O_CLOEXEC, 0666); }

int OutputFolder::createUnnamed(unsigned mode) const {
    return ::openat(folder_.get(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode_t(mode));
}

bool OutputFolder::canName() const {
    // These are the two routes name can take, so a false answer means neither can link the file
    // in.
    return ::access("/proc/self/fd", X_OK) == 0 || hasCapability(CAP_DAC_READ_SEARCH);
}

// By the descriptor itself where the user may (CAP_DAC_READ_SEARCH), else through its name in /proc.
std::error_code OutputFolder::name(int file) const {
    // linkat never replaces a name that exists: a file that took the name since the check makes
    // this fail.
    if (::linkat(file, "", folder_.get(), fileName_.c_str(), AT_EMPTY_PATH) == 0) return {};
    if (::linkat(AT_FDCWD, descriptorPath(file).c_str(), folder_.get(), fileName_.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return {};
    return {errno ? errno : EIO, std::generic_category()};
}

#endif

}  // namespace Render
