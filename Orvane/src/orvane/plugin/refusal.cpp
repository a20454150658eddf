#include "orvane/plugin/refusal.h"

#include <cstdio>

namespace Orvane {

namespace {

// The scope of the command running on this thread; a host worker thread has none.
thread_local RefusalScope* current = nullptr;

}  // namespace

PF_Err refuse(PF_Err err, std::string reason) {
    if (current) {
        current->err_ = err;
        current->reason_ = std::move(reason);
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

RefusalScope::RefusalScope() : outer_(current) { current = this; }

RefusalScope::~RefusalScope() { current = outer_; }

PF_Err RefusalScope::finish(PF_Err err, PF_OutData* out_data) const {
    if (err == PF_Err_NONE || err != err_ || !out_data) return err;
    out_data->out_flags |= PF_OutFlag_DISPLAY_ERROR_MESSAGE;
    std::snprintf(out_data->return_msg, sizeof out_data->return_msg, "%s", reason_.c_str());
    return err;
}

}  // namespace Orvane
