// The normal-blend runs must give exactly the normal blend's pixels at every depth.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <random>
#include <type_traits>
#include <vector>

#include "Drawer/NormalRun.h"
#include "Drawer/NormalRunAvx2.h"
#include "support/pixel_compare.h"

namespace {

TEST(NormalRun8, EqualsTheNormalBlendForEveryAlphaPair) {
    unsigned state = 12345u;
    const auto channel = [&state] {
        state = state * 1103515245u + 12345u;
        return static_cast<A_u_char>(state >> 16);
    };
    for (int shapeAlpha = 1; shapeAlpha <= 255; ++shapeAlpha) {
        const PF_Pixel shape{A_u_char(shapeAlpha), channel(), channel(), channel()};
        // 256 destination alphas plus a tail of 3 that the scalar loop takes.
        std::vector<PF_Pixel> row;
        for (int alpha = 0; alpha < 259; ++alpha) {
            row.push_back(PF_Pixel{A_u_char(alpha % 256), channel(), channel(), channel()});
        }
        row[1] = PF_Pixel{1, 255, 255, 255};
        row[2] = PF_Pixel{254, 255, 0, 255};
        std::vector<PF_Pixel> expected = row;
        for (PF_Pixel& p : expected) p = Orvane::Blend::normal(shape, p);
        Drawer::normalRun8(row.data(), static_cast<int>(row.size()), shape);
        for (std::size_t i = 0; i < row.size(); ++i) {
            ASSERT_EQ(row[i], expected[i]) << "shape alpha " << shapeAlpha << ", pixel " << i;
        }
    }
}

TEST(NormalRun8, ExtremeColours) {
    for (A_u_char c : {A_u_char(0), A_u_char(255)}) {
        for (int shapeAlpha : {1, 128, 255}) {
            const PF_Pixel shape{A_u_char(shapeAlpha), c, A_u_char(255 - c), c};
            std::vector<PF_Pixel> row;
            for (int alpha = 0; alpha < 256; ++alpha) row.push_back(PF_Pixel{A_u_char(alpha), A_u_char(255 - c), c, 255});
            std::vector<PF_Pixel> expected = row;
            for (PF_Pixel& p : expected) p = Orvane::Blend::normal(shape, p);
            Drawer::normalRun8(row.data(), static_cast<int>(row.size()), shape);
            EXPECT_EQ(row, expected);
        }
    }
}


// The 16-bit and float runs against the scalar blend, pixel for pixel and bit for bit, with and without the
// skip-opaque test: rows of every length up to a few vector widths, alphas drawn from the values that take the
// shortcuts (clear, opaque, above full scale) mixed with random ones.
template <typename Pixel>
std::vector<Pixel> randomRow(std::mt19937& random, int length);

template <>
std::vector<PF_Pixel16> randomRow(std::mt19937& random, int length) {
    const A_u_short specials[] = {0, 1, 16384, 32767, 32768, 32769, 65535};
    std::uniform_int_distribution<int> word(0, 32768), wide(0, 65535), pick(0, 9);
    std::vector<PF_Pixel16> row;
    for (int i = 0; i < length; ++i) {
        const int choice = pick(random);
        const A_u_short alpha = choice < 7 ? specials[choice] : A_u_short(word(random));
        const auto channel = [&] { return A_u_short(pick(random) == 0 ? wide(random) : word(random)); };
        row.push_back(PF_Pixel16{alpha, channel(), channel(), channel()});
    }
    return row;
}

template <>
std::vector<PF_PixelFloat> randomRow(std::mt19937& random, int length) {
    const float specials[] = {0.0f, -0.0f, 1.0f, 0.99999f, 0.99998f, 1.5f, -0.25f};
    std::uniform_real_distribution<float> unit(0.0f, 1.0f), wide(-0.5f, 2.0f);
    std::uniform_int_distribution<int> pick(0, 9);
    std::vector<PF_PixelFloat> row;
    for (int i = 0; i < length; ++i) {
        const int choice = pick(random);
        const float alpha = choice < 7 ? specials[choice] : unit(random);
        const auto channel = [&] { return pick(random) == 0 ? wide(random) : unit(random); };
        row.push_back(PF_PixelFloat{alpha, channel(), channel(), channel()});
    }
    return row;
}

template <typename Pixel>
void runWide(Pixel* row, int count, const Pixel& shape, bool skipOpaque) {
    if constexpr (std::is_same_v<Pixel, PF_Pixel16>) {
        Drawer::normalRun16(row, count, shape, skipOpaque);
    } else {
        Drawer::normalRunFloat(row, count, shape, skipOpaque);
    }
}

template <typename Pixel>
bool isOpaque(const Pixel& p) {
    if constexpr (std::is_same_v<Pixel, PF_Pixel16>) {
        return p.alpha == 32768;
    } else {
        return p.alpha >= 0.99999f;
    }
}

template <typename Pixel>
void expectRunsMatchTheScalarBlend(bool skipOpaque, const std::vector<Pixel>& shapes) {
    std::mt19937 random(skipOpaque ? 7u : 8u);
    for (const Pixel& shape : shapes) {
        for (int length = 0; length <= 19; ++length) {
            std::vector<Pixel> row = randomRow<Pixel>(random, length);
            std::vector<Pixel> expected = row;
            for (Pixel& p : expected) {
                if (!(skipOpaque && isOpaque(p))) p = Orvane::Blend::normal(shape, p);
            }
            runWide(row.data(), length, shape, skipOpaque);
            for (int i = 0; i < length; ++i) {
                ASSERT_EQ(std::memcmp(&row[i], &expected[i], sizeof(Pixel)), 0)
                    << "shape alpha " << shape.alpha << ", length " << length << ", pixel " << i;
            }
        }
    }
}

class WideNormalRun : public testing::TestWithParam<bool> {};

TEST_P(WideNormalRun, SixteenBitsEqualTheScalarBlend) {
    std::vector<PF_Pixel16> shapes;
    for (int alpha : {1, 2, 100, 16384, 32767, 32768, 40000}) {
        for (int repeat = 0; repeat < 20; ++repeat) {
            shapes.push_back(PF_Pixel16{A_u_short(alpha), A_u_short(repeat * 1723 % 32769),
                                        A_u_short(repeat * 991 % 32769), A_u_short(32768 - repeat * 37)});
        }
    }
    shapes.push_back(PF_Pixel16{32768, 65535, 40000, 0});
    expectRunsMatchTheScalarBlend(GetParam(), shapes);
}

TEST_P(WideNormalRun, FloatEqualsTheScalarBlend) {
    std::vector<PF_PixelFloat> shapes;
    for (float alpha : {1e-6f, 0.003f, 0.5f, 0.99999f, 1.0f}) {
        for (int repeat = 0; repeat < 20; ++repeat) {
            shapes.push_back(PF_PixelFloat{alpha, repeat * 0.05f, 1.0f - repeat * 0.04f, repeat * 0.1f - 0.5f});
        }
    }
    expectRunsMatchTheScalarBlend(GetParam(), shapes);
}

INSTANTIATE_TEST_SUITE_P(SkipOpaque, WideNormalRun, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "SkippingOpaque" : "BlendingOpaque";
                         });

