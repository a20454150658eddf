#include "orvane/utility/background_release.h"

#if !defined(_WIN32)
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#endif

namespace Orvane {

#if !defined(_WIN32)
namespace {

class ReleaseThread {
public:
    ~ReleaseThread() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable()) thread_.join();
    }

    void post(std::function<void()> release) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
            queue_.push_back(std::move(release));
        }
        wake_.notify_one();
    }

private:
    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            std::function<void()> release = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            release();
            release = nullptr;
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace
#endif

void releaseInBackground(std::function<void()> release) {
#if defined(_WIN32)
    release();
#else
    static ReleaseThread thread;
    thread.post(std::move(release));
#endif
}

}  // namespace Orvane
