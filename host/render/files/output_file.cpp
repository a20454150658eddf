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
#include "ending_signals.h"
#include "file_attributes.h"
#include "file_error.h"
#include "output_target.h"
#include "placed_bytes.h"
#include "temporary_files.h"
#include "write_room.h"
#include "write_stop.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace Render {
namespace {

#ifdef _WIN32
constexpr int kInPlaceFlags = O_CREAT | O_BINARY;
#else
// Non-blocking: a FIFO nobody reads refuses the open at once instead of holding it until a reader comes.
constexpr int kInPlaceFlags = O_NOCTTY | O_CLOEXEC | O_NONBLOCK;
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
// Opens with `open` until it opens: a FIFO nobody has open for reading refuses a non-blocking open (ENXIO), and a
// file another process holds a lease on refuses it until the lease is given up (EWOULDBLOCK); each is tried again
// every 10 ms, the stop asked between tries (throws WriteStopped). -1 with errno set when it cannot be opened.
template <typename Open>
int openWaiting(const Open& open, bool fifo, const Sim::World::StopCheck& stopped) {
    for (;;) {
        errno = 0;
        const int descriptor = open();
        if (descriptor >= 0 || !((fifo && errno == ENXIO) || errno == EWOULDBLOCK)) return descriptor;
        throwIfStopped(stopped);
        std::this_thread::sleep_for(std::chrono::milliseconds(kWaitStepMilliseconds));
    }
}

bool isFifo(const Descriptor& object) {
    struct stat status {};
    return ::fstat(object.get(), &status) == 0 && S_ISFIFO(status.st_mode);
}

bool isRegularFile(const Descriptor& object) {
    struct stat status {};
    return ::fstat(object.get(), &status) == 0 && S_ISREG(status.st_mode);
}

// Blocking once open: the writes wait on it as they must.
int blocking(int descriptor) {
    if (descriptor >= 0) ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return descriptor;
}
#endif

// Opens what was checked as it is, with `flags` (an access mode among them): a new file made, a FIFO waited for until
// it has a reader, a lease waited for; then blocking. -1 with errno set when it cannot be opened.
int openInPlace(const OutputTarget& target, int flags, const Sim::World::StopCheck& stopped) {
#ifdef _WIN32
    (void)stopped;
    return target.folder->open(kInPlaceFlags | flags);
#else
    // A new file is made only where its name is still free: whatever took the name since the check (a file, a link,
    // a FIFO, another user's) is none of this run's to write into.
    if (!target.object.valid())
        return blocking(openWaiting(
            [&] { return target.folder->open(kInPlaceFlags | flags | O_CREAT | O_EXCL | O_NOFOLLOW); }, false,
            stopped));
    return blocking(openWaiting([&] { return openHeld(target, kInPlaceFlags | flags); }, isFifo(target.object),
                                stopped));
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
        case OutputTarget::Kind::Other: return openInPlace(target, O_WRONLY | O_TRUNC, stopped);
        case OutputTarget::Kind::Refused: errno = target.error; return -1;
        default: errno = EINVAL; return -1;
    }
}

// Whether the target is a regular file, or is to be made one, written in place from its bytes kept whole.
bool writtenInPlaceWhole(const OutputTarget& target) {
    switch (target.kind) {
        case OutputTarget::Kind::Nothing:
        case OutputTarget::Kind::File: return target.inPlace;
#ifndef _WIN32
        case OutputTarget::Kind::Other: return isRegularFile(target.object);
#endif
        default: return false;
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

#ifndef _WIN32
// The system's temporary folder: $TMPDIR, else /tmp.
std::string temporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    return folder && *folder ? folder : "/tmp";
}
#endif

}  // namespace

OutputTarget checkedOutput(const std::string& path, OutputUse use, int from, const std::string& shown) {
    OutputTarget target = resolveOutput(path, use, from);
    if (target.kind == OutputTarget::Kind::Refused) throw PngError(cannotOpen(shown, target.error));
    return target;
}

