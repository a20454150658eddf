// The "Scale " profile along a stroke: the stream is read at t x duration + in point for every sample, t running
// over the whole stroke whatever the dashes, and each sample's radius is half the width times the value read.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "OrvaneStream.h"
#include "OrvaneTime.h"
#include "field_fixture.h"
#include "runtime/runtime_fixture.h"

namespace {

using Drawer::CurveDrawerParameters;

class ScaleProfileTest : public RuntimeTest::LayerTest {
protected:
    void SetUp() override {
        element = &apply(layer, "OrvaneTestElement", RuntimeTest::elementParams());
        element->param(RuntimeTest::kAnimated).value.setKeyframes({{0.0, {0.0}}, {10.0, {30000.0}}});
        command = std::make_unique<RuntimeTest::Command>(host, layer, 0, 0.5);
        stream = std::make_unique<Common::Stream<double>>(RuntimeTest::kPluginId, command->inData(),
                                                          command->suites(), curve.scale,
                                                          [](double v) { return v * 0.01; });
        ASSERT_EQ(stream->init(command->effect(), RuntimeTest::kAnimated), A_Err_NONE);
        curve.scaleStream = stream.get();
        curve.scaleInPoint = 1.0;
        curve.scaleDuration = 2.0;
        curve.offset = 0.25;
    }
    void TearDown() override {
        stream.reset();
        command.reset();
        LayerTest::TearDown();
    }

    std::vector<Sim::StreamRead> reads() { return host.projectServices().streamReads(); }
    double scaleAt(const A_Time& t) const {
        return element->param(RuntimeTest::kAnimated).value.at(double(t.value) / double(t.scale))[0] * 0.01;
    }

    // Straight, 20 long and 2 wide: with an animated scale one sample per unit of length.
    CurveDrawerParameters curve = FieldTesting::straightCurve(0, 20, 5, 2);
    Sim::EffectInstance* element = nullptr;
    std::unique_ptr<RuntimeTest::Command> command;
    std::unique_ptr<Common::Stream<double>> stream;
};

TEST_F(ScaleProfileTest, EverySampleReadsItsPlaceOnTheProfile) {
    const std::size_t bound = reads().size();
    Drawer::Points points;
    ASSERT_EQ(Drawer::generateCurvePoints(curve, 0.0, FieldTesting::noAbort, points), PF_Err_NONE);

    // The dash [0.25, 1] (15 samples), then its part carried to the start, [0, 0.25] (5 samples).
    std::vector<double> ts;
    for (int i = 0; i < 15; ++i) ts.push_back(0.25 + 0.75 * i / 14);
    for (int i = 0; i < 5; ++i) ts.push_back(0.25 * i / 4);
    ASSERT_EQ(points.points.size(), ts.size());
    const std::vector<Sim::StreamRead> log = reads();
    ASSERT_EQ(log.size(), bound + ts.size() - 1);  // t = 0.25 twice: the second from the stream's cache
    for (std::size_t i = 0; i < ts.size(); ++i) {
        const A_Time time = Common::Time::toHostTime(ts[i] * 2.0 + 1.0);
        if (i + 1 < ts.size()) {
            EXPECT_EQ(log[bound + i].time.value, time.value) << i;
            EXPECT_EQ(log[bound + i].time.scale, time.scale) << i;
        }
        EXPECT_EQ(points.points[i].value, 1.0 * scaleAt(time)) << i;
    }
    EXPECT_EQ(curve.scale, scaleAt(Common::Time::toHostTime(0.25 * 2.0 + 1.0)));  // the last sample's
}

TEST_F(ScaleProfileTest, CurvesOffTheOutputReadNoStream) {
    const std::size_t bound = reads().size();
    CurveDrawerParameters far = curve;
    for (Drawer::Vector& p : far.points) p.x -= 100;  // 80 left of a 64-wide output
    Sim::World world(64, 64, Sim::BitDepth::Eight);
    ASSERT_EQ(Drawer::CurveDrawer::execute(command->inData(), command->suites(), Orvane::Bpc::Bits8, nullptr,
                                           world.def(), &far),
              PF_Err_NONE);
    EXPECT_EQ(reads().size(), bound);
}

}  // namespace
