// What streams carry besides values: the time-varying flag, expressions, Effect
// Controls flags, parent groups with names and indexes, keyframe batches.
#include <gtest/gtest.h>

#include <cstring>

#include "support/project_support.h"

namespace {

using TestSupport::handleOf;

// A slider flagged PF_ParamFlag_CANNOT_TIME_VARY; the assignment replaces any flags that
// sliderParam set.
Sim::Param steadySlider() {
    Sim::Param param = TestSupport::sliderParam("Steady", 3);
    param.def.flags = PF_ParamFlag_CANNOT_TIME_VARY;
    return param;
}

class StreamStateTest : public TestSupport::ProjectTest {
protected:
    void SetUp() override {
        applyStandIn(layer, "Before", {TestSupport::sliderParam("S", 0)});
        effect = &applyStandIn(layer, "Subject", {TestSupport::sliderParam("Amount", 1),
                                                  TestSupport::pointParam("Where", 0, 0), steadySlider()});
        // effectRef refers to "Subject", the effect at index 1 after "Before".
        ASSERT_EQ(suites.EffectSuite3()->AEGP_GetLayerEffectByIndex(1, handleOf(layer), 1, &effectRef), A_Err_NONE);
        // Stream index 1 is the "Amount" slider; effect->param(i) addresses the same parameter as
        // stream index i.
        slider = open(1);
    }
    void TearDown() override {
        // Streams and the effect reference are released before the base teardown runs, so nothing
        // this fixture opened is outstanding by then.
        for (AEGP_StreamRefH s : opened) suites.StreamSuite9()->AEGP_DisposeStream(s);
        suites.EffectSuite3()->AEGP_DisposeEffect(effectRef);
        ProjectTest::TearDown();
    }
    // ASSERT_* needs a void function, so failures here are reported with EXPECT and the test goes
    // on.
    AEGP_StreamRefH open(int index) {
        AEGP_StreamRefH s = nullptr;
        EXPECT_EQ(suites.StreamSuite9()->AEGP_GetNewEffectStreamByIndex(1, effectRef, index, &s), A_Err_NONE);
        opened.push_back(s);
        return s;
    }
    // Each parent reference is a new stream that must be disposed, so it joins `opened` as well.
    AEGP_StreamRefH parentOf(AEGP_StreamRefH s) {
        AEGP_StreamRefH parent = nullptr;
        EXPECT_EQ(suites.DynamicStreamSuite5()->AEGP_GetNewParentStreamRef(1, s, &parent), A_Err_NONE);
        opened.push_back(parent);
        return parent;
    }
    bool varying(AEGP_StreamRefH s) {
        A_Boolean result = false;
        EXPECT_EQ(suites.StreamSuite9()->AEGP_IsStreamTimevarying(s, &result), A_Err_NONE);
        return result != 0;
    }
    // The name arrives in a memory handle: it is locked, copied into a std::u16string up to its
    // null terminator, and only then unlocked and freed.
    std::u16string nameOf(AEGP_StreamRefH s) {
        AEGP_MemHandle h = nullptr;
        EXPECT_EQ(suites.StreamSuite9()->AEGP_GetStreamName(1, s, false, &h), A_Err_NONE);
        void* p = nullptr;
        suites.MemorySuite1()->AEGP_LockMemHandle(h, &p);
        std::u16string name(static_cast<const char16_t*>(p));
        suites.MemorySuite1()->AEGP_UnlockMemHandle(h);
        suites.MemorySuite1()->AEGP_FreeMemHandle(h);
        return name;
    }

