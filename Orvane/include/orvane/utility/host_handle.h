// A host memory handle made through the Handle suite and disposed of unless its
// ownership is handed on (to the host, as global data) with release().
#pragma once

#include "pf_suites.h"

namespace Orvane {

class HostHandle {
public:
    HostHandle(const PF_HandleSuite2* suite, A_HandleSize size)
        : suite_(suite), handle_(suite->host_new_handle(size)) {}
    ~HostHandle() {
        if (handle_) suite_->host_dispose_handle(handle_);
    }

    HostHandle(const HostHandle&) = delete;
    HostHandle& operator=(const HostHandle&) = delete;

    PF_Handle get() const { return handle_; }

    PF_Handle release() {
        const PF_Handle handle = handle_;
        handle_ = nullptr;
        return handle;
    }

private:
    const PF_HandleSuite2* suite_;
    PF_Handle handle_;
};

}  // namespace Orvane
