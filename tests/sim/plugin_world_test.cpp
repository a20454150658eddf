// Worlds the World suites hand a plug-in come from the pool of the host's own worlds and are made as an effect's
// output is: cleared in pieces with the stop heard, refused with the cancel once it came; a world given back serves
// the next of its size, which starts byte for byte as a new world does.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <new>

#include "support/sim_support.h"

namespace {

using Sim::BitDepth;
using TestSupport::HostTest;

// Every byte of the world, pixels and padding.
std::size_t bytesOf(const PF_EffectWorld& world) { return static_cast<std::size_t>(world.rowbytes) * world.height; }

// Pixels and padding as a world the host makes anew has them.
bool startsAsANewWorld(const PF_EffectWorld& world) {
    const Sim::World fresh(world.width, world.height, Sim::depthOf(world));
    return fresh.rowbytes() == world.rowbytes && std::memcmp(fresh.def()->data, world.data, bytesOf(world)) == 0;
}

class PluginWorldTest : public HostTest {
protected:
    void SetUp() override { worlds = TestSupport::acquire<PF_WorldSuite2>(host, kPFWorldSuite, 2); }
    void TearDown() override { TestSupport::release(host, kPFWorldSuite, 2); }

    PF_Err make(int width, int height, PF_PixelFormat format, PF_EffectWorld* world) {
        return worlds->PF_NewWorld(nullptr, width, height, true, format, world);
    }

    const PF_WorldSuite2* worlds = nullptr;
};

TEST_F(PluginWorldTest, ADisposedWorldServesTheNextOfItsSizeAsANewWorldStarts) {
    ASSERT_NE(worlds, nullptr);
    for (PF_PixelFormat format : {PF_PixelFormat_ARGB32, PF_PixelFormat_ARGB64, PF_PixelFormat_ARGB128}) {
        SCOPED_TRACE(format);
        PF_EffectWorld first{};
        ASSERT_EQ(make(700, 600, format, &first), PF_Err_NONE);  // a few megabytes: cleared in bands
        void* const pixels = first.data;
        std::memset(first.data, 0x5A, bytesOf(first));
        const std::size_t reused = host.worlds().reusedWorlds();
        ASSERT_EQ(worlds->PF_DisposeWorld(nullptr, &first), PF_Err_NONE);

        PF_EffectWorld next{};
        ASSERT_EQ(make(700, 600, format, &next), PF_Err_NONE);
        EXPECT_EQ(next.data, pixels);
        EXPECT_EQ(host.worlds().reusedWorlds(), reused + 1);
        EXPECT_TRUE(startsAsANewWorld(next));
        EXPECT_EQ(worlds->PF_DisposeWorld(nullptr, &next), PF_Err_NONE);
    }
}

// A world of several pieces asked for once the stop came is refused as an effect's output is, whether the stop came
// before the call or with it; one of a single piece is made, as an output is. The buffer of a refused world serves
// the next, cleared whole.
TEST_F(PluginWorldTest, AWorldOfSeveralPiecesAskedForAfterTheStopIsRefusedWithTheCancel) {
    ASSERT_NE(worlds, nullptr);
    struct Case {
        const char* name;
        int width, height;
        PF_PixelFormat format;
        bool stopWithTheCall;
        PF_Err err;
    };
    const Case cases[] = {
        {"float, stop before", 2048, 2048, PF_PixelFormat_ARGB128, false, PF_Interrupt_CANCEL},
        {"float, stop with the call", 2048, 2048, PF_PixelFormat_ARGB128, true, PF_Interrupt_CANCEL},
        {"8 bits, stop with the call", 4096, 2048, PF_PixelFormat_ARGB32, true, PF_Interrupt_CANCEL},
        {"one piece", 64, 64, PF_PixelFormat_ARGB128, false, PF_Err_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stopWithTheCall) {
            host.faults().raiseAbortAtCall(Sim::Call::NewWorld);
        } else {
            host.faults().raiseAbort();
        }
        PF_EffectWorld world{};
        EXPECT_EQ(make(c.width, c.height, c.format, &world), c.err);
        EXPECT_TRUE(host.faults().abortRaised());
        EXPECT_EQ(host.handles().liveWorlds(), c.err ? 0u : 1u);
        if (c.err) {
            EXPECT_EQ(world.data, nullptr);  // the record untouched
        } else {
            EXPECT_EQ(worlds->PF_DisposeWorld(nullptr, &world), PF_Err_NONE);
        }

        host.faults().cancelAbort();
        const std::size_t reused = host.worlds().reusedWorlds();
        PF_EffectWorld next{};
        ASSERT_EQ(make(c.width, c.height, c.format, &next), PF_Err_NONE);
        EXPECT_EQ(host.worlds().reusedWorlds(), reused + 1);
        EXPECT_TRUE(startsAsANewWorld(next));
        EXPECT_EQ(worlds->PF_DisposeWorld(nullptr, &next), PF_Err_NONE);
        host.worlds().release();
    }
}

// The stop that comes while the world is cleared, after its first piece: no world, nothing live in the ledger, and
// the half-cleared buffer serves the next world, cleared whole. A maker that runs out of memory, or a size above the
// host's limit, is out of memory as before.
TEST_F(PluginWorldTest, AStopHeardWhileAWorldIsClearedGivesTheCancelAndNoWorld) {
    ASSERT_NE(worlds, nullptr);
    std::atomic<int> asked{0};
    const auto stopAtTheFirstAsk = [&asked] {
        ++asked;
        return true;
    };
    const Sim::HandleLedger::WorldMaker stoppedWhileCleared = [&](int width, int height, BitDepth depth) {
        return host.worlds().makeUnlessStopped(width, height, depth, &host.threads(), stopAtTheFirstAsk);
    };
    PF_EffectWorld world{};
    EXPECT_EQ(host.handles().newWorld(2048, 2048, BitDepth::Float, host.settings().maxAllocation, &world,
                                      stoppedWhileCleared),
              PF_Interrupt_CANCEL);
    EXPECT_GE(asked.load(), 1);
    EXPECT_EQ(world.data, nullptr);
    EXPECT_EQ(host.handles().liveWorlds(), 0u);

    PF_EffectWorld next{};
    ASSERT_EQ(make(2048, 2048, PF_PixelFormat_ARGB128, &next), PF_Err_NONE);
    EXPECT_EQ(host.worlds().reusedWorlds(), 1u);
    EXPECT_TRUE(startsAsANewWorld(next));
    EXPECT_EQ(worlds->PF_DisposeWorld(nullptr, &next), PF_Err_NONE);

    bool made = false;
    const Sim::HandleLedger::WorldMaker outOfMemory = [&made](int, int, BitDepth) -> std::shared_ptr<Sim::World> {
        made = true;
        throw std::bad_alloc();
    };
    EXPECT_EQ(host.handles().newWorld(64, 64, BitDepth::Eight, 1 << 20, &world, outOfMemory), PF_Err_OUT_OF_MEMORY);
    EXPECT_TRUE(made);
    made = false;
    EXPECT_EQ(host.handles().newWorld(1024, 1024, BitDepth::Eight, 1 << 20, &world, outOfMemory),
              PF_Err_OUT_OF_MEMORY);
    EXPECT_FALSE(made);  // above the limit: refused before any memory is asked for
    EXPECT_EQ(host.handles().liveWorlds(), 0u);
}

}  // namespace
