/*
 * Acquires and releases host suites directly through the basic suite in in_data, reporting
 * failures as a message in out_data instead of throwing. AEFX_AcquireSuite and AEFX_ReleaseSuite
 * are the primitives. The DRAWBOT pair applies them to the four drawing suites of a DRAWBOT_Suites
 * record, using the record's null fields to track what is held, so a release after a partial
 * acquisition balances it.
 */
#include "AEFX_SuiteHelper.h"

#include <cstring>

namespace {

constexpr const char* kAcquireFailed = "Not able to acquire AEFX Suite.";
constexpr const char* kReleaseFailed = "Not able to release AEFX Suite.";

// Shows the message in the host's error display; it is cut to the return message's size.
void reportError(PF_InData* in_data, PF_OutData* out_data, const char* message) {
    // Without out_data there is nowhere to report, so the caller sees only the error code.
    if (!out_data) return;
    out_data->out_flags |= PF_OutFlag_DISPLAY_ERROR_MESSAGE;
    // One byte is kept for the terminator: with a 256-byte buffer, at most 255 characters of the
    // message survive. The %.*s precision does the cutting through the host's sprintf. The strncpy
    // path writes the terminator itself, because strncpy leaves none when the message reaches the
    // limit.
    constexpr std::size_t capacity = sizeof(out_data->return_msg);
    if (in_data && in_data->utils && in_data->utils->ansi.sprintf) {
        in_data->utils->ansi.sprintf(out_data->return_msg, "%.*s", static_cast<int>(capacity - 1), message);
    } else {
        std::strncpy(out_data->return_msg, message, capacity - 1);
        out_data->return_msg[capacity - 1] = '\0';
    }
}

const SPBasicSuite* basicSuite(const PF_InData* in_data) { return in_data ? in_data->pica_basicP : nullptr; }

template <typename Table>
PF_Err acquireDrawbot(PF_InData* in_data, PF_OutData* out_data, const char* name, Table*& slot) {
    const Table* table = nullptr;
    // Every drawing suite is taken at version 1, and the null message selects kAcquireFailed.
    const PF_Err err = AEFX_AcquireSuite(in_data, out_data, name, 1, nullptr, &table);
    // The record's fields are mutable pointers; the host's tables are never written.
    slot = const_cast<Table*>(table);
    return err;
}

template <typename Table>
void releaseDrawbot(PF_InData* in_data, PF_OutData* out_data, const char* name, Table*& slot) {
    if (!slot) return;
    // The slot is cleared only after a successful release, so a failed release keeps the pointer
    // and a later call tries again.
    if (AEFX_ReleaseSuite(in_data, out_data, name, 1, nullptr) == PF_Err_NONE) slot = nullptr;
}

}  // namespace

PF_Err AEFX_AcquireSuite(PF_InData* in_data, PF_OutData* out_data, const char* name, int32_t version,
                         const char* error_message, const void** suite) {
    const SPBasicSuite* basic = basicSuite(in_data);
    const void* table = nullptr;
    // An acquisition counts only when the basic suite and its AcquireSuite entry exist and the
    // call returns no error.
    const bool acquired = basic && basic->AcquireSuite && basic->AcquireSuite(name, version, &table) == PF_Err_NONE;
    if (acquired && table) {
        *suite = table;
        return PF_Err_NONE;
    }
    // A host that reported success with a null table counted an acquisition: hand it back.
    if (acquired && basic->ReleaseSuite) basic->ReleaseSuite(name, version);
    *suite = nullptr;
    reportError(in_data, out_data, error_message ? error_message : kAcquireFailed);
    return PF_Err_BAD_CALLBACK_PARAM;
}

PF_Err AEFX_ReleaseSuite(PF_InData* in_data, PF_OutData* out_data, const char* name, int32_t version,
                         const char* error_message) {
    const SPBasicSuite* basic = basicSuite(in_data);
    // Only a missing basic suite or ReleaseSuite entry yields an error, since the host's release
    // result is not read.
    if (basic && basic->ReleaseSuite) {
        basic->ReleaseSuite(name, version);
        return PF_Err_NONE;
    }
    reportError(in_data, out_data, error_message ? error_message : kReleaseFailed);
    return PF_Err_BAD_CALLBACK_PARAM;
}

PF_Err AEFX_AcquireDrawbotSuites(PF_InData* in_data, PF_OutData* out_data, DRAWBOT_Suites* suites) {
    if (!suites) {
        reportError(in_data, out_data, "NULL suite pointer passed to AEFX_AcquireDrawbotSuites");
        return PF_Err_UNRECOGNIZED_PARAM_TYPE;
    }
    *suites = DRAWBOT_Suites{};  // fields after a refusal stay null, so a release skips them
    // Each acquisition runs only if the previous one succeeded, and the first error is the one
    // returned.
    PF_Err err = acquireDrawbot(in_data, out_data, kDRAWBOT_DrawSuite, suites->drawbot_suiteP);
    if (!err) err = acquireDrawbot(in_data, out_data, kDRAWBOT_SupplierSuite, suites->supplier_suiteP);
    if (!err) err = acquireDrawbot(in_data, out_data, kDRAWBOT_SurfaceSuite, suites->surface_suiteP);
    if (!err) err = acquireDrawbot(in_data, out_data, kDRAWBOT_PathSuite, suites->path_suiteP);
    return err;
}

PF_Err AEFX_ReleaseDrawbotSuites(PF_InData* in_data, PF_OutData* out_data, DRAWBOT_Suites* suites) {
    if (!suites) {
        reportError(in_data, out_data, "NULL suite pointer passed to AEFX_ReleaseDrawbotSuites");
        return PF_Err_UNRECOGNIZED_PARAM_TYPE;
    }
    releaseDrawbot(in_data, out_data, kDRAWBOT_DrawSuite, suites->drawbot_suiteP);
    releaseDrawbot(in_data, out_data, kDRAWBOT_SupplierSuite, suites->supplier_suiteP);
    releaseDrawbot(in_data, out_data, kDRAWBOT_SurfaceSuite, suites->surface_suiteP);
    releaseDrawbot(in_data, out_data, kDRAWBOT_PathSuite, suites->path_suiteP);
    // Returns PF_Err_NONE whenever a record is given, whether or not each release succeeded.
    return PF_Err_NONE;
}
