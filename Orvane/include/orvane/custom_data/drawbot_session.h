// The four DRAWBOT suites, held for one drawing pass whichever way it ends.
#pragma once

#include "AEFX_SuiteHelper.h"

namespace Orvane {

class DrawbotSession {
public:
    DrawbotSession(PF_InData* in_data, PF_OutData* out_data);
    ~DrawbotSession();
    DrawbotSession(const DrawbotSession&) = delete;
    DrawbotSession& operator=(const DrawbotSession&) = delete;

    PF_Err error() const { return error_; }
    const DRAWBOT_SupplierSuite1* supplier() const { return suites_.supplier_suiteP; }

private:
    PF_InData* in_data_;
    PF_OutData* out_data_;
    DRAWBOT_Suites suites_{};
    PF_Err error_;
};

}  // namespace Orvane
