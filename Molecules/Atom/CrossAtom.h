// The Cross atom: two equal perpendicular bars of a length and thickness around a
// position, turned by a phase, with butt or round ends.
#pragma once

#include <memory>
#include <utility>

#include "Atom/CrossAtomParams.h"
#include "Atom/TurnedAtom.h"
#include "Drawer/CrossDrawer.h"

namespace CrossAtom {

using Block = Drawer::CrossDrawerParameters;
using Drawers = Common::TurnedAtom<Block>::Drawers;

// The cross drawers of the suite.
Drawers standardDrawers();

class Atom : public Common::TurnedAtom<Block> {
public:
    Atom(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, std::shared_ptr<Orvane::EffectHandle> effect,
         Drawers drawers = standardDrawers())
        : TurnedAtom(pluginId, inData, suites, std::move(effect),
                     {Param::kPosition, Param::kSettings, Param::kRepeaterBase, Param::kOn}, std::move(drawers)) {}

    int cap = 0;  // "Cap": 2 round, any other value butt

protected:
    int bindLeading() override { return addStream<int>(streams, Param::kCap, cap); }
    void startShape() override { parameters.capStyle = cap; }
};

}  // namespace CrossAtom
