/*
 * Checks the mapping from the host's spec version to a generation number in
 * Orvane::getAEGPVersion, and how packVersion places and masks version fields in one word.
 */
#include <gtest/gtest.h>

#include "orvane/default/command.h"
#include "orvane/utility/version.h"

namespace {

TEST(GetAEGPVersion, MapsKnownHostsAndTreatsNewerOnesAsNewest) {
    struct Case {
        A_short major, minor;
        int generation;
    };
    // 12.13 gives 1 and later versions climb to 8; 13.8 maps to 0, 13.9 onward (including 14.0)
    // gives 8, and 12.12, 12.15, 11.9, 0.0 and a negative minor give 0.
    const Case cases[] = {
        {12, 13, 1}, {12, 14, 2}, {12, 12, 0}, {13, 0, 3},  {13, 1, 4},  {13, 2, 5},  {13, 3, 5},
        {13, 4, 6},  {13, 5, 6},  {13, 6, 6},  {13, 7, 7},  {13, 8, 0},  {13, 9, 8},  {13, 10, 8},
        {13, 28, 8}, {14, 0, 8},  {11, 9, 0},  {13, -1, 0}, {12, 15, 0}, {0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Orvane::getAEGPVersion(PF_SpecVersion{c.major, c.minor}), c.generation) << c.major << "." << c.minor;
}

TEST(PackVersion, PlacesAndMasksEachField) {
    using Orvane::Default::Version;
    // The fields sit at bit 19 (3 bits), 15 (4), 11 (4), 9 (2) and 0 (9): 1<<19 plus 3<<9 plus 1
    // is 0x80601.
    EXPECT_EQ(Orvane::Default::packVersion(Version{1, 0, 0, 3, 1}), 0x80601u);
    EXPECT_EQ(Orvane::Default::packVersion(Version{8, 0, 0, 0, 0}), 0u);  // major keeps three bits
    // The largest value of every field fills all 22 bits: 0x380000+0x78000+0x7800+0x600+0x1FF =
    // 0x3FFFFF.
    EXPECT_EQ(Orvane::Default::packVersion(Version{7, 15, 15, 3, 511}), 0x3FFFFFu);
    // One past each field's maximum masks to zero in every field.
    EXPECT_EQ(Orvane::Default::packVersion(Version{0, 16, 16, 4, 512}), 0u);
    // -1 masked to three bits is 7, and 7<<19 is 0x380000.
    EXPECT_EQ(Orvane::Default::packVersion(Version{-1, 0, 0, 0, 0}), 0x380000u);
}

}  // namespace
