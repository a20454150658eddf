// The fast PNG level's compressor: deflate blocks with fixed Huffman codes whose only matches repeat the previous
// byte (distance 1). Filtered rendered frames are mostly long runs of one byte (flat areas), which this codes at
// about 13 bits per 258 bytes, while every other byte costs 8 or 9 bits. It reads each byte once and keeps the
// checksum as it goes (a run updates it in one step), so it runs at memory speed on flat images.
//
// A deflater makes one block of a zlib stream; the caller writes the stream's header before the first and the
// checksum of all after the last. A block that is not the last ends on a byte boundary (with an empty stored block,
// as a zlib sync flush does), so that blocks made apart, on several threads, join by concatenation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Render {

class RunDeflater {
public:
    static constexpr uint8_t kZlibHeader[2] = {0x78, 0x01};  // deflate, 32 KiB window, no dictionary, fastest

    // `last`: the stream's final block.
    explicit RunDeflater(bool last);

    // Appends the next bytes of the uncompressed data.
    void add(const uint8_t* data, size_t size);
    // Ends the block on a byte boundary. Nothing may be added after.
    void finish();
    // The zlib checksum (Adler-32) of the bytes added.
    uint32_t checksum() const { return sum2_ << 16 | sum1_; }
    uint64_t bytesAdded() const { return added_; }

    // The whole bytes of the block made since the last clear() (the last few bits stay back until more is added or
    // the block is finished).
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
    bool last_;
    uint64_t added_ = 0;
    uint32_t sum1_ = 1, sum2_ = 0;  // checksum halves
};

}  // namespace Render
