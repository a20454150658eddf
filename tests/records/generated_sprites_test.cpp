#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>

#include "Common/GeneratedSprites.h"

namespace {

// Counts around the ends of the first blocks (64 KiB, 128 KiB, ...) and past the first blocks on large pages.
const std::size_t kCounts[] = {0, 1, 263, 264, 265, 792, 793, 40000};

Common::GeneratedSprites numbered(std::size_t count) {
    Common::GeneratedSprites sprites;
    for (std::size_t i = 0; i < count; ++i) {
        Common::Sprite sprite;
        sprite.seed = int(i);
        sprite.birthTime = double(i);
        sprites.push_back(sprite);
    }
    return sprites;
}

TEST(GeneratedSpritesTest, KeepsOrderAcrossBlocksAsItGrowsAndShrinks) {
    for (const std::size_t count : kCounts) {
        SCOPED_TRACE(std::to_string(count) + " sprites");
        Common::GeneratedSprites sprites = numbered(count);
        ASSERT_EQ(sprites.size(), count);
        std::size_t next = 0;
        for (const Common::Sprite& sprite : sprites) {
            ASSERT_EQ(sprite.seed, int(next));
            ASSERT_EQ(sprites[next].birthTime, double(next));
            ++next;
        }
        EXPECT_EQ(next, count);
        // Emptying from the end releases each block as it empties; the list then fills again.
        for (std::size_t i = count; i-- > 0;) {
            ASSERT_EQ(sprites.back().seed, int(i));
            sprites.pop_back();
        }
        EXPECT_TRUE(sprites.empty());
        sprites.push_back(Common::Sprite{});
        EXPECT_EQ(sprites.front().seed, 0);
        EXPECT_EQ(sprites.size(), 1u);
    }
}

// Read once from the front, as a Molecule Point takes its listed instances: each block goes as its last record is
// taken, and what is left keeps its order and its indices from the front. A list taken from both ends empties
// where they meet, with a block between its ends.
TEST(GeneratedSpritesTest, KeepsOrderAsItIsTakenFromTheFront) {
    for (const std::size_t count : kCounts) {
        SCOPED_TRACE(std::to_string(count) + " sprites");
        Common::GeneratedSprites sprites = numbered(count);
        for (std::size_t i = 0; i < count; ++i) {
            ASSERT_EQ(sprites.size(), count - i);
            ASSERT_EQ(sprites.front().seed, int(i));
            ASSERT_EQ(sprites[sprites.size() / 2].seed, int(i + (count - i) / 2));
            ASSERT_EQ(sprites.back().seed, int(count - 1));
            sprites.pop_front();
        }
        EXPECT_TRUE(sprites.empty());
        EXPECT_EQ(sprites.begin(), sprites.end());
        sprites.push_back(Common::Sprite{});
        EXPECT_EQ(sprites.front().seed, 0);
        EXPECT_EQ(sprites.size(), 1u);

        Common::GeneratedSprites bothEnds = numbered(count);
        for (std::size_t i = 0; i < count / 3; ++i) bothEnds.pop_front();
        for (std::size_t i = count; i-- > count / 3;) {
            ASSERT_EQ(bothEnds.back().seed, int(i));
            ASSERT_EQ(bothEnds.front().seed, int(count / 3));
            bothEnds.pop_back();
        }
        EXPECT_TRUE(bothEnds.empty());
        bothEnds.push_back(Common::Sprite{});
        EXPECT_EQ(bothEnds.size(), 1u);
    }
}

// A list handed on by a move leaves an empty one behind that can be filled again.
TEST(GeneratedSpritesTest, MovedFromListIsEmpty) {
    Common::GeneratedSprites source = numbered(1000);
    Common::GeneratedSprites taken(std::move(source));
    EXPECT_EQ(taken.size(), 1000u);
    EXPECT_TRUE(source.empty());
    EXPECT_EQ(source.begin(), source.end());
    source.push_back(taken[999]);
    EXPECT_EQ(source.front().seed, 999);

    Common::GeneratedSprites assigned = numbered(3);
    assigned = std::move(taken);
    EXPECT_EQ(assigned.size(), 1000u);
    EXPECT_EQ(assigned.back().seed, 999);
    EXPECT_TRUE(taken.empty());
}

}  // namespace
