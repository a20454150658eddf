#include "file_attributes.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef __linux__
#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>
#endif

namespace Render {
namespace {

#ifdef __linux__
constexpr const char* kAccessList = "system.posix_acl_access";

// The replaced file's attributes, asked through its name in /proc, which opens nothing; where /proc is not there,
// through the file opened for reading, or for writing (nothing written) where the user may only write it: its
// attributes need neither.
class AttributeSource {
public:
    explicit AttributeSource(const OutputTarget& replaced) : path_(descriptorPath(replaced.object.get())) {
        if (::listxattr(path_.c_str(), nullptr, 0) >= 0 || errno != ENOENT) return;
        constexpr int kFlags = O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
        opened_.reset(openHeld(replaced, O_RDONLY | kFlags));
        if (!opened_.valid() && errno == EACCES) opened_.reset(openHeld(replaced, O_WRONLY | kFlags));
        readable_ = opened_.valid();
    }
    bool readable() const { return readable_; }
    ssize_t list(char* names, std::size_t size) const {
        return opened_.valid() ? ::flistxattr(opened_.get(), names, size) : ::listxattr(path_.c_str(), names, size);
    }
    ssize_t get(const char* name, void* value, std::size_t size) const {
        return opened_.valid() ? ::fgetxattr(opened_.get(), name, value, size)
                               : ::getxattr(path_.c_str(), name, value, size);
    }

private:
    std::string path_;
    Descriptor opened_;
    bool readable_ = true;
};

// The names of every extended attribute of the file; false when they cannot be listed (a file system without them
// has none to list).
bool attributeNames(const AttributeSource& from, std::vector<char>& names) {
    for (;;) {
        const ssize_t size = from.list(nullptr, 0);
        if (size < 0) return errno == ENOTSUP;
        names.resize(std::size_t(size));
        if (size == 0) return true;
        const ssize_t got = from.list(names.data(), names.size());
        if (got >= 0) {
            names.resize(std::size_t(got));
            return true;
        }
        if (errno != ERANGE) return false;  // grown since it was asked: asked again
    }
}

bool readAttribute(const AttributeSource& from, const char* name, std::vector<char>& value) {
    for (;;) {
        const ssize_t size = from.get(name, nullptr, 0);
        if (size < 0) return false;
        value.resize(std::size_t(size));
        const ssize_t got = from.get(name, value.data(), value.size());
        if (got >= 0) {
            value.resize(std::size_t(got));
            return true;
        }
        if (errno != ERANGE) return false;
    }
}

// Whether the new file carries the attribute with that value already (a security label every new file in the folder
// takes, say), so that it needs no giving, which the user may not be allowed.
bool carries(int file, const char* name, const std::vector<char>& value) {
    std::vector<char> own(value.size() + 1);
    const ssize_t size = ::fgetxattr(file, name, own.data(), own.size());
    return size >= 0 && std::size_t(size) == value.size() && std::equal(value.begin(), value.end(), own.begin());
}

// Every extended attribute the user can list, access control lists (system.posix_acl_*) among them; false at the
// first that cannot be read or given. Those the system shows the user no name of (trusted.*, to all but an
// administrator) are not the user's to keep.
bool copyExtendedAttributes(const OutputTarget& replaced, int to) {
    const AttributeSource from(replaced);
    std::vector<char> names;
    if (!from.readable() || !attributeNames(from, names)) return false;
    std::vector<char> value;
    const char* const end = names.data() + names.size();
    bool accessList = false;
    for (const char* name = names.data(); name < end; name += ::strnlen(name, std::size_t(end - name)) + 1) {
        accessList = accessList || std::strcmp(name, kAccessList) == 0;
        if (!readAttribute(from, name, value)) return false;
        if (!carries(to, name, value) && ::fsetxattr(to, name, value.data(), value.size(), 0) != 0) return false;
    }
    // The list the new file took from its folder's default is none of the replaced file's.
    if (!accessList && ::fremovexattr(to, kAccessList) != 0 && errno != ENODATA && errno != ENOTSUP) return false;
    return true;
}
#endif

}  // namespace

bool takeOverAttributes(int descriptor, const OutputTarget& replaced) {
#ifdef _WIN32
    (void)descriptor;
    (void)replaced;
    return true;
#else
    // An owner and group the new file has already need no giving: an ordinary user's own file keeps them so.
    struct stat made {};
    if (::fstat(descriptor, &made) != 0) return false;
    const bool sameOwner = long(made.st_uid) == replaced.owner && long(made.st_gid) == replaced.group;
    if (replaced.owner >= 0 && !sameOwner && ::fchown(descriptor, uid_t(replaced.owner), gid_t(replaced.group)) != 0)
        return false;
#ifdef __linux__
    if (!copyExtendedAttributes(replaced, descriptor)) return false;
#endif
    // After the owner, whose change clears some of the bits. The access list, when there is one, holds the group's
    // bits as its mask, which the mode sets alike. The system drops a set-group-id bit it does not let the user give
    // (a group the user is not in) without a word: such a mode is not given.
    if (::fchmod(descriptor, mode_t(replaced.mode)) != 0 || ::fstat(descriptor, &made) != 0) return false;
    return (replaced.mode & (S_ISUID | S_ISGID) & ~unsigned(made.st_mode)) == 0;
#endif
}

}  // namespace Render
