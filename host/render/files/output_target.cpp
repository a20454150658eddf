#include "output_target.h"

#include <cerrno>
#include <string>
#include <utility>

#ifdef _WIN32
#include <filesystem>
#include <system_error>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "path_walk.h"
#endif

namespace Render {
namespace {

#ifndef _WIN32

constexpr long kSysfsMagic = 0x62656572;

OutputTarget refused(int error) {
    OutputTarget target;
    target.error = error ? error : EACCES;
    return target;
}

bool inGroup(gid_t group) {
    if (::getegid() == group) return true;
    std::vector<gid_t> groups(std::size_t(std::max(::getgroups(0, nullptr), 0)));
    const int count = ::getgroups(int(groups.size()), groups.data());
    for (int i = 0; i < count; ++i)
        if (groups[std::size_t(i)] == group) return true;
    return false;
}

// What the permission bits and the mount give the user, where the system cannot be asked for a descriptor (a
// kernel before faccessat2, without /proc): an administrator may write anything not on a read-only mount.
int refusalByBits(int object, const FileStatus& status) {
    struct statvfs system {};
    const bool fileOrFolder = S_ISREG(status.mode) || S_ISDIR(status.mode);
    if (fileOrFolder && ::fstatvfs(object, &system) == 0 && (system.f_flag & ST_RDONLY) != 0) return EROFS;
    const uid_t user = ::geteuid();
    if (user == 0) return 0;
    const mode_t bits =
        user == status.owner ? status.mode >> 6 : inGroup(status.group) ? status.mode >> 3 : status.mode;
    return (bits & S_IWOTH) != 0 ? 0 : EACCES;
}

// 0 when the user may write to what is held at `object` (add names to it, for a folder), else the errno the system
// gives: its permissions, a read-only mount, a flag that forbids changes. Asked of the system, never by opening it.
int refusalToWriteTo(int object, const FileStatus& status) {
    if (::faccessat(object, "", W_OK, AT_EACCESS | AT_EMPTY_PATH) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOENT) return errno;
    // A system older than faccessat2 has no AT_EMPTY_PATH for it: asked by the descriptor's name in /proc, or, where
    // /proc is not there, from the bits.
    if (::faccessat(AT_FDCWD, descriptorPath(object).c_str(), W_OK, AT_EACCESS) == 0) return 0;
    if (errno != ENOENT) return errno;
    return refusalByBits(object, status);
}

// 0 when a new file can be made in the folder, as far as asking tells without making one, else the errno the system
// gives: a folder that was removed (the working folder, say), /proc and /sys, which make no files, or refusalToWriteTo.
int refusalToAdd(int folder) {
    FileStatus status;
    if (!statusOf(folder, status)) return errno;
    if (status.links == 0) return ENOENT;
    struct statfs system {};
    if (::fstatfs(folder, &system) == 0) {
        if (long(system.f_type) == kProcSuperMagic) return ENOENT;
        if (long(system.f_type) == kSysfsMagic) return EACCES;
    }
    return refusalToWriteTo(folder, status);
}

// fs.protected_regular or fs.protected_fifos at 2, which also guard sticky folders only a group may write to.
bool protectsGroupFolders(const char* setting) {
    int level = 0;
    std::ifstream(std::string("/proc/sys/fs/") + setting) >> level;
    return level >= 2;
}

// What the system refuses to open with O_CREAT in a sticky folder: what neither the user nor the folder's owner
// owns, where anyone may write to the folder (a file or FIFO refused here whatever the machine's setting, as the
// system refuses anything else there) or, at the setting of 2, its group.
bool guardedInStickyFolder(const WalkedPath& walked, const char* setting) {
    if (plantedByAnother(walked.folderStatus, walked.status)) return true;
    const FileStatus& folder = walked.folderStatus;
    const uid_t user = ::geteuid();
    return setting && (folder.mode & S_ISVTX) != 0 && (folder.mode & S_IWGRP) != 0 && walked.status.owner != user &&
           walked.status.owner != folder.owner && protectsGroupFolders(setting);
}

// Only a file that some execute bit lets run can be busy as a running program (ETXTBSY): only such a file is opened
// for writing, without truncating it, to hear it.
int refusalAsBusy(const OutputTarget& target, const FileStatus& status) {
    if ((status.mode & (S_IXUSR | S_IXGRP | S_IXOTH)) == 0) return 0;
    const Descriptor probe(openHeld(target, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    return !probe.valid() && errno == ETXTBSY ? ETXTBSY : 0;
}

// 0 when the system would open the file for writing as the shell's `>` does (O_TRUNC), else the errno it refuses it
// with: a file the user may not write, an append-only or immutable file, a read-only mount, a running program.
int refusalToReplace(const OutputTarget& target, const FileStatus& status) {
    if (status.attributes & (STATX_ATTR_APPEND | STATX_ATTR_IMMUTABLE)) return EPERM;
    if (const int error = refusalToWriteTo(target.object.get(), status)) return error;
    return refusalAsBusy(target, status);
}

// Whether a file the user may write is written in place, as the shell's `>` writes it, rather than replaced whole by
// a file renamed over it. The reasons are few; one more is known only when the new file is made: an owner, mode or
// attribute the user sees on the old file but cannot read or give (file_attributes.h).
bool writtenInPlace(const WalkedPath& walked) {
    const uid_t user = ::geteuid();
    // Another user's file in a sticky folder, which only its owner, the folder's owner and root may replace.
    if ((walked.folderStatus.mode & S_ISVTX) != 0 && user != 0 && user != walked.status.owner &&
        user != walked.folderStatus.owner)
        return true;
    // A file a mount stands on, which is busy for a rename.
    if ((walked.status.attributes & STATX_ATTR_MOUNT_ROOT) != 0) return true;
    // A folder that keeps its names (append-only, immutable), or that the user may not write to.
    return (walked.folderStatus.attributes & (STATX_ATTR_APPEND | STATX_ATTR_IMMUTABLE)) != 0 ||
           refusalToAdd(walked.folder.get()) != 0;
}

OutputTarget regularFile(WalkedPath walked, OutputUse use) {
    if (guardedInStickyFolder(walked, "protected_regular")) return refused(EACCES);
    const bool inPlace = use == OutputUse::Write && writtenInPlace(walked);
    OutputTarget file;
    file.kind = OutputTarget::Kind::File;
    file.object = std::move(walked.object);
    file.folder = std::make_unique<OutputFolder>(std::move(walked.folder), std::move(walked.name));
    // A file the user may not write is kept, as the shell's `>` keeps it, though the folder would let it be replaced.
    if (const int error = refusalToReplace(file, walked.status)) return refused(error);
    file.inPlace = inPlace;
    file.mode = unsigned(walked.status.mode & 07777);
    file.owner = long(walked.status.owner);
    file.group = long(walked.status.group);
    return file;
}

OutputTarget newFile(WalkedPath walked, OutputUse use) {
    if (const int error = refusalToAdd(walked.folder.get())) return refused(error);
    OutputTarget file;
    file.kind = OutputTarget::Kind::Nothing;
    // An append-only folder takes a new name but lets none be renamed or removed: the file is made where it stays.
    FileStatus folder;
    file.inPlace = use == OutputUse::Write && statusOf(walked.folder.get(), folder) &&
                   (folder.attributes & STATX_ATTR_APPEND) != 0;
    file.folder = std::make_unique<OutputFolder>(std::move(walked.folder), std::move(walked.name));
    return file;
}

// A device, a FIFO or a socket, written where it stands: refused as the system refuses opening it for writing.
OutputTarget other(WalkedPath walked) {
    const mode_t type = walked.status.mode & S_IFMT;
    if (guardedInStickyFolder(walked, type == S_IFIFO ? "protected_fifos" : nullptr)) return refused(EACCES);
    if (type == S_IFSOCK) return refused(ENXIO);
    if (const int error = refusalToWriteTo(walked.object.get(), walked.status)) return refused(error);
    OutputTarget target;
    target.kind = OutputTarget::Kind::Other;
    target.object = std::move(walked.object);
    if (walked.folder.valid())
        target.folder = std::make_unique<OutputFolder>(std::move(walked.folder), std::move(walked.name));
    return target;
}

OutputTarget existing(WalkedPath walked, OutputUse use) {
    const mode_t type = walked.status.mode & S_IFMT;
    if (type == S_IFDIR) return refused(EISDIR);
    if (type == S_IFREG) return regularFile(std::move(walked), use);
    return other(std::move(walked));
}

// What a link of the system's own stands for, opened as the system opens it. A regular file is replaced whole
// where the name the system gives for it still leads to it, as any link's file is; only a file left without a name
// (removed while held open) is written in place.
OutputTarget systemLink(WalkedPath walked, OutputUse use) {
    if (!S_ISREG(walked.status.mode)) {
        walked.folder.reset();  // the folder of the link, which holds no such file
        return existing(std::move(walked), use);
    }
    if (!walked.linkText.empty() && walked.linkText[0] == '/') {
        WalkedPath named = walkPath(walked.linkText);
        if (named.error == 0 && named.object.valid() && !named.systemLink && sameFile(named.status, walked.status))
            return existing(std::move(named), use);
    }
    OutputTarget target;
    target.kind = OutputTarget::Kind::Other;
    target.object = std::move(walked.object);
    if (const int error = refusalToReplace(target, walked.status)) return refused(error);
    return target;
}

bool openForWriting(int descriptor) {
    const int flags = ::fcntl(descriptor, F_GETFL);
    return flags >= 0 && (flags & O_PATH) == 0 && (flags & O_ACCMODE) != O_RDONLY;
}

#endif

}  // namespace

#ifdef _WIN32

// No links to follow or guards of sticky folders there: the path names the file.
OutputTarget resolveOutput(const std::string& path, OutputUse, int) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    OutputTarget target;
    target.folder = std::make_unique<OutputFolder>(path);
    target.kind = !fs::exists(status) ? OutputTarget::Kind::Nothing
                  : fs::is_regular_file(status) ? OutputTarget::Kind::File
                                                : OutputTarget::Kind::Other;
    target.mode = unsigned(status.permissions() & fs::perms::mask);
    return target;
}

#else

int openHeld(const OutputTarget& target, int flags) {
    const int opened = ::open(descriptorPath(target.object.get()).c_str(), flags);
    if (opened >= 0 || errno != ENOENT || !target.folder) return opened;
    // No /proc: by its name, truncated only once it is known to be the file that was checked.
    Descriptor byName(target.folder->open((flags & ~(O_TRUNC | O_CREAT)) | O_NOFOLLOW));
    if (!byName.valid()) return -1;
    FileStatus status;
    if (!statusOf(byName.get(), status)) return -1;
    if (!sameFile(byName.get(), target.object.get())) {
        errno = ESTALE;
        return -1;
    }
    if ((flags & O_TRUNC) && S_ISREG(status.mode) && ::ftruncate(byName.get(), 0) != 0) return -1;
    return byName.release();
}

OutputTarget resolveOutput(const std::string& path, OutputUse use, int from) {
    WalkedPath walked = walkPath(path, from);
    if (walked.error) return refused(walked.error);
    if (walked.ownDescriptor >= 0 && openForWriting(walked.ownDescriptor) &&
        sameFile(walked.ownDescriptor, walked.object.get())) {
        OutputTarget target;
        target.kind = OutputTarget::Kind::Descriptor;
        target.descriptor = walked.ownDescriptor;
        return target;
    }
    if (walked.systemLink) return systemLink(std::move(walked), use);
    if (!walked.object.valid()) return newFile(std::move(walked), use);
    return existing(std::move(walked), use);
}

#endif

}  // namespace Render
