// One placement shape of a Molecule Transporter, its emitter or its collector: binds the
// transporter block's parameters, follows them in time and says where point number i of the
// shape lies, as an offset from the block's centre, turned by the block's axes. A shape binds
// its own inputs (initTransporter), may refresh a source per time (updateTransporter) and
// places its points (generate).
#pragma once

#include <memory>

#include <boost/core/noncopyable.hpp>

#include "AEGP_SuiteHandler.h"
#include "Atom/LayoutMath.h"
#include "Camera/E.h"
#include "Common/RenderParameters.h"
#include "StreamBinding.h"
#include "orvane/effect/effect_handle.h"
#include "orvane/vector.h"

namespace Common {

class Transporter : private boost::noncopyable {
public:
    // The shape of " Type" (+0) at the command's time, initialised, into out. A type that
    // cannot be read leaves a Point shape that was never initialised; the first error.
    static int create(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                      std::shared_ptr<Orvane::EffectHandle> effect, int base, std::unique_ptr<Transporter>& out);

    Transporter(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                std::shared_ptr<Orvane::EffectHandle> effect, int base);
    virtual ~Transporter();

    // The offset of point index from the block's centre, from the values of the last update.
    // Only the outline shapes can fail: their error is returned and offset holds the outline's
    // start point (the centre when even that cannot be read).
    virtual int generate(long long index, int seed, Orvane::Vector3<double>& offset) = 0;

    // Binds the axes and " Seed", then the shape's own parameters; the first error.
    int init();
    // Brings the block to time t: every animated parameter, the frame, then the shape's source.
    int update(double t, const StaticParameters& statics);
    // False while an outline shape has no outline: no positions are to be taken from it.
    bool isValid() const { return valid_; }

    template <typename T>
    int addStream(StreamList& list, int index, T& target, typename Stream<T>::ConvertFunc converter = {});

protected:
    virtual int initTransporter();
    virtual int updateTransporter(double t, const StaticParameters& statics);

    // r(di, ds): the hash of index + di and of seed + " Seed" + ds, summed in double.
    double draw(long long index, int seed, double di, double ds) const;
    // A point of the shape's local coordinates in the turned frame.
    Orvane::Vector3<double> inFrame(double x, double y, double z) const {
        return frame_.x * x + frame_.y * y + frame_.z * z;
    }

    const int paramBase_;
    HostMath math_;
    PF_InData* inData_;
    StreamList streams_;  // every animated parameter of the block, the shape's own included
    bool valid_ = true;

private:
    int pluginId_;
    AEGP_SuiteHandler* suites_;
    std::shared_ptr<Orvane::EffectHandle> effect_;
    Orvane::Vector3<double> axes_;  // " X/Y/Z Axis", radians
    int seed_ = 0;                  // " Seed"
    E frame_;
};

}  // namespace Common
