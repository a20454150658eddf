/*
 * Implements the base atom's defaults and the effector's child drawing. An Atom reads its effect's
 * parameters through the host suites at the command's current time. An Effector skips an instance
 * too thin or transparent to show, then draws its children forward or reversed, each with the same
 * matrix and records. The molecule model rearranges children through setChildren and
 * setEffectorToLastChild. Lookups map element kinds to their "Molecule ID" index and clamp doubles
 * to int.
 */
#include "Atom/Atom.h"

#include <cmath>
#include <limits>

#include "orvane/stream/stream.h"

namespace Common {

namespace {

// "Molecule ID" index per element kind 0..15: the shape atoms, Repeater, Transform and Locus
// have it at 1; the popup's separators 11 and 14 have none.
constexpr int kCommonParamIndex[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, -1, 1, 1, -1, 1};
// 16 entries, one per element kind.
constexpr unsigned kCommonParamKinds = sizeof(kCommonParamIndex) / sizeof(kCommonParamIndex[0]);

}  // namespace

Atom::Atom(int pluginId_, PF_InData* inData_, AEGP_SuiteHandler& suites_, std::shared_ptr<Orvane::EffectHandle> effect_)
    : pluginId(pluginId_), inData(inData_), suites(suites_), effect(std::move(effect_)) {}

Atom::~Atom() = default;

// An atom with nothing to bind succeeds.
int Atom::init() { return A_Err_NONE; }

int Atom::drawTexture(double, const Orvane::Matrix3<double>&, TransformParameters, DynamicParameters,
                      const StaticParameters&, const SpriteStaticParameters&) {
    return A_Err_NONE;
}

template <typename T>
int Atom::readOnce(int index, T& value) const {
    // The command's time in host units: current_time over time_scale. For example, 48 at a scale
    // of 24 is two seconds.
    const A_Time now{inData->current_time, inData->time_scale};
    return Orvane::getEffectValue<T>(pluginId, inData, suites, effectRef(), index, now, AEGP_LTimeMode_LayerTime,
                                     false, &value);
}

// readOnce is defined only in this file, so these two types are the only ones that link.
template int Atom::readOnce<double>(int, double&) const;
template int Atom::readOnce<bool>(int, bool&) const;

double Atom::hostFabs(double v) const {
    // Each link of the chain is tested, because any of them may be absent.
    if (inData && inData->utils && inData->utils->ansi.fabs) return inData->utils->ansi.fabs(v);
    return std::fabs(v);
}

int integerPart(double value, int fallback) {
    // The range test is false for NaN as well.
    const bool fits = value > double(std::numeric_limits<int>::min()) - 1.0 &&
                      value < double(std::numeric_limits<int>::max()) + 1.0;
    // For example, −2147483648.5 passes the test and truncates toward zero to INT_MIN, while
    // 2147483648.0 fails it and gives fallback.
    return fits ? static_cast<int>(value) : fallback;
}

Effector::Effector(int pluginId_, PF_InData* inData_, AEGP_SuiteHandler& suites_, int moleculeIndex_)
    : Atom(pluginId_, inData_, suites_, nullptr) {
    // moleculeIndex belongs to the base, so it is set in the body rather than in the initialiser
    // list.
    moleculeIndex = moleculeIndex_;
}

Effector::Effector(int pluginId_, PF_InData* inData_, AEGP_SuiteHandler& suites_,
                   std::shared_ptr<Orvane::EffectHandle> effect_)
    : Atom(pluginId_, inData_, suites_, std::move(effect_)) {}

Effector::Effector(int pluginId_, PF_InData* inData_, AEGP_SuiteHandler& suites_,
                   std::shared_ptr<Orvane::EffectHandle> effect_, std::vector<std::shared_ptr<Atom>>&& children_)
    : Atom(pluginId_, inData_, suites_, std::move(effect_)), children(std::move(children_)) {}

// Children go last first, the reverse of the order they were added.
Effector::~Effector() { releaseLastFirst(children); }

int Effector::draw(double t, const Orvane::Matrix3<double>& m, TransformParameters tp, DynamicParameters dp,
                   const StaticParameters& sp) {
    if (invisible(tp)) return A_Err_NONE;
    return drawChildren(t, m, tp, dp, sp);
}

bool Effector::invisible(const TransformParameters& tp) const {
    return hostFabs(tp.scaleX) < 1e-6 || tp.opacity < 1e-6;
}

int Effector::drawChildren(double t, const Orvane::Matrix3<double>& m, const TransformParameters& tp,
                           const DynamicParameters& dp, const StaticParameters& sp) {
    const auto drawChild = [&](const std::shared_ptr<Atom>& child) { return child->draw(t, m, tp, dp, sp); };
    // Order 1 draws the list backwards. Any other value draws it front to back.
    if (sp.order == 1) {
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            if (const int err = drawChild(*child)) return err;
        }
        return A_Err_NONE;
    }
    for (const std::shared_ptr<Atom>& child : children) {
        if (const int err = drawChild(child)) return err;
    }
    return A_Err_NONE;
}

void Effector::setChildren(std::vector<std::shared_ptr<Atom>> effectors) { children = std::move(effectors); }

void Effector::setEffectorToLastChild(const std::shared_ptr<Effector>& effector) {
    if (children.empty()) return;
    // effector loses any previous children. It wraps what was last added and takes its slot.
    effector->children = {children.back()};
    children.back() = effector;
}

int getCommonParamIndex(int kind) {
    // The cast turns negative kinds into huge values, so one bound test rejects them along with
    // kinds 16 and up.
    const unsigned k = static_cast<unsigned>(kind);
    return k < kCommonParamKinds ? kCommonParamIndex[k] : -1;
}

}  // namespace Common
