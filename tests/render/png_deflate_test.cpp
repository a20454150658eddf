#include "render/image/png_deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The zlib stream of the data split into `blocks` blocks deflated apart, each fed in pieces of at most `piece`
// bytes, joined as the PNG writer joins its row bands.
Bytes deflate(const Bytes& data, size_t piece, int blocks = 1) {
    Bytes stream(std::begin(Render::RunDeflater::kZlibHeader), std::end(Render::RunDeflater::kZlibHeader));
    uLong checksum = adler32(0, nullptr, 0);
    for (int b = 0; b < blocks; ++b) {
        const size_t first = data.size() * b / blocks, last = data.size() * (b + 1) / blocks;
        Render::RunDeflater deflater(b == blocks - 1);
        for (size_t at = first; at < last; at += piece) {
            deflater.add(data.data() + at, std::min(piece, last - at));
            stream.insert(stream.end(), deflater.data(), deflater.data() + deflater.size());
            deflater.clear();
        }
        deflater.finish();
        stream.insert(stream.end(), deflater.data(), deflater.data() + deflater.size());
        EXPECT_EQ(deflater.bytesAdded(), last - first);
        checksum = adler32_combine(checksum, deflater.checksum(), z_off_t(last - first));
    }
    for (int shift = 24; shift >= 0; shift -= 8) stream.push_back(uint8_t(checksum >> shift));
    return stream;
}

// zlib's own reading of the stream, which checks the header and the checksum; empty with a failure.
Bytes inflate(const Bytes& stream, size_t expectedSize) {
    Bytes out(expectedSize + 1);
    uLongf size = out.size();
    const int result = uncompress(out.data(), &size, stream.data(), stream.size());
    EXPECT_EQ(result, Z_OK);
    out.resize(result == Z_OK ? size : 0);
    return out;
}

Bytes run(uint8_t value, size_t length) { return Bytes(length, value); }

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

Bytes noise(size_t length, unsigned seed) {
    std::mt19937 random(seed);
    Bytes out(length);
    for (auto& b : out) b = static_cast<uint8_t>(random());
    return out;
}

// Every run length around the match limits (3 and 258) and their multiples, with every other byte value between.
Bytes runsOfEveryLength() {
    Bytes out;
    for (size_t length = 1; length <= 1040; ++length) out.insert(out.end(), length, static_cast<uint8_t>(length * 7));
    return out;
}

// The data is made when the case runs: every process of this executable instantiates every case, and most run
// one other test.
struct DeflateCase {
    const char* name;
    Bytes (*data)();
    size_t piece;
    int blocks = 1;
};

void PrintTo(const DeflateCase& c, std::ostream* out) { *out << c.name; }

class RunDeflaterTest : public testing::TestWithParam<DeflateCase> {};

TEST_P(RunDeflaterTest, ZlibReadsBackTheSameBytes) {
    const DeflateCase& c = GetParam();
    const Bytes data = c.data();
    const Bytes stream = deflate(data, c.piece, c.blocks);
    EXPECT_EQ(inflate(stream, data.size()), data);
}

const size_t kMiB = size_t{1} << 20;

INSTANTIATE_TEST_SUITE_P(
    Inputs, RunDeflaterTest,
    testing::Values(
        DeflateCase{"Empty", [] { return Bytes{}; }, 1}, DeflateCase{"OneByte", [] { return Bytes{42}; }, 1},
        DeflateCase{"HighLiterals", [] { return Bytes{143, 144, 255, 0, 200, 200, 201}; }, 7},
        DeflateCase{"RunsOfEveryLength", runsOfEveryLength, 1 << 16},
        DeflateCase{"RunsFedByteByByte", [] { return concat({run(9, 700), {1, 2}, run(0, 259), run(5, 3)}); }, 1},
        DeflateCase{"RunsSplitAcrossPieces", [] { return concat({run(0, 1000), run(255, 1000), noise(100, 1)}); },
                    333},
        DeflateCase{"Noise", [] { return noise(100000, 2); }, 7681},
        // Past the size at which the checksum sums are reduced, with a run across that point.
        DeflateCase{"LongRunAcrossSlices", [] { return concat({noise(kMiB - 100, 3), run(255, 3 * kMiB)}); },
                    5 * kMiB},
        DeflateCase{"LongNoiseAcrossSlices", [] { return noise(2 * kMiB + 17, 4); }, 3 * kMiB},
        DeflateCase{"ThreeBlocks", [] { return concat({noise(5000, 5), run(7, 9000), noise(3, 6)}); }, 1000, 3},
        DeflateCase{"BlocksOfOneByteAndNone", [] { return Bytes{1, 2}; }, 1, 3},
        DeflateCase{"EightBlocksOfRuns", runsOfEveryLength, 4096, 8}),
    [](const testing::TestParamInfo<DeflateCase>& info) { return std::string(info.param.name); });

TEST(RunDeflater, CodesLongRunsInAFewBitsEach) {
    const Bytes flat(1 << 20, 0);
    // 13 bits for every 258 bytes, and the header, end code and checksum.
    EXPECT_LT(deflate(flat, flat.size()).size(), flat.size() / 258 * 13 / 8 + 16);
}

}  // namespace
