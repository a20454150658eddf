// The Rectangle atom: a rectangle of a width and height around a position, turned by a
// phase.
#pragma once

#include <memory>
#include <utility>

#include "Atom/RectangleAtomParams.h"
#include "Atom/TurnedAtom.h"
#include "Drawer/RectangleDrawer.h"

namespace RectangleAtom {

using Block = Drawer::RectangleDrawerParameters;
using Drawers = Common::TurnedAtom<Block>::Drawers;

// The rectangle drawers of the suite.
Drawers standardDrawers();

class Atom : public Common::TurnedAtom<Block> {
public:
    Atom(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, std::shared_ptr<Orvane::EffectHandle> effect,
         Drawers drawers = standardDrawers())
        : TurnedAtom(pluginId, inData, suites, std::move(effect),
                     {Param::kPosition, Param::kSettings, Param::kRepeaterBase, Param::kOn}, std::move(drawers)) {}
};

}  // namespace RectangleAtom
