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

// A large list leaves with the scope; a small one is the scope's to release, as it was.
TEST(BackgroundReleaseTest, HandsOverOnlyLargeLists) {
    for (const std::size_t bytes : {Orvane::kBackgroundReleaseBytes - 1, Orvane::kBackgroundReleaseBytes}) {
        SCOPED_TRACE(std::to_string(bytes) + " bytes");
        std::vector<char> list(bytes, 'x');
        { const Orvane::ReleaseInBackground<std::vector<char>> release(list); }
        EXPECT_EQ(list.size() == bytes, bytes < Orvane::kBackgroundReleaseBytes);
        EXPECT_EQ(list.capacity() == 0, bytes >= Orvane::kBackgroundReleaseBytes);
    }
}

}  // namespace
