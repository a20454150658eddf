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

// Every extended attribute, access control lists (system.posix_acl_*) among them, one at a time: a file system or a
// user without the right to one (security.*, trusted.*) keeps the rest.
void copyExtendedAttributes(const std::string& from, int to) {
    const ssize_t size = ::listxattr(from.c_str(), nullptr, 0);
    if (size <= 0) return;
    std::vector<char> names(static_cast<std::size_t>(size));
    const ssize_t got = ::listxattr(from.c_str(), names.data(), names.size());
    if (got <= 0) return;
    std::vector<char> value;
    const char* const end = names.data() + got;
    for (const char* name = names.data(); name < end; name += ::strnlen(name, std::size_t(end - name)) + 1)
        if (readAttribute(from, name, value)) ::fsetxattr(to, name, value.data(), value.size(), 0);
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
    // After the owner, whose change clears some of the bits; before the access list, which holds the group's bits.
    ::fchmod(descriptor, mode_t(replaced.mode));
#ifdef __linux__
    copyExtendedAttributes(replaced.path, descriptor);
#endif
#endif
}

}  // namespace Render
