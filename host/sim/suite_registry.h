// The suites the host serves, by name and version, and the ledger of every
// acquisition and release. A new suite is served by adding its table here.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "sp_basic_suite.h"

namespace Sim {

class Faults;

struct SuiteEvent {
    std::string name;
    int version;
    bool acquire;  // false: release
    SPErr result;
};

class SuiteRegistry {
public:
    explicit SuiteRegistry(Faults& faults) : faults_(faults) {}

    // Serve this table under name and version (replaces an earlier one).
    void add(const std::string& name, int version, const void* table);
    bool serves(const std::string& name, int version) const;

    // The basic suite's acquire and release, with the ledger.
    SPErr acquire(const char* name, int32_t version, const void** suite);
    SPErr release(const char* name, int32_t version);

    int acquireCount(const std::string& name, int version) const;  // successful acquisitions
    int releaseCount(const std::string& name, int version) const;  // successful releases
    // Every suite acquired exactly as often as released.
    bool balanced() const;
    // "name vN: acquired a, released r" for each suite out of balance.
    std::vector<std::string> unbalanced() const;
    std::vector<SuiteEvent> events() const;
    void clearLedger();

private:
    using Key = std::pair<std::string, int>;
    Faults& faults_;
    mutable std::mutex mutex_;
    std::map<Key, const void*> tables_;
    std::map<Key, std::pair<int, int>> counts_;  // acquired, released
    std::vector<SuiteEvent> events_;
};

}  // namespace Sim
