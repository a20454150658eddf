// The factory of the transporter shapes: the class of " Type" at the command's time.
#include <cmath>

#include "Sprite/TransporterParams.h"
#include "Sprite/TransporterShapes.h"
#include "orvane/stream/stream.h"

namespace Common {

int Transporter::create(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                        std::shared_ptr<Orvane::EffectHandle> effect, int base, std::unique_ptr<Transporter>& out) {
    double value = 0.0;
    const A_Time now{inData->current_time, inData->time_scale};
    const int err = Orvane::getEffectValue<double>(pluginId, inData, suites, effect ? effect->get() : nullptr,
                                                   base + TransporterBlock::kType, now, AEGP_LTimeMode_LayerTime,
                                                   false, &value);
    out = std::make_unique<PointTransporter>(pluginId, inData, suites, std::move(effect), base);
    return err ? err : out->init();
}

}  // namespace Common
