/*
 * Implements the test effector's call: it logs the call, may reassign every sprite's molecule,
 * then returns the chosen code.
 */
#include "support/test_effector.h"

#include <utility>

namespace TestSupport {

TestEffector::TestEffector(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, std::string label_,
                           std::shared_ptr<Log> log, std::shared_ptr<Orvane::EffectHandle> effect)
    : Common::SpriteEffectorBase(pluginId, inData, suites, std::move(effect)),
      label(std::move(label_)),
      log_(std::move(log)) {}

int TestEffector::effect(double time, const Common::StaticParameters&, std::vector<Common::Sprite>& sprites) {
    // The call is logged first, so calls that fail still appear in the log.
    log_->push_back({label, time, sprites.size()});
    // -2 is the "leave as is" mark; any other value, -1 included, is written to every sprite.
    if (moveToMolecule != -2) {
        for (Common::Sprite& sprite : sprites) sprite.moleculeIndex = moveToMolecule;
    }
    // On failure the sprites have already been moved.
    return failWith;
}

}  // namespace TestSupport
