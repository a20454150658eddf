#include "output_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>
#include <thread>

#include "descriptor_wait.h"
#include "file_attributes.h"
#include "file_error.h"
#include "output_target.h"
#include "write_stop.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace Render {
namespace {

#ifdef _WIN32
constexpr int kInPlaceFlags = O_WRONLY | O_CREAT | O_TRUNC | O_BINARY;
#else
// Non-blocking: a FIFO nobody reads refuses the open at once instead of holding it until a reader comes.
constexpr int kInPlaceFlags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK;
#endif
// Names tried before giving up: only another writer's temporary files can take them.
constexpr int kNameAttempts = 64;
// Of the target's own name in the temporary one: with the suffix, well within a file system's bound on a name.
constexpr std::size_t kMaxNameStart = 200;
// Small writes (chunk heads, libpng's pieces) are gathered into one system call.
constexpr std::size_t kKeptBytes = std::size_t{1} << 16;
// What a pipe with room takes without holding the write up; and the most one system call is given.
constexpr std::size_t kPipePiece = 4096;
constexpr std::size_t kMaxPiece = std::size_t{1} << 30;

// "<name>.partial-" and six random letters or digits; a long name is cut.
std::string temporaryName(const std::string& name) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 random(std::random_device{}() ^
                                        std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::string temporary = name.substr(0, kMaxNameStart) + ".partial-";
    for (int i = 0; i < 6; ++i) temporary += kLetters[random() % (sizeof kLetters - 1)];
    return temporary;
}

std::error_code lastError() { return {errno ? errno : EIO, std::generic_category()}; }

// Whether the folder refused the new file by its rights (or a flag that forbids changes), which may still leave the
// file in it for the user to write; any other reason (a full disk, no free inode, a quota) is the write's end.
bool refusedByRights(int error) { return error == EACCES || error == EPERM; }

#ifndef _WIN32
bool isFifo(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
}
#endif

// Opens the path as it is, truncated, made when missing, and then blocking. -1 with errno set when it cannot be opened.
int openInPlace(const std::string& path, const Sim::World::StopCheck& stopped) {
    const int descriptor = openWaitingForReader(path, kInPlaceFlags, stopped);
#ifndef _WIN32
    if (descriptor >= 0) ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
#endif
    return descriptor;
}

// A descriptor of this process, open for writing, taken on a copy of its own so that closing the file leaves it
// open; -1 with errno set otherwise.
int duplicateForWriting(int descriptor) {
#ifdef _WIN32
    (void)descriptor;
    errno = EBADF;
    return -1;
#else
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0) return -1;
    if ((flags & O_ACCMODE) == O_RDONLY) {
        errno = EBADF;
        return -1;
    }
    return ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
#endif
}

// Whether a write can be held up for as long as another process pleases: a pipe, a socket or a terminal.
bool canHoldWritesUp(int descriptor) {
#ifdef _WIN32
    (void)descriptor;
    return false;
#else
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) return false;
    return S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode) || ::isatty(descriptor);
#endif
}

}  // namespace

int openWaitingForReader(const std::string& path, int flags, const Sim::World::StopCheck& stopped) {
    for (;;) {
        errno = 0;
        const int descriptor = ::open(path.c_str(), flags, 0666);
#ifndef _WIN32
        if (descriptor < 0 && errno == ENXIO && isFifo(path)) {
            throwIfStopped(stopped);
            std::this_thread::sleep_for(std::chrono::milliseconds(kWaitStepMilliseconds));
            continue;
        }
#else
        (void)stopped;
#endif
        return descriptor;
    }
}

void refuseUnwritableOutput(const std::string& path) {
    const OutputTarget target = resolveOutput(path);
    if (target.kind == OutputTarget::Kind::Refused) throw PngError(cannotOpen(path, target.error));
}

