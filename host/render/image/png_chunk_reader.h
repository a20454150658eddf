// The bytes of a PNG file as a decoder reads them, walked a chunk at a time between the file and the decoder: only
// the chunks that make the pixels get through, and the user's stop is heard before every read of the file (by the
// source, input_file.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "render/files/input_file.h"

namespace Render {

// Gives the file's signature and its IHDR, PLTE, tRNS, IDAT and IEND chunks whole, in the file's order. Every other
// chunk (text, colour profiles, private data) is passed over unread: within the reader's buffer by moving past it,
// beyond it by reading and dropping the buffer's worth where the file cannot seek (a pipe) or the chunk is small,
// else sought past (but for its last byte, which tells a file cut short inside it). So a chunk that would inflate to
// gigabytes costs nothing, a large one no more than a seek, and a million small ones no system call of their own.
// The reads of the file, each of at most BufferedInput::kCapacity bytes, are the source's, which asks the stop
// before each. A chunk between two IDAT chunks is refused, as the PNG rules and libpng refuse it.
class PngChunkReader {
public:
    explicit PngChunkReader(ByteSource& source);

    // Copies the next `size` bytes of the stream to `out` and gives their count: fewer only once the stream has ended
    // with its IEND chunk, the stop has come or the file has failed (a file that is no PNG, is cut short, is broken or
    // cannot be read), and then no more. Never throws: decoders in C read through it.
    size_t read(void* out, size_t size) noexcept;

    bool stopped() const { return state_ == State::Stopped; }
    bool failed() const { return state_ == State::Failed || state_ == State::OutOfMemory; }
    // Whether it gives no more bytes: ended with IEND, stopped or failed.
    bool ended() const { return state_ != State::Reading; }
    // What is wrong with the file once it has failed, as messages name it ("cut short: the file ends inside its IHDR
    // chunk"); empty otherwise.
    const std::string& fault() const;

private:
    enum class State { Reading, Finished, Stopped, Failed, OutOfMemory };
    // Where the file would end if a read came short, for the message that says so.
    enum class Place { InsideChunk, AfterChunk };

    size_t readStream(unsigned char* out, size_t size);
    bool readSignature();
    bool nextNeededChunk();
    bool inputEnded(Place place);
    bool fail(const std::string& fault);

    BufferedInput input_;
    State state_ = State::Reading;
    std::string fault_;
    bool signatureRead_ = false;
    bool imageDataMet_ = false;
    uint32_t afterImageData_ = 0;  // the type of the first chunk after an IDAT chunk; 0 while there is none
    uint32_t chunkType_ = 0;  // of the chunk being read or last read; 0 before the first
    unsigned char pending_[8] = {};  // the signature or a chunk's header, still to give
    size_t pendingSize_ = 0;
    size_t pendingGiven_ = 0;
    uint64_t bodyLeft_ = 0;  // bytes of a chunk's data and CRC still to give
};

}  // namespace Render
