// Orvane::EffectHandle through the simulated host.
#include <gtest/gtest.h>

#include "orvane/effect/effect_handle.h"
#include "stream_fixture.h"

namespace {

using Orvane::EffectHandle;
using StreamTests::StreamFixture;

// "Below" is applied before the fixture's own setup, so "Subject" sits at index 1 and index
// lookups are tested off zero.
class EffectHandleTest : public StreamFixture {
protected:
    void SetUp() override {
        applyStandIn(layer, "Below", {TestSupport::sliderParam("S", 0)});
        StreamFixture::SetUp();  // "Subject" is now second in the stack
    }
};

// init() with no arguments binds to the calling effect, so key, index and name all describe
// "Subject".
TEST_F(EffectHandleTest, TheCallingEffectsKeyIndexAndName) {
    EffectHandle effect(1, inData(), suites);
    ASSERT_EQ(effect.init(), PF_Err_NONE);
    int key = 0, index = -1;
    ASSERT_EQ(effect.getKey(key), PF_Err_NONE);
    EXPECT_EQ(key, host.projectServices().keyOf(subject->type()));
    ASSERT_EQ(effect.getIndex(index), PF_Err_NONE);
    EXPECT_EQ(index, 1);
    std::u16string name;
    ASSERT_EQ(effect.getName(name), PF_Err_NONE);
    EXPECT_EQ(name, u"Subject");
    // The new name must reach the host's effect and come back on the next read.
    ASSERT_EQ(effect.setName(u"Subject 2"), PF_Err_NONE);
    EXPECT_EQ(subject->name, u"Subject 2");
    ASSERT_EQ(effect.getName(name), PF_Err_NONE);
    EXPECT_EQ(name, u"Subject 2");
}

TEST_F(EffectHandleTest, FlagsAndReorder) {
    EffectHandle effect(1, inData(), suites);
    // This overload binds by layer and position in that layer's stack, here index 1.
    ASSERT_EQ(effect.init(TestSupport::handleOf(layer), 1), PF_Err_NONE);
    int flags = 0;
    ASSERT_EQ(effect.getEffectFlags(flags), PF_Err_NONE);
    EXPECT_EQ(flags, 1);
    // Mask 1 with value 0 clears that flag, which the host shows as the effect turning inactive.
    ASSERT_EQ(effect.setEffectFlags(1, 0), PF_Err_NONE);
    EXPECT_FALSE(subject->active);
    // After moving to the front the index reads 0, so getIndex asks the host each time rather than
    // remembering the bound position.
    ASSERT_EQ(effect.reorder(0), PF_Err_NONE);
    EXPECT_EQ(layer.effects()[0].get(), subject);
    int index = -1;
    ASSERT_EQ(effect.getIndex(index), PF_Err_NONE);
    EXPECT_EQ(index, 0);
}

// apply(key) adds the effect after the calling effect's stack and rebinds the handle to the new
// effect. The layer overload targets another layer. An unknown key returns A_Err_PARAMETER and
// leaves the handle empty.
TEST_F(EffectHandleTest, ApplyAddsToTheCallingEffectsLayerOrAGivenOne) {
    const int key = host.projectServices().installStandIn("New", {TestSupport::sliderParam("S", 1)});
    EffectHandle applied(1, inData(), suites);
    ASSERT_EQ(applied.apply(key), PF_Err_NONE);
    ASSERT_EQ(layer.effects().size(), 3u);
    EXPECT_EQ(layer.effects()[2]->matchName(), "New");
    int gotKey = 0;
    ASSERT_EQ(applied.getKey(gotKey), PF_Err_NONE);
    EXPECT_EQ(gotKey, key);

    EffectHandle elsewhere(1, inData(), suites);
    ASSERT_EQ(elsewhere.apply(TestSupport::handleOf(other), key), PF_Err_NONE);
    ASSERT_EQ(other.effects().size(), 1u);
    EffectHandle unknown(1, inData(), suites);
    EXPECT_EQ(unknown.apply(12345), A_Err_PARAMETER);
    EXPECT_EQ(unknown.get(), nullptr);
}

// An empty handle makes no host call. A failing dispose still returns its error, but the handle is
// emptied either way, so it never retries.
TEST_F(EffectHandleTest, DisposeEmptiesTheHandleEvenOnError) {
    EffectHandle effect(1, inData(), suites);
    EXPECT_EQ(effect.dispose(), PF_Err_NONE);  // empty: no host call
    EXPECT_EQ(calls("AEGP_DisposeEffect"), 0);
    ASSERT_EQ(effect.init(), PF_Err_NONE);
    host.faults().failCall("AEGP_DisposeEffect", 1, 43);
    EXPECT_EQ(effect.dispose(), 43);
    EXPECT_EQ(effect.get(), nullptr);
    // The host still holds the reference it failed to release, so the fixture's check that every
    // reference was given back is skipped.
    expectClean = false;  // the host kept the reference it failed to dispose
}

// Every init or apply on a bound handle disposes the old reference first: two rebinds give two
// disposals.
TEST_F(EffectHandleTest, ReusingAHandleGivesItsReferenceBackFirst) {
    EffectHandle effect(1, inData(), suites);
    ASSERT_EQ(effect.init(), PF_Err_NONE);
    ASSERT_EQ(effect.init(TestSupport::handleOf(layer), 0), PF_Err_NONE);
    const int key = host.projectServices().installStandIn("New", {});
    ASSERT_EQ(effect.apply(key), PF_Err_NONE);
    EXPECT_EQ(calls("AEGP_DisposeEffect"), 2);  // and the ledger stays clean
}

// The effect suite is acquired before any reference is taken. The only GetNewEffectForEffect call
// counted is the fixture's own.
TEST_F(EffectHandleTest, ARefusedEffectSuiteThrowsBeforeAnyReferenceIsTaken) {
    host.faults().refuseSuite(kAEGPEffectSuite, kAEGPEffectSuiteVersion3);
    EffectHandle effect(1, inData(), suites);
    EXPECT_THROW(effect.init(), int);
    EXPECT_EQ(calls("AEGP_GetNewEffectForEffect"), 1);  // the fixture's own
}

// init with a reference adopts it as is and disposes the one held before.
TEST_F(EffectHandleTest, InitWithAReferenceTakesItOver) {
    EffectHandle effect(1, inData(), suites);
    ASSERT_EQ(effect.init(TestSupport::handleOf(layer), 0), PF_Err_NONE);
    AEGP_EffectRefH taken = nullptr;
    ASSERT_EQ(suites.PFInterfaceSuite1()->AEGP_GetNewEffectForEffect(1, inData()->effect_ref, &taken), A_Err_NONE);
    ASSERT_EQ(effect.init(taken), PF_Err_NONE);  // the first reference is disposed
    EXPECT_EQ(effect.get(), taken);
    EXPECT_EQ(calls("AEGP_DisposeEffect"), 1);
}

// Whichever step of reading the name fails, its error is returned and the caller's string is left
// untouched.
TEST_F(EffectHandleTest, NameErrorsStopAndStreamsAreGivenBack) {
    EffectHandle effect(1, inData(), suites);
    ASSERT_EQ(effect.init(), PF_Err_NONE);
    struct Case {
        const char* call;
    };
    for (const Case& c : {Case{"AEGP_GetNewEffectStreamByIndex"}, Case{"AEGP_GetNewParentStreamRef"},
                          Case{"AEGP_GetStreamName"}, Case{"AEGP_LockMemHandle"}}) {
        host.faults().failCall(c.call, 1, 47);
        std::u16string name = u"kept";
        EXPECT_EQ(effect.getName(name), 47) << c.call;
        EXPECT_EQ(name, u"kept") << c.call;
    }
    // An effect with no parameter after its input has no stream to reach it by.
    applyStandIn(layer, "Bare", {});
    // Index 2 is the "Bare" effect, which has no parameter stream. getIndex then fails with
    // A_Err_PARAMETER and leaves the index at 0.
    EffectHandle bareHandle(1, inData(), suites);
    ASSERT_EQ(bareHandle.init(TestSupport::handleOf(layer), 2), PF_Err_NONE);
    int index = -1;
    EXPECT_EQ(bareHandle.getIndex(index), A_Err_PARAMETER);
    EXPECT_EQ(index, 0);
}

}  // namespace