OutputStream::OutputStream(OutputTarget target, const std::string& path, const Sim::World::StopCheck& stopped) {
    descriptor_.reset(openWhereItStands(target, stopped));
    if (!descriptor_.valid()) throw PngError(cannotOpen(path, errno));
}

OutputFile::OutputFile(const std::string& path, Sim::World::StopCheck stopped, OutputPlace place)
    : path_(path), stopped_(std::move(stopped)), kept_(new char[kKeptBytes]) {
    errno = 0;
    if (place.stream) descriptor_.reset(duplicate(place.stream->descriptor()));
    else open(place.target ? std::move(*place.target) : resolveOutput(path));
    if (gathersInMemory_) return;
    if (!descriptor_.valid()) throw PngError(cannotOpen(path, errno));
    waitsToWrite_ = canHoldWritesUp(descriptor_.get());
}

void OutputFile::open(OutputTarget target) {
    if (target.kind == OutputTarget::Kind::Refused) {
        errno = target.error;
        return;
    }
    if (writtenInPlaceWhole(target)) return openInPlaceWhole(std::move(target));
    if (target.kind != OutputTarget::Kind::Nothing && target.kind != OutputTarget::Kind::File) {
        descriptor_.reset(openWhereItStands(target, stopped_));
        return;
    }
    if (openTemporary(target)) return;
    // A folder that takes no new file may still hold a file the user may write; a file whose attributes the new one
    // could not take is written in place.
    if (target.kind == OutputTarget::Kind::File && (refusedByRights(errno) || errno == 0))
        openInPlaceWhole(std::move(target));
}

// Made with no more rights than the file it replaces had, then given its owner's settings. False with errno set
// when it cannot be made, and with errno 0 when the replaced file's attributes could not all be given to it.
bool OutputFile::openTemporary(OutputTarget& target) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = temporaryName(target.folder->fileName());
        errno = 0;
        Descriptor made(target.folder->create(name, target.kind == OutputTarget::Kind::File ? 0600 : 0666));
        if (!made.valid()) {
            if (errno != EEXIST) return false;
            continue;
        }
#ifndef _WIN32
        const int mark = markTemporaryFile(target.folder->descriptor(), name.c_str());
#else
        const int mark = -1;
#endif
        // The attributes are read while the target still holds its folder: without /proc, the old file is found
        // there by its name.
        if (target.kind == OutputTarget::Kind::File && !takeOverAttributes(made.get(), target)) {
            made.reset();
            target.folder->remove(name);
            unmarkTemporaryFile(mark);
            errno = 0;
            return false;
        }
        descriptor_ = std::move(made);
#ifndef _WIN32
        if (target.kind == OutputTarget::Kind::File && (target.mode & (S_ISUID | S_ISGID)) != 0)
            modeAfterBytes_ = target.mode;
#endif
        temporary_.folder = std::move(target.folder);
        temporary_.name = name;
        temporary_.mark = mark;
        return true;
    }
    return false;
}

