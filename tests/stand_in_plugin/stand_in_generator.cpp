// The plug-in file of the tests that render sprites through the simulated host: the shipped
// effects, with the test generator built for the Point element's kind. A test installs a
// stand-in effect under "OrvaneMoleculePoint" (test_generator_params.h) before it loads this
// file. Never shipped.
#include <memory>

#include "App/SpriteElementFactory.h"
#include "support/test_generator.h"

namespace {

constexpr int kPointKind = 16;

const bool kRegistered = [] {
    Common::setGeneratorStandIn(kPointKind, [](const Common::SpriteElementContext& c) {
        return std::make_shared<TestSupport::TestGenerator>(c.pluginId, c.inData, c.suites, c.layerCentre, c.effect);
    });
    return true;
}();

}  // namespace