    // Points at the Sim instance of "Subject" so tests can set keyframes and expressions and
    // inspect state directly, bypassing the suites.
    Sim::EffectInstance* effect = nullptr;
    AEGP_EffectRefH effectRef = nullptr;
    AEGP_StreamRefH slider = nullptr;
    // Every stream obtained through open or parentOf, kept for disposal in TearDown.
    std::vector<AEGP_StreamRefH> opened;
};

TEST_F(StreamStateTest, TimeVaryingMeansMoreThanOneKeyframeOrAnEnabledExpression) {
    EXPECT_FALSE(varying(slider));
    // A single keyframe is a constant value and does not count as varying; a second keyframe does.
    effect->param(1).value.setKeyframes({{0.0, {1.0}}});
    EXPECT_FALSE(varying(slider));
    effect->param(1).value.setKeyframe(1.0, {2.0});
    EXPECT_TRUE(varying(slider));
    // Keyframes are cleared so that the expression checks below see only the effect of the
    // expression.
    effect->param(1).value.setKeyframes({});

    const AEGP_StreamSuite9* streams = suites.StreamSuite9();
    ASSERT_EQ(streams->AEGP_SetExpression(1, slider, "time * 2"), A_Err_NONE);
    EXPECT_TRUE(varying(slider));
    // Disabling the expression ends the variation, and the state reads back as disabled.
    ASSERT_EQ(streams->AEGP_SetExpressionState(1, slider, false), A_Err_NONE);
    EXPECT_FALSE(varying(slider));
    A_Boolean enabled = true;
    ASSERT_EQ(streams->AEGP_GetExpressionState(1, slider, &enabled), A_Err_NONE);
    EXPECT_FALSE(enabled);
}

TEST_F(StreamStateTest, ExpressionsAreTextAndNoExpressionIsANullHandle) {
    const AEGP_StreamSuite9* streams = suites.StreamSuite9();
    // The handle starts as a non-null sentinel, its own address, so the test can see the call set
    // it to null when there is no expression.
    AEGP_MemHandle h = reinterpret_cast<AEGP_MemHandle>(&h);
    ASSERT_EQ(streams->AEGP_GetExpression(1, slider, &h), A_Err_NONE);
    EXPECT_EQ(h, nullptr);
    ASSERT_EQ(streams->AEGP_SetExpression(1, slider, "wiggle(1, 2)"), A_Err_NONE);
    ASSERT_EQ(streams->AEGP_GetExpression(1, slider, &h), A_Err_NONE);
    ASSERT_NE(h, nullptr);
    void* p = nullptr;
    suites.MemorySuite1()->AEGP_LockMemHandle(h, &p);
    // Expression text comes back as null-terminated chars, and the same text is stored on the Sim
    // stream.
    EXPECT_STREQ(static_cast<const char*>(p), "wiggle(1, 2)");
    suites.MemorySuite1()->AEGP_UnlockMemHandle(h);
    suites.MemorySuite1()->AEGP_FreeMemHandle(h);
    EXPECT_EQ(effect->param(1).stream.expression, "wiggle(1, 2)");
}

TEST_F(StreamStateTest, HiddenFlagIsKeptPerStream) {
    const AEGP_DynamicStreamSuite5* dynamic = suites.DynamicStreamSuite5();
    // Only the slider gets the hidden flag: stream 2, the point parameter, has no flags, and
    // clearing the flag leaves the stored dynamicFlags at 0.
    ASSERT_EQ(dynamic->AEGP_SetDynamicStreamFlag(slider, AEGP_DynStreamFlag_HIDDEN, false, true), A_Err_NONE);
    AEGP_DynStreamFlags flags = 0;
    ASSERT_EQ(dynamic->AEGP_GetDynamicStreamFlags(slider, &flags), A_Err_NONE);
    EXPECT_EQ(flags, AEGP_DynStreamFlag_HIDDEN);
    ASSERT_EQ(dynamic->AEGP_GetDynamicStreamFlags(open(2), &flags), A_Err_NONE);
    EXPECT_EQ(flags, 0);
    ASSERT_EQ(dynamic->AEGP_SetDynamicStreamFlag(slider, AEGP_DynStreamFlag_HIDDEN, false, false), A_Err_NONE);
    EXPECT_EQ(effect->param(1).stream.dynamicFlags, 0);
}

TEST_F(StreamStateTest, TheParentOfAParameterIsItsEffectWithNameAndStackIndex) {
    const AEGP_DynamicStreamSuite5* dynamic = suites.DynamicStreamSuite5();
    AEGP_StreamRefH group = parentOf(slider);
    // The parent group of a parameter is named after its effect, and its index in its own parent
    // is the effect's position: 1, after "Before".
    EXPECT_EQ(nameOf(group), u"Subject");
    EXPECT_EQ(nameOf(slider), u"Amount");
    A_long index = -1;
    ASSERT_EQ(dynamic->AEGP_GetStreamIndexInParent(group, &index), A_Err_NONE);
    EXPECT_EQ(index, 1);

    // Renaming the group renames the Sim effect and keeps non-ASCII UTF-16 characters; a parameter
    // stream cannot be renamed this way.
    ASSERT_EQ(dynamic->AEGP_SetStreamName(group, reinterpret_cast<const A_UTF16Char*>(u"Renamed \u00e9")), A_Err_NONE);
    EXPECT_EQ(effect->name, u"Renamed \u00e9");
    EXPECT_EQ(nameOf(group), u"Renamed \u00e9");
    EXPECT_EQ(dynamic->AEGP_SetStreamName(slider, reinterpret_cast<const A_UTF16Char*>(u"x")), A_Err_PARAMETER);

    // Up to the layer's effect group, then the layer, which has no parent.
    AEGP_StreamRefH effects = parentOf(group);
    EXPECT_EQ(nameOf(effects), u"Effects");
    AEGP_StreamRefH layerGroup = parentOf(effects);
    EXPECT_EQ(nameOf(layerGroup), u"First");
    AEGP_StreamRefH none = reinterpret_cast<AEGP_StreamRefH>(&none);
    // The layer's stream has no parent: the call fails and nulls the sentinel output.
    EXPECT_EQ(dynamic->AEGP_GetNewParentStreamRef(1, layerGroup, &none), A_Err_PARAMETER);
    EXPECT_EQ(none, nullptr);
}

// Builds keyframe batches on the "Amount" slider: add places a keyframe at a layer time and
// returns its index in the batch, and set gives that index a one-dimensional value.
class KeyframeBatchTest : public StreamStateTest {
protected:
    const AEGP_KeyframeSuite4* keyframes() { return suites.KeyframeSuite4(); }
    A_long add(AEGP_AddKeyframesInfoH batch, A_Time time) {
        AEGP_KeyframeIndex index = -1;
        EXPECT_EQ(keyframes()->AEGP_AddKeyframes(batch, AEGP_LTimeMode_LayerTime, &time, &index), A_Err_NONE);
        return index;
    }
    void set(AEGP_AddKeyframesInfoH batch, A_long index, double value) {
        // The value names the slider as its stream; only the one_d member is filled.
        AEGP_StreamValue2 v{slider, {}};
        v.val.one_d = value;
        EXPECT_EQ(keyframes()->AEGP_SetAddKeyframe(batch, index, &v), A_Err_NONE);
    }
};

TEST_F(KeyframeBatchTest, ACommittedBatchWritesItsKeyframes) {
    AEGP_AddKeyframesInfoH batch = nullptr;
    // Keys are added out of order, first at 1 s with value 10 and then at 0 s with value 4.
    ASSERT_EQ(keyframes()->AEGP_StartAddKeyframes(slider, &batch), A_Err_NONE);
    set(batch, add(batch, {30, 30}), 10.0);
    set(batch, add(batch, {0, 30}), 4.0);
    EXPECT_TRUE(effect->param(1).value.keyframes().empty());  // nothing before the end
    ASSERT_EQ(keyframes()->AEGP_EndAddKeyframes(true, batch), A_Err_NONE);

    A_long count = 0;
    ASSERT_EQ(keyframes()->AEGP_GetStreamNumKFs(slider, &count), A_Err_NONE);
    EXPECT_EQ(count, 2);
    // The in point moves after the commit, but the keys are kept in layer time and sorted, so
    // index 1 is the 1 s key and reads 1.5 s, or 45/30, in composition time.
    layer.inPoint = 0.5;
    A_Time time{};
    ASSERT_EQ(keyframes()->AEGP_GetKeyframeTime(slider, 1, AEGP_LTimeMode_LayerTime, &time), A_Err_NONE);
    EXPECT_EQ(time.value, 30);
    EXPECT_EQ(time.scale, 30u);
    ASSERT_EQ(keyframes()->AEGP_GetKeyframeTime(slider, 1, AEGP_LTimeMode_CompTime, &time), A_Err_NONE);
    EXPECT_EQ(time.value, 45);
    EXPECT_EQ(keyframes()->AEGP_GetKeyframeTime(slider, 2, AEGP_LTimeMode_LayerTime, &time), A_Err_PARAMETER);
    // Halfway between 4 at 0 s and 10 at 1 s, linear interpolation gives 7.
    EXPECT_EQ(effect->param(1).value.at(0.5), std::vector<double>{7.0});

    // The project services log one batch with both keyframes added and both values set, and a
    // complete batch posts no host message.
    const auto batches = host.projectServices().batches();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].added, 2);
    EXPECT_EQ(batches[0].valuesSet, 2);
    EXPECT_TRUE(batches[0].ended && batches[0].committed);
    EXPECT_TRUE(host.records().hostMessages.empty());
}

