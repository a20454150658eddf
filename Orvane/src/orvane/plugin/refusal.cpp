#include "orvane/plugin/refusal.h"

#include <cstdio>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace Orvane {

namespace {

// The innermost scope of the command running on each thread; a host worker thread has none. A map under a lock,
// not thread-local storage: the plug-in file is loaded at run time, where dynamic TLS trips leak checkers and
// some hosts' threads.
struct Scopes {
    std::mutex mutex;
    std::unordered_map<std::thread::id, RefusalScope*> byThread;
};

Scopes& scopes() {
    static Scopes all;
    return all;
}

// Makes scope the thread's innermost (none: removes the entry) and returns the one it replaces.
RefusalScope* exchangeCurrent(RefusalScope* scope) {
    Scopes& all = scopes();
    const std::lock_guard<std::mutex> lock(all.mutex);
    const auto found = all.byThread.find(std::this_thread::get_id());
    RefusalScope* previous = found == all.byThread.end() ? nullptr : found->second;
    if (scope) {
        all.byThread[std::this_thread::get_id()] = scope;
    } else if (found != all.byThread.end()) {
        all.byThread.erase(found);
    }
    return previous;
}

RefusalScope* currentScope() {
    Scopes& all = scopes();
    const std::lock_guard<std::mutex> lock(all.mutex);
    const auto found = all.byThread.find(std::this_thread::get_id());
    return found == all.byThread.end() ? nullptr : found->second;
}

}  // namespace

PF_Err refuse(PF_Err err, std::string reason) {
    // Only this thread's own command writes its scope, so it is written outside the lock.
    if (RefusalScope* scope = currentScope()) {
        scope->err_ = err;
        scope->reason_ = std::move(reason);
    }
    return err;
}

std::string groupedCount(unsigned long long count) {
    const std::string digits = std::to_string(count);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}

RefusalScope::RefusalScope() : outer_(exchangeCurrent(this)) {}

RefusalScope::~RefusalScope() { exchangeCurrent(outer_); }

PF_Err RefusalScope::finish(PF_Err err, PF_OutData* out_data) const {
    const bool recorded = err == err_;
    if (err == PF_Err_NONE || !out_data || !(recorded || err == PF_Err_OUT_OF_MEMORY)) return err;
    out_data->out_flags |= PF_OutFlag_DISPLAY_ERROR_MESSAGE;
    std::snprintf(out_data->return_msg, sizeof out_data->return_msg, "%s", recorded ? reason_.c_str() : kOutOfMemory);
    return err;
}

}  // namespace Orvane
