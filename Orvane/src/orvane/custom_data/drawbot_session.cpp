/*
 * Acquires the DRAWBOT suites when constructed and releases them when destroyed. The acquisition
 * error is kept for callers to check before they use the suites.
 */
#include "orvane/custom_data/drawbot_session.h"

namespace Orvane {

DrawbotSession::DrawbotSession(PF_InData* in_data, PF_OutData* out_data) : in_data_(in_data), out_data_(out_data) {
    error_ = AEFX_AcquireDrawbotSuites(in_data_, out_data_, &suites_);
}

DrawbotSession::~DrawbotSession() { AEFX_ReleaseDrawbotSuites(in_data_, out_data_, &suites_); }

}  // namespace Orvane
