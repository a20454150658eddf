#include "sim/faults.h"

namespace Sim {

void Faults::refuseSuite(std::string name, int version) {
    std::lock_guard<std::mutex> lock(mutex_);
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
    return refused_.count({name, version}) != 0 || randomFaultOf(acquisitionSite(name, version));
}

void Faults::failCall(std::string_view callback, int nth, PF_Err err) {
    if (nth < 1) return;
    std::lock_guard<std::mutex> lock(mutex_);
    auto count = counts_.find(callback);
    const int done = count == counts_.end() ? 0 : count->second;
    plans_[std::string(callback)].errors[done + nth] = err;
}

void Faults::failAllCalls(std::string_view callback, PF_Err err) {
    std::lock_guard<std::mutex> lock(mutex_);
    plans_[std::string(callback)].always = err;
}

void Faults::clearCallFaults(std::string_view callback) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto plan = plans_.find(callback);
    if (plan != plans_.end()) plans_.erase(plan);
}

void Faults::triggerAbort(int afterPolls) {
    abortAfter_ = abortPolls_ + (afterPolls < 0 ? 0 : afterPolls);
    abortArmed_ = true;
}

void Faults::cancelAbort() { abortArmed_ = false; }

std::optional<PF_Err> Faults::onCall(std::string_view callback) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto count = counts_.find(callback);
    if (count == counts_.end()) count = counts_.emplace(std::string(callback), 0).first;
    const int number = ++count->second;
    auto plan = plans_.find(callback);
    if (plan != plans_.end()) {
        if (plan->second.always) return plan->second.always;
        auto at = plan->second.errors.find(number);
        if (at != plan->second.errors.end()) return at->second;
    }
    return randomFaultOf(callback);
}

std::optional<PF_Err> Faults::randomFaultOf(std::string_view site) {
    if (!random_ || insideIteratePiece() || !takesPartInRandomFaults(site)) return std::nullopt;
    auto count = randomCounts_.find(site);
    if (count == randomCounts_.end()) count = randomCounts_.emplace(std::string(site), 0).first;
    const std::uint64_t number = ++count->second;
    const std::optional<PF_Err> err = randomFault(*random_, site, number);
    if (err) injected_.push_back({std::string(site), number, *err});
    return err;
}

void Faults::injectRandomFaults(double rate, std::uint64_t seed) {
    std::lock_guard<std::mutex> lock(mutex_);
    random_ = RandomFaultPlan{rate, seed};
    randomCounts_.clear();
    injected_.clear();
}

void Faults::stopRandomFaults() {
    std::lock_guard<std::mutex> lock(mutex_);
    random_.reset();
}

std::vector<InjectedFault> Faults::injectedFaults() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return injected_;
}

PF_Err Faults::pollAbort() {
    const int poll = ++abortPolls_;
    return abortArmed_ && poll > abortAfter_ ? PF_Interrupt_CANCEL : PF_Err_NONE;
}

int Faults::callCount(std::string_view callback) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto count = counts_.find(callback);
    return count == counts_.end() ? 0 : count->second;
}

void Faults::reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    refused_.clear();
    counts_.clear();
    plans_.clear();
    random_.reset();
    randomCounts_.clear();
    injected_.clear();
    unknownPixelFormat_ = false;
    abortArmed_ = false;
    abortAfter_ = 0;
    abortPolls_ = 0;
}

}  // namespace Sim