// Eight-pixel groups that hold only clear and opaque upper pixels take a select: still the blend's pixels.
TEST(NormalRun8, ClearAndOpaqueGroups) {
    std::mt19937 random(9u);
    for (int shapeAlpha : {1, 77, 254, 255}) {
        const PF_Pixel shape{A_u_char(shapeAlpha), 10, 200, 90};
        std::vector<PF_Pixel> row;
        for (int i = 0; i < 64; ++i) {
            const A_u_char alpha = random() % 2 ? 0 : 255;
            row.push_back(PF_Pixel{alpha, A_u_char(random()), A_u_char(random()), A_u_char(random())});
        }
        std::vector<PF_Pixel> expected = row;
        for (PF_Pixel& p : expected) p = Orvane::Blend::normal(shape, p);
        Drawer::normalRun8(row.data(), static_cast<int>(row.size()), shape);
        EXPECT_EQ(row, expected) << "shape alpha " << shapeAlpha;
    }
}

// Each block loop on its own (the dispatched run may never reach the narrower one): the pixels it reports done are
// the blend's, in whole blocks or to the end of the run, and it leaves the rest. Rows mix clear, opaque and random upper pixels, so that
// blocks take the store, the select and the formula; the clear and opaque blocks are laid out whole.
struct BlockPath {
    const char* name;
    int (*blocks)(PF_Pixel*, int, const PF_Pixel&);
    int block;
    bool finishesRuns;  // the rest of a run as one block in part
    bool (*available)();
};

void PrintTo(const BlockPath& path, std::ostream* os) { *os << path.name; }

bool always() { return true; }

bool hasAvx2() {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    return Drawer::detail::avx2Built() && __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

class NormalBlocks8 : public testing::TestWithParam<BlockPath> {};

TEST_P(NormalBlocks8, EqualTheNormalBlendBlockByBlock) {
    const BlockPath& path = GetParam();
    if (!path.available()) GTEST_SKIP() << "the processor lacks these lanes";
    std::mt19937 random(31u);
    for (int shapeAlpha = 1; shapeAlpha <= 255; ++shapeAlpha) {
        const PF_Pixel shape{A_u_char(shapeAlpha), A_u_char(random()), A_u_char(random()), A_u_char(random())};
        for (int length : {0, 7, 8, 15, 16, 17, 31, 32, 33, 64, 75}) {
            std::vector<PF_Pixel> row;
            for (int i = 0; i < length; ++i) {
                const int kind = (i / 16) % 4;  // whole blocks of one kind, then mixed ones
                const A_u_char alpha = kind == 0   ? 0
                                       : kind == 1 ? A_u_char(random() % 2 ? 0 : 255)
                                                   : A_u_char(random());
                row.push_back(PF_Pixel{alpha, A_u_char(random()), A_u_char(random()), A_u_char(random())});
            }
            std::vector<PF_Pixel> expected = row;
            const int done = path.blocks(row.data(), length, shape);
            ASSERT_EQ(done, path.finishesRuns ? length : length / path.block * path.block) << "length " << length;
            for (int i = 0; i < done; ++i) expected[i] = Orvane::Blend::normal(shape, expected[i]);
            for (int i = 0; i < length; ++i) {
                ASSERT_EQ(row[i], expected[i]) << "shape alpha " << shapeAlpha << ", length " << length << ", pixel " << i;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lanes, NormalBlocks8,
    testing::Values(BlockPath{"Sse2", Drawer::detail::normalBlocks8<Drawer::detail::Sse2Lanes>, 8, false, always},
                    BlockPath{"Avx2", Drawer::detail::normalRun8Avx2, 16, true, hasAvx2}),
    [](const testing::TestParamInfo<BlockPath>& info) { return info.param.name; });

}  // namespace
