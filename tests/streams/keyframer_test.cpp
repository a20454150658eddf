// Orvane::Keyframer<T> and the nested keyframer of Orvane::Stream<T>: the batch
// protocol, commit and discard, and what failures do to the batch.
#include <gtest/gtest.h>

#include "orvane/keyframe/keyframer.h"
#include "stream_fixture.h"

namespace {

using Orvane::Keyframer;
using Orvane::Stream;
using StreamTests::StreamFixture;

// Helpers read the keyframes the host holds for the slider and the records of the keyframe batches
// it saw.
class KeyframerTest : public StreamFixture {
protected:
    std::vector<Sim::Keyframe> sliderKeys() { return subject->param(StreamTests::kSlider).value.keyframes(); }
    // Most tests open exactly one batch; this checks that and returns an empty record rather than
    // indexing an empty list.
    Sim::BatchRecord onlyBatch() {
        const auto batches = host.projectServices().batches();
        EXPECT_EQ(batches.size(), 1u);
        return batches.empty() ? Sim::BatchRecord{} : batches[0];
    }
    // Takes the first dimension of each keyframe's value in keyframe order, so one-dimensional
    // streams compare as plain lists.
    static std::vector<double> values(const std::vector<Sim::Keyframe>& keys) {
        std::vector<double> v;
        for (const auto& k : keys) v.push_back(k.value.at(0));
        return v;
    }
};

// start opens a batch, each add makes a keyframe and sets its value, and end commits; each add
// costs one AEGP_AddKeyframes, one AEGP_SetAddKeyframe and one AEGP_DisposeStreamValue.
TEST_F(KeyframerTest, StartAddEndCommitsWithTheHostProtocol) {
    Stream<double> stream(1, inData(), suites);
    ASSERT_EQ(stream.init(effectRef, StreamTests::kSlider), PF_Err_NONE);
    Keyframer<double> keyframer(1, inData(), suites, stream);
    ASSERT_EQ(keyframer.start(), PF_Err_NONE);
    // Times are value over scale: {0, 30} is 0 s and {30, 30} is 1 s of layer time.
    ASSERT_EQ(keyframer.add(AEGP_LTimeMode_LayerTime, {0, 30}, 1.5), PF_Err_NONE);
    ASSERT_EQ(keyframer.add(AEGP_LTimeMode_LayerTime, {30, 30}, 2.5), PF_Err_NONE);
    EXPECT_EQ(calls("AEGP_AddKeyframes"), 2);
    EXPECT_EQ(calls("AEGP_SetAddKeyframe"), 2);
    EXPECT_EQ(calls("AEGP_DisposeStreamValue"), 2);
    ASSERT_EQ(keyframer.end(), PF_Err_NONE);
    // After a successful end the keyframer holds no batch.
    EXPECT_FALSE(keyframer.batchOpen());
    EXPECT_EQ(values(sliderKeys()), (std::vector<double>{1.5, 2.5}));
    EXPECT_TRUE(onlyBatch().committed);
    EXPECT_EQ(keyframer.end(), PF_Err_BAD_CALLBACK_PARAM);  // no batch
}

// Leaving the scope with a batch still open ends it on the host without committing, so the added
// keyframe never reaches the slider.
TEST_F(KeyframerTest, DestroyedWithAnOpenBatchDiscardsIt) {
    Stream<double> stream(1, inData(), suites);
    ASSERT_EQ(stream.init(effectRef, StreamTests::kSlider), PF_Err_NONE);
    {
        Keyframer<double> keyframer(1, inData(), suites, stream);
        ASSERT_EQ(keyframer.start(), PF_Err_NONE);
        ASSERT_EQ(keyframer.add(AEGP_LTimeMode_LayerTime, {0, 30}, 1.5), PF_Err_NONE);
    }
    EXPECT_TRUE(sliderKeys().empty());
    EXPECT_TRUE(onlyBatch().ended);
    EXPECT_FALSE(onlyBatch().committed);
}

// A failed AEGP_EndAddKeyframes leaves the batch open; it is dropped, uncommitted, only when the
// keyframer is destroyed.
TEST_F(KeyframerTest, AFailedEndKeepsTheBatchOpenUntilDestruction) {
    Stream<double> stream(1, inData(), suites);
    ASSERT_EQ(stream.init(effectRef, StreamTests::kSlider), PF_Err_NONE);
    {
        Keyframer<double> keyframer(1, inData(), suites, stream);
        ASSERT_EQ(keyframer.start(), PF_Err_NONE);
        EXPECT_EQ(keyframer.start(), PF_Err_BAD_CALLBACK_PARAM);  // one batch at a time
        ASSERT_EQ(keyframer.add(AEGP_LTimeMode_LayerTime, {0, 30}, 1.5), PF_Err_NONE);
        host.faults().failCall("AEGP_EndAddKeyframes", 1, 23);
        // The injected code 23 is returned by end unchanged.
        EXPECT_EQ(keyframer.end(), 23);
        EXPECT_TRUE(keyframer.batchOpen());
    }
    EXPECT_TRUE(sliderKeys().empty());
    EXPECT_FALSE(onlyBatch().committed);
}

// A keyframe that was added but got no value must never be committed.
TEST_F(KeyframerTest, AFailureAfterTheAddDiscardsTheBatch) {
    // Both calls come after AEGP_AddKeyframes has made the keyframe, so their failure would leave
    // it valueless; the whole batch is dropped at once, including the good first keyframe, and no
    // host message is shown.
    for (const char* call : {"AEGP_GetNewStreamValue", "AEGP_SetAddKeyframe"}) {
        // Logs are cleared each round so onlyBatch sees only this round's batch.
        host.projectServices().clearLogs();
        Stream<double> stream(1, inData(), suites);
        ASSERT_EQ(stream.init(effectRef, StreamTests::kSlider), PF_Err_NONE);
        Keyframer<double> keyframer(1, inData(), suites, stream);
        ASSERT_EQ(keyframer.start(), PF_Err_NONE);
        ASSERT_EQ(keyframer.add(AEGP_LTimeMode_LayerTime, {0, 30}, 1.5), PF_Err_NONE);
        host.faults().failCall(call, 1, 19);
        EXPECT_EQ(keyframer.add(AEGP_LTimeMode_LayerTime, {30, 30}, 2.5), 19) << call;
        EXPECT_FALSE(keyframer.batchOpen()) << call;
        // The batch was dropped inside add rather than at destruction, so end finds nothing to
        // end.
        EXPECT_EQ(keyframer.end(), PF_Err_BAD_CALLBACK_PARAM) << call;
        EXPECT_TRUE(sliderKeys().empty()) << call;
        EXPECT_FALSE(onlyBatch().committed) << call;
        EXPECT_TRUE(host.records().hostMessages.empty()) << call;
    }
}

// When AEGP_AddKeyframes itself fails no keyframe exists, so no value is set and the batch stays
// usable for the next add.
TEST_F(KeyframerTest, AFailedAddSetsNothingAndKeepsTheBatch) {
    Stream<double> stream(1, inData(), suites);
    ASSERT_EQ(stream.init(effectRef, StreamTests::kSlider), PF_Err_NONE);
    Keyframer<double> keyframer(1, inData(), suites, stream);
    ASSERT_EQ(keyframer.start(), PF_Err_NONE);
    host.faults().failCall("AEGP_AddKeyframes", 1, 29);
    EXPECT_EQ(keyframer.add(AEGP_LTimeMode_LayerTime, {0, 30}, 1.5), 29);
    EXPECT_EQ(calls("AEGP_SetAddKeyframe"), 0);
    ASSERT_EQ(keyframer.add(AEGP_LTimeMode_LayerTime, {30, 30}, 2.5), PF_Err_NONE);
    ASSERT_EQ(keyframer.end(), PF_Err_NONE);
    // Only the second add's keyframe is committed.
    EXPECT_EQ(values(sliderKeys()), std::vector<double>{2.5});
}

// A host stream value counts as true when it is not zero, so 0.5 and -0.25 are written as 1 and
// only 0.0 as 0; the bool added directly at the end writes 1.
TEST_F(KeyframerTest, BoolKeyframesFromHostValuesUseNotZero) {
    Stream<bool> stream(1, inData(), suites);
    ASSERT_EQ(stream.init(effectRef, StreamTests::kCheckbox), PF_Err_NONE);
    Keyframer<bool> keyframer(1, inData(), suites, stream);
    ASSERT_EQ(keyframer.start(), PF_Err_NONE);
    struct Case {
        double host;
        double written;
    };
    const Case cases[] = {{0.5, 1.0}, {0.0, 0.0}, {-0.25, 1.0}};
    // Frames 0 to 3 at 30 per second, one for each add.
    A_long frame = 0;
    for (const Case& c : cases) {
        AEGP_StreamValue2 value{};
        value.val.one_d = c.host;
        ASSERT_EQ(keyframer.add(AEGP_LTimeMode_LayerTime, {frame++, 30}, value), PF_Err_NONE);
    }
    ASSERT_EQ(keyframer.add(AEGP_LTimeMode_LayerTime, {frame++, 30}, true), PF_Err_NONE);
    ASSERT_EQ(keyframer.end(), PF_Err_NONE);
    EXPECT_EQ(values(subject->param(StreamTests::kCheckbox).value.keyframes()),
              (std::vector<double>{1.0, 0.0, 1.0, 1.0}));
}

// With AEGP_StartAddKeyframes failing every time, neither this keyframer nor the stream's nested
// keyframer ever reaches AEGP_AddKeyframes or AEGP_EndAddKeyframes.
TEST_F(KeyframerTest, AFailedStartLeavesNoBatchToEnd) {
    Stream<double> stream(1, inData(), suites);
    ASSERT_EQ(stream.init(effectRef, StreamTests::kSlider), PF_Err_NONE);
    host.faults().failAllCalls("AEGP_StartAddKeyframes", 71);
    {
        Keyframer<double> keyframer(1, inData(), suites, stream);
        EXPECT_EQ(keyframer.start(), 71);
        EXPECT_FALSE(keyframer.batchOpen());
        auto nested = stream.getKeyframer();
        // The nested keyframer opens its batch on its first add, so the start failure, 71, is what
        // that add returns.
        EXPECT_EQ(nested.add(AEGP_LTimeMode_LayerTime, {0, 30}, 1.0), 71);
    }
    EXPECT_EQ(calls("AEGP_AddKeyframes"), 0);
    EXPECT_EQ(calls("AEGP_EndAddKeyframes"), 0);
    // The fault set by failAllCalls lasts until it is cleared, so it is removed before the test
    // ends.
    host.faults().clearCallFaults("AEGP_StartAddKeyframes");
}

// A nested keyframer that is created and dropped without any add opens no batch.
TEST_F(KeyframerTest, NestedKeyframerWithoutAddMakesNoHostCall) {
    Stream<double> stream(1, inData(), suites);
    ASSERT_EQ(stream.init(effectRef, StreamTests::kSlider), PF_Err_NONE);
    { auto keyframer = stream.getKeyframer(); }
    EXPECT_EQ(calls("AEGP_StartAddKeyframes"), 0);
    EXPECT_EQ(calls("AEGP_EndAddKeyframes"), 0);
}

// The nested keyframer commits on destruction if at least one add worked; the failed second add,
// 31, makes no keyframe, and the batch was started only once.
TEST_F(KeyframerTest, NestedKeyframerCommitsWhenAnyAddSucceeded) {
    Stream<AEGP_TwoDVal> stream(1, inData(), suites);
    ASSERT_EQ(stream.init(effectRef, StreamTests::kPoint), PF_Err_NONE);
    {
        auto keyframer = stream.getKeyframer();
        ASSERT_EQ(keyframer.add(AEGP_LTimeMode_LayerTime, {0, 30}, AEGP_TwoDVal{1, 2}), PF_Err_NONE);
        host.faults().failCall("AEGP_AddKeyframes", 1, 31);
        EXPECT_EQ(keyframer.add(AEGP_LTimeMode_LayerTime, {30, 30}, AEGP_TwoDVal{3, 4}), 31);
        EXPECT_EQ(calls("AEGP_StartAddKeyframes"), 1);
    }
    const auto keys = subject->param(StreamTests::kPoint).value.keyframes();
    ASSERT_EQ(keys.size(), 1u);
    // An AEGP_TwoDVal keyframe is stored as its x and y.
    EXPECT_EQ(keys[0].value, (std::vector<double>{1, 2}));
    EXPECT_TRUE(onlyBatch().committed);
}

// When every add failed there is nothing to commit, so destruction ends the batch without
// committing; the batch record shows it was still opened.
TEST_F(KeyframerTest, NestedKeyframerWhoseEveryAddFailedDiscards) {
    Stream<double> stream(1, inData(), suites);
    ASSERT_EQ(stream.init(effectRef, StreamTests::kSlider), PF_Err_NONE);
    {
        auto keyframer = stream.getKeyframer();
        host.faults().failAllCalls("AEGP_AddKeyframes", 37);
        EXPECT_EQ(keyframer.add(AEGP_LTimeMode_LayerTime, {0, 30}, 1.0), 37);
        EXPECT_EQ(keyframer.add(AEGP_LTimeMode_LayerTime, {1, 30}, 2.0), 37);
        host.faults().clearCallFaults("AEGP_AddKeyframes");
    }
    EXPECT_TRUE(onlyBatch().ended);
    EXPECT_FALSE(onlyBatch().committed);
}

// The failed value read leaves the first batch with a valueless keyframe, so that batch is
// discarded along with the good 0 s keyframe; the next add opens a fresh batch that commits only
// the 2 s keyframe holding 3.0.
TEST_F(KeyframerTest, NestedKeyframerDropsABatchWithAValuelessKeyframeAndStartsAnew) {
    Stream<double> stream(1, inData(), suites);
    ASSERT_EQ(stream.init(effectRef, StreamTests::kSlider), PF_Err_NONE);
    {
        auto keyframer = stream.getKeyframer();
        ASSERT_EQ(keyframer.add(AEGP_LTimeMode_LayerTime, {0, 30}, 1.0), PF_Err_NONE);
        host.faults().failCall("AEGP_GetNewStreamValue", 1, 41);
        EXPECT_EQ(keyframer.add(AEGP_LTimeMode_LayerTime, {30, 30}, 2.0), 41);
        ASSERT_EQ(keyframer.add(AEGP_LTimeMode_LayerTime, {60, 30}, 3.0), PF_Err_NONE);
    }
    EXPECT_EQ(values(sliderKeys()), std::vector<double>{3.0});
    const auto batches = host.projectServices().batches();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_FALSE(batches[0].committed);
    EXPECT_TRUE(batches[1].committed);
    // The drop is silent: no message reaches the host.
    EXPECT_TRUE(host.records().hostMessages.empty());
}

}  // namespace
