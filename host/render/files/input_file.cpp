#include "input_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "descriptor_wait.h"
#include "file_error.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace Render {
namespace {

#ifdef _WIN32
constexpr int kInputFlags = O_RDONLY | O_BINARY;
#else
// Non-blocking: a FIFO without a writer opens at once instead of holding the open until one comes.
constexpr int kInputFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
#endif
// The most one system call is asked for.
constexpr size_t kMostReadAtOnce = size_t{1} << 30;

int errorOr(int error) { return error ? error : EIO; }

SourceRead readGot(size_t bytes) { return {bytes ? SourceRead::Kind::Bytes : SourceRead::Kind::Ended, bytes, 0}; }
SourceRead readFailed(int error) { return {SourceRead::Kind::Failed, 0, errorOr(error)}; }
const SourceRead kReadStopped{SourceRead::Kind::Stopped, 0, 0};

}  // namespace

InputFile::InputFile(const std::string& path, Sim::World::StopCheck stopped) : stopped_(std::move(stopped)) {
    do {
        errno = 0;
        descriptor_ = ::open(path.c_str(), kInputFlags);
    } while (descriptor_ < 0 && errno == EINTR);
    if (descriptor_ < 0) throw PngError(cannotOpen(path, errno));
#ifdef _WIN32
    // Reads of a pipe or a console block there: only a file on disk seeks.
    struct _stati64 status {};
    seekable_ = ::_fstati64(descriptor_, &status) == 0 && (status.st_mode & _S_IFMT) == _S_IFREG;
#else
    struct stat status {};
    waits_ = ::fstat(descriptor_, &status) == 0 &&
             (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode) || S_ISCHR(status.st_mode));
    if (!waits_) {
        // A regular file (or a folder, whose read says so) is read plainly, as it was opened by any program.
        ::fcntl(descriptor_, F_SETFL, 0);
        seekable_ = ::lseek(descriptor_, 0, SEEK_CUR) >= 0;
    }
#endif
}

InputFile::~InputFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

SourceRead InputFile::readSome(void* out, size_t size) {
    const auto stopHeard = [&] { return stopped_ && stopped_(); };
    if (stopHeard()) return kReadStopped;
    size = std::min(size, kMostReadAtOnce);
    for (;;) {
#ifndef _WIN32
        // Waits for bytes or the writer's end in poll, which hears no signal of the user's: a read made first would
        // take a FIFO without a writer yet for one whose writer has finished. Linux reports the end (POLLHUP) only
        // once a writer has come.
        // Then bytes, the end, or an error, which the read names.
        if (waits_) {
            const WaitEnd wait = waitForDescriptor(descriptor_, POLLIN, stopped_);
            if (wait == WaitEnd::Stopped) return kReadStopped;
            if (wait == WaitEnd::Failed) return readFailed(errno);
        }
#endif
        errno = 0;
        const auto got = ::read(descriptor_, out, static_cast<unsigned>(size));
        if (got >= 0) return readGot(static_cast<size_t>(got));
        if (errno == EINTR) {
            if (stopHeard()) return kReadStopped;
            continue;
        }
#ifndef _WIN32
        // Another reader of the pipe took the bytes first: wait again.
        if (waits_ && (errno == EAGAIN || errno == EWOULDBLOCK)) continue;
#endif
        return readFailed(errno);
    }
}

int InputFile::seekForward(uint64_t bytes) {
    errno = 0;
#ifdef _WIN32
    if (::_lseeki64(descriptor_, static_cast<__int64>(bytes), SEEK_CUR) < 0) return errorOr(errno);
#else
    if (::lseek(descriptor_, static_cast<off_t>(bytes), SEEK_CUR) < 0) return errorOr(errno);
#endif
    return 0;
}

int InputFile::rewind() {
    errno = 0;
#ifdef _WIN32
    if (::_lseeki64(descriptor_, 0, SEEK_SET) < 0) return errorOr(errno);
#else
    if (::lseek(descriptor_, 0, SEEK_SET) < 0) return errorOr(errno);
#endif
    return 0;
}

BufferedInput::BufferedInput(ByteSource& source) : source_(source), buffer_(new unsigned char[kCapacity]) {}

size_t BufferedInput::read(void* out, size_t size) {
    auto* to = static_cast<unsigned char*>(out);
    size_t given = 0;
    while (given < size) {
        if (begin_ < end_) {
            const size_t n = std::min(size - given, end_ - begin_);
            std::memcpy(to + given, buffer_.get() + begin_, n);
            begin_ += n;
            given += n;
        } else if (state_ != State::Reading) {
            break;
        } else if (size - given >= kCapacity) {
            // Straight into the caller's memory, with no second copy: a decoder that asks for a whole chunk.
            const SourceRead got = source_.readSome(to + given, kCapacity);
            if (!took(got)) break;
            given += got.bytes;
        } else if (!fill()) {
            break;
        }
    }
    return given;
}

bool BufferedInput::skip(uint64_t bytes) {
    for (;;) {
        const size_t n = static_cast<size_t>(std::min<uint64_t>(bytes, end_ - begin_));
        begin_ += n;
        bytes -= n;
        if (bytes == 0) return true;
        if (state_ != State::Reading) return false;
        // What lies beyond another buffer's worth is sought past where the file can seek. Its last byte is read all
        // the same, so that a file that ends inside the bytes passed over says so here.
        if (bytes > kCapacity && source_.seekable()) {
            if (const int error = source_.seekForward(bytes - 1)) {
                state_ = State::SeekFailed;
                error_ = error;
                return false;
            }
            bytes = 1;
        }
        if (!fill()) return false;
    }
}

// Only once every buffered byte is given.
bool BufferedInput::fill() {
    const SourceRead got = source_.readSome(buffer_.get(), kCapacity);
    if (!took(got)) return false;
    begin_ = 0;
    end_ = got.bytes;
    return true;
}

bool BufferedInput::took(const SourceRead& got) {
    switch (got.kind) {
        case SourceRead::Kind::Bytes: return true;
        case SourceRead::Kind::Ended: state_ = State::Ended; break;
        case SourceRead::Kind::Stopped: state_ = State::Stopped; break;
        case SourceRead::Kind::Failed:
            state_ = State::ReadFailed;
            error_ = errorOr(got.error);
            break;
    }
    return false;
}

}  // namespace Render
