// The drawable elements of a molecule. An Atom binds its members to the parameters of one
// element effect instance and draws itself per sprite; an Effector is an atom that draws a
// list of children (a plain group, the Transform element, every repeater). Atoms live for
// one host command: the render's application object builds them in its scan and releases
// them when the command ends.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "AEGP_SuiteHandler.h"
#include "Common/RenderParameters.h"
#include "Common/SpriteStaticParameters.h"
#include "StreamBinding.h"
#include "orvane/effect/effect_handle.h"
#include "orvane/matrix.h"
#include "orvane/vector.h"

namespace Common {

class Atom {
public:
    Atom(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, std::shared_ptr<Orvane::EffectHandle> effect);
    virtual ~Atom();
    Atom(const Atom&) = delete;
    Atom& operator=(const Atom&) = delete;

    // Binds the parameters; the host error code.
    virtual int init();
    // Draws at local time t with matrix m (row vectors, applied after the atom's own
    // placement). The records come by value: a callee may change its copies freely.
    virtual int draw(double t, const Orvane::Matrix3<double>& m, TransformParameters tp, DynamicParameters dp,
                     const StaticParameters& sp) = 0;
    // Texture Z drawing goes through draw (its texture path); this slot draws nothing.
    virtual int drawTexture(double t, const Orvane::Matrix3<double>& m, TransformParameters tp,
                            DynamicParameters dp, const StaticParameters& sp, const SpriteStaticParameters& ssp);

    // Builds the shape atom of an element kind 0..10 on its effect, runs its init and wraps
    // it in the repeater of its own "Repeater" group. Any other kind returns 0 and leaves
    // out untouched; so does a failing init (its code is returned).
    static int create(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                      Orvane::Vector2<double> layerCentre, std::shared_ptr<Orvane::EffectHandle> effect, int kind,
                      std::shared_ptr<Atom>& out);

    int pluginId;
    PF_InData* inData;
    AEGP_SuiteHandler& suites;
    std::shared_ptr<Orvane::EffectHandle> effect;  // empty for a plain group
    int moleculeIndex = -1;                         // 0-based "Molecule ID"
    int repeaterType = -1;                          // 0-based "Repeater Type"
    bool newGroup = false;                          // "New Group": start a new group with this atom
    const char* name = "";                          // the element's display name, in the reasons of refusals

protected:
    // Binds parameter index of the atom's effect to target; the stream joins streams only
    // when the parameter is animated.
    template <typename T>
    int addStream(StreamList& streams, int index, T& target, std::function<T(T)> convert = {}) {
        return bindStream<T>(pluginId, inData, suites, effectRef(), streams, index, target, std::move(convert));
    }
    // One value of parameter index at the command's time through a temporary stream, for
    // the settings an atom reads once (T = double or bool). A failed read gives zero.
    template <typename T>
    int readOnce(int index, T& value) const;
    // |v| through the host's maths table (the library's without one).
    double hostFabs(double v) const;
    // Without an effect the host refuses every stream, which callers see as an error.
    AEGP_EffectRefH effectRef() const { return effect ? effect->get() : nullptr; }
};

// The integer part of a value read as a double (popups read as their 1-based item);
// fallback for a value that no int holds (NaN, infinite, huge).
int integerPart(double value, int fallback);

// Runs the steps in order up to the first that fails: its code, or 0 when none does.
template <std::size_t N>
int firstError(const std::function<int()> (&steps)[N]) {
    for (const auto& step : steps) {
        if (const int err = step()) return err;
    }
    return 0;
}

// Destroys a list's elements from the last to the first (streams, children): the reverse of
// the order in which they were made.
template <typename List>
void releaseLastFirst(List& list) {
    while (!list.empty()) list.pop_back();
}

class Effector : public Atom {
public:
    // A plain group made by the molecule model.
    Effector(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, int moleculeIndex);
    // The Transform element and the effector form of the Repeater element.
    Effector(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, std::shared_ptr<Orvane::EffectHandle> effect);
    // The repeater of a shape atom, taking over its children.
    Effector(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, std::shared_ptr<Orvane::EffectHandle> effect,
             std::vector<std::shared_ptr<Atom>>&& children);
    ~Effector() override;

    // Nothing when the instance is invisible (below); otherwise every child with fresh copies
    // of tp and dp, last to first when sp.order is 1. The first child error stops the loop.
    int draw(double t, const Orvane::Matrix3<double>& m, TransformParameters tp, DynamicParameters dp,
             const StaticParameters& sp) override;
    // A plain group, to which the molecule model may append further atoms.
    virtual bool isPure() const { return true; }

    // Molecule model helpers: replace the children; move the last child into effector and
    // append effector in its place (nothing without children).
    void setChildren(std::vector<std::shared_ptr<Atom>> effectors);
    void setEffectorToLastChild(const std::shared_ptr<Effector>& effector);

    int target = 0;  // 1-based "Target": where the molecule model places this effector
    std::vector<std::shared_ptr<Atom>> children;

protected:
    // |scaleX| or opacity below 1e-6: nothing of the instance shows. scaleY is not tested.
    bool invisible(const TransformParameters& tp) const;
    // The children loop shared by every effector, after its own visibility test.
    int drawChildren(double t, const Orvane::Matrix3<double>& m, const TransformParameters& tp,
                     const DynamicParameters& dp, const StaticParameters& sp);
};

// Index of the "Molecule ID" parameter of an element kind; -1 where the kind has none.
int getCommonParamIndex(int kind);

}  // namespace Common
