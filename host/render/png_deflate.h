// The fast PNG level's compressor: a zlib stream made of one fixed-Huffman block whose only matches repeat the
// previous byte (distance 1). Filtered rendered frames are mostly long runs of one byte (flat areas), which this
// codes at about 13 bits per 258 bytes, while every other byte costs 8 or 9 bits. It reads each byte once and
// keeps the checksum as it goes (a run updates it in one step), so it runs at memory speed on flat images.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Render {

class RunDeflater {
public:
    RunDeflater();  // starts the stream with its zlib header

    // Appends the next bytes of the uncompressed data.
    void add(const uint8_t* data, size_t size);
    // Ends the block and the stream (end code, padding to a byte, checksum). Nothing may be added after.
    void finish();

    // The whole bytes of stream made since the last clear() (the last few bits stay back until more is added or
    // the stream finishes).
    const uint8_t* data() const { return out_.get(); }
    size_t size() const { return used_; }
    void clear() { used_ = 0; }

private:
    void addSlice(const uint8_t* data, size_t size);
    // Room for `count` more bytes past the used ones.
    uint8_t* reserve(size_t count);

    std::unique_ptr<uint8_t[]> out_;  // storage, left uninitialised: bytes past used_ are scratch
    size_t capacity_ = 0, used_ = 0;
    uint64_t bits_ = 0;  // pending bits, first bit lowest
    int bitCount_ = 0;
    uint32_t sum1_ = 1, sum2_ = 0;  // checksum halves
};

}  // namespace Render
