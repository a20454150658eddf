// The host's pool of worlds: a buffer given back serves the next world of its size and depth, which starts as a new
// world does; the pool keeps no buffer past a world of another size or a release, and worlds may outlive it.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "sim/thread_pool.h"
#include "sim/world_pool.h"
#include "support/sim_support.h"

namespace {

using Sim::BitDepth;

// Every byte of the world, pixels and padding, written over.
void scribble(Sim::World& world) {
    std::memset(world.def()->data, 0x5A, static_cast<std::size_t>(world.rowbytes()) * world.height());
}

TEST(WorldPool, AGivenBackBufferServesTheNextWorldOfItsSizeAsANewWorldStarts) {
    Sim::ThreadPool threads(3);
    for (BitDepth depth : {BitDepth::Eight, BitDepth::Sixteen, BitDepth::Float}) {
        SCOPED_TRACE(depth);
        Sim::WorldPool pool;
        std::shared_ptr<Sim::World> first = pool.make(700, 600, depth, &threads);
        scribble(*first);
        const void* buffer = first->def()->data;
        first.reset();
        const std::shared_ptr<Sim::World> again = pool.make(700, 600, depth, &threads);
        EXPECT_EQ(again->def()->data, buffer);
        const Sim::World fresh(700, 600, depth);
        EXPECT_TRUE(TestSupport::samePixels(*fresh.def(), *again->def()));
        EXPECT_TRUE(again->paddingIntact());
        EXPECT_EQ(again->rowbytes(), fresh.rowbytes());
        EXPECT_EQ(pool.freshWorlds(), 1u);
        EXPECT_EQ(pool.reusedWorlds(), 1u);
    }
}

TEST(WorldPool, ItKeepsNoBufferPastAWorldOfAnotherSizeOrARelease) {
    const struct {
        const char* what;
        void (*between)(Sim::WorldPool&);
    } cases[] = {
        {"another size", [](Sim::WorldPool& pool) { pool.make(8, 9, BitDepth::Eight); }},
        {"another depth", [](Sim::WorldPool& pool) { pool.make(8, 8, BitDepth::Sixteen); }},
        {"a release", [](Sim::WorldPool& pool) { pool.release(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sim::WorldPool pool;
        pool.make(8, 8, BitDepth::Eight);  // given back at once
        c.between(pool);
        const std::size_t fresh = pool.freshWorlds();
        pool.make(8, 8, BitDepth::Eight);
        EXPECT_EQ(pool.freshWorlds(), fresh + 1);
    }
}

TEST(WorldPool, WorldsAliveTogetherHaveBuffersOfTheirOwn) {
    Sim::WorldPool pool;
    std::vector<std::shared_ptr<Sim::World>> alive;
    for (int i = 0; i < 3; ++i) alive.push_back(pool.make(5, 5, BitDepth::Eight));
    alive.clear();
    for (int i = 0; i < 4; ++i) alive.push_back(pool.make(5, 5, BitDepth::Eight));
    EXPECT_EQ(pool.freshWorlds(), 4u);
    EXPECT_EQ(pool.reusedWorlds(), 3u);
    for (int i = 1; i < 4; ++i) EXPECT_NE(alive[i]->def()->data, alive[0]->def()->data);
}

TEST(WorldPool, WorldsGivenBackFromOtherThreadsOrAfterThePoolAreFreed) {
    std::shared_ptr<Sim::World> outliving;
    {
        Sim::WorldPool pool;
        std::vector<std::shared_ptr<Sim::World>> worlds;
        for (int i = 0; i < 4; ++i) worlds.push_back(pool.make(16, 16, BitDepth::Float));
        std::vector<std::thread> threads;
        for (auto& world : worlds) threads.emplace_back([world = std::move(world)]() mutable { world.reset(); });
        for (std::thread& t : threads) t.join();
        pool.make(16, 16, BitDepth::Float);
        EXPECT_EQ(pool.reusedWorlds(), 1u);
        outliving = pool.make(4, 4, BitDepth::Eight);
    }
    outliving->fill({1, 1, 1, 1});  // still its own; freed at the end under the sanitizers' eyes
    EXPECT_EQ(outliving->at<PF_Pixel8>(3, 3).red, 255);
}

// A frame-sized world on fresh memory takes the system a good part of a second when its pages come slowly: the stop
// is heard between the pieces of its clear, and the buffer half cleared serves the next world, cleared whole.
TEST(WorldPool, AStopHeardWhileAWorldIsClearedGivesNoWorld) {
    Sim::ThreadPool threads(3);
    for (Sim::ThreadPool* clearOn : {static_cast<Sim::ThreadPool*>(nullptr), &threads}) {
        SCOPED_TRACE(clearOn ? "on the host's threads" : "on the calling thread");
        Sim::WorldPool pool;
        std::atomic<int> asked{0};
        const auto stopAtTheFirstAsk = [&asked] {
            ++asked;
            return true;
        };
        // 64 MB of pixels: pieces of a few megabytes, the stop heard before the second.
        EXPECT_EQ(pool.makeUnlessStopped(2048, 2048, BitDepth::Float, clearOn, stopAtTheFirstAsk), nullptr);
        EXPECT_GE(asked.load(), 1);
        EXPECT_EQ(pool.freshWorlds(), 0u);
        const std::shared_ptr<Sim::World> again = pool.make(2048, 2048, BitDepth::Float, clearOn);
        EXPECT_EQ(pool.reusedWorlds(), 1u);
        const Sim::World fresh(2048, 2048, BitDepth::Float);
        EXPECT_TRUE(TestSupport::samePixels(*fresh.def(), *again->def()));
        EXPECT_TRUE(again->paddingIntact());
    }
}

TEST(WorldPool, AWorldOfOnePieceIsMadeWhateverTheStop) {
    Sim::WorldPool pool;
    const std::shared_ptr<Sim::World> world =
        pool.makeUnlessStopped(64, 64, BitDepth::Float, nullptr, [] { return true; });
    ASSERT_NE(world, nullptr);
    EXPECT_TRUE(TestSupport::samePixels(*Sim::World(64, 64, BitDepth::Float).def(), *world->def()));
}

TEST(WorldPool, AnImpossibleSizeThrowsAsAWorldDoes) {
    Sim::WorldPool pool;
    EXPECT_THROW(pool.make(-1, 4, BitDepth::Eight), std::invalid_argument);
    EXPECT_THROW(pool.make(1 << 20, 1 << 20, BitDepth::Float), std::invalid_argument);
}

}  // namespace
