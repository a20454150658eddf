// The source shape of a Molecule Exploder: where the sprites of one explosion are released.
// This base binds the exploder block's shared parameters (frame, transform, colour
// transition, two transition blocks, scatter) and runs the per-sprite pipeline every shape
// follows; a shape binds its own inputs (initExploder into ownStreams_) and says where each
// sprite sits and which way it faces (generateExploder through runPipeline).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <boost/core/noncopyable.hpp>

#include "AEGP_SuiteHandler.h"
#include "Atom/LayoutMath.h"
#include "Atom/Range.h"
#include "Atom/RepeaterColor.h"
#include "Camera/E.h"
#include "Common/RenderParameters.h"
#include "Common/SpriteSeed.h"
#include "Sprite/ShapeCells.h"
#include "Sprite/SpriteRepeaterScatter.h"
#include "Sprite/TransitionParameters.h"
#include "StreamBinding.h"
#include "orvane/effect/effect_handle.h"
#include "orvane/matrix.h"
#include "orvane/vector.h"

namespace Common {

class Exploder : private boost::noncopyable {
public:
    using ScatterKey = SpriteScatterKey;
    using ScatterValue = SpriteScatterValue;

    // The shape of "Exploder Type" (+0) at the command's time, initialised, into out. A type
    // that cannot be read leaves a Point shape that was never initialised; the first error.
    static int create(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, Orvane::Vector2<double> layerCentre,
                      std::shared_ptr<Orvane::EffectHandle> effect, int base, std::unique_ptr<Exploder>& out);

    Exploder(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, Orvane::Vector2<double> layerCentre,
             std::shared_ptr<Orvane::EffectHandle> effect, int base);
    virtual ~Exploder();

    // Binds the block (stopping at the first error), arms the scatter, then the shape's own.
    int init();
    // One explosion at t of n sprites with the explosion's seed: out[0 .. n-1] are written
    // (out holds at least n elements; a shape without its source empties it).
    int generate(double t, int n, int seed, const Orvane::Matrix4<double>& matrix, const StaticParameters& statics,
                 SpriteSeed spriteSeed, std::vector<SpriteSeedWithM>& out);

    // Per-sprite services of the shapes.
    int updateColorTransition(int i, int n);
    int updateTransition(double x);
    ScatterValue getScatterValue(double t, int i, int j, int k);
    static void mergeScaltterValue(SpriteSeed& seed, const ScatterValue& value) { mergeScatterValue(seed, value); }
    // "Exploder Transform": minus the anchor, scale, Z, Y and X rotations, the position.
    Orvane::Matrix4<double> generateM() const;
    void enableScatterParameters() { scatter_.enable(); }

    template <typename T>
    int addStream(StreamList& list, int index, T& target, typename Stream<T>::ConvertFunc converter = {});

protected:
    // Where a shape puts sprite i: its point in the frame, the way its local Z axis faces
    // ("Exploder Auto Orient"; none keeps the axis rotation) and a turn added to its rotation.
    struct Placement {
        Orvane::Vector3<double> point;
        std::optional<Orvane::Vector3<double>> outward;
        double turn = 0.0;
    };
    using Place = std::function<int(int i, Placement& placement)>;
    // Changes sprite i's merged seed before its colour transition; a non-zero result skips
    // the colour-transition sample, ends the batch after the sprite and is returned.
    using Adjust = std::function<int(int i, SpriteSeed& seed)>;

    virtual int initExploder();
    virtual int generateExploder(double t, int n, int seed, const Orvane::Matrix4<double>& matrix,
                                 const StaticParameters& statics, E frame, SpriteSeed spriteSeed,
                                 std::vector<SpriteSeedWithM>& out) = 0;

    // The pipeline over sprites 0 .. n-1: transitions at i / n, placement, scatter (looked up
    // at scatterTime, the time generate read the amounts at) with the transitions folded in,
    // seed, colour transition, placement and orientation matrices and direction.
    int runPipeline(int n, int seed, const Orvane::Matrix4<double>& matrix, const StaticParameters& statics,
                    const E& frame, const SpriteSeed& spriteSeed, std::vector<SpriteSeedWithM>& out,
                    double scatterTime, const Place& place, const Adjust& adjust = {});

    // The placement draw of sprite i with offset ds on the seed.
    static double draw(int i, int seed, double ds);
    // floor(u x count) as the host computes it, within 0 .. count - 1 (count below 1 as 1).
    int cellOf(double u, int count) const;
    // The way to the nearest edge of a rectangle at fractions (fx, fy) of it, in the frame's
    // x-y plane; ties go to the x edges, the middle counts as the positive side.
    Orvane::Vector3<double> nearestEdge(double fx, double fy, const E& frame) const;

    const int paramBase_;
    const Orvane::Vector2<double> layerCentre_;
    HostMath math_;
    Orvane::Vector3<double> axes_;  // "Exploder X/Y/Z Axis", radians
    bool axisAutoOrient_ = false;
    StreamList ownStreams_;  // the shape's animated inputs, brought to the explosion's time

private:
    template <typename T>
    void bind(int& err, StreamList& list, int offset, T& target, typename Stream<T>::ConvertFunc convert = {});
    void bindTransition(int& err, int first, Range& range, TransitionParameters& values, StreamList& list);

    int pluginId_;
    PF_InData* inData_;
    AEGP_SuiteHandler& suites_;
    std::shared_ptr<Orvane::EffectHandle> effect_;
    Orvane::Vector2<double> anchorPoint_;
    double anchorPointZ_ = 0.0;
    Orvane::Vector2<double> position_;
    double positionZ_ = 0.0;
    double scale_ = 0.0;
    Orvane::Vector3<double> rotation_;  // "Exploder X/Y/Z Rotation", radians
    Range range1_, range2_;
    ColorTransition colorTransition_;
    TransitionParameters transition1_, transition2_;
    SpriteScatterSettings scatter_;
    ScatterValue scatterValue_;
    SpriteScatterCache scatterCache_{&scatterValue_};
    StreamList mainStreams_, scatterStreams_, colorStreams_, transitionStreams1_, transitionStreams2_;
};

}  // namespace Common
