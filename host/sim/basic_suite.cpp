// The SPBasicSuite the host hands to plug-ins in PF_InData::pica_basicP.
#include <cstring>

#include "sim/host.h"
#include "sim/thread_pool.h"

namespace Sim {

namespace {

// With no active host this clears *suite and returns kSPSuiteNotFoundError. When an acquire
// succeeds on a pool worker thread, the suite name is added to Records::suitesFromWorkers under
// the records mutex, so a test can see which suites were taken off the main thread.
SPErr acquireSuite(const char* name, int32_t version, const void** suite) {
    Host* host = Host::active();
    if (!host) {
        if (suite) *suite = nullptr;
        return kSPSuiteNotFoundError;
    }
    const SPErr err = host->suites().acquire(name, version, suite);
    if (err == kSPNoError && ThreadPool::onWorkerThread()) {
        std::lock_guard<std::mutex> lock(host->records().mutex);
        host->records().suitesFromWorkers.push_back(name);
    }
    return err;
}

SPErr releaseSuite(const char* name, int32_t version) {
    Host* host = Host::active();
    return host ? host->suites().release(name, version) : kSPSuiteNotFoundError;
}

// A null on either side compares unequal, and that includes two nulls.
A_Boolean isEqual(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }

// The host's maxAllocation setting goes along with the request. A null block is reported as
// kSPBadParameterError, and that includes the case where no host is active.
SPErr allocateBlock(size_t size, void** block) {
    if (!block) return kSPBadParameterError;
    Host* host = Host::active();
    *block = host ? host->handles().allocateBlock(size, host->settings().maxAllocation) : nullptr;
    return *block ? kSPNoError : kSPBadParameterError;
}

SPErr freeBlock(void* block) {
    Host* host = Host::active();
    return host ? host->handles().freeBlock(block) : kSPBadParameterError;
}

// Aggregate initialisation, so the order must match SPBasicSuite's fields: acquire, release,
// isEqual, allocate, free.
const SPBasicSuite kBasicSuite = {acquireSuite, releaseSuite, isEqual, allocateBlock, freeBlock};

}  // namespace

const SPBasicSuite* basicSuiteTable() { return &kBasicSuite; }

}  // namespace Sim
