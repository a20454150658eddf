#include "orvane/utility/background_release.h"

#if !defined(_WIN32)
#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>
#include <vector>
#endif

namespace Orvane {

#if !defined(_WIN32)
namespace {

// The thread and its queue. Never destroyed: a host thread may hand a list over while the process exits, after the
// thread has ended; it finds `ended` under the mutex and releases the list itself. Idle, it holds no memory, so
// that nothing is left behind when the plug-in file is unloaded.
class ReleaseThread {
public:
    static ReleaseThread& instance() {
        alignas(ReleaseThread) static unsigned char storage[sizeof(ReleaseThread)];
        static ReleaseThread* const thread = new (storage) ReleaseThread;
        return *thread;
    }

    // False, with `release` untouched, when it was not queued: the thread has ended or could not start, or the
    // queue had no room.
    bool post(std::function<void()>& release) {
        try {
            std::lock_guard<std::mutex> lock(mutex_);
            if (ended_) return false;
            if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
            queue_.push_back(std::move(release));
        } catch (...) {
            return false;
        }
        wake_.notify_one();
        return true;
    }

    void end() {
        std::thread ending;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ended_ = true;
            ending = std::move(thread_);
        }
        wake_.notify_one();
        if (ending.joinable()) ending.join();
    }

private:
    ReleaseThread() = default;

    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return ended_ || !queue_.empty(); });
            if (queue_.empty()) return;
            std::vector<std::function<void()>> releases;
            releases.swap(queue_);
            lock.unlock();
            for (std::function<void()>& release : releases) {
                release();
                release = nullptr;
            }
            releases = {};
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::function<void()>> queue_;
    bool ended_ = false;
    std::thread thread_;
};

// Ends the thread as the file is unloaded or the process exits, before the code it runs goes away.
struct EndAtUnload {
    ~EndAtUnload() { endReleaseThread(); }
} endAtUnload;

}  // namespace
#endif

void releaseInBackground(std::function<void()> release) {
#if defined(_WIN32)
    release();
#else
    if (!ReleaseThread::instance().post(release)) release();
#endif
}

void endReleaseThread() {
#if !defined(_WIN32)
    ReleaseThread::instance().end();
#endif
}

}  // namespace Orvane
