// The sprite elements of the scan: leaf generators are pushed onto the generator stack, a
// wrapping generator takes the top of the stack as its child and its place, and effectors
// are collected in scan order. Each is kept even when its set-up fails, so it is released
// with the application object; the set-up's error ends the scan.
#include "App/App.h"

namespace Common {

namespace {

bool isLeafGenerator(int kind) {
    return kind >= ElementKind::kFirstLeafGenerator && kind <= ElementKind::kLastLeafGenerator;
}
bool isWrappingGenerator(int kind) {
    return kind == ElementKind::kMoleculeRepeater || kind == ElementKind::kMoleculeTransform;
}
bool isEffector(int kind) { return kind >= ElementKind::kFirstEffector && kind <= ElementKind::kLastEffector; }

}  // namespace

int App::scanSpriteElement(int kind, const SpriteElementContext& context) {
    if (isLeafGenerator(kind)) {
        std::shared_ptr<SpriteGenerator> generator = makeLeafGenerator(kind, context);
        if (!generator) return 0;
        generators_.push_back(generator);
        return generator->init();
    }
    if (isWrappingGenerator(kind)) {
        // Above every generator there is nothing to wrap.
        if (generators_.empty()) return 0;
        std::shared_ptr<SpriteGenerator> wrapper;
        const int err = makeWrappingGenerator(kind, context, generators_.back(), wrapper);
        if (wrapper) generators_.back() = std::move(wrapper);
        return err;
    }
    if (isEffector(kind)) {
        std::unique_ptr<SpriteEffectorBase> effector = makeEffector(kind, context);
        if (!effector) return 0;
        spriteEffectors_.push_back(std::move(effector));
        return spriteEffectors_.back()->init();
    }
    return 0;
}

}  // namespace Common
