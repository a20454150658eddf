#include <gtest/gtest.h>

#include "sim/faults.h"
#include "support/repeater_fixture.h"

namespace {

using namespace RepeaterTest;

constexpr int kInterval = Common::Repeater::kAbortPollInterval;

class RepeaterAbort : public RepeaterFixture {
protected:
    void SetUp() override { addAtomElement(); }
};

// The abort callback is polled once per interval of copies, never per copy.
TEST_F(RepeaterAbort, PollsOncePerIntervalOfCopies) {
    set(kNumberX, {2 * kInterval + 10});
    startCommand();
    auto repeater = atomForm();
    host.projectServices().clearLogs();
    const int pollsBefore = host.faults().abortPolls();
    ASSERT_EQ(draw(*repeater), 0);
    EXPECT_EQ(log.size(), std::size_t(2 * kInterval + 10));
    EXPECT_EQ(host.faults().abortPolls() - pollsBefore, 2);
    EXPECT_TRUE(host.projectServices().streamReads().empty());
}

// The count runs on across draws: nested repeaters of few copies still poll.
TEST_F(RepeaterAbort, SmallDrawsAddUpToAPoll) {
    set(kNumberX, {kInterval / 4});
    startCommand();
    auto repeater = atomForm();
    host.faults().triggerAbort();
    for (int d = 0; d < 3; ++d) ASSERT_EQ(draw(*repeater), 0) << d;
    EXPECT_EQ(draw(*repeater), PF_Interrupt_CANCEL);
    EXPECT_EQ(log.size(), std::size_t(kInterval - 1));
}

// "Number X" at its maximum: the user's abort ends the draw within an interval of copies; in a random order it
// ends the build of the order's table before any copy is drawn, and the unfinished table is not kept.
TEST_F(RepeaterAbort, HugeCopyCountsStopAtTheAbort) {
    const struct {
        const char* name;
        double numberX;
        double order;
        std::size_t firstCopies, secondCopies;
    } cases[] = {{"Normal", 10000000, 1, 2 * kInterval - 1, kInterval - 1},
                 {"Random", 10000000, 3, 0, 0},
                 {"BeyondTheValidRange", 2147483647, 3, 0, 0}};
    for (const auto& c : cases) {
        set(kNumberX, {c.numberX});
        set(kOrder, {c.order});
        startCommand();
        auto repeater = atomForm();
        host.faults().cancelAbort();
        host.faults().triggerAbort(1);
        log.clear();
        EXPECT_EQ(draw(*repeater), PF_Interrupt_CANCEL) << c.name;
        EXPECT_EQ(log.size(), c.firstCopies) << c.name;
        log.clear();
        EXPECT_EQ(draw(*repeater), PF_Interrupt_CANCEL) << c.name;
        EXPECT_EQ(log.size(), c.secondCopies) << c.name;
    }
    host.faults().cancelAbort();
}

}  // namespace
