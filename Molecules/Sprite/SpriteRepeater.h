// The generator behind the Molecule Repeater: it places instances on one of sixteen layouts
// (chosen by "Repeater Type") and, per instance, runs its child generator with a shifted time,
// an instance matrix and a changed seed. Without a child (the group embedded in Molecule Point)
// it hands back one seed with its matrices per instance instead.
//
// This base binds the whole group and offers the per-instance services every layout uses
// (orders, transitions, colour transition, scatter, the repeater matrix). A layout binds its
// own inputs in initRepeater and fills the three output slots.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Atom/Range.h"
#include "Atom/RepeaterColor.h"
#include "Atom/RepeaterOrder.h"
#include "Camera/E.h"
#include "Sprite/SpriteGenerator.h"
#include "Sprite/SpriteRepeaterScatter.h"
#include "Sprite/TransitionParameters.h"

namespace Common {

class SpriteRepeater : public SpriteGenerator {
public:
    static constexpr int kStandAloneBase = 1;  // in the Molecule Repeater effect
    static constexpr int kEmbeddedBase = 276;  // in the Molecule Point effect

    using ScatterKey = SpriteScatterKey;
    using ScatterValue = SpriteScatterValue;

    using TransitionParameters = Common::TransitionParameters;

    // Stand-alone form: the layout of the effect's "Repeater Type" at the command's time around
    // child, group at 1. out holds the repeater even when it fails (uninitialised when the type
    // could not be read); the first error is returned.
    static int create(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, Orvane::Vector2<double> layerCentre,
                      std::shared_ptr<Orvane::EffectHandle> effect, std::shared_ptr<SpriteGenerator> child,
                      std::shared_ptr<SpriteGenerator>& out);
    // Childless form, group at 276; out is replaced as above.
    static int create(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, Orvane::Vector2<double> layerCentre,
                      std::shared_ptr<Orvane::EffectHandle> effect, std::unique_ptr<SpriteRepeater>& out);

    SpriteRepeater(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, Orvane::Vector2<double> layerCentre,
                   std::shared_ptr<Orvane::EffectHandle> effect, std::shared_ptr<SpriteGenerator> child, int base,
                   int axisCount);
    SpriteRepeater(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, Orvane::Vector2<double> layerCentre,
                   std::shared_ptr<Orvane::EffectHandle> effect, int base, int axisCount);
    ~SpriteRepeater() override;

    // Binds the group (stopping at the first error), arms the scatter, then the layout's own.
    int init() override;
    int bake(double time, const Orvane::Matrix4<double>& parent, const StaticParameters& sp, SpriteSeed seed,
             const BakeStaticParameters& bp) override;
    int generate(double time, const Orvane::Matrix4<double>& parent, const StaticParameters& sp, SpriteSeed seed,
                 GeneratedSprites& out) override;
    // The childless form's instances, appended to out. Each counts toward the frame's sprite bound beside the
    // `heldSprites` the frame already holds: a listing that would pass it is refused before the list grows.
    int generate(double time, const Orvane::Matrix4<double>& parent, const StaticParameters& sp, SpriteSeed seed,
                 unsigned long long heldSprites, SpriteSeedList& out);
    // The child's counts over the instances, where the layout knows its instances before it walks them (without
    // delays one count times the instances), after the Random orders' tables as lists of their entries, before any
    // table is built.
    bool countsSprites() const override;
    int countSprites(double time, const Orvane::Matrix4<double>& parent, const StaticParameters& sp, SpriteSeed seed,
                     FrameSpriteCount& count) override;
    // Where no input the layout's count, the scatter or the delays read is animated, and the child counts alike.
    bool countsAlikeOverTime() const override;
    // The childless form's instances at the time, where the layout knows them before it walks them; else 0.
    int countInstances(double time, long long* count);
    // A lower bound of the stretch an instance folds into its seed (scatter and transitions); 0 where a transition
    // varies over the instances.
    double leastStretch() const;

    int axisCount() const { return axisCount_; }
    bool hasChild() const { return hasChild_; }