TEST_F(KeyframeBatchTest, ADiscardedBatchWritesNothingAndAnUnsetKeyframeIsReported) {
    AEGP_AddKeyframesInfoH batch = nullptr;
    ASSERT_EQ(keyframes()->AEGP_StartAddKeyframes(slider, &batch), A_Err_NONE);
    set(batch, add(batch, {0, 1}), 3.0);
    ASSERT_EQ(keyframes()->AEGP_EndAddKeyframes(false, batch), A_Err_NONE);
    EXPECT_TRUE(effect->param(1).value.keyframes().empty());
    EXPECT_EQ(keyframes()->AEGP_EndAddKeyframes(false, batch), A_Err_PARAMETER);  // already ended

    ASSERT_EQ(keyframes()->AEGP_StartAddKeyframes(slider, &batch), A_Err_NONE);
    // A keyframe that is added but never given a value is still committed, and the host records a
    // message about it.
    add(batch, {1, 1});
    ASSERT_EQ(keyframes()->AEGP_EndAddKeyframes(true, batch), A_Err_NONE);
    ASSERT_EQ(host.records().hostMessages.size(), 1u);
    EXPECT_EQ(host.records().hostMessages[0], "a keyframe was committed without a value");
}

// As in a host: a parameter flagged PF_ParamFlag_CANNOT_TIME_VARY takes no keyframe and never varies.
TEST_F(KeyframeBatchTest, AParameterThatCannotVaryOverTimeTakesNoBatchAndNeverVaries) {
    // Stream 3 is the "Steady" slider from steadySlider.
    AEGP_StreamRefH steady = open(3);
    // A sentinel start value, so the test sees the refused call null the batch.
    AEGP_AddKeyframesInfoH batch = reinterpret_cast<AEGP_AddKeyframesInfoH>(&batch);
    EXPECT_EQ(keyframes()->AEGP_StartAddKeyframes(steady, &batch), A_Err_PARAMETER);
    EXPECT_EQ(batch, nullptr);
    EXPECT_TRUE(effect->param(3).value.keyframes().empty());
    // Even with an expression placed directly on the Sim stream, varying still reports false.
    effect->param(3).stream = {"time * 2", true, 0};
    EXPECT_FALSE(varying(steady));
    EXPECT_TRUE(host.records().hostMessages.empty());
}

TEST_F(KeyframeBatchTest, AnOpenBatchIsALeakAndInjectedErrorsKeepItOpen) {
    AEGP_AddKeyframesInfoH batch = nullptr;
    ASSERT_EQ(keyframes()->AEGP_StartAddKeyframes(slider, &batch), A_Err_NONE);
    std::string why;
    // While the batch is open the host is not clean, and the reason counts the batches not ended.
    EXPECT_FALSE(host.clean(&why));
    EXPECT_NE(why.find("1 keyframe batches not ended"), std::string::npos) << why;
    // The injected error makes the next EndAddKeyframes return 11 without ending the batch, so the
    // second call can still end it and succeed.
    host.faults().failCall("AEGP_EndAddKeyframes", 1, 11);
    EXPECT_EQ(keyframes()->AEGP_EndAddKeyframes(true, batch), 11);
    EXPECT_EQ(keyframes()->AEGP_EndAddKeyframes(true, batch), A_Err_NONE);
}

}  // namespace
