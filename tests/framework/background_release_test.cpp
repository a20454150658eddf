#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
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

// The threads that destroyed the lists handed over.
class Destroyers {
public:
    void record() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            threads_.push_back(std::this_thread::get_id());
        }
        recorded_.notify_all();
    }
    void waitFor(std::size_t count) {
        std::unique_lock<std::mutex> lock(mutex_);
        recorded_.wait(lock, [&] { return threads_.size() >= count; });
    }
    std::size_t count() {
        std::lock_guard<std::mutex> lock(mutex_);
        return threads_.size();
    }
    std::size_t countOn(std::thread::id thread) {
        std::lock_guard<std::mutex> lock(mutex_);
        return std::size_t(std::count(threads_.begin(), threads_.end(), thread));
    }

private:
    std::mutex mutex_;
    std::condition_variable recorded_;
    std::vector<std::thread::id> threads_;
};

// A list that says it holds the hand-over's bytes, without holding them, and records where it is destroyed.
class RecordingList {
public:
    explicit RecordingList(Destroyers& destroyers) : destroyers_(&destroyers) {}
    RecordingList(RecordingList&& other) noexcept : destroyers_(std::exchange(other.destroyers_, nullptr)) {}
    RecordingList& operator=(RecordingList&&) = delete;
    ~RecordingList() {
        if (destroyers_) destroyers_->record();
    }
    std::size_t size() const { return destroyers_ ? Orvane::kBackgroundReleaseBytes : 0; }
    char operator[](std::size_t) const { return 0; }

private:
    Destroyers* destroyers_;
};

void handOver(Destroyers& destroyers) {
    RecordingList list(destroyers);
    const Orvane::ReleaseInBackground<RecordingList> release(list);
}

// The release thread may run a release before the scope that handed it over has ended; the list is still never
// destroyed on the handing thread, whether the release thread was idle or still busy with earlier releases.
TEST(BackgroundReleaseTest, AListHandedOverIsNeverDestroyedByTheHandingThread) {
    constexpr std::size_t kHandOvers = 2000;
    Destroyers destroyers;
    for (std::size_t i = 0; i < kHandOvers; ++i) {
        handOver(destroyers);
        destroyers.waitFor(i + 1);  // the thread is idle at the next hand-over
    }
    std::promise<void> go;
    std::shared_future<void> goSignal = go.get_future().share();
    Orvane::releaseInBackground([goSignal] { goSignal.wait(); });
    for (std::size_t i = 0; i < kHandOvers; ++i) handOver(destroyers);
    go.set_value();
    destroyers.waitFor(2 * kHandOvers);
    EXPECT_EQ(destroyers.countOn(std::this_thread::get_id()), 0u);
}

// Once the thread has ended (the plug-in file unloaded, the process exiting), a hand-over is released at once, where
// it is made, after what was handed over before. The thread ends for good, so the case runs in a process of its own,
// and the other cases keep the thread however often and in whatever order they run. The process is started afresh,
// not forked: a forked child would hold the handle of a release thread it does not have.
void releasesWhereHandedOverOnceTheThreadHasEnded() {
    Destroyers destroyers;
    handOver(destroyers);
    Orvane::endReleaseThread();
    EXPECT_EQ(destroyers.count(), 1u);
    EXPECT_EQ(destroyers.countOn(std::this_thread::get_id()), 0u);
    handOver(destroyers);
    EXPECT_EQ(destroyers.count(), 2u);
    EXPECT_EQ(destroyers.countOn(std::this_thread::get_id()), 1u);
    bool released = false;
    Orvane::releaseInBackground([&] { released = true; });
    EXPECT_TRUE(released);
}

TEST(BackgroundReleaseTest, AfterTheThreadHasEndedAListIsReleasedWhereItIsHandedOver) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            releasesWhereHandedOverOnceTheThreadHasEnded();
            std::exit(testing::Test::HasFailure() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
