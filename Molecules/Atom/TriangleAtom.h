// The Triangle atom: a triangle drawn through its three corners.
#pragma once

#include <memory>
#include <utility>

#include "Atom/CornerAtom.h"
#include "Drawer/TriangleDrawer.h"

namespace TriangleAtom {

using Block = Drawer::TriangleDrawerParameters;
using Drawers = Common::CornerAtom<3, Block>::Drawers;

// The triangle drawers of the suite.
Drawers standardDrawers();

class Atom : public Common::CornerAtom<3, Block> {
public:
    Atom(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, std::shared_ptr<Orvane::EffectHandle> effect,
         Drawers drawers = standardDrawers())
        : CornerAtom(pluginId, inData, suites, std::move(effect), std::move(drawers)) {}
};

}  // namespace TriangleAtom
