#include "output_target.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Render {
namespace {

namespace fs = std::filesystem;

// Links followed before giving up, as the system bounds a chain of them; a longer one or a loop is opened as given,
// for the system to say why it cannot be.
constexpr int kMaxLinks = 40;

#ifndef _WIN32

// A number as the system names descriptors and processes in /proc: digits, with no leading zero.
bool isNumberName(const std::string& name) {
    return !name.empty() && name.size() < 10 && (name == "0" || name[0] != '0') &&
           std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

OutputTarget refused(const std::string& path, int error) {
    OutputTarget target{OutputTarget::Kind::Refused, path};
    target.error = error ? error : EACCES;
    return target;
}

// What stands at a path, not followed, and the folder that holds it.
struct Entry {
    bool exists = false;
    struct stat self {};
    bool folderKnown = false;
    struct stat folder {};
};

Entry lookAt(const fs::path& path) {
    Entry entry;
    entry.exists = ::lstat(path.c_str(), &entry.self) == 0;
    const fs::path folder = path.parent_path();
    entry.folderKnown = ::stat(folder.empty() ? "." : folder.c_str(), &entry.folder) == 0;
    return entry;
}

bool isSticky(const Entry& entry) { return entry.folderKnown && (entry.folder.st_mode & S_ISVTX) != 0; }

// In a sticky folder anyone may write to (/tmp), a link or a file that is neither the user's nor the folder owner's
// may have been left there by another user as a trap: the system follows or opens it for no one, root included
// (its protected_symlinks and protected_regular), and so whatever the machine's setting, it is refused here.
bool plantedByAnother(const Entry& entry) {
    return isSticky(entry) && (entry.folder.st_mode & S_IWOTH) != 0 && entry.self.st_uid != ::geteuid() &&
           entry.self.st_uid != entry.folder.st_uid;
}

// The process whose table of descriptors the folder is once /dev/fd, /proc/self or /proc/thread-self are followed:
// /proc/<pid>/fd, or /proc/<pid>/task/<tid>/fd of one of its threads, which share the table. 0 for any other folder.
long descriptorTableOwner(const fs::path& folder) {
    std::error_code error;
    const fs::path real = fs::canonical(folder.empty() ? fs::path(".") : folder, error);
    if (error || real.filename() != "fd") return 0;
    fs::path process = real.parent_path();
    if (process.parent_path().filename() == "task" && isNumberName(process.filename().string()))
        process = process.parent_path().parent_path();
    if (process.parent_path() != "/proc" || !isNumberName(process.filename().string())) return 0;
    return std::stol(process.filename().string());
}

// A descriptor of this process is written through; another process's is a link whose text may be no path
// ("pipe:[123]", "file (deleted)"), which only the system's own open follows.
std::optional<OutputTarget> descriptor(const fs::path& path) {
    const std::string name = path.filename().string();
    if (!isNumberName(name)) return std::nullopt;
    const long process = descriptorTableOwner(path.parent_path());
    if (process == 0) return std::nullopt;
    if (process != long(::getpid())) return OutputTarget{OutputTarget::Kind::Other, path.string()};
    return OutputTarget{OutputTarget::Kind::Descriptor, path.string(), std::stoi(name)};
}

OutputTarget regularFile(const std::string& path, const Entry& entry) {
    if (plantedByAnother(entry)) return refused(path, EACCES);
    // A file the user may not write is kept, as the shell's `>` keeps it, though the folder would let it be replaced.
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return refused(path, errno);
    OutputTarget file{OutputTarget::Kind::File, path};
    file.mode = unsigned(entry.self.st_mode & 07777);
    file.owner = long(entry.self.st_uid);
    file.group = long(entry.self.st_gid);
    // A sticky folder lets only the file's owner, the folder's owner and root put another file in its place.
    const uid_t user = ::geteuid();
    file.inPlace = isSticky(entry) && user != 0 && user != entry.self.st_uid && user != entry.folder.st_uid;
    return file;
}

#endif

}  // namespace

OutputTarget resolveOutput(const std::string& path) {
    fs::path current(path);
    for (int links = 0; links <= kMaxLinks; ++links) {
#ifdef _WIN32
        std::error_code error;
        const fs::file_status status = fs::symlink_status(current, error);
        if (!fs::exists(status)) return {OutputTarget::Kind::Nothing, current.string()};
        if (fs::is_regular_file(status)) {
            OutputTarget file{OutputTarget::Kind::File, current.string()};
            file.mode = unsigned(status.permissions() & fs::perms::mask);
            return file;
        }
        if (!fs::is_symlink(status)) return {OutputTarget::Kind::Other, current.string()};
#else
        if (const std::optional<OutputTarget> held = descriptor(current)) return *held;
        const Entry entry = lookAt(current);
        if (!entry.exists) return {OutputTarget::Kind::Nothing, current.string()};
        if (S_ISREG(entry.self.st_mode)) return regularFile(current.string(), entry);
        if (!S_ISLNK(entry.self.st_mode)) return {OutputTarget::Kind::Other, current.string()};
        if (plantedByAnother(entry)) return refused(path, EACCES);
        std::error_code error;
#endif
        const fs::path target = fs::read_symlink(current, error);
        if (error) return {OutputTarget::Kind::Other, current.string()};
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return {OutputTarget::Kind::Other, path};
}

}  // namespace Render
