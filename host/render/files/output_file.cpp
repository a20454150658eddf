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
#include <utility>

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
constexpr int kInPlaceFlags = O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC | O_NONBLOCK;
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
// Opens the file held at `object` anew with `flags`, O_NONBLOCK among them: a FIFO nobody has open for reading
// refuses such an open, and is opened again every 10 ms until a reader comes, the stop asked between tries (throws
// WriteStopped). -1 with errno set when it cannot be opened.
int openWaitingForReader(const Descriptor& object, int flags, const Sim::World::StopCheck& stopped) {
    struct stat status {};
    const bool fifo = ::fstat(object.get(), &status) == 0 && S_ISFIFO(status.st_mode);
    const std::string path = descriptorPath(object.get());
    for (;;) {
        errno = 0;
        const int descriptor = ::open(path.c_str(), flags);
        if (descriptor >= 0 || !fifo || errno != ENXIO) return descriptor;
        throwIfStopped(stopped);
        std::this_thread::sleep_for(std::chrono::milliseconds(kWaitStepMilliseconds));
    }
}
#endif

// Opens what was checked as it is, for writing: a file truncated, a new file made, a FIFO waited for until it has a
// reader; then blocking. -1 with errno set when it cannot be opened.
int openInPlace(const OutputTarget& target, const Sim::World::StopCheck& stopped) {
#ifdef _WIN32
    (void)stopped;
    return target.folder->open(kInPlaceFlags);
#else
    if (!target.object.valid()) return target.folder->create(target.folder->fileName(), 0666);
    const int descriptor = openWaitingForReader(target.object, kInPlaceFlags, stopped);
    if (descriptor >= 0) ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return descriptor;
#endif
}

// A descriptor of this process, taken on a copy of its own so that closing the file leaves it open; -1 with errno
// set otherwise.
int duplicate(int descriptor) {
#ifdef _WIN32
    return ::_dup(descriptor);
#else
    return ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
#endif
}

// A descriptor of the process or what is no file (a device, a pipe, a FIFO), opened where it stands; -1 with errno
// set when it cannot be, or for any other kind.
int openWhereItStands(const OutputTarget& target, const Sim::World::StopCheck& stopped) {
    switch (target.kind) {
        case OutputTarget::Kind::Descriptor: return duplicate(target.descriptor);
        case OutputTarget::Kind::Other: return openInPlace(target, stopped);
        case OutputTarget::Kind::Refused: errno = target.error; return -1;
        default: errno = EINVAL; return -1;
    }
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

void refuseUnwritableOutput(const std::string& path) {
    const OutputTarget target = resolveOutput(path, OutputUse::Check);
    if (target.kind == OutputTarget::Kind::Refused) throw PngError(cannotOpen(path, target.error));
    if (const int error = refusalToMake(target)) throw PngError(cannotOpen(path, error));
}

OutputStream::OutputStream(const std::string& path, const Sim::World::StopCheck& stopped) {
    descriptor_.reset(openWhereItStands(resolveOutput(path), stopped));
    if (!descriptor_.valid()) throw PngError(cannotOpen(path, errno));
}

OutputFile::OutputFile(const std::string& path, Sim::World::StopCheck stopped, const OutputStream* stream)
    : path_(path), stopped_(std::move(stopped)), kept_(new char[kKeptBytes]) {
    errno = 0;
    if (stream) descriptor_.reset(duplicate(stream->descriptor()));
    else open(resolveOutput(path));
    if (!descriptor_.valid()) throw PngError(cannotOpen(path, errno));
    waitsToWrite_ = canHoldWritesUp(descriptor_.get());
}

void OutputFile::open(OutputTarget target) {
    if (target.kind != OutputTarget::Kind::Nothing && target.kind != OutputTarget::Kind::File) {
        descriptor_.reset(openWhereItStands(target, stopped_));
        return;
    }
    if (target.inPlace) {
        descriptor_.reset(openInPlace(target, stopped_));
        return;
    }
    openTemporary(target);
    // A folder that takes no new file may still hold a file the user may write.
    if (!descriptor_.valid() && target.kind == OutputTarget::Kind::File && refusedByRights(errno))
        descriptor_.reset(openInPlace(target, stopped_));
}

// Made with no more rights than the file it replaces had, then given its owner's settings.
void OutputFile::openTemporary(OutputTarget& target) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = temporaryName(target.folder->fileName());
        errno = 0;
        descriptor_.reset(target.folder->create(name, target.kind == OutputTarget::Kind::File ? 0600 : 0666));
        if (descriptor_.valid()) {
            temporary_.folder = std::move(target.folder);
            temporary_.name = name;
            if (target.kind == OutputTarget::Kind::File) takeOverAttributes(descriptor_.get(), target);
            return;
        }
        if (errno != EEXIST) return;
    }
}

OutputFile::TemporaryName::~TemporaryName() {
    if (!name.empty()) folder->remove(name);
}

OutputFile::~OutputFile() = default;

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
        const auto written = ::write(descriptor_.get(), data, static_cast<unsigned>(piece));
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
    if (waitForDescriptor(descriptor_.get(), POLLOUT, stopped_) == WaitEnd::Stopped) throw WriteStopped();
#endif
}

void OutputFile::commit() {
    put(kept_.get(), keptBytes_);
    keptBytes_ = 0;
    errno = 0;
    // Some file systems report a failed write only when the file is closed.
    if (::close(descriptor_.release()) != 0 && errno != EINTR) fail(lastError());
    if (!temporary_.name.empty())
        if (const std::error_code error = temporary_.folder->rename(temporary_.name, temporary_.folder->fileName()))
            fail(error);
    temporary_.name.clear();
}

}  // namespace Render
