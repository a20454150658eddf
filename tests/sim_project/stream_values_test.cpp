// Stream values of effect parameters and layer properties: kinds, times in layer
// and composition time, writing, the read log and injected errors.
#include <gtest/gtest.h>

#include "support/project_support.h"

namespace {

using TestSupport::handleOf;

class StreamValuesTest : public TestSupport::ProjectTest {
protected:
    void SetUp() override {
        effect = &applyStandIn(other, "Values",
                               {TestSupport::sliderParam("Slider", 7), TestSupport::pointParam("Point", 3.5, -2),
                                TestSupport::point3DParam("P3", 1, 2, 3),
                                TestSupport::colorParam("C", 1, 0.25, 0.5, 0.75),
                                TestSupport::layerParam("Layer", 1), TestSupport::layerParam("None", 0),
                                TestSupport::layerParam("Own", -1), TestSupport::popupParam("Popup", "a|b", 2)});
        // Index 0 is the only effect on `other`.
        ASSERT_EQ(suites.EffectSuite3()->AEGP_GetLayerEffectByIndex(1, handleOf(other), 0, &effectRef), A_Err_NONE);
    }
    void TearDown() override {
        // All streams are disposed before the effect reference and the base teardown.
        for (AEGP_StreamRefH s : opened) streams()->AEGP_DisposeStream(s);
        suites.EffectSuite3()->AEGP_DisposeEffect(effectRef);
        ProjectTest::TearDown();
    }

    const AEGP_StreamSuite9* streams() { return suites.StreamSuite9(); }
    AEGP_StreamRefH stream(int index) {
        AEGP_StreamRefH s = nullptr;
        EXPECT_EQ(streams()->AEGP_GetNewEffectStreamByIndex(1, effectRef, index, &s), A_Err_NONE);
        opened.push_back(s);
        return s;
    }
    // Fetches and disposes a value.
    A_Err read(AEGP_StreamRefH s, A_Time time, AEGP_StreamVal2* out, AEGP_LTimeMode mode = AEGP_LTimeMode_LayerTime) {
        AEGP_StreamValue2 value{};
        // time is taken by value so that its address can be passed; the value is copied out even
        // when the call fails, which leaves the zero-initialised fields.
        const A_Err err = streams()->AEGP_GetNewStreamValue(1, s, mode, &time, false, &value);
        *out = value.val;
        // Disposal happens only when the call filled in streamH, so failed reads are not disposed.
        if (value.streamH) {
            EXPECT_EQ(streams()->AEGP_DisposeStreamValue(&value), A_Err_NONE);
        }
        return err;
    }

