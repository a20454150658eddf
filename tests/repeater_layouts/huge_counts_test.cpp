// Copy counts and slides at the ends of their valid ranges, and the user's abort while a layout
// samples, through the repeater on the simulated host.
#include <gtest/gtest.h>

#include <cstdint>

#include "Atom/SpiralLayout.h"
#include "sim/faults.h"
#include "support/repeater_fixture.h"

namespace {

using namespace RepeaterTest;

constexpr int kLineType = 2;
constexpr int kGridType = 11;
constexpr int kPlaneType = 13;
constexpr int kSpiralType = 5;
constexpr int kDiskType = 14;

// A child that only counts its draws and keeps the first and last child times.
class CountingAtom final : public Common::Atom {
public:
    CountingAtom(PF_InData* inData, AEGP_SuiteHandler& suites) : Atom(kPluginId, inData, suites, nullptr) {}
    int draw(double t, const Orvane::Matrix3<double>&, Common::TransformParameters, Common::DynamicParameters,
             const Common::StaticParameters&) override {
        if (draws++ == 0) first = t;
        last = t;
        return 0;
    }
    std::int64_t draws = 0;
    double first = 0.0, last = 0.0;
};

class HugeCounts : public RepeaterFixture {
protected:
    void SetUp() override { addAtomElement(); }

    // Atom form on the element with a counting child (no log of a million draws).
    Common::Repeater& countedRepeater(int type) {
        child = std::make_shared<CountingAtom>(inData(), *suites);
        std::shared_ptr<Common::Atom> out;
        EXPECT_EQ(Common::Repeater::create(kPluginId, inData(), *suites, {kCentre, kCentre}, handle, 0, type, base,
                                           false, {child}, out),
                  0);
        repeaters.push_back(std::dynamic_pointer_cast<Common::Repeater>(out));
        return *repeaters.back();
    }

    std::shared_ptr<CountingAtom> child;
};

// 10^7 x 10^7 copies: no order can index them; nothing is drawn and the answer comes at once.
TEST_F(HugeCounts, GridBeyondTheIntRangeReturnsOutOfMemory) {
    set(kNumberX, {10000000});
    set(kNumberY, {10000000});
    set(kOrder, {3});
    startCommand();
    auto repeater = atomForm(kGridType);
    EXPECT_EQ(draw(*repeater), PF_Err_OUT_OF_MEMORY);
    EXPECT_TRUE(log.empty());
}

// 1,000,000 copies slid by 1,000,000 % (10^10 whole copies): every copy is drawn and its delay
// index is its order position minus the slide.
TEST_F(HugeCounts, LineSlidBeyondTheIntRangeDrawsEveryCopy) {
    set(kNumberX, {1000000});
    set(kOffsetX, {1000000});
    set(kDelay, {1e-6});
    startCommand();
    Common::Repeater& repeater = countedRepeater(kLineType);
    ASSERT_EQ(draw(repeater), 0);
    EXPECT_EQ(child->draws, 1000000);
    // Slot 0 has identity -10^10, lookup 0 and delay index 0 - 10^10.
    EXPECT_DOUBLE_EQ(child->first, 1.0 + 1e10 * 1e-6);
    EXPECT_DOUBLE_EQ(child->last, 1.0 - (999999 - 1e10) * 1e-6);
}

// The Poisson-disk sampler polls the host's abort: its code comes back before any copy.
TEST_F(HugeCounts, AbortWhileSamplingDrawsNothing) {
    set(kRandomMode, {2});
    set(kRandomDistance, {2});
    set(kWidth, {400});
    set(kHeight, {400});
    set(kRadius, {200});
    for (int type : {kPlaneType, kDiskType}) {
        startCommand();
        auto repeater = atomForm(type);
        host.faults().triggerAbort(3);
        log.clear();
        EXPECT_EQ(draw(*repeater), PF_Interrupt_CANCEL) << type;
        EXPECT_TRUE(log.empty()) << type;
        host.faults().cancelAbort();
    }
}

// An animated "Offset X" drawn at 10,000 distinct times in one command: every time is a new
// spiral, and the archive of older lists stays within its bound.
TEST_F(HugeCounts, AnimatedSpiralStaysWithinTheCacheBound) {
    set(kNumberX, {6});
    set(kCentralAngle, {720});
    set(kRadius, {150});
    set(kRadius2, {400});
    animate(kOffsetX, {{0.0, {0.0}}, {400.0, {400.0}}});
    startCommand();
    Common::Repeater& repeater = countedRepeater(kSpiralType);
    auto& spiral = dynamic_cast<const Common::SpiralLayout&>(repeater.layout());
    for (int time = 0; time < 10000; ++time) {
        ASSERT_EQ(draw(repeater, time * 0.04), 0);
        ASSERT_LE(spiral.cache().archivedEntries(), Common::SpiralLayout::kCacheBound.entries);
    }
    EXPECT_EQ(spiral.cache().loads(), 10000u);
    EXPECT_GE(child->draws, 50000);
}

}  // namespace
