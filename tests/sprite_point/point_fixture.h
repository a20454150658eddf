// The Molecule Point effect and its generator (element_generator.h). Every point parameter
// starts at the layer centre, so positions and motion start neutral; the embedded repeater is
// a Line of `count` instances 40 pixels wide.
#pragma once

#include <initializer_list>
#include <vector>

#include "Sprite/MoleculePointParams.h"
#include "Sprite/SpritePoint.h"
#include "Sprite/SpriteRepeaterParams.h"
#include "support/element_generator.h"

namespace PointTest {

using namespace SpritePoint::Param;
namespace Group = Common::SpriteRepeaterGroup;
using TestSupport::Generated;

// Position of a field of slot n (1-based).
inline int slotParam(int n, Common::MoleculeSlotField field) { return kSlots.position(n - 1, field); }

class PointFixture : public TestSupport::ElementGeneratorFixture<SpritePoint::SpriteGenerator> {
protected:
    void SetUp() override {
        applyElement("OrvaneMoleculePoint");
        if (HasFatalFailure()) return;
        constexpr int p = Group::Transition::kPosition;
        for (int index : std::initializer_list<int>{kPosition, kMotionPosition, kRepeaterBase + Group::kAnchorPoint,
                                                    kRepeaterBase + Group::kPosition, kRepeaterBase + Group::kTransition + p,
                                                    kRepeaterBase + Group::kTransitionX + p}) {
            set(index, {kCentre, kCentre});
        }
        setLine(5);
    }

    void setLine(int count) {
        set(kRepeaterBase + Group::kType, {double(Common::SpriteRepeaterType::kLine)});
        set(kRepeaterBase + Group::kNumberX, {double(count)});
        set(kRepeaterBase + Group::kWidth, {40});
        set(kRepeaterBase + Group::kHeight, {0});
        set(kRepeaterBase + Group::kDepth, {0});
    }

    // Local times and molecule indices of the sprites generated at t, in order.
    std::vector<double> localTimes(double t) {
        std::vector<double> times;
        for (const Common::Sprite& s : checked(t)) times.push_back(s.localTime);
        return times;
    }
    std::vector<int> molecules(double t) {
        std::vector<int> ids;
        for (const Common::Sprite& s : checked(t)) ids.push_back(s.moleculeIndex);
        return ids;
    }
};

}  // namespace PointTest
