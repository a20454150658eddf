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
#include <unistd.h>

#include <fstream>

#include "path_walk.h"
#endif

namespace Render {
namespace {

#ifndef _WIN32

OutputTarget refused(int error) {
    OutputTarget target;
    target.error = error ? error : EACCES;
    return target;
}

OutputTarget other(Descriptor object) {
    OutputTarget target;
    target.kind = OutputTarget::Kind::Other;
    target.object = std::move(object);
    return target;
}

// 0 when the user may write to the folder held at `folder` (add names to it), else the errno the system gives.
int refusalToAdd(int folder) {
    if (::faccessat(folder, "", W_OK, AT_EACCESS | AT_EMPTY_PATH) == 0) return 0;
    // A system older than faccessat2 has no AT_EMPTY_PATH for it: the folder is asked by its name in /proc.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOENT) return errno;
    return ::faccessat(AT_FDCWD, descriptorPath(folder).c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

// fs.protected_regular or fs.protected_fifos at 2, which also guard sticky folders only a group may write to.
bool protectsGroupFolders(const char* setting) {
    int level = 0;
    std::ifstream(std::string("/proc/sys/fs/") + setting) >> level;
    return level >= 2;
}

// What the system refuses to open with O_CREAT in a sticky folder: a file or FIFO that neither the user nor the
// folder's owner owns, where anyone may write to the folder (refused here whatever the machine's setting) or, at
// the setting of 2, its group.
bool guardedInStickyFolder(const WalkedPath& walked, const char* setting) {
    if (plantedByAnother(walked.folderStatus, walked.status)) return true;
    const FileStatus& folder = walked.folderStatus;
    const uid_t user = ::geteuid();
    return (folder.mode & S_ISVTX) != 0 && (folder.mode & S_IWGRP) != 0 && walked.status.owner != user &&
           walked.status.owner != folder.owner && protectsGroupFolders(setting);
}

// 0 when the system would open the file for writing, else the errno it refuses it with: a file the user may not
// write, an append-only or immutable file, a read-only mount, a program that is running (ETXTBSY). The open neither
// truncates nor makes anything.
int refusalToWrite(const Descriptor& object) {
    const Descriptor probe(::open(descriptorPath(object.get()).c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    return probe.valid() || errno == EAGAIN ? 0 : errno;
}

bool userMayReplace(const WalkedPath& walked) {
    // A sticky folder lets only the file's owner, the folder's owner and root put another file in its place.
    const uid_t user = ::geteuid();
    if ((walked.folderStatus.mode & S_ISVTX) != 0 && user != 0 && user != walked.status.owner &&
        user != walked.folderStatus.owner)
        return false;
    // Neither may a folder the user may not write to, nor one that keeps its names (append-only, immutable).
    if (refusalToAdd(walked.folder.get()) != 0) return false;
    if (walked.folderStatus.attributes & (STATX_ATTR_APPEND | STATX_ATTR_IMMUTABLE)) return false;
    // A file a mount stands on is busy for a rename.
    return (walked.status.attributes & STATX_ATTR_MOUNT_ROOT) == 0;
}

OutputTarget regularFile(WalkedPath walked, OutputUse use) {
    if (guardedInStickyFolder(walked, "protected_regular")) return refused(EACCES);
    // A file the user may not write is kept, as the shell's `>` keeps it, though the folder would let it be replaced.
    if (const int error = refusalToWrite(walked.object)) return refused(error);
    OutputTarget file;
    file.kind = OutputTarget::Kind::File;
    file.inPlace = use == OutputUse::Write && !userMayReplace(walked);
    file.mode = unsigned(walked.status.mode & 07777);
    file.owner = long(walked.status.owner);
    file.group = long(walked.status.group);
    file.object = std::move(walked.object);
    file.folder = std::make_unique<OutputFolder>(std::move(walked.folder), std::move(walked.name));
    return file;
}

OutputTarget newFile(WalkedPath walked, OutputUse use) {
    OutputTarget file;
    file.kind = OutputTarget::Kind::Nothing;
    // An append-only folder takes a new name but lets none be renamed or removed: the file is made where it stays.
    FileStatus folder;
    file.inPlace = use == OutputUse::Write && statusOf(walked.folder.get(), folder) &&
                   (folder.attributes & STATX_ATTR_APPEND) != 0;
    file.folder = std::make_unique<OutputFolder>(std::move(walked.folder), std::move(walked.name));
    return file;
}

OutputTarget existing(WalkedPath walked, OutputUse use) {
    const mode_t type = walked.status.mode & S_IFMT;
    if (type == S_IFDIR) return refused(EISDIR);
    if (type == S_IFREG) return regularFile(std::move(walked), use);
    if (type == S_IFIFO && guardedInStickyFolder(walked, "protected_fifos")) return refused(EACCES);
    return other(std::move(walked.object));
}

bool sameFile(const FileStatus& a, const FileStatus& b) { return a.device == b.device && a.inode == b.inode; }

// What a link of the system's own stands for, opened as the system opens it. A regular file is replaced whole
// where the name the system gives for it still leads to it, as any link's file is; only a file left without a name
// (removed while held open) is written in place.
OutputTarget systemLink(WalkedPath walked, OutputUse use) {
    if (!S_ISREG(walked.status.mode)) return existing(std::move(walked), use);
    if (!walked.linkText.empty() && walked.linkText[0] == '/') {
        WalkedPath named = walkPath(walked.linkText);
        if (named.error == 0 && named.object.valid() && !named.systemLink && sameFile(named.status, walked.status))
            return existing(std::move(named), use);
    }
    if (const int error = refusalToWrite(walked.object)) return refused(error);
    return other(std::move(walked.object));
}

bool openForWriting(int descriptor) {
    const int flags = ::fcntl(descriptor, F_GETFL);
    return flags >= 0 && (flags & O_PATH) == 0 && (flags & O_ACCMODE) != O_RDONLY;
}

#endif

}  // namespace

#ifdef _WIN32

int refusalToMake(const OutputTarget&) { return 0; }

// No links to follow or guards of sticky folders there: the path names the file.
OutputTarget resolveOutput(const std::string& path, OutputUse) {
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

int refusalToMake(const OutputTarget& target) {
    return target.kind == OutputTarget::Kind::Nothing ? refusalToAdd(target.folder->descriptor()) : 0;
}

OutputTarget resolveOutput(const std::string& path, OutputUse use) {
    WalkedPath walked = walkPath(path);
    if (walked.error) return refused(walked.error);
    if (walked.ownDescriptor >= 0 && openForWriting(walked.ownDescriptor)) {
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
