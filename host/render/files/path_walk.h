// A path walked as the system walks it when it opens the path: one name at a time, each looked up in the folder held
// open before it, each link's text followed from the folder that holds the link, and never a path put together from
// strings, so that what was checked is what is opened, and a path the system finds too long is too long here, and
// only there. In a sticky folder anyone may write to (/tmp), a link that neither the user nor the folder's owner made
// may be a trap another user set: the system follows such a link for no one where the machine protects links, and
// here it is refused wherever it stands in the path, whatever the machine's setting.
#pragma once

#ifndef _WIN32
#include <sys/types.h>

#include <cstdint>
#include <string>

#include "descriptor.h"

namespace Render {

// The file system type statfs gives /proc.
constexpr long kProcSuperMagic = 0x9fa0;

// What the system says of a file: its kind and permission bits, owner, identity, and the flags it keeps for it
// (STATX_ATTR_APPEND, STATX_ATTR_IMMUTABLE, STATX_ATTR_MOUNT_ROOT).
struct FileStatus {
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    dev_t device = 0;
    ino_t inode = 0;
    std::uint64_t links = 0;  // names it has: none for a folder or file that was removed
    std::uint64_t attributes = 0;
};

// The status of the file open at `descriptor`; false with errno set when the system gives none.
bool statusOf(int descriptor, FileStatus& status);

struct WalkedPath {
    int error = 0;  // the errno of the walk's end short of the last name (ENOENT, EACCES, ELOOP...); 0 when it got there
    Descriptor folder;  // the folder that holds the last name, open for lookups only (O_PATH)
    FileStatus folderStatus;  // where something stands at the last name
    std::string name;   // the last name, in that folder
    Descriptor object;  // what stands at the last name, open for its status only; none when nothing stands there
    FileStatus status;
    // The last name is a link of the system's own (/proc/<pid>/fd/N, /proc/<pid>/exe), which the system followed:
    // `object` is the file it stands for, which `folder` and `name` are not, and `linkText` the system's text for it
    // ("/home/u/f.png", "pipe:[123]", "/tmp/f.png (deleted)"), a name it had but may no longer have.
    bool systemLink = false;
    std::string linkText;
    int ownDescriptor = -1;  // the last name is a descriptor of this process (/dev/fd/N, /proc/self/fd/N): its number
};

// A path of 4,096 bytes or more, as a name of more than the file system's bound (255 bytes), gives ENAMETOOLONG;
// more than 40 links, ELOOP; a planted link, EACCES; a path that ends in '/', as the system says of a file to make
// there, EISDIR. A relative path is walked from the folder held at `from` (the working folder when -1).
WalkedPath walkPath(const std::string& path, int from = -1);

// The folder at `path` (from `from`, as walkPath), held open for lookups only (O_PATH); none, with `error` set to
// the errno of the walk's end, when there is none there.
Descriptor walkFolder(const std::string& path, int from, int& error);

// Whether the folder held at `folder` is this process's table of descriptors (/proc/<pid>/fd, or a thread's), by
// what it is, however a path came to it: the /proc it lies on names this process "self" in whatever PID namespace.
bool isOwnDescriptorTable(int folder);

bool sameFile(const FileStatus& a, const FileStatus& b);
// Whether the descriptors hold the very same file.
bool sameFile(int a, int b);

// In a sticky folder anyone may write to, a file of the status that neither the user nor the folder's owner owns.
bool plantedByAnother(const FileStatus& folder, const FileStatus& file);

}  // namespace Render
#endif
