// Files read by path (PNG images, raw pixel files), a system call at a time under a buffer of the reader's own: a
// regular file is read plainly; a FIFO, a pipe or a terminal, whose reads another process can hold up for as long as
// it pleases, is opened and read without blocking, waiting in poll with the user's stop heard every 10 ms.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "sim/world.h"

namespace Render {

// What one read of a source gave: bytes, the end of the file, the stop, or a failure (an errno value).
struct SourceRead {
    enum class Kind { Bytes, Ended, Stopped, Failed };
    Kind kind = Kind::Ended;
    size_t bytes = 0;  // > 0 for Bytes
    int error = 0;     // for Failed
};

// Where a reader's bytes come from: each call is one system call (or one wait and then one), never buffered.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads at most `size` (> 0) bytes into `out`: some, or the end of the file, or the stop (asked before the read,
    // and while it waits), or a failure.
    virtual SourceRead readSome(void* out, size_t size) = 0;
    // Whether seekForward can pass over bytes without reading them.
    virtual bool seekable() const = 0;
    // Moves `bytes` forward; 0 when it did, else the errno value of the failure.
    virtual int seekForward(uint64_t bytes) = 0;
};

// A file opened by path for reading. A FIFO without a writer opens at once: its reads wait for one (and tell a writer
// that has come and gone, the file's end, from one that has not yet come).
class InputFile final : public ByteSource {
public:
    // Throws PngError with the message of cannotOpen (file_error.h) when the path cannot be opened.
    // `stopped` (when given) is asked before each read and every 10 ms of a wait.
    InputFile(const std::string& path, Sim::World::StopCheck stopped);
    ~InputFile() override;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    SourceRead readSome(void* out, size_t size) override;
    bool seekable() const override { return seekable_; }
    int seekForward(uint64_t bytes) override;
    // Back to the file's first byte, for a second pass over it; 0 when it went, else the errno value.
    int rewind();

private:
    int descriptor_ = -1;
    Sim::World::StopCheck stopped_;
    bool seekable_ = false;
    bool waits_ = false;  // whether a read can be held up: a FIFO, pipe, socket or terminal
};

// A buffer over a source: small reads and skips are served from it, a large skip of a source that seeks is sought
// past (but for its last byte, so that a file that ends inside it says so), and no system read asks for more than
// the buffer holds. Once a read comes short (the end, the stop, a failure) it gives no more.
class BufferedInput {
public:
    enum class State { Reading, Ended, Stopped, ReadFailed, SeekFailed };

    explicit BufferedInput(ByteSource& source);

    // Copies the next `size` bytes to `out` and gives their count: fewer only once the state is no longer Reading.
    size_t read(void* out, size_t size);
    // Passes over the next `bytes` bytes: false, the state saying why, when the file does not hold them all.
    bool skip(uint64_t bytes);

    State state() const { return state_; }
    // The errno value of a failed read or seek.
    int error() const { return error_; }

    // The most one system read asks for, and the buffer's size: a read of the file between two asks of the stop.
    static constexpr size_t kCapacity = 64 * 1024;

private:
    bool fill();
    bool took(const SourceRead& got);

    ByteSource& source_;
    std::unique_ptr<unsigned char[]> buffer_;
    size_t begin_ = 0;  // the buffered bytes not yet given: [begin_, end_)
    size_t end_ = 0;
    State state_ = State::Reading;
    int error_ = 0;
};

}  // namespace Render