    // Per-instance services of the layouts.
    // The order of n instances; building a Random one's table spends the command's abort budget.
    int getOrderFunc(int n, const OrderParameters& order, const StaticParameters& sp, std::function<int(int)>& out);
    int updateColorTransition(int index, int count);
    int updateTransition(double fraction);
    int updateTransitionX(double fraction);
    int updateTransitionY(double fraction);
    int updateTransitionZ(double fraction);
    ScatterValue getScatterValue(double time, int i, int j, int k);
    static void mergeScaltterValue(SpriteSeed& seed, const ScatterValue& value);
    // Common::foldTransition, for the Molecule Transform.
    static void foldTransition(ScatterValue& value, const TransitionParameters& transition);
    // The "Repeater Transform": minus the anchor, scale, Z, Y and X rotations, the position.
    Orvane::Matrix4<double> generateM() const;
    void enableScatterParameters() { scatter_.enable(); }

protected:
    // The layout's own bindings; the base has none.
    virtual int initRepeater();
    // Refuses a layout of more instances than an int counts, naming the element and the settings that set them;
    // PF_Err_OUT_OF_MEMORY.
    int refuseInstances(const char* settings) const;
    // Whether the layout knows how many instances it walks before it walks them (no source to find first).
    virtual bool knowsInstances() const = 0;
    // Whether the layout's own inputs are all constant.
    virtual bool layoutIsConstant() const = 0;
    // The instances the layout walks at the time, when it knows them.
    virtual int countRepeaterInstances(double time, long long* count) = 0;
    // The child's counts over the instances, as generateRepeater would run the child.
    virtual int countRepeater(double time, const Orvane::Matrix4<double>& parent, const StaticParameters& sp, E frame,
                              SpriteSeed seed, FrameSpriteCount& count) = 0;
    virtual int bakeRepeater(double time, const Orvane::Matrix4<double>& parent, const StaticParameters& sp, E frame,
                             SpriteSeed seed, const BakeStaticParameters& bp) = 0;
    virtual int generateRepeater(double time, const Orvane::Matrix4<double>& parent, const StaticParameters& sp,
                                 E frame, SpriteSeed seed, GeneratedSprites& out) = 0;
    virtual int generateRepeater(double time, const Orvane::Matrix4<double>& parent, const StaticParameters& sp,
                                 E frame, SpriteSeed seed, unsigned long long heldSprites, SpriteSeedList& out) = 0;

    const int paramBase_;
    const std::shared_ptr<SpriteGenerator> child_;
    double delay_ = 0.0, delayX_ = 0.0, delayY_ = 0.0, delayZ_ = 0.0;  // seconds per ordered index
    Range transitionRange_, transitionRangeX_, transitionRangeY_, transitionRangeZ_;
    Orvane::Vector3<double> axes_;  // "Repeater X/Y/Z Axis", radians
    bool axisAutoOrient_ = false;
    Orvane::Vector2<double> anchorPoint_;  // layer pixels
    double anchorPointZ_ = 0.0;
    Orvane::Vector2<double> position_;  // layer pixels
    double positionZ_ = 0.0;
    double scale_ = 0.0;
    Orvane::Vector3<double> rotation_;  // "Repeater X/Y/Z Rotation", radians
    ColorTransition colorTransition_;
    OrderParameters order_, orderX_, orderY_, orderZ_;
    TransitionParameters transition_, transitionX_, transitionY_, transitionZ_;

private:
    template <typename T>
    void bind(int& err, StreamList& list, int offset, T& target, typename Stream<T>::ConvertFunc convert = {});
    void bindAxisGroup(int& err, int orderOffset, int transitionOffset, OrderParameters& order, Range& range,
                       TransitionParameters& values, StreamList& list);
    // Refreshes the main and scatter lists and builds the axis frame.
    int setUpFrame(double time, E& frame);
    int loadScatter(const ScatterKey& key, ScatterValue* value) const;

    const bool hasChild_;
    const int axisCount_;
    SpriteScatterSettings scatter_;
    ScatterValue scatterValue_;
    SpriteScatterCache scatterCache_{&scatterValue_};
    RandomOrderTables orderTables_;
    StreamList mainStreams_, scatterStreams_, colorStreams_;
    StreamList transitionStreams_, transitionStreamsX_, transitionStreamsY_, transitionStreamsZ_;
};

}  // namespace Common
