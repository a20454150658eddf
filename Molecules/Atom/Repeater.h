// An effector that draws its children as a set of copies placed by a layout. Two forms:
// the atom form wraps one shape atom in the repeater of its own "Repeater" group; the
// effector form is built from a Repeater element (group at parameter 2, "Target" at 114)
// and gets its children from the molecule model.
//
// Each copy gets its own time (delays along the orders, time scatter), matrix (layout place,
// scatter and transition offsets, rotation, scale), graphic scale, opacity, colour and seed.
// The layout (chosen by "Repeater Type") decides only where copies go and how they are
// counted; orders, transitions, colour transition, scatter and draw modes are shared here.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "Atom/Atom.h"
#include "Atom/Cache.h"
#include "Atom/RepeaterColor.h"
#include "Atom/RepeaterLayout.h"
#include "Atom/RepeaterOrder.h"
#include "Atom/RepeaterScatter.h"
#include "Atom/RepeaterTransition.h"

namespace Common {

class Repeater : public Effector {
public:
    static constexpr int kEffectorBase = 2;   // the Repeater element's group starts at parameter 2
    static constexpr int kTargetIndex = 114;  // and its "Target" follows the group
    // Copies visited between two polls of the host's abort callback. Counted over the
    // repeater's life, so nested repeaters of few copies each still poll now and then.
    static constexpr int kAbortPollInterval = 1024;

    // Atom form. out holds the new repeater even when its init fails; the init code is
    // returned and the caller drops out on a non-zero code.
    static int create(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, Orvane::Vector2<double> layerCentre,
                      std::shared_ptr<Orvane::EffectHandle> effect, int moleculeIndex, int repeaterType, int base,
                      bool newGroup, std::vector<std::shared_ptr<Atom>>&& children, std::shared_ptr<Atom>& out);
    // Effector form: base 2, no children, target read at init.
    static int create(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, Orvane::Vector2<double> layerCentre,
                      std::shared_ptr<Orvane::EffectHandle> effect, int moleculeIndex, int repeaterType,
                      std::shared_ptr<Effector>& out);

    Repeater(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, Orvane::Vector2<double> layerCentre,
             std::shared_ptr<Orvane::EffectHandle> effect, int moleculeIndex, int repeaterType, int base,
             bool newGroup, std::vector<std::shared_ptr<Atom>>&& children);
    Repeater(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, Orvane::Vector2<double> layerCentre,
             std::shared_ptr<Orvane::EffectHandle> effect, int moleculeIndex, int repeaterType);
    ~Repeater() override;

    // Binds the shared parameters of the group, then the layout's own; the first host error.
    int init() override;
    // The per-copy procedure; the first host error (a stream read, an abort, a child's draw).
    int draw(double t, const Orvane::Matrix3<double>& m, TransformParameters tp, DynamicParameters dp,
             const StaticParameters& sp) override;
    bool isPure() const override { return false; }
    // Where the copies go, as "Repeater Type" chose it.
    const RepeaterLayout& layout() const { return *layout_; }

    const int base;         // index of "Repeater Type": the first parameter of the group
    const bool isEffector;  // the Repeater element's form
    const Orvane::Vector2<double> layerCentre;  // full-resolution pixels

private:
    Repeater(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, Orvane::Vector2<double> layerCentre,
             std::shared_ptr<Orvane::EffectHandle> effect, int moleculeIndex, int repeaterType, int base,
             bool isEffector, bool newGroup, std::vector<std::shared_ptr<Atom>>&& children);

    // The three order functions of one draw.
    struct Orders {
        std::function<int(int)> main, x, y;
    };

    int initRepeater();
    int readTarget();
    template <typename T>
    void bindAt(int& err, StreamList& list, int offset, T& target, typename Stream<T>::ConvertFunc convert = {});
    void bindOrder(int& err, int offset, OrderParameters& order);
    void bindTransition(int& err, int offset, TransitionGroup& group);
    void bindScatter(int& err);
    int bindLayout();

    int updateRepeater(double t);
    int updateColorTransition(int i, int n);
    ScatterValue getScatterValue(double t, std::int64_t i, std::int64_t j, int seed);
    // The main, X and (with two axes) Y orders of the counts; building a Random one's table spends the command's
    // abort budget. The walk admits the tables toward the frame's bound before any is built.
    int makeOrders(const LayoutCounts& counts, const StaticParameters& sp, FrameTables::Walk& walk, Orders& orders);
    int pollAbort();

    int drawCopy(double t, const Orvane::Matrix3<double>& m, TransformParameters tp, DynamicParameters dp,
                 const StaticParameters& sp, const Orders& orders, const LayoutRow& row, int oy, int k);
    int drawCopyChildren(double t, const Orvane::Matrix3<double>& m, const TransformParameters& tp,
                         const DynamicParameters& dp, const StaticParameters& sp, std::int64_t i, std::int64_t j);

    const bool twoAxes_;  // the Y order and Y transition group exist
    Orvane::Matrix3<double> offsetMatrix_;  // moves the downsampled layer centre to the origin
    ColorTransition colorTransition_;
    OrderParameters order_, orderX_, orderY_;
    TransitionGroup transition_, transitionX_, transitionY_;
    int drawMode_ = 0;  // 1 Simultaneously, 2 Sequentially, 3 Random; other values draw no child
    int drawSeed_ = 0;
    ScatterParameters scatter_;
    StreamList streams_;                  // animated main parameters, refreshed per draw
    StreamList scatterStreams_;           // animated scatter amounts, refreshed per draw
    StreamList colorTransitionStreams_;   // animated colour and opacity, re-read per copy
    StreamList layoutStreams_;            // animated layout parameters, refreshed per draw
    std::set<int> animatedLayoutParams_;  // their indices
    ScatterValue scatterValue_;
    Cache<ScatterKey, ScatterValue> scatterCache_{&scatterValue_};
    RandomOrderTables orderTables_;
    std::unique_ptr<RepeaterLayout> layout_;
    int copiesSincePoll_ = 0;
};

}  // namespace Common
