// The Molecule Locus effect and its generator (element_generator.h) on a layer of 2 s at
// 30 fps. Every point parameter starts at the layer centre, so the Path Transform and the
// Transition position start neutral.
#pragma once

#include "Sprite/MoleculeLocusParams.h"
#include "Sprite/SpriteLocus.h"
#include "support/element_generator.h"

namespace LocusTest {

using namespace SpriteLocus::Param;
using TestSupport::Generated;

class LocusFixture : public TestSupport::ElementGeneratorFixture<SpriteLocus::SpriteGenerator> {
protected:
    void SetUp() override {
        layer.duration = 2.0;
        applyElement("OrvaneMoleculeLocus");
        if (HasFatalFailure()) return;
        for (int index : {kPosition, kPathAnchorPoint, kPathTransformPosition, kTransitionPosition}) {
            set(index, {kCentre, kCentre});
        }
    }

    // A command of the element at layer time t as the host sends it.
    Sim::CommandSetup setupAt(double t) {
        Sim::CommandSetup setup;
        setup.effect = effect;
        setup.layer = &layer;
        setup.time = t;
        setup.timeScale = comp.timeScale();
        setup.timeStep = comp.timeStep();
        return setup;
    }
};

}  // namespace LocusTest
