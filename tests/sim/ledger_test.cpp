// The host's ledgers: suites acquired and released by name and version, and the
// memory (handles, memory handles, blocks, worlds) plug-ins take from the host.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "support/sim_support.h"

namespace {

using TestSupport::HostTest;

class SuiteLedgerTest : public HostTest {};

// Versions 7 and 11 of one name are counted apart. After one release each, only v7 stays
// unbalanced, at 2 acquires against 1 release, and the report line names the suite, version and
// both counts.
TEST_F(SuiteLedgerTest, CountsEachNameAndVersionSeparately) {
    const SPBasicSuite* basic = host.basicSuite();
    const void* v7 = nullptr;
    const void* v11 = nullptr;
    ASSERT_EQ(basic->AcquireSuite(kAEGPUtilitySuite, 7, &v7), kSPNoError);
    ASSERT_EQ(basic->AcquireSuite(kAEGPUtilitySuite, 11, &v11), kSPNoError);
    ASSERT_EQ(basic->AcquireSuite(kAEGPUtilitySuite, 7, &v7), kSPNoError);
    EXPECT_EQ(host.suites().acquireCount(kAEGPUtilitySuite, 7), 2);
    EXPECT_EQ(host.suites().acquireCount(kAEGPUtilitySuite, 11), 1);
    EXPECT_FALSE(host.suites().balanced());

    basic->ReleaseSuite(kAEGPUtilitySuite, 7);
    basic->ReleaseSuite(kAEGPUtilitySuite, 11);
    ASSERT_EQ(host.suites().unbalanced().size(), 1u);
    EXPECT_EQ(host.suites().unbalanced()[0], "AEGP Utility Suite v7: acquired 2, released 1");
    basic->ReleaseSuite(kAEGPUtilitySuite, 7);
    EXPECT_TRUE(host.suites().balanced());
}

TEST_F(SuiteLedgerTest, UnknownOrUnservedSuitesFailWithNullPointer) {
    struct Case {
        const char* name;
        int version;
    };
    // Versions the host does not serve, and unknown names.
    for (const Case& c : {Case{kAEGPStreamSuite, 1}, Case{kAEGPLayerSuite, 12}, Case{kPFHandleSuite, 1},
                          Case{"No Such Suite", 1}}) {
        // The pointer starts non-null so the check proves a failed acquire writes nullptr rather
        // than leaving the pointer as it was. Failed acquires leave the ledger balanced.
        const void* suite = reinterpret_cast<const void*>(0x1);
        EXPECT_EQ(host.basicSuite()->AcquireSuite(c.name, c.version, &suite), kSPSuiteNotFoundError) << c.name;
        EXPECT_EQ(suite, nullptr) << c.name;
    }
    EXPECT_TRUE(host.suites().balanced());
}

// The refused release is still logged as one event, with acquire false and the error result, but
// it moves no count.
TEST_F(SuiteLedgerTest, ReleaseWithoutAcquireIsRefusedAndKeepsBalance) {
    EXPECT_EQ(host.basicSuite()->ReleaseSuite(kPFHandleSuite, 2), kSPBadParameterError);
    EXPECT_TRUE(host.suites().balanced());
    const auto events = host.suites().events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FALSE(events[0].acquire);
    EXPECT_EQ(events[0].result, kSPBadParameterError);
}

TEST_F(SuiteLedgerTest, EverySuiteOfThisStageIsServed) {
    const std::pair<const char*, int> served[] = {
        {kPFHandleSuite, 2},         {kAEGPMemorySuite, 1},       {kPFWorldSuite, 1},
        {kPFWorldSuite, 2},          {kPFIterate8Suite, 1},       {kAEGPIterateSuite, 1},
        {kAEGPUtilitySuite, 7},      {kAEGPUtilitySuite, 11},     {kPFParamUtilsSuite, 2},
        {kPFAdvAppSuite, 2},         {kPFSampling8Suite, 1},      {kPFSampling16Suite, 1},
        {kPFSamplingFloatSuite, 1},  {kDRAWBOT_DrawSuite, 1},     {kDRAWBOT_SupplierSuite, 1},
        {kDRAWBOT_SurfaceSuite, 1},  {kDRAWBOT_PathSuite, 1},     {kPFEffectCustomUISuite, 1},
    };
    for (const auto& [name, version] : served) EXPECT_TRUE(host.suites().serves(name, version)) << name << " " << version;
}

// Acquire hands back the registered address itself. The static keeps that address valid for the
// whole test.
TEST_F(SuiteLedgerTest, ANewSuiteIsServedByAddingItsTable) {
    static const int table = 42;
    host.suites().add("Test Suite", 3, &table);
    const int* got = TestSupport::acquire<int>(host, "Test Suite", 3);
    ASSERT_EQ(got, &table);
    TestSupport::release(host, "Test Suite", 3);
}

class HandleLedgerTest : public HostTest {};

// A new 100-byte handle is zero-filled. Lock returns *h and counts one lock until unlocked.
// Resizing to 200 keeps the first 100 bytes, shown by byte 99 still being 7.
TEST_F(HandleLedgerTest, HandlesAreZeroedLockableAndDisposed) {
    auto* handles = TestSupport::acquire<PF_HandleSuite2>(host, kPFHandleSuite, 2);
    ASSERT_NE(handles, nullptr);
    PF_Handle h = handles->host_new_handle(100);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(handles->host_get_handle_size(h), 100u);
    auto* bytes = static_cast<unsigned char*>(handles->host_lock_handle(h));
    ASSERT_EQ(bytes, *h);
    EXPECT_EQ(std::count(bytes, bytes + 100, 0), 100);
    bytes[99] = 7;
    EXPECT_EQ(host.handles().lockCount(h), 1);
    handles->host_unlock_handle(h);

    ASSERT_EQ(handles->host_resize_handle(200, &h), PF_Err_NONE);
    EXPECT_EQ(static_cast<unsigned char*>(*h)[99], 7);
    EXPECT_EQ(host.handles().liveHandles(), 1u);
    handles->host_dispose_handle(h);
    EXPECT_EQ(host.handles().liveHandles(), 0u);
    TestSupport::release(host, kPFHandleSuite, 2);
}

// A handle and a memory handle are left live. clean then fails with a reason mentioning handles,
// and leaks lists both, until each is freed.
TEST_F(HandleLedgerTest, ListsWhatLeaked) {
    expectClean = false;
    PF_Handle h = host.handles().newHandle(16, host.settings().maxAllocation);
    AEGP_MemHandle m = host.handles().newMemHandle(8, true, host.settings().maxAllocation);
    ASSERT_TRUE(h && m);
    std::string why;
    EXPECT_FALSE(host.clean(&why));
    EXPECT_NE(why.find("handle"), std::string::npos);
    EXPECT_EQ(host.handles().leaks().size(), 2u);
    host.handles().dispose(h);
    host.handles().freeMem(m);
    EXPECT_TRUE(host.clean());
}

// Double dispose, lock and unlock of a disposed handle, and freeing null each add one host message
// (four in all). Lock returns nullptr and freeMem returns A_Err_PARAMETER instead of the process
// stopping.
TEST_F(HandleLedgerTest, MisuseIsReportedNotFatal) {
    PF_Handle h = host.handles().newHandle(4, host.settings().maxAllocation);
    host.handles().dispose(h);
    host.handles().dispose(h);  // twice
    EXPECT_EQ(host.handles().lock(h), nullptr);
    host.handles().unlock(h);
    EXPECT_EQ(host.handles().freeMem(nullptr), A_Err_PARAMETER);
    EXPECT_EQ(host.records().hostMessages.size(), 4u);
}

// Sizes above the given limit return null, and a resize above it returns out of memory while h
// stays valid to dispose.
TEST_F(HandleLedgerTest, RequestsAboveTheLimitFailWithoutAllocating) {
    EXPECT_EQ(host.handles().newHandle(~A_HandleSize(0), host.settings().maxAllocation), nullptr);
    EXPECT_EQ(host.handles().newMemHandle(0xFFFFFFFFu, true, 1024), nullptr);
    EXPECT_EQ(host.handles().allocateBlock(4096, 1024), nullptr);
    PF_Handle h = host.handles().newHandle(1, host.settings().maxAllocation);
    EXPECT_EQ(host.handles().resize(~A_HandleSize(0), &h, host.settings().maxAllocation), PF_Err_OUT_OF_MEMORY);
    host.handles().dispose(h);
}

TEST_F(HandleLedgerTest, MemorySuiteHandlesAndBlocks) {
    auto* memory = TestSupport::acquire<AEGP_MemorySuite1>(host, kAEGPMemorySuite, 1);
    ASSERT_NE(memory, nullptr);
    AEGP_MemHandle m = nullptr;
    ASSERT_EQ(memory->AEGP_NewMemHandle(1, "test", 32, AEGP_MemFlag_CLEAR, &m), A_Err_NONE);
    void* p = nullptr;
    ASSERT_EQ(memory->AEGP_LockMemHandle(m, &p), A_Err_NONE);
    std::memset(p, 1, 32);
    AEGP_MemSize size = 0;
    EXPECT_EQ(memory->AEGP_GetMemHandleSize(m, &size), A_Err_NONE);
    EXPECT_EQ(size, 32u);
    EXPECT_EQ(memory->AEGP_UnlockMemHandle(m), A_Err_NONE);
    // A second unlock of the memory handle is refused because it is no longer locked.
    EXPECT_EQ(memory->AEGP_UnlockMemHandle(m), A_Err_PARAMETER);  // not locked any more
    EXPECT_EQ(memory->AEGP_FreeMemHandle(m), A_Err_NONE);
    TestSupport::release(host, kAEGPMemorySuite, 1);

    void* block = nullptr;
    ASSERT_EQ(host.basicSuite()->AllocateBlock(10, &block), kSPNoError);
    EXPECT_EQ(host.handles().liveBlocks(), 1u);
    EXPECT_EQ(host.basicSuite()->FreeBlock(block), kSPNoError);
    host.records().hostMessages.clear();
}

}  // namespace
