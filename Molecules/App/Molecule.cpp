/*
 * Builds one molecule as an ordered list of top-level effectors and draws them. Atoms are gathered
 * into groups made by newGroup with the molecule's index. A Repeater or Transform then attaches to
 * the last atom, wraps the last group, copies it or wraps all groups, depending on its target.
 * Both need at least one group to exist first. draw walks the list forwards, or backwards when
 * sp.order is 1, and stops at the first error.
 */
#include "App/Molecule.h"

#include <algorithm>
#include <utility>

#include "Atom/Repeater.h"
#include "Atom/TransformAtom.h"

namespace Common {

Molecule::Molecule(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, int moleculeIndex)
    : pluginId_(pluginId), inData_(inData), suites_(suites), moleculeIndex_(moleculeIndex) {}

std::shared_ptr<Effector> Molecule::newGroup() const {
    return std::make_shared<Effector>(pluginId_, inData_, suites_, moleculeIndex_);
}

int Molecule::draw(double time, const Orvane::Matrix3<double>& matrix, TransformParameters tp, DynamicParameters dp,
                   const StaticParameters& sp) const {
    const auto drawOne = [&](const std::shared_ptr<Effector>& effector) {
        return effector->draw(time, matrix, tp, dp, sp);
    };
    int err = 0;
    if (sp.order == 1) {
        for (auto it = effectors_.rbegin(); !err && it != effectors_.rend(); ++it) err = drawOne(*it);
    } else {
        for (auto it = effectors_.begin(); !err && it != effectors_.end(); ++it) err = drawOne(*it);
    }
    return err;
}

int Molecule::addAtom(std::shared_ptr<Atom> atom) {
    if (!atom) return 0;
    // The first atom, or one that asks for a new group, starts a group.
    if (effectors_.empty() || atom->newGroup) {
        auto group = newGroup();
        group->children.push_back(std::move(atom));
        effectors_.push_back(std::move(group));
    } else if (effectors_.back()->isPure()) {
        effectors_.back()->children.push_back(std::move(atom));
    } else {
        // A Repeater or Transform closes its group: it and the new atom start the next one.
        auto group = newGroup();
        // The last entry becomes the first child: [R{G1}] plus an atom becomes [G2{R{G1}, atom}].
        group->children.push_back(std::move(effectors_.back()));
        group->children.push_back(std::move(atom));
        effectors_.back() = std::move(group);
    }
    return 0;
}

int Molecule::addRepeater(Orvane::Vector2<double> layerCentre, int repeaterType,
                          std::shared_ptr<Orvane::EffectHandle> effect) {
    // With no group yet there is nothing to repeat, so the element is dropped without an error.
    if (effectors_.empty()) return 0;
    std::shared_ptr<Effector> repeater;
    const int err = Repeater::create(pluginId_, inData_, suites_, layerCentre, std::move(effect), moleculeIndex_,
                                     repeaterType, repeater);
    return err ? err : addEffector(std::move(repeater));
}

int Molecule::addTransform(std::shared_ptr<Orvane::EffectHandle> effect) {
    // With no group yet there is nothing to transform, so the element is dropped without an error.
    if (effectors_.empty()) return 0;
    auto transform = std::make_shared<TransformAtom::Atom>(pluginId_, inData_, suites_, std::move(effect));
    const int err = transform->init();
    return err ? err : addEffector(std::move(transform));
}

int Molecule::addEffector(std::shared_ptr<Effector> effector) {
    if (!effector || effectors_.empty()) return 0;
    // An effector already in the list is not added a second time.
    if (std::find(effectors_.begin(), effectors_.end(), effector) != effectors_.end()) return 0;
    switch (effector->target) {
        case kTargetLastAtom:
            effectors_.back()->setEffectorToLastChild(effector);
            break;
        case kTargetLastGroupParent: {
            std::shared_ptr<Effector> last = std::move(effectors_.back());
            effectors_.pop_back();
            // A pure group gives its atoms directly, so [G1, G2] becomes [G1, R{G2's atoms}]; any
            // other group becomes the child itself.
            if (last->isPure()) {
                effector->setChildren(last->children);
            } else {
                effector->children.push_back(std::move(last));
            }
            effectors_.push_back(std::move(effector));
            break;
        }
        case kTargetLastGroupCopy:
            // The last group stays, and the effector gets the same children too: [G1] becomes [G1,
            // R{G1's atoms}].
            effector->setChildren(effectors_.back()->children);
            effectors_.push_back(std::move(effector));
            break;
        case kTargetAllGroups:
            // Every group becomes a child of the effector: [G1, G2] becomes [R{G1, G2}].
            effector->setChildren(std::vector<std::shared_ptr<Atom>>(effectors_.begin(), effectors_.end()));
            effectors_.clear();
            effectors_.push_back(std::move(effector));
            break;
        // An unknown target drops the effector without an error.
        default:
            break;
    }
    return 0;
}

}  // namespace Common