// The old file is not touched until the commit: the new bytes are gathered beside it, in an unnamed file of the
// system's temporary folder (in memory where none can be made), so that a stop or a failure before leaves it as it
// was. A new file in an append-only folder, where no name can be taken back, is made without one, written, and named
// at the commit, where the file system can.
void OutputFile::openInPlaceWhole(OutputTarget target) {
#ifndef _WIN32
    if (target.kind == OutputTarget::Kind::Nothing && target.folder->canName()) {
        descriptor_.reset(target.folder->createUnnamed(0666));
        unnamed_ = descriptor_.valid();
        if (!unnamed_ && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return;
    }
    if (!unnamed_) {
        // An unnamed file there, which goes with its descriptor.
        gatheredIn_ = temporaryFolder();
        descriptor_.reset(::open(gatheredIn_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
        if (!descriptor_.valid()) gatheredIn_.clear();
    }
#endif
    gathersInMemory_ = !descriptor_.valid();
    inPlace_.emplace(std::move(target));
}

OutputFile::TemporaryName::~TemporaryName() {
    if (!name.empty()) folder->remove(name);
    unmarkTemporaryFile(mark);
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
    if (gathersInMemory_) return gathered_.insert(gathered_.end(), data, data + size), void();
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
#ifndef _WIN32
            // The room that ran out is the temporary folder's, not the file's.
            if (!gatheredIn_.empty() && (errno == ENOSPC || errno == EDQUOT))
                throw PngError(fileFault(path_, "cannot write: " + lastError().message() + " in the temporary folder " +
                                                    Sim::escapedText(gatheredIn_) + ", where its bytes wait"));
#endif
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
    if (inPlace_) return commitInPlace();
    if (!temporary_.name.empty()) {
        // The last moment the old file is left as it was: a stop that came before it is heard here.
        throwIfStopped(stopped_);
#ifndef _WIN32
        // A write by a user who may not keep them takes the set-user-id and set-group-id bits off: given again.
        if (modeAfterBytes_ && ::fchmod(descriptor_.get(), mode_t(*modeAfterBytes_)) != 0) fail(lastError());
#endif
    }
    errno = 0;
    // Some file systems report a failed write only when the file is closed.
    if (::close(descriptor_.release()) != 0 && errno != EINTR) fail(lastError());
    if (!temporary_.name.empty())
        if (const std::error_code error = temporary_.folder->rename(temporary_.name, temporary_.folder->fileName()))
            fail(error);
    temporary_.name.clear();
    unmarkTemporaryFile(std::exchange(temporary_.mark, -1));
}

// The file opened (a lease another process holds on it waited for, hearing the stop) and given the gathered bytes:
// first those past its old end, the file cut back to its old length when they fail, then those over its old bytes,
// and cut to their length. What would fail the write halfway and is known ahead (the file size limit, the room on the
// disk) fails it before a byte changes. Meanwhile the stop is not heard and the signals that end the run wait, which
// would leave the file neither old nor new: a stop that came meanwhile is heard once it is whole.
void OutputFile::commitInPlace() {
    throwIfStopped(stopped_);
    if (unnamed_) return nameInPlace();
    const std::int64_t length = gathersInMemory_ ? std::int64_t(gathered_.size()) : endOf(descriptor_.get());
    if (length < 0) fail(lastError());
    // A new file is named when it is opened: its size limit and room are asked first, of its folder's file system.
    const bool made = inPlace_->kind == OutputTarget::Kind::Nothing;
#ifndef _WIN32
    if (made)
        if (const int error = refusalToWrite(inPlace_->folder->descriptor(), length))
            fail({error, std::generic_category()});
#endif
    Descriptor file(openInPlace(*inPlace_, O_WRONLY, stopped_));
    if (!file.valid()) throw PngError(cannotOpen(path_, errno));
    const std::int64_t oldLength = endOf(file.get());
    if (oldLength < 0) fail(lastError());
    if (!made)
        if (const int error = refusalToWrite(file.get(), length)) fail({error, std::generic_category()});
    // The gathered bytes [at, at + size) to the same place in the file.
    const auto give = [&](std::int64_t at, std::int64_t size) {
        if (size <= 0) return true;
        if (gathersInMemory_) return wholeAt(false, file.get(), gathered_.data() + at, std::size_t(size), at);
        return copyAt(descriptor_.get(), file.get(), at, size);
    };
    {
        const EndingsWait endings;
        // The last moment the file is left as it was: a stop that came before it is heard here.
        throwIfStopped(stopped_);
        if (!give(oldLength, length - oldLength)) {
            const std::error_code error = lastError();
            cutTo(file.get(), oldLength);
            fail(error);
        }
        if (!give(0, std::min(length, oldLength)) || !cutTo(file.get(), length)) fail(lastError());
        errno = 0;
        if (::close(file.release()) != 0 && errno != EINTR) fail(lastError());
        inPlace_.reset();
    }
    throwIfStopped(stopped_);
}

// A new file made without a name takes its name once whole.
void OutputFile::nameInPlace() {
#ifndef _WIN32
    if (const std::error_code error = inPlace_->folder->name(descriptor_.get())) fail(error);
#endif
    errno = 0;
    if (::close(descriptor_.release()) != 0 && errno != EINTR) fail(lastError());
    inPlace_.reset();
}

}  // namespace Render
