/*
 * Holds the faults tests ask for and the per-callback call counts, and the host's callbacks
 * consult them through onCall. Counts are absolute since the last reset, so failCall and
 * raiseAbortAtCall turn "the nth call from now" into an absolute number by adding the current
 * count. The mutex guards the maps. The sample callback is counted in sharded counters and skips
 * the lock while planned_ is false, and replan must run after every change to plans or random mode
 * to keep planned_ right. Abort state is held in atomics outside the lock: pollAbort counts polls
 * and compares the count with an armed threshold.
 */
#include "sim/faults.h"

namespace Sim {

void Faults::refuseSuite(std::string name, int version) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Refusing the same suite and version twice keeps one entry, so a single allowSuite undoes it.
    refused_.emplace(std::move(name), version);
}

void Faults::allowSuite(const std::string& name, int version) {
    std::lock_guard<std::mutex> lock(mutex_);
    refused_.erase({name, version});
}

bool Faults::suiteRefused(const std::string& name, int version) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return refused_.count({name, version}) != 0;
}

bool Faults::acquisitionFails(const std::string& name, int version) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A refused suite fails without drawing from the random mode; otherwise the random mode counts
    // the acquisition under its own site.
    return refused_.count({name, version}) != 0 || randomFaultOf(acquisitionSite(name, version));
}

void Faults::failCall(std::string_view callback, int nth, PF_Err err) {
    if (nth < 1) return;
    std::lock_guard<std::mutex> lock(mutex_);
    const int done = countOf(callback);
    // For example, with 5 calls done and nth 2, call 7 fails; planning the same number again
    // replaces its error.
    plans_[std::string(callback)].errors[done + nth] = err;
    replan();
}

void Faults::failAllCalls(std::string_view callback, PF_Err err) {
    std::lock_guard<std::mutex> lock(mutex_);
    // onCall checks always before the numbered errors, so it overrides them.
    plans_[std::string(callback)].always = err;
    replan();
}

void Faults::clearCallFaults(std::string_view callback) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto plan = plans_.find(callback);
    // The whole plan goes (errors, stops and always), but the call count is kept.
    if (plan != plans_.end()) plans_.erase(plan);
    replan();
}

void Faults::triggerAbort(int afterPolls) {
    abortNow_ = false;
    // The threshold is absolute: with 3 polls done and afterPolls 2, abortAfter_ is 5 and poll 6
    // cancels; a negative value counts as 0.
    abortAfter_ = abortPolls_ + (afterPolls < 0 ? 0 : afterPolls);
    abortArmed_ = true;
}

void Faults::raiseAbort() {
    triggerAbort(0);
    // abortNow_ makes abortRaised true before any poll, and the threshold set just before makes
    // the next poll cancel.
    abortNow_ = true;
}

void Faults::raiseAbortAtCall(std::string_view callback, int nth) {
    if (nth < 1) return;
    std::lock_guard<std::mutex> lock(mutex_);
    plans_[std::string(callback)].stops.insert(countOf(callback) + nth);
    replan();
}

void Faults::cancelAbort() {
    abortArmed_ = false;
    abortNow_ = false;
}

bool Faults::abortRaised() const { return abortArmed_ && (abortNow_ || abortPolls_ > abortAfter_); }

// The lock-free counting path is allowed only while this is false.
void Faults::replan() { planned_ = !plans_.empty() || random_.has_value(); }

int Faults::lockFreeIndexOf(std::string_view callback) {
    for (std::size_t i = 0; i < std::size(kLockFreeCalls); ++i) {
        if (kLockFreeCalls[i] == callback) return static_cast<int>(i);
    }
    return -1;
}

int Faults::countOf(std::string_view callback) const {
    const int lockFree = lockFreeIndexOf(callback);
    // A lock-free count is the sum over its shards.
    if (lockFree >= 0) return static_cast<int>(lockFreeCounts_[lockFree].total());
    auto count = counts_.find(callback);
    return count == counts_.end() ? 0 : count->second;
}

std::optional<PF_Err> Faults::onCall(std::string_view callback) {
    const int index = lockFreeIndexOf(callback);
    ShardedCount* lockFree = index >= 0 ? &lockFreeCounts_[index] : nullptr;
    // Fast path: with nothing planned, the call is only counted and never fails, and the mutex is
    // not taken.
    if (lockFree && !planned_) {
        lockFree->add();
        return std::nullopt;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    int number = 0;
    if (lockFree) {
        lockFree->add();
        number = static_cast<int>(lockFree->total());
    } else {
        auto count = counts_.find(callback);
        if (count == counts_.end()) count = counts_.emplace(std::string(callback), 0).first;
        number = ++count->second;
    }
    auto plan = plans_.find(callback);
    if (plan != plans_.end()) {
        // The stop is raised even when the same call also returns an error.
        if (plan->second.stops.count(number)) raiseAbort();
        if (plan->second.always) return plan->second.always;
        auto at = plan->second.errors.find(number);
        if (at != plan->second.errors.end()) return at->second;
    }
    // Random mode is asked only when no plan gave this call an error.
    return randomFaultOf(callback);
}

std::optional<PF_Err> Faults::randomFaultOf(std::string_view site) {
    // Random counts are kept per site and start at 1 after injectRandomFaults, separate from the
    // call counts.
    if (!random_ || insideIteratePiece() || !takesPartInRandomFaults(site)) return std::nullopt;
    auto count = randomCounts_.find(site);
    if (count == randomCounts_.end()) count = randomCounts_.emplace(std::string(site), 0).first;
    const std::uint64_t number = ++count->second;
    // The outcome depends only on the plan, the site and its number, so the same seed repeats the
    // same failures.
    const std::optional<PF_Err> err = randomFault(*random_, site, number);
    if (err) injected_.push_back({std::string(site), number, *err});
    return err;
}

void Faults::injectRandomFaults(double rate, std::uint64_t seed) {
    std::lock_guard<std::mutex> lock(mutex_);
    random_ = RandomFaultPlan{rate, seed};
    randomCounts_.clear();
    injected_.clear();
    replan();
}

void Faults::stopRandomFaults() {
    std::lock_guard<std::mutex> lock(mutex_);
    // The log of injected faults and the random counts stay readable after stopping.
    random_.reset();
    replan();
}

std::vector<InjectedFault> Faults::injectedFaults() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return injected_;
}

PF_Err Faults::pollAbort() {
    // Every poll is counted, even when no abort is armed, so later thresholds are measured from
    // this count.
    const int poll = ++abortPolls_;
    return abortArmed_ && poll > abortAfter_ ? PF_Interrupt_CANCEL : PF_Err_NONE;
}

int Faults::callCount(std::string_view callback) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return countOf(callback);
}

void Faults::reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    refused_.clear();
    counts_.clear();
    plans_.clear();
    random_.reset();
    randomCounts_.clear();
    injected_.clear();
    for (ShardedCount& count : lockFreeCounts_) count.clear();
    replan();
    unknownPixelFormat_ = false;
    abortArmed_ = false;
    abortNow_ = false;
    abortAfter_ = 0;
    abortPolls_ = 0;
}

}  // namespace Sim
