// Layouts of the Molecule Repeater not built yet. Each is its own repeater with the axis count
// of its layout (so the base binds that layout's per-axis parameters) and binds nothing of its
// own; it produces nothing, in every slot. A finished layout replaces its alias here by its
// class and the factory row stays as it is.
#pragma once

#include "Sprite/SpriteRepeater.h"

namespace Common {

// OwnStart: the layout's own int starts there (the Layer layout's starts at -1).
template <int OwnStart>
class SpriteRepeaterStandIn : public SpriteRepeater {
public:
    using SpriteRepeater::SpriteRepeater;

    int ownIndex() const { return ownIndex_; }

protected:
    int bakeRepeater(double, const Orvane::Matrix4<double>&, const StaticParameters&, E, SpriteSeed,
                     const BakeStaticParameters&) override {
        return 0;
    }
    int generateRepeater(double, const Orvane::Matrix4<double>&, const StaticParameters&, E, SpriteSeed,
                         std::deque<Sprite>&) override {
        return 0;
    }
    int generateRepeater(double, const Orvane::Matrix4<double>&, const StaticParameters&, E, SpriteSeed,
                         std::vector<SpriteSeedWithM>&) override {
        return 0;
    }

private:
    int ownIndex_ = OwnStart;
};

using SpritePathRepeater = SpriteRepeaterStandIn<0>;
using SpriteTextLayerRepeater = SpriteRepeaterStandIn<0>;
using SpriteLayerRepeater = SpriteRepeaterStandIn<-1>;
using SpritePlaneRepeater = SpriteRepeaterStandIn<0>;
using SpriteDiskRepeater = SpriteRepeaterStandIn<0>;
using SpriteCuboidRepeater = SpriteRepeaterStandIn<0>;
using SpriteSphereRepeater = SpriteRepeaterStandIn<0>;
using SpriteSphereSurfaceRepeater = SpriteRepeaterStandIn<0>;

}  // namespace Common
