// The bytes of a PNG file as a decoder reads them, walked a chunk at a time between the file and the decoder: only
// the chunks that make the pixels get through, and the user's stop is heard before every read of the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "sim/world.h"

namespace Render {

// Gives the file's signature and its IHDR, PLTE, tRNS, IDAT and IEND chunks whole, in the file's order. Every other
// chunk (text, colour profiles, private data) is passed over unread: sought past where the file can seek (but for
// its last byte, which tells a file cut short inside it), read and dropped a piece at a time where it cannot (a pipe).
// So a chunk that would inflate to gigabytes costs nothing, and bytes that lie outside the rows cost no more than a
// seek. `stopped` is asked before each read of the file.
class PngChunkReader {
public:
    PngChunkReader(FILE* file, Sim::World::StopCheck stopped);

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
    bool skip(uint64_t bytes);
    bool readExactly(unsigned char* out, size_t size, Place place);
    bool stopHeard();
    bool fail(const std::string& fault);

    FILE* file_;
    Sim::World::StopCheck stopped_;
    bool seekable_;
    State state_ = State::Reading;
    std::string fault_;
    bool signatureRead_ = false;
    bool imageDataMet_ = false;
    uint32_t chunkType_ = 0;  // of the chunk being read or last read; 0 before the first
    unsigned char pending_[8] = {};  // the signature or a chunk's header, still to give
    size_t pendingSize_ = 0;
    size_t pendingGiven_ = 0;
    uint64_t bodyLeft_ = 0;  // bytes of a chunk's data and CRC still to give
};

}  // namespace Render
