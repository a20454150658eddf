#include "orvane/world/world.h"

namespace Orvane {

ParameterWorld::ParameterWorld(PF_InData* in_data, AEGP_SuiteHandler& /*suites*/) : in_data_(in_data) {}

ParameterWorld::~ParameterWorld() {
    // Every successful check-out is checked in, also one that brought no pixels.
    if (checkedOut_) in_data_->inter.checkin_param(in_data_->effect_ref, &param_);
}

PF_Err ParameterWorld::init(int index, A_Time time) {
    if (checkedOut_) return PF_Err_NONE;
    const PF_Err err = in_data_->inter.checkout_param(in_data_->effect_ref, index, time.value, in_data_->time_step,
                                                      time.scale, &param_);
    if (err) return err;
    checkedOut_ = true;
    if (param_.u.ld.data) world_ = &param_.u.ld;
    return PF_Err_NONE;
}

}  // namespace Orvane
