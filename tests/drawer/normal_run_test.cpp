// The eight-pixel normal-blend run must give exactly the normal blend's pixels.
#include <gtest/gtest.h>

#include <vector>

#include "Drawer/NormalRun.h"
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

}  // namespace
