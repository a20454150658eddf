/*
 * Checks Common::Stream, which binds to one effect parameter through the simulated host and writes
 * its value into a target variable through an optional converter. Host reads are cached by time.
 * The fixture applies a test element with two animated parameters and opens a command at 0.5 s.
 * Binding reads once at the command time; each later update or getValue either hits the cache or
 * reads the host at a time cut to fifty-thousandths of a second. TimeSettings switches the
 * process-wide sampling between exact times and a finite grid whose two neighbouring samples are
 * blended.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

#include "OrvaneStream.h"
#include "OrvaneTime.h"
#include "runtime_fixture.h"
#include "sim/faults.h"
#include "sim/host.h"

namespace {

using namespace RuntimeTest;

constexpr double kCommandTime = 0.5;  // 15 / 30

// Sets the process-wide sampling for one test and restores the defaults after it.
class TimeSettings {
public:
    // Writes the two static settings, which apply to every stream until the destructor runs.
    TimeSettings(bool infinite, double resolution) {
        Common::Time::INFINITE_TIME_RESOLUTION = infinite;
        Common::Time::TIME_RESOLUTION = resolution;
    }
    // Restores infinite resolution and the default step, so later tests see the defaults whatever
    // this one set.
    ~TimeSettings() {
        Common::Time::INFINITE_TIME_RESOLUTION = true;
        Common::Time::TIME_RESOLUTION = Common::Time::kDefaultTimeResolution;
    }
};

class ElementStreamTest : public LayerTest {
protected:
    void SetUp() override {
        element = &apply(layer, "OrvaneTestElement", elementParams());
        // 0 to 30000 over 10 s, so a read at the wrong time shows in the value.
        element->param(kAnimated).value.setKeyframes({{0.0, {0.0}}, {10.0, {30000.0}}});
        element->param(kSecondAnimated).value.setKeyframes({{0.0, {5.0}}, {1.0, {-5.0}}});
        command = std::make_unique<Command>(host, layer, 0, kCommandTime);
    }
    void TearDown() override {
        // The command goes first so that it is gone before the base fixture's teardown.
        command.reset();
        LayerTest::TearDown();
    }

    template <typename T>
    std::unique_ptr<Common::Stream<T>> bind(int index, T& target, typename Common::Stream<T>::ConvertFunc convert = {},
                                            A_Err expected = A_Err_NONE) {
        // The target is bound by reference, so init and later updates write straight into the
        // caller's variable.
        auto stream = std::make_unique<Common::Stream<T>>(kPluginId, command->inData(), command->suites(), target,
                                                          std::move(convert));
        // init performs the binding read; the stream is returned even when init fails so that a
        // test can inspect it.
        EXPECT_EQ(stream->init(command->effect(), index), expected);
        return stream;
    }

    // Copies the host's log of value reads, each with its time, time mode and pre-expression flag.
    std::vector<Sim::StreamRead> reads() { return host.projectServices().streamReads(); }
    // The parameter's stored value at the time a read asked for.
    double valueAt(int index, const A_Time& t) const {
        // Converts the rational host time to seconds and samples the stored keyframes there; each
        // read value is checked against this.
        return element->param(index).value.at(double(t.value) / double(t.scale))[0];
    }

    Sim::EffectInstance* element = nullptr;
    std::unique_ptr<Command> command;
};

TEST_F(ElementStreamTest, ConstantParameterIsReadOncePerStreamObject) {
    double value = 0;
    auto stream = bind(kConstant, value);
    EXPECT_TRUE(stream->isConstant());
    EXPECT_EQ(value, -2.7);
    // A constant parameter is read at binding and never again, whatever times are asked.
    for (double t : {0.0, 0.25, 3.0}) EXPECT_EQ(stream->update(t), A_Err_NONE);
    EXPECT_EQ(value, -2.7);
    ASSERT_EQ(reads().size(), 1u);
    double again = 0;
    // A second stream object on the same parameter reads again: nothing is shared between streams.
    auto second = bind(kConstant, again);
    EXPECT_EQ(reads().size(), 2u);
}

TEST_F(ElementStreamTest, BindingReadsTheCommandTimeExactly) {
    double value = 0;
    auto stream = bind(kAnimated, value);
    EXPECT_FALSE(stream->isConstant());
    ASSERT_EQ(reads().size(), 1u);
    const Sim::StreamRead read = reads()[0];
    // The command time 0.5 is read as exactly 15/30, not in fifty-thousandths.
    EXPECT_EQ(read.time.value, 15);
    EXPECT_EQ(read.time.scale, 30u);
    EXPECT_EQ(read.timeMode, AEGP_LTimeMode_LayerTime);
    EXPECT_FALSE(read.preExpression);
    EXPECT_EQ(value, valueAt(kAnimated, read.time));
}

TEST_F(ElementStreamTest, AnimatedParameterIsReadOncePerDistinctTime) {
    double value = 0;
    // The converter is applied to cached values as well as to fresh ones.
    auto stream = bind(kAnimated, value, [](double v) { return v * 0.01; });
    // 0.1 and 0.2 repeat, and 0.5 was read at binding, so only two new reads happen.
    for (double t : {0.1, 0.1, 0.2, 0.1, kCommandTime, 0.2, 0.1}) {
        ASSERT_EQ(stream->update(t), A_Err_NONE);
        EXPECT_EQ(value, valueAt(kAnimated, Common::Time::toHostTime(t)) * 0.01) << t;
    }
    EXPECT_EQ(reads().size(), 3u);  // binding, 0.1, 0.2
}

TEST_F(ElementStreamTest, ReadsAskTheHostAtReducedFiftyThousandths) {
    double value = 0;
    auto stream = bind(kAnimated, value);
    ASSERT_EQ(stream->update(0.123456), A_Err_NONE);
    ASSERT_EQ(stream->update(0.1234561), A_Err_NONE);  // quantises alike, still its own key
    const std::vector<Sim::StreamRead> log = reads();
    ASSERT_EQ(log.size(), 3u);
    for (std::size_t i : {1u, 2u}) {
        // 0.123456 × 50000 = 6172.8 truncates to 6172, reduced by 4 to 1543/12500.
        EXPECT_EQ(log[i].time.value, 1543);
        EXPECT_EQ(log[i].time.scale, 12500u);
        EXPECT_EQ(log[i].timeMode, AEGP_LTimeMode_LayerTime);
        EXPECT_FALSE(log[i].preExpression);
    }
    ASSERT_EQ(stream->update(1e6), A_Err_NONE);  // past 2^31 / 50000 s: clamped, not overflowed
    // 5e10 fifty-thousandths exceeds the int range, so the value is held at INT_MAX.
    EXPECT_EQ(reads().back().time.value, 2147483647);
    EXPECT_EQ(reads().back().time.scale, 50000u);
}

TEST_F(ElementStreamTest, ZeroAndNegativeZeroShareACacheEntry) {
    double value = 0, out = 0;
    auto stream = bind(kSecondAnimated, value);
    ASSERT_EQ(stream->getValue(0.0, out), A_Err_NONE);
    // 0.0 and -0.0 are the same key, so this second ask is served from the cache.
    ASSERT_EQ(stream->getValue(-0.0, out), A_Err_NONE);
    EXPECT_EQ(out, 5.0);
    ASSERT_EQ(stream->update(-0.0), A_Err_NONE);
    EXPECT_EQ(value, 5.0);
    ASSERT_EQ(stream->update(0.3), A_Err_NONE);
    ASSERT_EQ(stream->update(0.0), A_Err_NONE);
    EXPECT_EQ(value, 5.0);
    EXPECT_EQ(reads().size(), 3u);  // binding, 0, 0.3
}

TEST_F(ElementStreamTest, FiniteResolutionBlendsTheGridSamples) {
    const TimeSettings finite(false, 1.0 / 30.0);
    double value = 0;
    auto stream = bind(kAnimated, value);
    ASSERT_EQ(stream->update(0.05), A_Err_NONE);  // q = 1.5: samples at 1/30 and 2/30, w = 0.5
    std::vector<Sim::StreamRead> log = reads();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1].time.value, 833);  // int(1/30 x 50000) = 1666
    EXPECT_EQ(log[1].time.scale, 25000u);
    EXPECT_EQ(log[2].time.value, 3333);  // int(2/30 x 50000)
    EXPECT_EQ(log[2].time.scale, 50000u);
    const double q = 0.05 / (1.0 / 30.0);
    const double w = q - std::floor(q);
    const double a = valueAt(kAnimated, log[1].time), b = valueAt(kAnimated, log[2].time);
    // A linear blend of the two grid samples, with weight w on the later one.
    EXPECT_EQ(value, b * w + a * (1.0 - w));

    ASSERT_EQ(stream->update(0.06), A_Err_NONE);  // the same grid cell: no read
    EXPECT_EQ(reads().size(), 3u);
    const double q2 = 0.06 / (1.0 / 30.0);
    const double w2 = q2 - std::floor(q2);
    // Same samples with a new weight: q2 = 1.8, so w2 = 0.8.
    EXPECT_EQ(value, b * w2 + a * (1.0 - w2));
}

TEST_F(ElementStreamTest, FiniteResolutionBlendsColoursAndPointsPerChannel) {
    const TimeSettings finite(false, 0.25);
    element->param(kColor).value.setKeyframes({{0.0, {1.0, 0.0, 0.2, 0.4}}, {1.0, {0.5, 1.0, 0.6, 0.0}}});
    element->param(kPoint).value.setKeyframes({{0.0, {0.0, 10.0}}, {1.0, {100.0, -10.0}}});
    Orvane::Color<float> color;
    Orvane::Vector2<double> point;
    auto colorStream = bind(kColor, color);
    auto pointStream = bind(kPoint, point);
    ASSERT_EQ(colorStream->update(0.3), A_Err_NONE);  // samples at 0.25 and 0.5
    ASSERT_EQ(pointStream->update(0.3), A_Err_NONE);
    // q = 1.2, so w = 0.2 toward the sample at 0.5.
    const double q = 0.3 / 0.25;
    const double w = q - std::floor(q);
    const auto sample = [&](int index, double t) { return element->param(index).value.at(t); };
    const std::vector<double> ca = sample(kColor, 0.25), cb = sample(kColor, 0.5);
    const auto channel = [w](double a, double b) {
        // Colour channels are blended in float: each sample is taken to float and weighted in
        // double, and each product is rounded to float before the sum.
        return static_cast<float>(double(float(b)) * w) + static_cast<float>(double(float(a)) * (1.0 - w));
    };
    EXPECT_EQ(color, Orvane::Color<float>(channel(ca[0], cb[0]), channel(ca[1], cb[1]), channel(ca[2], cb[2]),
                                          channel(ca[3], cb[3])));
    const std::vector<double> pa = sample(kPoint, 0.25), pb = sample(kPoint, 0.5);
    // Point coordinates blend in double throughout.
    EXPECT_EQ(point, Orvane::Vector2<double>(pb[0] * w + pa[0] * (1.0 - w), pb[1] * w + pa[1] * (1.0 - w)));
}

TEST_F(ElementStreamTest, UnusableResolutionSamplesLikeInfiniteMode) {
    // Zero, negative, NaN and infinite steps cannot form a grid.
    for (double resolution : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity()}) {
        const TimeSettings finite(false, resolution);
        host.projectServices().clearLogs();
        double value = 0;
        auto stream = bind(kAnimated, value);
        ASSERT_EQ(stream->update(0.05), A_Err_NONE) << resolution;
        const std::vector<Sim::StreamRead> log = reads();
        ASSERT_EQ(log.size(), 2u) << resolution;
        // One exact read: 0.05 × 50000 = 2500, reduced to 1/20.
        EXPECT_EQ(log[1].time.value, 1);
        EXPECT_EQ(log[1].time.scale, 20u);
        EXPECT_EQ(value, valueAt(kAnimated, log[1].time));
    }
}

TEST_F(ElementStreamTest, LeavingATimeFilesItsValueOnEveryPath) {
    double value = 0;
    auto stream = bind(kAnimated, value);
    // Moves between times that were freshly read, cached or read at binding; reads stay at three
    // and the final value is 0.2's.
    for (double t : {0.1, kCommandTime, 0.1, 0.2, 0.1, 0.2}) ASSERT_EQ(stream->update(t), A_Err_NONE);
    EXPECT_EQ(reads().size(), 3u);  // binding, 0.1, 0.2
    EXPECT_EQ(value, valueAt(kAnimated, Common::Time::toHostTime(0.2)));
}

// A command time off the host's grid (1/30 s, asked on the grid as 1666/50000 s) where the parameter moves: its
// value is the exact time's however it is reached, first asked through the cache or after the cache dropped it.
TEST_F(ElementStreamTest, CommandTimeReadsItsExactValueWhateverTheCacheHolds) {
    constexpr double kOffGrid = 1.0 / 30.0;
    command = std::make_unique<Command>(host, layer, 0, kOffGrid);
    // The exact value at 1/30 differs from the value at its cut time, 1666/50000, so the two paths
    // can be told apart.
    const double exact = valueAt(kAnimated, A_Time{1, 30});
    ASSERT_NE(exact, valueAt(kAnimated, Common::Time::toHostTime(kOffGrid)));
    // One more distinct time than the cache holds.
    const std::size_t pastTheBound = Common::CacheBound{}.entries + 1;
    struct Case {
        const char* path;
        std::size_t otherTimes;  // distinct times asked before the command time is asked again
        bool throughGetValue;
    };
    for (const Case& c : {Case{"asked first through the cache", 0, true},
                          Case{"asked again after the cache dropped it", pastTheBound, false},
                          Case{"asked again through the cache after the drop", pastTheBound, true}}) {
        double value = 0, out = 0;
        auto stream = bind(kAnimated, value);
        // Fills the cache with other times 1e-5 apart, starting at 1.0.
        for (std::size_t k = 0; k < c.otherTimes; ++k) ASSERT_EQ(stream->update(1.0 + double(k) * 1e-5), A_Err_NONE);
        if (c.throughGetValue) {
            ASSERT_EQ(stream->getValue(kOffGrid, out), A_Err_NONE);
        } else {
            ASSERT_EQ(stream->update(kOffGrid), A_Err_NONE);
            out = value;
        }
        // Every path yields the exact value, never the grid one.
        EXPECT_EQ(out, exact) << c.path;
    }
}

// With "Infinite Time Resolution" or a repeater's delays every sprite may ask at its own time: the cache holds at
// most its bound of times however many are asked, in either sampling, and a time it dropped is read again.
TEST_F(ElementStreamTest, CacheHoldsNoMoreTimesThanItsBound) {
    const std::size_t bound = Common::CacheBound{}.entries;
    for (const bool infinite : {true, false}) {
        const TimeSettings sampling(infinite, 1e-4);
        double value = 0;
        auto stream = bind(kAnimated, value);
        std::size_t most = 0;
        // Each time sits halfway into its own 1e-4 cell, so in finite mode every update falls in a
        // new cell.
        const auto at = [](std::size_t k) { return 0.5e-4 + double(k) * 1e-4; };
        // Half again as many times as the bound.
        for (std::size_t k = 0; k < bound + bound / 2; ++k) {
            ASSERT_EQ(stream->update(at(k)), A_Err_NONE);
            most = std::max(most, stream->cachedTimes());
        }
        EXPECT_LE(most, bound) << infinite;
        // The first time, asked again after 1.5 × bound others, must still give its own value.
        ASSERT_EQ(stream->update(at(0)), A_Err_NONE);
        // Finite: at(0) = 0.5e-4 is the middle of the cell from 0 to 1e-4, so w = 0.5 and the
        // value is the mean of the two samples.
        const double first = infinite ? valueAt(kAnimated, Common::Time::toHostTime(at(0)))
                                      : (valueAt(kAnimated, Common::Time::toHostTime(0.0)) +
                                         valueAt(kAnimated, Common::Time::toHostTime(1e-4))) / 2;
        EXPECT_DOUBLE_EQ(value, first) << infinite;
    }
}

// A walk of sprite times, three times round: each update looks its time up once in the cache's index, and each
// value read from the host is looked up once more where it is filed (the command time's, read at binding, too).
TEST_F(ElementStreamTest, EachUpdateLooksItsTimeUpOnce) {
    constexpr std::size_t kTimes = 300, kTurns = 3;
    double value = 0;
    auto stream = bind(kAnimated, value);
    const auto at = [](std::size_t k) { return 0.25 + double(k) * 1e-4; };
    for (std::size_t turn = 0; turn < kTurns; ++turn) {
        for (std::size_t k = 0; k < kTimes; ++k) {
            ASSERT_EQ(stream->update(at(k)), A_Err_NONE);
            ASSERT_EQ(value, valueAt(kAnimated, Common::Time::toHostTime(at(k))));
        }
    }
    // Binding plus one read per distinct time: 301.
    EXPECT_EQ(reads().size(), 1 + kTimes);
    // 900 update lookups, plus 1 filing the binding value and 300 filing each read: 1201.
    EXPECT_EQ(stream->cacheProbes().lookups, kTurns * kTimes + 1 + kTimes);
}

TEST_F(ElementStreamTest, FailedReadsAreErrorsAndAreNotCached) {
    double value = 0, out = 0;
    auto stream = bind(kAnimated, value, [](double v) { return v + 1.0; });
    // Only the next AEGP_GetNewStreamValue call fails.
    host.faults().failCall("AEGP_GetNewStreamValue", 1, A_Err_GENERIC);
    EXPECT_EQ(stream->getValue(0.3, out), A_Err_GENERIC);
    EXPECT_EQ(out, 1.0);  // the converted zero
    // A failed read is not cached, so asking again reads the host.
    ASSERT_EQ(stream->getValue(0.3, out), A_Err_NONE);
    EXPECT_EQ(out, valueAt(kAnimated, Common::Time::toHostTime(0.3)) + 1.0);

    host.faults().failCall("AEGP_GetNewStreamValue", 1, A_Err_GENERIC);
    EXPECT_EQ(stream->update(0.4), A_Err_GENERIC);
    // On failure update also writes the converted zero to the target.
    EXPECT_EQ(value, 1.0);
    ASSERT_EQ(stream->update(0.4), A_Err_NONE);  // asks again
    EXPECT_EQ(value, valueAt(kAnimated, Common::Time::toHostTime(0.4)) + 1.0);
    // Both times now come from the cache.
    ASSERT_EQ(stream->update(0.3), A_Err_NONE);
    ASSERT_EQ(stream->update(0.4), A_Err_NONE);
    EXPECT_EQ(reads().size(), 5u);  // binding, two tries at 0.3 and two at 0.4
}

TEST_F(ElementStreamTest, FailedFiniteSampleSkipsTheSecondRead) {
    const TimeSettings finite(false, 0.25);
    double value = 7;
    auto stream = bind(kAnimated, value);
    // The first of the two grid reads fails.
    host.faults().failCall("AEGP_GetNewStreamValue", 1, A_Err_GENERIC);
    EXPECT_EQ(stream->update(0.3), A_Err_GENERIC);
    // With no converter the target gets a plain zero rather than keeping 7.
    EXPECT_EQ(value, 0.0);
    // Binding and the failed read: the second grid sample is never asked.
    EXPECT_EQ(reads().size(), 2u);
}

TEST_F(ElementStreamTest, FailedBindingLeavesAConstantZero) {
    host.faults().failCall("AEGP_IsStreamTimevarying", 1, A_Err_GENERIC);
    double value = 9;
    auto stream = bind(kAnimated, value, [](double v) { return v - 1.0; }, A_Err_GENERIC);
    // Binding fails before any read and leaves a constant whose value is the converted zero, 0 −
    // 1.
    EXPECT_TRUE(stream->isConstant());
    EXPECT_EQ(value, -1.0);
    EXPECT_TRUE(reads().empty());

    auto missing = bind(99, value, {}, A_Err_PARAMETER);  // no such parameter: no stream held
    // Disposing a stream that holds nothing succeeds.
    EXPECT_EQ(missing->dispose(), A_Err_NONE);
}

TEST_F(ElementStreamTest, RebindingReleasesTheOldStreamAndItsCache) {
    double value = 0;
    auto stream = bind(kAnimated, value);
    ASSERT_EQ(stream->update(0.3), A_Err_NONE);
    // Rebinds the same object to another parameter.
    ASSERT_EQ(stream->init(command->effect(), kSecondAnimated), A_Err_NONE);
    ASSERT_EQ(stream->update(0.3), A_Err_NONE);
    EXPECT_EQ(value, valueAt(kSecondAnimated, Common::Time::toHostTime(0.3)));
    // Binding, 0.3, rebinding, then 0.3 again: the old cache no longer serves 0.3.
    EXPECT_EQ(reads().size(), 4u);
}

TEST_F(ElementStreamTest, EveryTypeConvertsTheHostValue) {
    element->param(kSecondAnimated).value.setKeyframes({{0.0, {0.123456}}, {1.0, {1.0}}});
    bool check = false;
    int truncated = 0;
    float single = 0;
    boost::rational<int> ratio;
    Orvane::Vector2<double> point;
    Orvane::Vector3<double> point3D;
    Orvane::Color<float> color;
    std::vector<std::unique_ptr<Common::StreamBase>> streams;
    streams.push_back(bind(kCheckbox, check));
    streams.push_back(bind(kConstant, truncated));
    streams.push_back(bind(kConstant, single));
    streams.push_back(bind(kPoint, point));
    streams.push_back(bind(kPoint3D, point3D));
    streams.push_back(bind(kColor, color));
    EXPECT_TRUE(check);
    // -2.7 truncates toward zero for int.
    EXPECT_EQ(truncated, -2);
    EXPECT_EQ(single, -2.7f);
    EXPECT_EQ(point, Orvane::Vector2<double>(12.5, -3.25));
    EXPECT_EQ(point3D, Orvane::Vector3<double>(1.5, 2.5, -3.5));
    EXPECT_EQ(color, Orvane::Color<float>(1.0f, 0.25f, 0.5f, 0.75f));

    auto rational = bind(kSecondAnimated, ratio);
    ASSERT_EQ(rational->update(0.0), A_Err_NONE);
    // At time 0 the value 0.123456 becomes 6172/50000 reduced, as host times are.
    EXPECT_EQ(ratio, boost::rational<int>(1543, 12500));
}

TEST_F(ElementStreamTest, HideAndShowWriteOnlyWhenTheFlagChanges) {
    double value = 0;
    auto stream = bind(kAnimated, value);
    const auto hidden = [&] { return (element->param(kAnimated).stream.dynamicFlags & AEGP_DynStreamFlag_HIDDEN) != 0; };
    ASSERT_EQ(stream->hide(command->effect()), A_Err_NONE);
    // A second hide with the flag already set writes nothing.
    ASSERT_EQ(stream->hide(command->effect()), A_Err_NONE);
    EXPECT_TRUE(hidden());
    EXPECT_EQ(host.faults().callCount("AEGP_SetDynamicStreamFlag"), 1);
    ASSERT_EQ(stream->show(command->effect()), A_Err_NONE);
    ASSERT_EQ(stream->show(command->effect()), A_Err_NONE);
    EXPECT_FALSE(hidden());
    // One more write for show, none for the repeated show.
    EXPECT_EQ(host.faults().callCount("AEGP_SetDynamicStreamFlag"), 2);
}

TEST_F(ElementStreamTest, AnUnboundStreamAsksNothing) {
    double value = 3;
    // Constructed without init, so no parameter is bound.
    Common::Stream<double> stream(kPluginId, command->inData(), command->suites(), value, {});
    double out = 1;
    EXPECT_EQ(stream.getValue(0.2, out), A_Err_PARAMETER);
    // The output is still set to zero on the error.
    EXPECT_EQ(out, 0.0);
    EXPECT_EQ(stream.hide(nullptr), A_Err_PARAMETER);
    EXPECT_EQ(stream.dispose(), A_Err_NONE);
    // No call on the unbound stream read the host.
    EXPECT_TRUE(reads().empty());
}

}  // namespace
