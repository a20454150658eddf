// Orvane::StreamBase and Orvane::Stream<T> through the simulated host.
#include <gtest/gtest.h>

#include "orvane/stream/stream.h"
#include "stream_fixture.h"

namespace {

using Orvane::Stream;
using Orvane::StreamBase;
using StreamTests::StreamFixture;

class StreamTest : public StreamFixture {};

// A stream that is not time-varying is fetched once and cached; later requests get that value
// whatever time, mode or pre-expression flag they ask for, and make no host read.
TEST_F(StreamTest, AConstantStreamIsReadOnceAtTheCommandsCurrentTime) {
    Stream<double> stream(1, inData(), suites);
    ASSERT_EQ(stream.init(effectRef, StreamTests::kSlider), PF_Err_NONE);
    // Drops the reads made by init, so only those made by getValue and isConstant are counted.
    takeReads();
    double value = 0;
    ASSERT_EQ(stream.getValue({0, 1}, AEGP_LTimeMode_LayerTime, false, &value), PF_Err_NONE);
    EXPECT_EQ(value, 7.0);
    ASSERT_EQ(stream.getValue({90, 30}, AEGP_LTimeMode_CompTime, true, &value), PF_Err_NONE);
    EXPECT_EQ(value, 7.0);
    bool constant = false;
    ASSERT_EQ(stream.isConstant(&constant), PF_Err_NONE);
    EXPECT_TRUE(constant);
    const auto reads = takeReads();
    ASSERT_EQ(reads.size(), 1u);
    // The single read used the command's own time, 15/30 of layer time, after expressions, not the
    // {0, 1} the first request named.
    EXPECT_EQ(reads[0].time.value, 15);
    EXPECT_EQ(reads[0].time.scale, 30u);
    EXPECT_EQ(reads[0].timeMode, AEGP_LTimeMode_LayerTime);
    EXPECT_FALSE(reads[0].preExpression);
}

// A time-varying stream goes to the host on every request, with the time, mode and pre-expression
// flag the caller gave.
TEST_F(StreamTest, AnAnimatedStreamIsReadAtEveryRequestedTime) {
    subject->param(StreamTests::kSlider).value.setKeyframes({{0.0, {0.0}}, {1.0, {10.0}}});
    Stream<double> stream(1, inData(), suites);
    ASSERT_EQ(stream.init(effectRef, StreamTests::kSlider), PF_Err_NONE);
    takeReads();
    double value = -1;
    ASSERT_EQ(stream.getValue({1, 4}, AEGP_LTimeMode_LayerTime, true, &value), PF_Err_NONE);
    // A quarter of the way from 0 at 0 s to 10 at 1 s, so time 1/4 gives 2.5.
    EXPECT_EQ(value, 2.5);
    ASSERT_EQ(stream.getValue({1, 4}, AEGP_LTimeMode_LayerTime, false, &value), PF_Err_NONE);
    const auto reads = takeReads();
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_TRUE(reads[0].preExpression);
    EXPECT_EQ(reads[1].time.value, 1);
    EXPECT_EQ(reads[1].time.scale, 4u);
    bool constant = true;
    ASSERT_EQ(stream.isConstant(&constant), PF_Err_NONE);
    EXPECT_FALSE(constant);
}

// setValue writes to the host but not into the cached constant, so this object still reads 7 while
// a newly initialised Stream reads 42.
TEST_F(StreamTest, SetValueLeavesTheCacheOfAConstantStream) {
    Stream<double> stream(1, inData(), suites);
    ASSERT_EQ(stream.init(effectRef, StreamTests::kSlider), PF_Err_NONE);
    double value = 0;
    ASSERT_EQ(stream.getValue({0, 1}, 0, false, &value), PF_Err_NONE);
    ASSERT_EQ(stream.setValue({0, 1}, 0, 42.0), PF_Err_NONE);
    ASSERT_EQ(stream.getValue({0, 1}, 0, false, &value), PF_Err_NONE);
    EXPECT_EQ(value, 7.0);
    Stream<double> fresh(1, inData(), suites);
    ASSERT_EQ(fresh.init(effectRef, StreamTests::kSlider), PF_Err_NONE);
    ASSERT_EQ(fresh.getValue({0, 1}, 0, false, &value), PF_Err_NONE);
    EXPECT_EQ(value, 42.0);
}

// If the first use fails, either when asking whether the stream is time-varying or when reading
// its value, the output becomes 0, the error is returned and nothing is cached, so the next call
// asks again and gets 7.
TEST_F(StreamTest, AFailedFirstUseWritesZeroAndIsAskedAgain) {
    Stream<double> stream(1, inData(), suites);
    ASSERT_EQ(stream.init(effectRef, StreamTests::kSlider), PF_Err_NONE);
    struct Case {
        const char* call;
    };
    for (const Case& c : {Case{"AEGP_IsStreamTimevarying"}, Case{"AEGP_GetNewStreamValue"}}) {
        Stream<double> failing(1, inData(), suites);
        ASSERT_EQ(failing.init(effectRef, StreamTests::kSlider), PF_Err_NONE);
        host.faults().failCall(c.call, 1, 21);
        double value = -1;
        EXPECT_EQ(failing.getValue({0, 1}, 0, false, &value), 21) << c.call;
        EXPECT_EQ(value, 0.0) << c.call;
        const int queries = calls("AEGP_IsStreamTimevarying");
        ASSERT_EQ(failing.getValue({0, 1}, 0, false, &value), PF_Err_NONE) << c.call;
        EXPECT_EQ(value, 7.0) << c.call;
        // Exactly one new AEGP_IsStreamTimevarying call shows that the second getValue repeated
        // the first-use query.
        EXPECT_EQ(calls("AEGP_IsStreamTimevarying"), queries + 1) << c.call;
    }
}

TEST_F(StreamTest, AFailedReadOfAnAnimatedStreamWritesZero) {
    subject->param(StreamTests::kSlider).value.setKeyframes({{0.0, {5.0}}, {1.0, {10.0}}});
    Stream<double> stream(1, inData(), suites);
    ASSERT_EQ(stream.init(effectRef, StreamTests::kSlider), PF_Err_NONE);
    bool constant = true;
    // isConstant runs first, so the stream already knows it is animated when the value read fails.
    ASSERT_EQ(stream.isConstant(&constant), PF_Err_NONE);
    host.faults().failCall("AEGP_GetNewStreamValue", 1, 8);
    double value = -1;
    EXPECT_EQ(stream.getValue({0, 1}, 0, false, &value), 8);
    // Even on the animated path, a failed read writes 0 and returns the injected 8.
    EXPECT_EQ(value, 0.0);
}

TEST_F(StreamTest, BoolTruncatesTowardZeroAndWritesOneOrZero) {
    struct Case {
        double stored;
        bool read;
    };
    for (const Case& c : {Case{0.7, false}, Case{1.0, true}, Case{-0.99, false}, Case{-1.0, true}, Case{1e300, true},
                          Case{0.0, false}}) {
        subject->param(StreamTests::kCheckbox).value.setConstant({c.stored});
        // Starts at the opposite of the expected value, so a missing write would fail the check.
        bool value = !c.read;
        ASSERT_EQ(Orvane::getEffectValue<bool>(1, inData(), suites, effectRef, StreamTests::kCheckbox, {0, 1}, 0, false,
                                               &value),
                  PF_Err_NONE);
        EXPECT_EQ(value, c.read) << c.stored;
    }
    for (bool written : {true, false}) {
        ASSERT_EQ(Orvane::setEffectValue<bool>(1, inData(), suites, effectRef, StreamTests::kCheckbox, {0, 1}, 0,
                                               written),
                  PF_Err_NONE);
        EXPECT_EQ(subject->param(StreamTests::kCheckbox).value.at(0), std::vector<double>{written ? 1.0 : 0.0});
    }
}

// Each value type maps to its host form: an int from a layer parameter is the raw layer id, and
// points and colours come back field by field.
TEST_F(StreamTest, EachTypeReadsItsHostValue) {
    int id = 0;
    ASSERT_EQ(Orvane::getEffectValue<int>(1, inData(), suites, effectRef, StreamTests::kLayer, {0, 1}, 0, false, &id),
              PF_Err_NONE);
    EXPECT_EQ(static_cast<A_u_long>(id), other.id);  // the raw identifier
    AEGP_TwoDVal point{};
    ASSERT_EQ(Orvane::getEffectValue(1, inData(), suites, effectRef, StreamTests::kPoint, {0, 1}, 0, false, &point),
              PF_Err_NONE);
    EXPECT_EQ(point.x, 3.5);
    EXPECT_EQ(point.y, -2.0);
    AEGP_ThreeDVal point3D{};
    ASSERT_EQ(Orvane::getEffectValue(1, inData(), suites, effectRef, StreamTests::kPoint3D, {0, 1}, 0, false, &point3D),
              PF_Err_NONE);
    EXPECT_EQ(point3D.z, 3.0);
    AEGP_ColorVal color{};
    ASSERT_EQ(Orvane::getEffectValue(1, inData(), suites, effectRef, StreamTests::kColor, {0, 1}, 0, false, &color),
              PF_Err_NONE);
    // colorParam's values follow AEGP_ColorVal's order of alpha, red, green and blue, so greenF is
    // the third value, 0.5.
    EXPECT_EQ(color.greenF, 0.5);

    // The write takes the id of the first layer, and the parameter then holds 1.0.
    ASSERT_EQ(Orvane::setEffectValue<int>(1, inData(), suites, effectRef, StreamTests::kLayer, {0, 1}, 0,
                                          static_cast<int>(layer.id)),
              PF_Err_NONE);
    EXPECT_EQ(subject->param(StreamTests::kLayer).value.at(0), std::vector<double>{1.0});
}

// getLayerStreamValue and setLayerStreamValue each do the whole job in one call, with no Stream
// object kept by the caller.
TEST_F(StreamTest, LayerStreamsReadAndWriteInOneCall) {
    AEGP_ThreeDVal position{};
    ASSERT_EQ(Orvane::getLayerStreamValue(1, inData(), suites, TestSupport::handleOf(layer), AEGP_LayerStream_POSITION,
                                          {0, 1}, 0, false, &position),
              PF_Err_NONE);
    EXPECT_EQ(position.x, 50.0);
    ASSERT_EQ(Orvane::setLayerStreamValue(1, inData(), suites, TestSupport::handleOf(layer), AEGP_LayerStream_OPACITY,
                                          {0, 1}, 0, 25.0),
              PF_Err_NONE);
    EXPECT_EQ(layer.property(AEGP_LayerStream_OPACITY)->value.at(0), std::vector<double>{25.0});
    double out = -1;
    EXPECT_EQ(Orvane::getLayerStreamValue(1, inData(), suites, TestSupport::handleOf(layer), 99, {0, 1}, 0, false,
                                          &out),
              A_Err_PARAMETER);
    // An unknown layer stream number, 99, fails with A_Err_PARAMETER and still writes 0 to the
    // output.
    EXPECT_EQ(out, 0.0);
}

// hide and show read the dynamic stream flags first and write AEGP_DynStreamFlag_HIDDEN only when
// it would change; hide uses the effect it is given or, without one, obtains its own through
// AEGP_GetNewEffectForEffect.
TEST_F(StreamTest, HideAndShowWriteOnlyWhenTheFlagChanges) {
    StreamBase stream(1, inData(), suites);
    ASSERT_EQ(stream.init(effectRef, StreamTests::kPoint), PF_Err_NONE);
    ASSERT_EQ(stream.hide(effectRef), PF_Err_NONE);
    EXPECT_EQ(subject->param(StreamTests::kPoint).stream.dynamicFlags, AEGP_DynStreamFlag_HIDDEN);
    const int writes = calls("AEGP_SetDynamicStreamFlag");
    ASSERT_EQ(stream.hide(), PF_Err_NONE);  // already hidden: no write
    EXPECT_EQ(calls("AEGP_SetDynamicStreamFlag"), writes);
    ASSERT_EQ(stream.show(), PF_Err_NONE);
    EXPECT_EQ(subject->param(StreamTests::kPoint).stream.dynamicFlags, 0);
    EXPECT_EQ(calls("AEGP_SetDynamicStreamFlag"), writes + 1);

    host.faults().failCall("AEGP_GetDynamicStreamFlags", 1, 13);
    // When reading the flags fails, hide returns 13 and writes nothing.
    EXPECT_EQ(stream.hide(effectRef), 13);
    EXPECT_EQ(calls("AEGP_SetDynamicStreamFlag"), writes + 1);
    host.faults().failCall("AEGP_GetNewEffectForEffect", 1, 14);
    // Without an effect argument, a failure to obtain the effect is returned as is.
    EXPECT_EQ(stream.hide(), 14);
}

TEST_F(StreamTest, ExpressionsAndKeyframeTimes) {
    StreamBase stream(1, inData(), suites);
    ASSERT_EQ(stream.init(effectRef, StreamTests::kSlider), PF_Err_NONE);
    std::string text = "unchanged";
    ASSERT_EQ(stream.getExpression(text), PF_Err_NONE);
    // With no expression set, the string keeps what it already held.
    EXPECT_EQ(text, "unchanged");
    ASSERT_EQ(stream.setExpression("value * 2"), PF_Err_NONE);
    ASSERT_EQ(stream.getExpression(text), PF_Err_NONE);
    EXPECT_EQ(text, "value * 2");
    unsigned char enabled = 0;
    ASSERT_EQ(stream.getExpressionState(enabled), PF_Err_NONE);
    // After an expression is set, its state reads as enabled, 1.
    EXPECT_EQ(enabled, 1);
    ASSERT_EQ(stream.setExpressionState(0), PF_Err_NONE);
    ASSERT_EQ(stream.getExpressionState(enabled), PF_Err_NONE);
    EXPECT_EQ(enabled, 0);

    // Keyframes at 0.5 s and 2 s replace the constant value.
    subject->param(StreamTests::kSlider).value.setKeyframes({{0.5, {1.0}}, {2.0, {3.0}}});
    int count = 0;
    ASSERT_EQ(stream.getKeyframeNum(count), PF_Err_NONE);
    EXPECT_EQ(count, 2);
    A_Time time{};
    ASSERT_EQ(stream.getKeyframeTime(1, AEGP_LTimeMode_LayerTime, time), PF_Err_NONE);
    EXPECT_EQ(time.value, 60);
    // Index 1 is the second keyframe, at 2 s, which at 30 per second is 60/30.
    EXPECT_EQ(time.scale, 30u);
}

// init disposes a stream it already holds before opening the new one.
TEST_F(StreamTest, InitDisposesTheHeldStreamFirst) {
    StreamBase stream(1, inData(), suites);
    ASSERT_EQ(stream.init(effectRef, StreamTests::kSlider), PF_Err_NONE);
    ASSERT_EQ(stream.init(TestSupport::handleOf(layer), AEGP_LayerStream_POSITION), PF_Err_NONE);
    // Passing init the stream the object already holds shows the dispose-first order.
    StreamBase group(1, inData(), suites);
    ASSERT_EQ(group.init(effectRef, StreamTests::kSlider), PF_Err_NONE);
    ASSERT_EQ(group.init(group.get()), A_Err_PARAMETER);  // the child is disposed before it is asked about
    EXPECT_EQ(group.get(), nullptr);
    // After that failure the object holds nothing, and disposing an empty object succeeds.
    EXPECT_EQ(group.dispose(), PF_Err_NONE);  // empty

    // A failed dispose empties the object and stops the init.
    const int asked = calls("AEGP_GetNewLayerStream");
    host.faults().failCall("AEGP_DisposeStream", 1, 17);
    EXPECT_EQ(stream.init(TestSupport::handleOf(layer), AEGP_LayerStream_SCALE), 17);
    EXPECT_EQ(stream.get(), nullptr);
    // The unchanged count shows no new layer stream was requested after the failed dispose.
    EXPECT_EQ(calls("AEGP_GetNewLayerStream"), asked);
    expectClean = false;  // the host kept the stream it failed to dispose
}

// Without the version 2 effect suite, hide throws before obtaining any effect reference of its
// own.
TEST_F(StreamTest, HideWithoutTheEffectSuiteTakesNoReference) {
    StreamBase stream(1, inData(), suites);
    ASSERT_EQ(stream.init(effectRef, StreamTests::kPoint), PF_Err_NONE);
    host.faults().refuseSuite(kAEGPEffectSuite, kAEGPEffectSuiteVersion2);
    // The refused suite surfaces as a thrown int, not as a returned error.
    EXPECT_THROW(stream.hide(), int);
    EXPECT_EQ(calls("AEGP_GetNewEffectForEffect"), 1);  // the fixture's own
    // The suite is allowed again so the fixture's TearDown can dispose its effect reference
    // through EffectSuite2.
    host.faults().allowSuite(kAEGPEffectSuite, kAEGPEffectSuiteVersion2);
}

// A refused stream suite makes init throw PF_Err_BAD_CALLBACK_PARAM as an int.
TEST_F(StreamTest, AMissingSuiteThrows516) {
    host.faults().refuseSuite(kAEGPStreamSuite, kAEGPStreamSuiteVersion9);
    StreamBase stream(1, inData(), suites);
    try {
        stream.init(effectRef, StreamTests::kSlider);
        // Reached only if init returned instead of throwing.
        FAIL() << "no throw";
    } catch (int err) {
        EXPECT_EQ(err, PF_Err_BAD_CALLBACK_PARAM);
    }
}

}  // namespace
