#include "png_deflate.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Render {
namespace {

// A Huffman code as it goes into the stream: bits in stream order (first bit lowest).
struct Code {
    uint32_t bits = 0;
    int count = 0;
};

uint32_t reversed(uint32_t code, int count) {
    uint32_t out = 0;
    for (int i = 0; i < count; ++i) out |= ((code >> i) & 1u) << (count - 1 - i);
    return out;
}

constexpr uint32_t kModulus = 65521;  // the checksum's
// Slices short enough that the checksum sums, reduced once a slice, fit in 64 bits.
constexpr size_t kSliceBytes = size_t{1} << 20;
constexpr int kMaxMatch = 258;
constexpr int kMinMatch = 3;

// The fixed Huffman codes of the literals, the end of block, and each match length together with distance 1.
struct FixedCodes {
    Code literal[256];
    Code endOfBlock;
    Code match[kMaxMatch + 1];  // by length, kMinMatch..kMaxMatch

    FixedCodes() {
        for (uint32_t v = 0; v < 256; ++v)
            literal[v] = v < 144 ? Code{reversed(0x30 + v, 8), 8} : Code{reversed(0x190 + v - 144, 9), 9};
        endOfBlock = {0, 7};
        static const int base[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                   31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        static const int extra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        for (int i = 0; i < 29; ++i) {
            const uint32_t symbol = 257 + i;
            const Code length = symbol < 280 ? Code{reversed(symbol - 256, 7), 7} : Code{reversed(symbol - 280 + 0xc0, 8), 8};
            const int last = i < 28 ? base[i + 1] - 1 : kMaxMatch;
            for (int n = base[i]; n <= last; ++n) {
                // Length code, its extra bits, then distance code 0 (five zero bits: distance 1).
                const uint32_t bits = length.bits | uint32_t(n - base[i]) << length.count;
                match[n] = {bits, length.count + extra[i] + 5};
            }
        }
    }
};

const FixedCodes& fixedCodes() {
    static const FixedCodes codes;
    return codes;
}

// Where the first run of at least four equal bytes from `p` on starts, or `end`.
const uint8_t* nextRun(const uint8_t* p, const uint8_t* end) {
#if defined(__SSE2__)
    // Sixteen start positions at a time, each compared with the three bytes after it.
    for (; end - p >= 19; p += 16) {
        const auto load = [](const uint8_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
        const __m128i a = load(p), b = load(p + 1), c = load(p + 2), d = load(p + 3);
        const __m128i same = _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi8(a, b), _mm_cmpeq_epi8(b, c)), _mm_cmpeq_epi8(c, d));
        if (const int starts = _mm_movemask_epi8(same)) return p + __builtin_ctz(unsigned(starts));
    }
#endif
    for (; end - p >= 4; ++p)
        if (p[0] == p[1] && p[1] == p[2] && p[2] == p[3]) return p;
    return end;
}

// How many bytes from `p` on (at least 1, at most to `end`) equal *p.
size_t runLength(const uint8_t* p, const uint8_t* end) {
    const uint8_t v = *p;
    const uint8_t* q = p + 1;
#if defined(__SSE2__)
    const __m128i pattern = _mm_set1_epi8(static_cast<char>(v));
    for (; end - q >= 16; q += 16) {
        const unsigned same = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q)), pattern)));
        if (same != 0xffff) return size_t(q - p) + unsigned(__builtin_ctz(~same));
    }
#endif
    while (q < end && *q == v) ++q;
    return size_t(q - p);
}

// A stored block, not the last: then padding to a byte, and its length.
constexpr Code kEmptyStoredBlockHead{0b000, 3};

// Pending bits and the output pointer of one slice, kept in registers.
struct BitWriter {
    uint64_t bits;
    int count;
    uint8_t* out;

    void put(const Code& code) {
        bits |= uint64_t{code.bits} << count;
        count += code.count;
        if (count >= 32) {
            for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(bits >> (8 * i));
            out += 4;
            bits >>= 32;
            count -= 32;
        }
    }
    void flushWholeBytes() {
        for (; count >= 8; count -= 8, bits >>= 8) *out++ = static_cast<uint8_t>(bits);
    }
};

}  // namespace

RunDeflater::RunDeflater(bool last) : last_(last) {
    bits_ = last ? 0b011 : 0b010;  // final or not, fixed codes
    bitCount_ = 3;
}

uint8_t* RunDeflater::reserve(size_t count) {
    if (capacity_ - used_ < count) {
        capacity_ = std::max(capacity_ * 2, used_ + count);
        std::unique_ptr<uint8_t[]> larger(new uint8_t[capacity_]);
        std::copy(out_.get(), out_.get() + used_, larger.get());
        out_ = std::move(larger);
    }
    return out_.get() + used_;
}

void RunDeflater::add(const uint8_t* data, size_t size) {
    added_ += size;
    while (size > 0) {
        const size_t slice = std::min(size, kSliceBytes);
        addSlice(data, slice);
        data += slice;
        size -= slice;
    }
}

void RunDeflater::addSlice(const uint8_t* data, size_t size) {
    const FixedCodes& codes = fixedCodes();
    // At most 9 bits a byte, plus the pending bits.
    BitWriter writer{bits_, bitCount_, reserve(size / 8 * 9 + 16)};
    uint64_t s1 = sum1_, s2 = sum2_;
    const uint8_t* end = data + size;
    for (const uint8_t* p = data; p < end;) {
        const uint8_t* run = nextRun(p, end);
        for (; p < run; ++p) {
            writer.put(codes.literal[*p]);
            s1 += *p;
            s2 += s1;
        }
        if (run == end) break;
        // The run's first byte as a literal, then copies of it.
        const uint8_t v = *run;
        size_t rest = runLength(run, end) - 1;
        p = run + 1 + rest;
        writer.put(codes.literal[v]);
        s1 += v;
        s2 += s1;
        // The sums step over the copies at once.
        s2 += rest * s1 + v * (rest * (rest + 1) / 2);
        s1 += rest * v;
        for (; rest >= kMaxMatch; rest -= kMaxMatch) writer.put(codes.match[kMaxMatch]);
        if (rest >= kMinMatch) writer.put(codes.match[rest]);
        else
            for (; rest > 0; --rest) writer.put(codes.literal[v]);
    }
    writer.flushWholeBytes();
    used_ = size_t(writer.out - out_.get());
    bits_ = writer.bits;
    bitCount_ = writer.count;
    sum1_ = uint32_t(s1 % kModulus);
    sum2_ = uint32_t(s2 % kModulus);
}

void RunDeflater::finish() {
    BitWriter writer{bits_, bitCount_, reserve(16)};
    writer.put(fixedCodes().endOfBlock);
    if (!last_) writer.put(kEmptyStoredBlockHead);
    writer.flushWholeBytes();
    if (writer.count > 0) *writer.out++ = static_cast<uint8_t>(writer.bits);
    if (!last_) {
        // The empty block's length and its complement.
        for (uint8_t byte : {0x00, 0x00, 0xff, 0xff}) *writer.out++ = byte;
    }
    used_ = size_t(writer.out - out_.get());
    bits_ = 0;
    bitCount_ = 0;
}

}  // namespace Render