OutputFile::OutputFile(const std::string& path, Sim::World::StopCheck stopped)
    : path_(path), stopped_(std::move(stopped)), kept_(new char[kKeptBytes]) {
    const OutputTarget target = resolveOutput(path);
    target_ = target.path;
    errno = 0;
    switch (target.kind) {
        case OutputTarget::Kind::Refused: errno = target.error; break;
        case OutputTarget::Kind::Descriptor: descriptor_ = duplicateForWriting(target.descriptor); break;
        case OutputTarget::Kind::Other: descriptor_ = openInPlace(target_, stopped_); break;
        case OutputTarget::Kind::Nothing:
        case OutputTarget::Kind::File:
            if (target.inPlace) {
                descriptor_ = openInPlace(target_, stopped_);
                break;
            }
            openTemporary(target);
            // A folder that takes no new file may still hold a file the user may write.
            if (descriptor_ < 0 && target.kind == OutputTarget::Kind::File && refusedByRights(errno))
                descriptor_ = openInPlace(target_, stopped_);
            break;
    }
    if (descriptor_ < 0) throw PngError(cannotOpen(path, errno));
    waitsToWrite_ = canHoldWritesUp(descriptor_);
}

// Made with no more rights than the file it replaces had, then given its owner's settings.
void OutputFile::openTemporary(const OutputTarget& target) {
    folder_ = std::make_unique<OutputFolder>(target.path);
    if (!folder_->valid()) return;
    const bool replaces = target.kind == OutputTarget::Kind::File;
    for (int attempt = 0; attempt < kNameAttempts && descriptor_ < 0; ++attempt) {
        const std::string name = temporaryName(folder_->fileName());
        errno = 0;
        descriptor_ = folder_->create(name, replaces ? 0600 : 0666);
        if (descriptor_ >= 0) temporary_ = name;
        else if (errno != EEXIST) return;
    }
    if (descriptor_ >= 0 && replaces) takeOverAttributes(descriptor_, target);
}

OutputFile::~OutputFile() { discard(); }

void OutputFile::discard() {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
    if (!temporary_.empty()) folder_->remove(temporary_);
    temporary_.clear();
}

void OutputFile::fail(const std::error_code& error) {
    throw PngError(fileFault(path_, "cannot write: " + error.message()));
}

void OutputFile::write(const void* data, std::size_t size) {
    if (size == 0) return;
    const char* bytes = static_cast<const char*>(data);
    if (keptBytes_ + size > kKeptBytes) {
        put(kept_.get(), keptBytes_);
        keptBytes_ = 0;
        if (size >= kKeptBytes) return put(bytes, size);
    }
    std::memcpy(kept_.get() + keptBytes_, bytes, size);
    keptBytes_ += size;
}

void OutputFile::put(const char* data, std::size_t size) {
    while (size > 0) {
        std::size_t piece = std::min(size, kMaxPiece);
        if (waitsToWrite_) {
            waitUntilWritable();
            piece = std::min(piece, kPipePiece);
        }
        errno = 0;
        const auto written = ::write(descriptor_, data, static_cast<unsigned>(piece));
        if (written < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN && waitsToWrite_) continue;
            fail(lastError());
        }
        data += written;
        size -= std::size_t(written);
    }
}

void OutputFile::waitUntilWritable() {
#ifndef _WIN32
    // An error or a hang-up is left to the write, which names it.
    if (waitForDescriptor(descriptor_, POLLOUT, stopped_) == WaitEnd::Stopped) throw WriteStopped();
#endif
}

void OutputFile::commit() {
    put(kept_.get(), keptBytes_);
    keptBytes_ = 0;
    const int descriptor = descriptor_;
    descriptor_ = -1;
    errno = 0;
    // Some file systems report a failed write only when the file is closed.
    if (::close(descriptor) != 0 && errno != EINTR) fail(lastError());
    if (!temporary_.empty())
        if (const std::error_code error = folder_->rename(temporary_, folder_->fileName())) fail(error);
    temporary_.clear();
}

}  // namespace Render
