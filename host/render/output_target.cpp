#include "output_target.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Render {
namespace {

namespace fs = std::filesystem;

// Links followed before giving up, as the system bounds a chain of them; a longer one or a loop is opened as given,
// for the system to say why it cannot be.
constexpr int kMaxLinks = 40;

bool isDescriptorNumber(const std::string& name) {
    return !name.empty() && name.size() < 10 &&
           std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// Whether the folder is this process's table of descriptors once /dev/fd, /proc/self or /proc/thread-self are
// followed: /proc/<pid>/fd, or /proc/<pid>/task/<tid>/fd of one of its threads, which share the table.
bool isOwnDescriptorFolder(const fs::path& folder) {
#ifdef _WIN32
    (void)folder;
    return false;
#else
    std::error_code error;
    const fs::path real = fs::canonical(folder.empty() ? fs::path(".") : folder, error);
    if (error) return false;
    const fs::path own = fs::path("/proc") / std::to_string(getpid());
    if (real == own / "fd") return true;
    return real.filename() == "fd" && real.parent_path().parent_path() == own / "task" &&
           isDescriptorNumber(real.parent_path().filename().string());
#endif
}

OutputTarget replacedFile(const std::string& path, const fs::file_status& status) {
    OutputTarget file{OutputTarget::Kind::File, path, -1, unsigned(status.permissions() & fs::perms::mask)};
#ifndef _WIN32
    struct stat owned {};
    if (::stat(path.c_str(), &owned) == 0) {
        file.owner = long(owned.st_uid);
        file.group = long(owned.st_gid);
    }
#endif
    return file;
}

}  // namespace

OutputTarget resolveOutput(const std::string& path) {
    fs::path current(path);
    for (int links = 0; links <= kMaxLinks; ++links) {
        const std::string name = current.filename().string();
        if (isDescriptorNumber(name) && isOwnDescriptorFolder(current.parent_path()))
            return {OutputTarget::Kind::Descriptor, current.string(), std::stoi(name)};
        std::error_code error;
        const fs::file_status status = fs::symlink_status(current, error);
        if (!fs::exists(status)) return {OutputTarget::Kind::Nothing, current.string()};
        if (fs::is_regular_file(status)) return replacedFile(current.string(), status);
        if (!fs::is_symlink(status)) return {OutputTarget::Kind::Other, current.string()};
        const fs::path target = fs::read_symlink(current, error);
        if (error) return {OutputTarget::Kind::Other, current.string()};
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return {OutputTarget::Kind::Other, path};
}

}  // namespace Render
