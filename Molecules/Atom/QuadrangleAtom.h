// The Quadrangle atom: a free quadrilateral drawn through its four corners.
#pragma once

#include <memory>
#include <utility>

#include "Atom/CornerAtom.h"
#include "Drawer/QuadrangleDrawer.h"

namespace QuadrangleAtom {

using Block = Drawer::QuadrangleDrawerParameters;
using Drawers = Common::CornerAtom<4, Block>::Drawers;

// The quadrangle drawers of the suite.
Drawers standardDrawers();

class Atom : public Common::CornerAtom<4, Block> {
public:
    Atom(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, std::shared_ptr<Orvane::EffectHandle> effect,
         Drawers drawers = standardDrawers())
        : CornerAtom(pluginId, inData, suites, std::move(effect), std::move(drawers)) {}
};

}  // namespace QuadrangleAtom
