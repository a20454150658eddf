#include "path_walk.h"

#ifndef _WIN32
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <deque>
#include <vector>

namespace Render {
namespace {

// Links followed before the walk gives up with ELOOP, as the system bounds a chain of them.
constexpr int kMaxLinks = 40;
// The system's bound on a path given to it, its terminating zero included.
constexpr std::size_t kPathBound = PATH_MAX;
constexpr ino_t kProcRootInode = 1;

constexpr int kLookup = O_PATH | O_NOFOLLOW | O_CLOEXEC;

// A number as the system names descriptors and processes in /proc: digits, with no leading zero.
bool isNumberName(const std::string& name) {
    return !name.empty() && name.size() < 10 && (name == "0" || name[0] != '0') &&
           std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// The names of a path in order; a path that ends in '/' must end in a folder, which a last "." asks for.
std::vector<std::string> namesOf(const std::string& path) {
    std::vector<std::string> names;
    for (std::size_t at = 0; at < path.size();) {
        const std::size_t end = std::min(path.find('/', at), path.size());
        if (end > at) names.push_back(path.substr(at, end - at));
        at = end + 1;
    }
    if (!path.empty() && path.back() == '/' && !names.empty()) names.push_back(".");
    return names;
}

std::string linkText(int link) {
    std::string text(PATH_MAX, '\0');
    const ssize_t size = ::readlinkat(link, "", text.data(), text.size());
    text.resize(size > 0 ? std::size_t(size) : 0);
    return text;
}

Descriptor openFolderAt(int folder, const char* name) {
    return Descriptor(::openat(folder, name, O_PATH | O_DIRECTORY | O_CLOEXEC));
}

// What the walk is for: the file at the path's last name, or the folder the whole path names.
enum class WalkFor { File, Folder };

class Walk {
public:
    Walk(const std::string& path, int from, WalkFor purpose);
    WalkedPath result() { return std::move(walked_); }
    Descriptor folder() { return std::move(folder_); }

private:
    bool start(bool absolute);
    bool enterFoldersAtOnce(const std::string& path);
    bool step(const std::string& name, bool last);
    bool follow(Descriptor link, const FileStatus& status, const std::string& name, bool last);
    bool stopAt(Descriptor object, const std::string& name);
    bool enter(Descriptor folder);
    bool fail(int error);
    const FileStatus& folderStatus();
    bool onProc();

    WalkedPath walked_;
    std::deque<std::string> names_;
    Descriptor folder_;
    int from_;
    bool folderStatusKnown_ = false;
    int links_ = 0;
};

Walk::Walk(const std::string& path, int from, WalkFor purpose) : from_(from) {
    if (path.empty()) {
        fail(ENOENT);
        return;
    }
    if (path.size() >= kPathBound) {
        fail(ENAMETOOLONG);
        return;
    }
    if (purpose == WalkFor::Folder || !enterFoldersAtOnce(path)) {
        if (!start(path[0] == '/')) return;
        const std::vector<std::string> names = namesOf(path);
        names_.assign(names.begin(), names.end());
    }
    // A file to make at a path that ends in '/' is a folder the system refuses to make as a file, once the folders
    // before its last name are walked.
    const bool endsInFolder = purpose == WalkFor::File && path.back() == '/';
    if (endsInFolder)
        for (int dropped = 0; dropped < 2 && !names_.empty(); ++dropped) names_.pop_back();  // the "." and the name
    while (!names_.empty()) {
        const std::string name = std::move(names_.front());
        names_.pop_front();
        const bool last = purpose == WalkFor::File && !endsInFolder && names_.empty();
        if (!step(name, last)) return;
    }
    if (endsInFolder) fail(EISDIR);
}

bool Walk::start(bool absolute) {
    if (absolute || from_ < 0) folder_.reset(::open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    else folder_.reset(::fcntl(from_, F_DUPFD_CLOEXEC, 0));
    if (!folder_.valid()) return fail(errno);
    folderStatusKnown_ = false;
    return true;
}

// Where no link stands among the path's folders (the common case), the system walks them in one call, as it walks
// them on opening the path, and the walk goes on from the last of them. False where it cannot: a link among them, a
// path that ends in a folder, a system without the call, or a failure, which the walk a name at a time then names.
bool Walk::enterFoldersAtOnce(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    std::string last = path.substr(slash == std::string::npos ? 0 : slash + 1);
    if (last.empty() || last == "." || last == "..") return false;
    if (slash == std::string::npos && from_ >= 0) {
        // A name alone in the folder held already, as each frame of a range is: nothing to walk.
        if (!start(false)) return false;
        names_.push_back(std::move(last));
        return true;
    }
    const std::string folders = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    open_how how{};
    how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_NO_SYMLINKS;
    const long folder = ::syscall(SYS_openat2, from_ < 0 ? AT_FDCWD : from_, folders.c_str(), &how, sizeof how);
    if (folder < 0) return false;
    folder_.reset(int(folder));
    folderStatusKnown_ = false;
    names_.push_back(std::move(last));
    return true;
}

bool Walk::step(const std::string& name, bool last) {
    if (name == "." || name == "..") {
        Descriptor folder = openFolderAt(folder_.get(), name.c_str());
        if (!folder.valid()) return fail(errno);
        if (last) return stopAt(std::move(folder), name);
        return enter(std::move(folder));
    }
    if (!last) {
        // A folder, the common case, in one call: a link refuses O_DIRECTORY, as anything else that is no folder.
        Descriptor folder(::openat(folder_.get(), name.c_str(), kLookup | O_DIRECTORY));
        if (folder.valid()) return enter(std::move(folder));
        if (errno != ENOTDIR) return fail(errno);
    }
    // The walk's own hold on the folder is no descriptor the user can mean.
    if (last && name == std::to_string(folder_.get()) && onProc() && isOwnDescriptorTable(folder_.get()))
        return fail(ENOENT);
    Descriptor object(::openat(folder_.get(), name.c_str(), kLookup));
    if (!object.valid()) {
        // Nothing there yet, where a file can be made: /proc makes none, so a descriptor the process does not have
        // (/dev/fd/7) is no such file.
        if (last && errno == ENOENT && !(isNumberName(name) && onProc())) return stopAt(Descriptor(), name);
        return fail(errno);
    }
    FileStatus status;
    if (!statusOf(object.get(), status)) return fail(errno);
    if (S_ISLNK(status.mode)) return follow(std::move(object), status, name, last);
    if (!last) return fail(ENOTDIR);
    return stopAt(std::move(object), name);
}

bool Walk::follow(Descriptor link, const FileStatus& status, const std::string& name, bool last) {
    if (plantedByAnother(folderStatus(), status)) return fail(EACCES);
    if (++links_ > kMaxLinks) return fail(ELOOP);
    // Below /proc's own root (/proc/self, /proc/mounts are links of text), a link stands for a file the system holds
    // (a descriptor, a program, a folder of a process's), whose text may be no path: only the system follows it.
    if (onProc() && folderStatus().inode != kProcRootInode) {
        Descriptor object(::openat(folder_.get(), name.c_str(), O_PATH | O_CLOEXEC));
        if (!object.valid()) return fail(errno);
        if (!last) return enter(std::move(object));
        walked_.systemLink = true;
        walked_.linkText = linkText(link.get());
        if (isNumberName(name) && isOwnDescriptorTable(folder_.get())) walked_.ownDescriptor = std::stoi(name);
        return stopAt(std::move(object), name);
    }
    const std::string text = linkText(link.get());
    if (text.empty()) return fail(ENOENT);
    if (text[0] == '/' && !start(true)) return false;
    const std::vector<std::string> names = namesOf(text);
    names_.insert(names_.begin(), names.begin(), names.end());
    // A link of "/" alone: what it leads to is what is looked at last.
    if (last && names_.empty()) names_.push_back(".");
    return true;
}

bool Walk::enter(Descriptor folder) {
    folder_ = std::move(folder);
    folderStatusKnown_ = false;
    return true;
}

bool Walk::stopAt(Descriptor object, const std::string& name) {
    if (object.valid() && !statusOf(object.get(), walked_.status)) return fail(errno);
    if (object.valid()) walked_.folderStatus = folderStatus();
    walked_.folder = std::move(folder_);
    walked_.name = name;
    walked_.object = std::move(object);
    return true;
}

bool Walk::fail(int error) {
    walked_.error = error ? error : EIO;
    folder_.reset();
    return false;
}

const FileStatus& Walk::folderStatus() {
    if (!folderStatusKnown_) {
        walked_.folderStatus = {};
        statusOf(folder_.get(), walked_.folderStatus);
        folderStatusKnown_ = true;
    }
    return walked_.folderStatus;
}

bool Walk::onProc() {
    struct statfs system {};
    return ::fstatfs(folder_.get(), &system) == 0 && long(system.f_type) == kProcSuperMagic;
}

}  // namespace

bool statusOf(int descriptor, FileStatus& status) {
    struct statx got {};
    constexpr unsigned kAsked = STATX_TYPE | STATX_MODE | STATX_UID | STATX_GID | STATX_INO | STATX_NLINK;
    if (::statx(descriptor, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, kAsked, &got) != 0) return false;
    status.mode = got.stx_mode;
    status.owner = got.stx_uid;
    status.group = got.stx_gid;
    status.device = makedev(got.stx_dev_major, got.stx_dev_minor);
    status.inode = got.stx_ino;
    status.links = got.stx_nlink;
    status.attributes = got.stx_attributes & got.stx_attributes_mask;
    return true;
}

bool sameFile(const FileStatus& a, const FileStatus& b) { return a.device == b.device && a.inode == b.inode; }

bool sameFile(int a, int b) {
    FileStatus first, second;
    return statusOf(a, first) && statusOf(b, second) && sameFile(first, second);
}

bool plantedByAnother(const FileStatus& folder, const FileStatus& file) {
    const uid_t user = ::geteuid();
    return (folder.mode & S_ISVTX) != 0 && (folder.mode & S_IWOTH) != 0 && file.owner != user &&
           file.owner != folder.owner;
}

WalkedPath walkPath(const std::string& path, int from) { return Walk(path, from, WalkFor::File).result(); }

Descriptor walkFolder(const std::string& path, int from, int& error) {
    Walk walk(path, from, WalkFor::Folder);
    error = walk.result().error;
    return error ? Descriptor() : walk.folder();
}

bool isOwnDescriptorTable(int folder) {
    // The table's owner: a process's folder, or a thread's in its process's "task".
    const Descriptor owner = openFolderAt(folder, "..");
    const Descriptor above = openFolderAt(owner.get(), "..");
    FileStatus status;
    if (!statusOf(above.get(), status)) return false;
    const bool thread = status.inode != kProcRootInode;
    const Descriptor process = thread ? openFolderAt(above.get(), "..") : Descriptor();
    const Descriptor self = openFolderAt(thread ? openFolderAt(process.get(), "..").get() : above.get(), "self");
    if (!self.valid()) return false;
    if (thread) {
        const Descriptor tasks = openFolderAt(self.get(), "task");
        if (!tasks.valid() || !sameFile(above.get(), tasks.get())) return false;
    } else if (!sameFile(owner.get(), self.get())) {
        return false;
    }
    const Descriptor table = openFolderAt(owner.get(), "fd");
    return table.valid() && sameFile(folder, table.get());
}

}  // namespace Render
#endif
