// Writes keyframes into a stream in one batch: start, any number of add, end
// (which commits). A keyframer destroyed with its batch still open ends it without
// committing, so nothing half-written reaches the project.
#pragma once

#include "AEGP_SuiteHandler.h"
#include "aegp_keyframe_suite.h"
#include "orvane/stream/stream.h"
#include "pf_effect.h"

namespace Orvane {

// T: bool, int, double, AEGP_TwoDVal, AEGP_ThreeDVal or AEGP_ColorVal.
template <typename T>
class Keyframer {
public:
    Keyframer(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, Stream<T>& stream);
    ~Keyframer();
    Keyframer(const Keyframer&) = delete;
    Keyframer& operator=(const Keyframer&) = delete;

    // A second start while a batch is open, and add or end without one, return 516
    // without a host call.
    PF_Err start();
    // A fetch or set that fails after the keyframe was added ends the batch without
    // committing and returns the error: a keyframe without a value is never committed.
    PF_Err add(short timeMode, A_Time time, const T& value);
    // The host value read as the keyframers read it (a bool is "not 0.0").
    PF_Err add(short timeMode, A_Time time, const AEGP_StreamValue2& value);
    // Commits; the batch stays open when the host reports an error.
    PF_Err end();

    bool batchOpen() const { return batch_ != nullptr; }

private:
    int pluginId_;
    PF_InData* in_data_;
    AEGP_SuiteHandler& suites_;
    Stream<T>& stream_;
    AEGP_AddKeyframesInfoH batch_ = nullptr;
};

}  // namespace Orvane
