/*
 * Builds one simulated host and makes it the target of the global Host::active() pointer while it
 * lives. The constructor fills the suite registry and then publishes itself. The destructor tears
 * down the worker pool and restores whichever host was active before. The thread pool is created
 * lazily and rebuilt whenever the requested count changes. clean() gathers every ledger's
 * leftovers into a list of reasons.
 */
#include "sim/host.h"

#include <algorithm>
#include <atomic>

#include "sim/internal/suites.h"
#include "sim/thread_pool.h"

namespace Sim {

namespace {
std::atomic<Host*> activeHost{nullptr};
}

const SPBasicSuite* basicSuiteTable();  // basic_suite.cpp

Host::Host(HostSettings settings)
    : settings_(settings), suites_(faults_), handles_(records_), previous_(activeHost.load()) {
    addAllSuites(suites_);
    activeHost = this;
}

Host::~Host() {
    // The pool is destroyed while this host is still the active one, ahead of the ordinary member
    // destruction that would follow the pointer swap.
    threads_.reset();
    activeHost = previous_;
}

Host* Host::active() { return activeHost.load(); }

// Counts of zero or below become 1, so a later threads() call builds a one-thread pool.
void Host::setThreadCount(int count) { settings_.threadCount = count < 1 ? 1 : count; }

void Host::setPieceStartOrder(PieceStartOrder order, unsigned seed) {
    startOrder_ = order;
    startSeed_ = seed;
    if (threads_) threads_->setStartOrder(order, seed);
}

const SPBasicSuite* Host::basicSuite() const { return basicSuiteTable(); }

ThreadPool& Host::threads() {
    // A pool has at least one thread: compared as such, a count below one does not remake the pool at every call
    // (which could be from inside one of its runs).
    const int count = std::max(1, settings_.threadCount);
    if (!threads_ || threads_->threadCount() != count) {
        threads_ = std::make_unique<ThreadPool>(count);
        // A rebuilt pool gets the stored start order again, which is why the order survives a
        // change of thread count.
        threads_->setStartOrder(startOrder_, startSeed_);
    }
    return *threads_;
}

AEGP_PluginID Host::registerPlugin(const std::string& name) {
    // Identifiers count up from 1 per host. Only the records list is guarded by the mutex.
    const AEGP_PluginID id = nextPluginId_++;
    std::lock_guard<std::mutex> lock(records_.mutex);
    records_.registrations.push_back({name, id});
    return id;
}

void Host::setScriptReply(std::string result, std::string error) {
    scriptResult_ = std::move(result);
    scriptError_ = std::move(error);
}

bool Host::clean(std::string* why) {
    std::vector<std::string> reasons = suites_.unbalanced();
    for (const auto& leak : handles_.leaks()) reasons.push_back("leaked " + leak);
    for (const auto& leak : project_.leaks()) reasons.push_back(leak);
    for (const auto& leak : paths_.leaks()) reasons.push_back(leak);
    if (drawbot_.liveObjects() != 0) {
        reasons.push_back(std::to_string(drawbot_.liveObjects()) + " DRAWBOT objects not released");
    }
    if (const int open = records_.outstandingCheckouts()) {
        reasons.push_back(std::to_string(open) + " parameter check-outs not checked in");
    }
    if (why) {
        why->clear();
        // Each reason ends with a newline. One leaked handle plus two DRAWBOT objects gives two
        // lines, and a clean host leaves *why empty.
        for (const auto& r : reasons) *why += r + "\n";
    }
    return reasons.empty();
}

}  // namespace Sim
