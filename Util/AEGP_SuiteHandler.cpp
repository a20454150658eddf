/*
 * Implements the lazy suite cache declared by ORVANE_HANDLER_SUITES. kSuiteNames holds each row's
 * name and version in row order, and a row's Slot enumerator indexes both that table and cache_.
 * An accessor calls suite, which acquires the table on first use through LoadSuite and keeps it.
 * ReleaseAllSuites, run by the destructor, gives back each cached table.
 */
#include "AEGP_SuiteHandler.h"

#include "pf_effect.h"

namespace {

struct SuiteName {
    const char* name;
    int version;
};

#define ORVANE_SUITE_NAME(Accessor, Table, Name, Version) {Name, Version},
constexpr SuiteName kSuiteNames[] = {ORVANE_HANDLER_SUITES(ORVANE_SUITE_NAME)};
#undef ORVANE_SUITE_NAME

}  // namespace

AEGP_SuiteHandler::AEGP_SuiteHandler(const SPBasicSuite* basic) : basic_(basic) {
    // Indexing kSuiteNames by slot relies on this one-to-one count.
    static_assert(std::size(kSuiteNames) == static_cast<std::size_t>(Slot::Count));
    if (!basic_) MissingSuiteError();
}

AEGP_SuiteHandler::~AEGP_SuiteHandler() { ReleaseAllSuites(); }

const void* AEGP_SuiteHandler::suite(Slot slot) {
    const auto index = static_cast<std::size_t>(slot);
    // LoadSuite either returns a non-null table or throws, so a filled entry is acquired only
    // once.
    if (!cache_[index]) cache_[index] = LoadSuite(kSuiteNames[index].name, kSuiteNames[index].version);
    return cache_[index];
}

const void* AEGP_SuiteHandler::LoadSuite(const char* name, int version) const {
    const void* table = nullptr;
    // A missing AcquireSuite entry and a refusal both throw before the table is read.
    if (!basic_->AcquireSuite || basic_->AcquireSuite(name, version, &table) != PF_Err_NONE) MissingSuiteError();
    if (!table) {
        // The host counted an acquisition it could not serve: give it back.
        if (basic_->ReleaseSuite) basic_->ReleaseSuite(name, version);
        MissingSuiteError();
    }
    return table;
}

void AEGP_SuiteHandler::ReleaseSuite(const char* name, int version) {
    if (basic_->ReleaseSuite) basic_->ReleaseSuite(name, version);
}

void AEGP_SuiteHandler::ReleaseAllSuites() {
    for (std::size_t i = 0; i < cache_.size(); ++i) {
        if (!cache_[i]) continue;
        ReleaseSuite(kSuiteNames[i].name, kSuiteNames[i].version);
        // Clearing the entry also lets suite acquire that table again if it is asked for later.
        cache_[i] = nullptr;  // a second call must not release again
    }
}