    Sim::EffectInstance* effect = nullptr;
    AEGP_EffectRefH effectRef = nullptr;
    std::vector<AEGP_StreamRefH> opened;
};

TEST_F(StreamValuesTest, EachKindIsDeliveredInItsField) {
    AEGP_StreamVal2 v{};
    ASSERT_EQ(read(stream(1), {0, 1}, &v), A_Err_NONE);
    // The popup at stream 8 comes back as its default number, 2, in one_d.
    EXPECT_EQ(v.one_d, 7.0);
    ASSERT_EQ(read(stream(2), {0, 1}, &v), A_Err_NONE);
    EXPECT_EQ(v.two_d.x, 3.5);
    EXPECT_EQ(v.two_d.y, -2.0);
    ASSERT_EQ(read(stream(3), {0, 1}, &v), A_Err_NONE);
    EXPECT_EQ(v.three_d.z, 3.0);
    ASSERT_EQ(read(stream(4), {0, 1}, &v), A_Err_NONE);
    // The color fields follow the arguments to colorParam as alpha, red, green, blue.
    EXPECT_EQ(v.color.alphaF, 1.0);
    EXPECT_EQ(v.color.redF, 0.25);
    EXPECT_EQ(v.color.blueF, 0.75);
    ASSERT_EQ(read(stream(8), {0, 1}, &v), A_Err_NONE);
    EXPECT_EQ(v.one_d, 2.0);
}

TEST_F(StreamValuesTest, LayerParametersHoldTheRawLayerIdentifier) {
    AEGP_StreamVal2 v{};
    ASSERT_EQ(read(stream(5), {0, 1}, &v), A_Err_NONE);
    // Layer parameters deliver layer identifiers, not the numbers given to layerParam: 1 gives
    // `layer`'s id, 0 gives 0, and -1 gives `other`, the layer holding the effect.
    EXPECT_EQ(v.layer_id, layer.id);
    ASSERT_EQ(read(stream(6), {0, 1}, &v), A_Err_NONE);
    EXPECT_EQ(v.layer_id, 0u);
    ASSERT_EQ(read(stream(7), {0, 1}, &v), A_Err_NONE);
    EXPECT_EQ(v.layer_id, other.id);

    // Written back by identifier; an identifier of no layer is refused.
    AEGP_StreamRefH none = stream(6);
    AEGP_StreamValue2 value{none, {}};
    value.val.layer_id = other.id;
    // Writing `other`'s identifier stores 2 in the parameter; an identifier that no layer has is
    // refused.
    ASSERT_EQ(streams()->AEGP_SetStreamValue(1, none, &value), A_Err_NONE);
    EXPECT_EQ(effect->param(6).value.at(0.0), std::vector<double>{2.0});
    value.val.layer_id = 9999;
    EXPECT_EQ(streams()->AEGP_SetStreamValue(1, none, &value), A_Err_PARAMETER);
}

TEST_F(StreamValuesTest, KeyframedValuesAtLayerAndCompositionTimes) {
    // With the in point at 1 s and keys at 0 s (value 0) and 2 s (value 20) in layer time: layer
    // 0.5 s and comp 1.5 s both interpolate to 5, comp 0 s is layer -1 s, before the first key,
    // and holds 0, and layer 2 s lands on the last key.
    other.inPoint = 1.0;
    effect->param(1).value.setKeyframes({{0.0, {0.0}}, {2.0, {20.0}}});
    AEGP_StreamRefH s = stream(1);
    struct Case {
        AEGP_LTimeMode mode;
        A_Time time;
        double value;
    };
    for (const Case& c : {Case{AEGP_LTimeMode_LayerTime, {1, 2}, 5.0}, Case{AEGP_LTimeMode_CompTime, {3, 2}, 5.0},
                          Case{AEGP_LTimeMode_CompTime, {0, 1}, 0.0}, Case{AEGP_LTimeMode_LayerTime, {60, 30}, 20.0}}) {
        AEGP_StreamVal2 v{};
        ASSERT_EQ(read(s, c.time, &v, c.mode), A_Err_NONE);
        EXPECT_EQ(v.one_d, c.value) << c.mode << " " << c.time.value << "/" << c.time.scale;
    }
    // A keyframed stream cannot be given one value.
    AEGP_StreamValue2 value{s, {}};
    EXPECT_EQ(streams()->AEGP_SetStreamValue(1, s, &value), A_Err_PARAMETER);
}

TEST_F(StreamValuesTest, EveryReadIsLoggedWithItsTimeAndResult) {
    AEGP_StreamRefH s = stream(1);
    // Logs are cleared so that only the three reads below are counted.
    host.projectServices().clearLogs();
    AEGP_StreamVal2 v{};
    // The time is logged as given, 1543/12500, without reduction.
    read(s, {1543, 12500}, &v);
    // Only the next read fails with the injected 9; the read after it fails by itself because of
    // its scale.
    host.faults().failCall("AEGP_GetNewStreamValue", 1, 9);
    EXPECT_EQ(read(s, {7, 0}, &v), 9);
    EXPECT_EQ(read(s, {7, 0}, &v), A_Err_PARAMETER);  // zero scale
    // After the failed reads, v holds the zeroed value that read copies out.
    EXPECT_EQ(v.one_d, 0.0);
    const auto reads = host.projectServices().streamReads();
    ASSERT_EQ(reads.size(), 3u);
    // Each entry names the effect instance and parameter index that were read, with the time and
    // the result, failures included.
    EXPECT_EQ(reads[0].owner, effect);
    EXPECT_EQ(reads[0].index, 1);
    EXPECT_EQ(reads[0].time.value, 1543);
    EXPECT_EQ(reads[0].time.scale, 12500u);
    EXPECT_EQ(reads[0].result, A_Err_NONE);
    EXPECT_EQ(reads[1].result, 9);
    EXPECT_EQ(reads[2].result, A_Err_PARAMETER);
}

TEST_F(StreamValuesTest, UndisposedValuesAndStreamsAreLeaks) {
    AEGP_StreamRefH s = stream(1);
    AEGP_StreamValue2 value{};
    const A_Time now{0, 1};
    // The value is fetched without disposal so that the leak check can see it.
    ASSERT_EQ(streams()->AEGP_GetNewStreamValue(1, s, AEGP_LTimeMode_LayerTime, &now, false, &value), A_Err_NONE);
    EXPECT_EQ(value.streamH, s);
    std::string why;
    // The stream reference counts as well, since TearDown has not disposed it yet.
    EXPECT_FALSE(host.clean(&why));
    EXPECT_NE(why.find("1 stream values not disposed"), std::string::npos) << why;
    EXPECT_NE(why.find("1 stream references not disposed"), std::string::npos) << why;
    EXPECT_EQ(streams()->AEGP_DisposeStreamValue(&value), A_Err_NONE);
    EXPECT_EQ(streams()->AEGP_DisposeStreamValue(&value), A_Err_PARAMETER);  // twice
}

TEST_F(StreamValuesTest, LayerPropertiesHaveTheHostDefaults) {
    struct Case {
        AEGP_LayerStream which;
        std::vector<double> value;
    };
    // `other` is 40 by 30 in a 100 by 80 composition: position defaults to the composition's
    // centre, 50,40, and the anchor point to the layer's centre, 20,15.
    for (const Case& c : {Case{AEGP_LayerStream_POSITION, {50, 40, 0}}, Case{AEGP_LayerStream_ANCHORPOINT, {20, 15, 0}},
                          Case{AEGP_LayerStream_SCALE, {100, 100, 100}}, Case{AEGP_LayerStream_OPACITY, {100}},
                          Case{AEGP_LayerStream_ROTATION, {0}}}) {
        AEGP_StreamRefH s = nullptr;
        ASSERT_EQ(streams()->AEGP_GetNewLayerStream(1, handleOf(other), c.which, &s), A_Err_NONE);
        opened.push_back(s);
        AEGP_StreamVal2 v{};
        ASSERT_EQ(read(s, {0, 1}, &v), A_Err_NONE);
        // One-element expectations read one_d, and the rest read the three_d members.
        const std::vector<double> got = c.value.size() == 1
                                            ? std::vector<double>{v.one_d}
                                            : std::vector<double>{v.three_d.x, v.three_d.y, v.three_d.z};
        EXPECT_EQ(got, c.value) << c.which;
    }
    AEGP_StreamRefH s = nullptr;
    // 99 is no layer stream; the call fails and leaves a null reference.
    EXPECT_EQ(streams()->AEGP_GetNewLayerStream(1, handleOf(other), 99, &s), A_Err_PARAMETER);
    EXPECT_EQ(s, nullptr);
}

TEST_F(StreamValuesTest, StreamsOfARemovedEffectAnswerWithAnError) {
    AEGP_StreamRefH s = stream(1);
    // The effect is removed while the stream stays open; reading the stream or asking whether it
    // varies now fails with A_Err_PARAMETER.
    other.effects().clear();
    AEGP_StreamVal2 v{};
    EXPECT_EQ(read(s, {0, 1}, &v), A_Err_PARAMETER);
    A_Boolean varying = true;
    EXPECT_EQ(streams()->AEGP_IsStreamTimevarying(s, &varying), A_Err_PARAMETER);
}

}  // namespace
