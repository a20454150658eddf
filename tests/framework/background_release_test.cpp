#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "orvane/utility/background_release.h"

namespace {

TEST(BackgroundReleaseTest, RunsReleasesInOrderOnAnotherThread) {
    std::mutex mutex;
    std::vector<int> order;
    std::thread::id releasedOn;
    std::promise<void> last;
    for (int i = 0; i < 3; ++i) {
        Orvane::releaseInBackground([&, i] {
            std::lock_guard<std::mutex> lock(mutex);
            order.push_back(i);
            releasedOn = std::this_thread::get_id();
        });
    }
    Orvane::releaseInBackground([&] { last.set_value(); });
    last.get_future().wait();
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_NE(releasedOn, std::this_thread::get_id());
}

// A list holding much memory leaves with the scope, one cut down to a few records too (its memory stays held); a
// small one is the scope's to release, as it was.
TEST(BackgroundReleaseTest, HandsOverListsThatHoldMuchMemory) {
    struct Case {
        std::size_t bytes;
        std::size_t kept;
        bool handedOver;
    };
    const std::size_t large = Orvane::kBackgroundReleaseBytes;
    for (const Case& c : {Case{large - 1, large - 1, false}, Case{large, large, true}, Case{large, 1, true}}) {
        SCOPED_TRACE(std::to_string(c.bytes) + " bytes, " + std::to_string(c.kept) + " kept");
        std::vector<char> list(c.bytes, 'x');
        list.resize(c.kept);
        { const Orvane::ReleaseInBackground<std::vector<char>> release(list); }
        EXPECT_EQ(list.capacity() == 0, c.handedOver);
        EXPECT_EQ(list.size(), c.handedOver ? 0u : c.kept);
    }
}

}  // namespace
