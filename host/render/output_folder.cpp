/*
 * Keeps an output path's folder so that temporary files can be made, renamed over the target and
 * removed within it. On POSIX it holds a descriptor of the folder and names files relative to it
 * through openat, renameat and unlinkat, so every call acts on the folder opened at construction.
 * On Windows it keeps the folder's text as a prefix joined to each name. create fails with EEXIST
 * on a taken name, so a caller can try another name.
 */
#include "output_folder.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace Render {

#ifdef _WIN32

OutputFolder::OutputFolder(const std::string& path) {
    // With no separator, npos + 1 wraps to 0, so the prefix is empty and the whole path is the
    // name. "out\\a.png" gives prefix "out\\" and name "a.png".
    const std::size_t nameAt = path.find_last_of("/\\") + 1;  // 0 without a folder
    prefix_ = path.substr(0, nameAt);
    fileName_ = path.substr(nameAt);
    valid_ = true;
}

OutputFolder::~OutputFolder() = default;

int OutputFolder::create(const std::string& name, unsigned mode) const {
    return ::open((prefix_ + name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_BINARY, int(mode));
}

std::error_code OutputFolder::rename(const std::string& from, const std::string& to) const {
    // Replaces an existing target; on failure it returns the Windows error code under
    // system_category.
    if (MoveFileExA((prefix_ + from).c_str(), (prefix_ + to).c_str(), MOVEFILE_REPLACE_EXISTING)) return {};
    return {int(GetLastError()), std::system_category()};
}

void OutputFolder::remove(const std::string& name) const { std::remove((prefix_ + name).c_str()); }

#else

// Opened for its names only, so that a folder the user may search but not list still serves.
#ifdef O_PATH
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

OutputFolder::OutputFolder(const std::string& path) {
    const std::filesystem::path file(path);
    fileName_ = file.filename().string();
    const std::filesystem::path folder = file.parent_path();
    errno = 0;
    // A bare file name has an empty parent_path, so the current folder is opened.
    descriptor_ = ::open(folder.empty() ? "." : folder.c_str(), kFolderFlags);
    valid_ = descriptor_ >= 0;
}

OutputFolder::~OutputFolder() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

int OutputFolder::create(const std::string& name, unsigned mode) const {
    // O_EXCL makes a taken name fail with EEXIST instead of opening the existing file.
    return ::openat(descriptor_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode_t(mode));
}

std::error_code OutputFolder::rename(const std::string& from, const std::string& to) const {
    errno = 0;
    if (::renameat(descriptor_, from.c_str(), descriptor_, to.c_str()) == 0) return {};
    // A zero error_code means success, so a failure that leaves errno at 0 is reported as EIO.
    return {errno ? errno : EIO, std::generic_category()};
}

void OutputFolder::remove(const std::string& name) const { ::unlinkat(descriptor_, name.c_str(), 0); }

#endif

}  // namespace Render
