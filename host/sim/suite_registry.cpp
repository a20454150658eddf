/*
 * SuiteRegistry maps each name and version pair to a suite table. It keeps a ledger of successful
 * acquisitions and releases per pair, plus an event for every attempt, failed ones included. The
 * fault hook can refuse an acquisition even when the table exists. All state sits behind one
 * mutex.
 */
#include "sim/suite_registry.h"

#include "sim/faults.h"

namespace Sim {

void SuiteRegistry::add(const std::string& name, int version, const void* table) {
    std::lock_guard<std::mutex> lock(mutex_);
    tables_[{name, version}] = table;
}

bool SuiteRegistry::serves(const std::string& name, int version) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return tables_.count({name, version}) != 0;
}

SPErr SuiteRegistry::acquire(const char* name, int32_t version, const void** suite) {
    if (!suite) return kSPBadParameterError;
    *suite = nullptr;
    if (!name) return kSPBadParameterError;
    // Asked before the lock is taken. A refused acquisition is logged but not counted.
    const bool refused = faults_.acquisitionFails(name, version);
    std::lock_guard<std::mutex> lock(mutex_);
    auto table = tables_.find({name, version});
    SPErr result = kSPNoError;
    if (refused || table == tables_.end()) {
        result = kSPSuiteNotFoundError;
    } else {
        *suite = table->second;
        ++counts_[{name, version}].first;
    }
    events_.push_back({name, version, true, result});
    return result;
}

SPErr SuiteRegistry::release(const char* name, int32_t version) {
    if (!name) return kSPBadParameterError;
    std::lock_guard<std::mutex> lock(mutex_);
    // operator[] creates a zero entry for a suite never acquired, so a stray release is refused
    // and logged, and the pair stays balanced.
    auto& count = counts_[{name, version}];
    SPErr result = kSPNoError;
    // A release succeeds only while releases trail acquisitions.
    if (count.second >= count.first) {
        result = kSPBadParameterError;  // released more often than acquired
    } else {
        ++count.second;
    }
    events_.push_back({name, version, false, result});
    return result;
}

int SuiteRegistry::acquireCount(const std::string& name, int version) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto count = counts_.find({name, version});
    return count == counts_.end() ? 0 : count->second.first;
}

int SuiteRegistry::releaseCount(const std::string& name, int version) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto count = counts_.find({name, version});
    return count == counts_.end() ? 0 : count->second.second;
}

bool SuiteRegistry::balanced() const { return unbalanced().empty(); }

std::vector<std::string> SuiteRegistry::unbalanced() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> out;
    for (const auto& [key, count] : counts_) {
        if (count.first != count.second) {
            // For example, "name v1: acquired 2, released 1".
            out.push_back(key.first + " v" + std::to_string(key.second) + ": acquired " +
                          std::to_string(count.first) + ", released " + std::to_string(count.second));
        }
    }
    return out;
}

std::vector<SuiteEvent> SuiteRegistry::events() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
}

// Only the ledger is cleared; the served tables stay.
void SuiteRegistry::clearLedger() {
    std::lock_guard<std::mutex> lock(mutex_);
    counts_.clear();
    events_.clear();
}

}  // namespace Sim
