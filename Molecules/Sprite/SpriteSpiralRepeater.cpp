/*
 * Binds the Spiral layout's parameters and places its instances. walkInstances builds one
 * SpiralSteps sampler per walk and takes one point from it per instance, in walk order. Each
 * point's polar angle and radius become X and Y, and depth with alignment spreads Z. initRepeater
 * must run before a walk, since the walk reads the fields it binds.
 */
#include "Sprite/SpriteSpiralRepeater.h"

#include "Atom/ParameterUnits.h"
#include "Sprite/SpiralSteps.h"
#include "Sprite/SpriteRepeaterParams.h"

namespace Common {

int SpriteSpiralRepeater::initRepeater() {
    using namespace SpriteRepeaterGroup;
    const int b = paramBase_;
    int err = addStream<int>(ownStreams_, b + kNumberX, count_, {});
    if (!err) err = addStream<double>(ownStreams_, b + kCentralAngle, centralAngle_, Units::radians);
    if (!err) err = addStream<double>(ownStreams_, b + kRadius, radius_, {});
    if (!err) err = addStream<double>(ownStreams_, b + kRadius2, radius2_, {});
    if (!err) err = addStream<double>(ownStreams_, b + kDepth, depth_, {});
    if (!err) err = addStream<double>(ownStreams_, b + kAlignmentZ, alignmentZ_, Units::percent);
    if (!err) err = addStream<bool>(ownStreams_, b + kAutoRotate, autoRotate_, {});
    // With a child this stream is not bound, so autoOrient_ keeps its initial false.
    if (!err && !hasChild()) err = addStream<bool>(ownStreams_, b + kAutoOrient, autoOrient_, {});
    return err;
}

int SpriteSpiralRepeater::walkInstances(Walk& walk) {
    const int n = count_;
    // A Number X of zero or less places nothing and is no error, matching instanceCount's 0.
    if (n < 1) return 0;
    const StaticParameters& sp = walk.staticParameters();
    // The sampler gets the abort budget as its work callback, so a long spiral can stop. Its error
    // is checked before any point is used.
    const SpiralSteps::WorkFunc work = [this, &sp] { return sp.abortBudget.spend(inData); };
    SpiralSteps spiral(n, radius_, radius2_, centralAngle_, work);
    if (const int err = spiral.error()) return err;
    // Facing is set only when the walk hands back seeds and Auto Orient is on.
    const bool orients = walk.handsBackSeeds() && autoOrient_;
    // The points come in walk order, one per instance.
    return walkOneAxis(walk, n, [&](Instance& instance) {
        const SpiralSteps::Point p = spiral.next();
        const double c = cosine(p.angle), s = sine(p.angle);
        // Example: radius 100 at angle π/2 gives X = 0 and Y = 100.
        instance.point = {p.radius * c, p.radius * s, spread(instance.index, n, depth_, alignmentZ_)};
        // Auto Rotate turns each instance by its polar angle plus axes_.z.
        if (autoRotate_) instance.turn = p.angle + axes_.z;
        // The tangent of the circle through the point, not of the spiral.
        if (orients) instance.facing = walk.frame().x * -s + walk.frame().y * c;
    });
}

}  // namespace Common
