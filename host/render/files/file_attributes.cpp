#include "file_attributes.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef __linux__
#include <sys/xattr.h>

#include <cstring>
#include <string>
#include <vector>
#endif

namespace Render {
namespace {

#ifdef __linux__
constexpr const char* kAccessList = "system.posix_acl_access";

// The value of one attribute; false when it is gone or cannot be read.
bool readAttribute(const std::string& path, const char* name, std::vector<char>& value) {
    const ssize_t size = ::getxattr(path.c_str(), name, nullptr, 0);
    if (size < 0) return false;
    value.resize(std::size_t(size));
    const ssize_t got = ::getxattr(path.c_str(), name, value.data(), value.size());
    if (got < 0) return false;
    value.resize(std::size_t(got));
    return true;
}

// The names of every extended attribute of the file; none when it has none or they cannot be listed.
std::vector<char> attributeNames(const std::string& path) {
    const ssize_t size = ::listxattr(path.c_str(), nullptr, 0);
    if (size <= 0) return {};
    std::vector<char> names(static_cast<std::size_t>(size));
    const ssize_t got = ::listxattr(path.c_str(), names.data(), names.size());
    names.resize(got > 0 ? std::size_t(got) : 0);
    return names;
}

// Every extended attribute, access control lists (system.posix_acl_*) among them, one at a time: a file system or a
// user without the right to one (security.*, trusted.*) keeps the rest. `from` names the replaced file through its
// descriptor.
void copyExtendedAttributes(const std::string& from, int to) {
    const std::vector<char> names = attributeNames(from);
    std::vector<char> value;
    const char* const end = names.data() + names.size();
    bool accessList = false;
    for (const char* name = names.data(); name < end; name += ::strnlen(name, std::size_t(end - name)) + 1) {
        accessList = accessList || std::strcmp(name, kAccessList) == 0;
        if (readAttribute(from, name, value)) ::fsetxattr(to, name, value.data(), value.size(), 0);
    }
    // The list the new file took from its folder's default is none of the replaced file's.
    if (!accessList) ::fremovexattr(to, kAccessList);
}
#endif

}  // namespace

void takeOverAttributes(int descriptor, const OutputTarget& replaced) {
#ifdef _WIN32
    (void)descriptor;
    (void)replaced;
#else
    if (replaced.owner >= 0 && ::fchown(descriptor, uid_t(replaced.owner), gid_t(replaced.group)) != 0)
        (void)::fchown(descriptor, uid_t(-1), gid_t(replaced.group));
#ifdef __linux__
    copyExtendedAttributes(descriptorPath(replaced.object.get()), descriptor);
#endif
    // After the owner, whose change clears some of the bits. The access list, when there is one, holds the group's
    // bits as its mask, which the mode sets alike.
    ::fchmod(descriptor, mode_t(replaced.mode));
#endif
}

}  // namespace Render
