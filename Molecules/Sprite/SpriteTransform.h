// The generator behind the Molecule Transform element: it wraps one child generator and runs
// it "Number" times, each copy with its own transform, delay, transitions and scatter. The
// transform of copy i comes either from the "Transform" group's keyframes, sampled along its
// window at i / (n - 1), or from a blend of the "First Transform" and "Last Transform" groups
// with that weight.
#pragma once

#include <memory>

#include "Atom/Range.h"
#include "Sprite/SpriteRepeater.h"

namespace Common {

class SpriteTransform : public SpriteGenerator {
public:
    using TransitionParameters = SpriteRepeater::TransitionParameters;
    using ScatterValue = SpriteScatterValue;  // the orientations stay 0

    // The values of one transform group.
    struct TransformParameters {
        Orvane::Vector2<double> anchorPoint;  // layer pixels
        double anchorPointZ = 0.0;
        Orvane::Vector2<double> position;  // layer pixels
        double positionZ = 0.0;
        bool uniformScaling = false;  // "Scale X" scales all three axes
        Orvane::Vector3<double> scale;  // factors
        double graphicScaling = 0.0;    // factor
        Orvane::Vector3<double> rotation;  // radians, about X, Y, Z
    };

    // The amounts of the "Scatter" group.
    struct ScatterSettings {
        double stretch = 0.0;  // fraction
        double x = 0.0, y = 0.0, z = 0.0;  // pixels
        double scale = 0.0;  // fraction
        bool graphicScalingOnly = false;
        double rotation = 0.0;  // radians
        double opacity = 0.0;  // fraction
        double hue = 0.0;  // degrees
        double lightness = 0.0;  // fraction
        double saturation = 0.0;  // fraction
        int seed = 0;  // the seed offsets lie within +-seed
        int seedForScatter = 0;  // shifts every pattern at once
    };

    // child must not be empty: the scan builds a transform only around a generator.
    SpriteTransform(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, Orvane::Vector2<double> layerCentre,
                    std::shared_ptr<Orvane::EffectHandle> effect, std::shared_ptr<SpriteGenerator> child);
    ~SpriteTransform() override;

    // Binds the parameters; "Transform Mode" decides which transform groups. Stops at the
    // first error.
    int init() override;
    int bake(double time, const Orvane::Matrix4<double>& parent, const StaticParameters& sp, SpriteSeed seed,
             const BakeStaticParameters& bp) override;
    int generate(double time, const Orvane::Matrix4<double>& parent, const StaticParameters& sp, SpriteSeed seed,
                 GeneratedSprites& out) override;
    // The child's counts over the copies.
    bool countsSprites() const override { return child_->countsSprites(); }
    int countSprites(double time, const Orvane::Matrix4<double>& parent, const StaticParameters& sp, SpriteSeed seed,
                     FrameSpriteCount& count) override;
    // The groups a copy samples follow its place, not the time.
    bool countsAlikeOverTime() const override { return mainStreams_.empty() && child_->countsAlikeOverTime(); }

    // The "Transform" group at its window's fraction f.
    int updateTransform(double f);
    // Both transition groups at their windows' fraction f.
    int updateTransition(double f);
    // The deviations of hash inputs (a, b, c); every component is drawn, also at amount 0.
    ScatterValue getScatterValue(int a, int b, int c) const;
    static void mergeScaltterValue(SpriteSeed& seed, const ScatterValue& value);

    // C = T(-anchor) x S x Rz x Ry x Rx x T(position + scatter offsets) x parent.
    static Orvane::Matrix4<double> instanceMatrix(const TransformParameters& t, const ScatterValue& v,
                                                  const Orvane::Matrix4<double>& parent);
    // Each field first x (1 - f) + last x f, scales expanded by their uniform flags; the
    // result's uniform flag is off.
    static TransformParameters blend(const TransformParameters& first, const TransformParameters& last, double f);

private:
    void bindTransform(int& err, StreamList& list, int shift, TransformParameters& values);
    void bindTransition(int& err, StreamList& list, int shift, Range& window, TransitionParameters& values);
    void bindScatter(int& err);
    // The copies of one call, each one unit of the command's abort budget; runChild(time, matrix, seed) runs the
    // child for one of them.
    template <typename RunChild>
    int runCopies(double time, const Orvane::Matrix4<double>& parent, const StaticParameters& sp,
                  const SpriteSeed& seed, RunChild runChild);

    std::shared_ptr<SpriteGenerator> child_;
    int timeMode_ = 0;
    double time_ = 0.0;  // seconds
    int number_ = 0;
    double delay_ = 0.0;  // seconds per copy
    int transformMode_ = 0;
    Range transformWindow_;
    TransformParameters transform_, firstTransform_, lastTransform_;
    Range transitionWindow_, transition2Window_;
    TransitionParameters transition_, transition2_;
    ScatterSettings scatter_;
    StreamList mainStreams_, transformStreams_, transitionStreams_, transition2Streams_;
};

}  // namespace Common
