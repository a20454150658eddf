// What output tests need of the system beyond one user's files: a child process, as another user when the test runs
// as root; a mount namespace of the child's own; and the flags only root sets on a file (append-only, immutable).
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>


namespace RenderTest {

constexpr uid_t kNobody = 65534;

// Runs `body` in a forked child, as nobody when `asNobody`; its exit code, or -1 when it did not exit.
inline int inChild(bool asNobody, const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        if (asNobody && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(90);
        int code = 91;
        try {
            code = body();
        } catch (...) {
        }
        _exit(code);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// What `body` says in a forked child, as nobody when `asNobody`: a text passed back through a pipe (a failure's
// message, say), for the test to show as it was. A child that ended without saying anything is named by its code.
// The text must fit in a pipe's buffer, since it is read once the child has ended.
inline std::string saidInChild(bool asNobody, const std::function<std::string()>& body) {
    int ends[2];
    if (::pipe(ends) != 0) return "(no pipe for the child)";
    const int code = inChild(asNobody, [&] {
        ::close(ends[0]);
        const std::string said = body();
        return ::write(ends[1], said.data(), said.size()) == ssize_t(said.size()) ? 0 : 92;
    });
    ::close(ends[1]);
    std::string said;
    char piece[4096];
    for (ssize_t got; (got = ::read(ends[0], piece, sizeof piece)) > 0;) said.append(piece, std::size_t(got));
    ::close(ends[0]);
    return code == 0 ? said : "(the child ended with " + std::to_string(code) + ")";
}

// In a forked child: a mount namespace of its own, whose mounts nothing else sees; as an ordinary user, within a user
// namespace in which the user is root. False where the system allows neither.
inline bool ownMountNamespace() {
    const uid_t user = geteuid();
    const gid_t group = getegid();
    if (unshare(CLONE_NEWNS) != 0) {
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        const auto put = [](const char* file, const std::string& text) { std::ofstream(file) << text; };
        put("/proc/self/setgroups", "deny");
        put("/proc/self/uid_map", "0 " + std::to_string(user) + " 1");
        put("/proc/self/gid_map", "0 " + std::to_string(group) + " 1");
    }
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Takes CAP_SYS_ADMIN from the process's capabilities, as a container runtime does for root; false where it cannot.
inline bool dropAdministration() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0) return false;
    __user_cap_data_struct& set = data[CAP_SYS_ADMIN / 32];
    const unsigned bit = 1u << (CAP_SYS_ADMIN % 32);
    set.effective &= ~bit;
    set.permitted &= ~bit;
    set.inheritable &= ~bit;
    return ::syscall(SYS_capset, &header, data) == 0;
}

inline bool giveToNobody(const std::string& path) { return ::chown(path.c_str(), kNobody, kNobody) == 0; }

// Sets or clears the file's flags (FS_APPEND_FL, FS_IMMUTABLE_FL), as chattr does; false where the file system or
// the user may not.
inline bool setFileFlags(const std::string& path, int flags, bool on) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return false;
    int now = 0;
    bool done = ::ioctl(descriptor, FS_IOC_GETFLAGS, &now) == 0;
    now = on ? now | flags : now & ~flags;
    done = done && ::ioctl(descriptor, FS_IOC_SETFLAGS, &now) == 0;
    ::close(descriptor);
    return done;
}

}  // namespace RenderTest
