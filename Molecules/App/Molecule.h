// One molecule: every atom of one "Molecule ID", in the order the element scan met them,
// grouped under effectors. Repeater and Transform elements wrap what came before them
// according to their "Target". Built during the scan, drawn per sample (Preview) or per
// sprite, and released with the command's application object.
#pragma once

#include <memory>
#include <vector>

#include "AEGP_SuiteHandler.h"
#include "Atom/Atom.h"
#include "Common/RenderParameters.h"
#include "orvane/effect/effect_handle.h"
#include "orvane/matrix.h"
#include "orvane/vector.h"

namespace Common {

class Molecule {
public:
    // The "Target" items of Repeater and Transform elements.
    enum Target : int {
        kTargetLastAtom = 1,
        kTargetLastGroupParent = 2,
        kTargetLastGroupCopy = 3,
        kTargetAllGroups = 4,
    };

    Molecule(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, int moleculeIndex);

    // The top-level effectors, last to first when sp.order is 1; each gets its own copies of
    // the records. The first error stops the loop.
    int draw(double time, const Orvane::Matrix3<double>& matrix, TransformParameters tp, DynamicParameters dp,
             const StaticParameters& sp) const;

    // Appends the atom to the last plain group, or opens a new group for it (first atom,
    // "New Group", or a Repeater/Transform at the end).
    int addAtom(std::shared_ptr<Atom> atom);
    // The Repeater element's effector on its effect; ignored before the molecule's first atom.
    int addRepeater(Orvane::Vector2<double> layerCentre, int repeaterType,
                    std::shared_ptr<Orvane::EffectHandle> effect);
    // The Transform element's effector on its effect; ignored before the molecule's first atom.
    int addTransform(std::shared_ptr<Orvane::EffectHandle> effect);
    // Places the effector by its target; a target outside 1..4 drops it. An effector needs
    // something to wrap, so nothing happens on an empty molecule, and one already at the
    // top level is not placed again (it would end up among its own children).
    int addEffector(std::shared_ptr<Effector> effector);

    int moleculeIndex() const { return moleculeIndex_; }
    const std::vector<std::shared_ptr<Effector>>& effectors() const { return effectors_; }

private:
    std::shared_ptr<Effector> newGroup() const;

    int pluginId_;
    PF_InData* inData_;
    AEGP_SuiteHandler& suites_;
    int moleculeIndex_;
    std::vector<std::shared_ptr<Effector>> effectors_;
};

}  // namespace Common
