/*
 * Draws Texture Z. drawApp generates the sprite list and transforms it against the composition's
 * depth view, then builds one shared sprite record and draws each sprite through drawSprite.
 * transformSprites drops vanishing sprites, fades and shades the rest, stores their camera depth
 * and perspective ratio, and keeps the projector and depth function that drawApp then copies into
 * the record. drawSprite overwrites that record's position, frame and ratio before each molecule
 * draws, so the atoms always read the sprite being drawn.
 */
#include "App/TextureApp.h"

#include <cmath>

#include "App/DepthView.h"
#include "App/SpriteRecords.h"
#include "Common/MoleculesParams.h"
#include "orvane/utility/background_release.h"

namespace Common {

namespace {

// The texture drawers scale the molecule themselves: the root seed keeps its size.
constexpr double kRootGraphicScale = 1.0;

}  // namespace

int TextureApp::renderApp() {
    const int err = scanEffects(-1, boolValue(Molecules::kValueActiveOnly));
    return err ? err : draw();
}

int TextureApp::generateSprites(A_Time compTime, double moleculeTime, std::vector<Sprite>& sprites) {
    const int err = generateSpriteList(moleculeTime, kRootGraphicScale, sprites);
    return err ? err : transformSprites(compTime, sprites);
}

int TextureApp::transformSprites(A_Time compTime, std::vector<Sprite>& sprites) {
    DepthView view;
    if (const int err = readDepthView(compTime, view)) return err;
    const bool zSorting = boolValue(Molecules::kValueZSorting);
    Orvane::AbortBudget& budget = staticParameters_.abortBudget;
    const auto byZ = [](const Sprite& s) { return s.position.z; };
    // Without z-sorting the list is ordered once by layer z before the loop. With it, the list is
    // ordered by camera depth after the loop, on the survivors only.
    if (!zSorting) {
        if (const int err = sortDeepestFirst(sprites, byZ, in_data_, budget)) return err;
    }

    const Orvane::Matrix4<double>& v = view.projector.view;
    // The sprites that stay move up in place: a second list would double the memory, and giving the first one
    // back would be one long step.
    std::size_t kept = 0;
    // kept never passes the index being read, so each write lands on a slot already visited. With
    // A, B and C where B vanishes, A stays at 0, C moves to 1, and the list shrinks to 2.
    for (Sprite& sprite : sprites) {
        if (const int err = budget.spend(in_data_)) return err;
        const Orvane::Vector3<double> q = view.toComposition(sprite.position);
        const double zc = view.projector.toCamera(q)[2];
        if (view.vanishes(zc)) continue;
        sprite.opacity *= view.fade(zc);
        if (!zDepth_ && shading_ && !view.lights.empty()) {
            // Lit from the side that faces the camera, whichever way the sprite turns.
            Orvane::Vector3<double> n = sprite.frame.z;
            // The product is taken with the view matrix's third column; when it is positive the
            // normal is negated before the lights shade.
            if (n.x * v[0][2] + n.y * v[1][2] + n.z * v[2][2] > 0.0) n = Orvane::Vector3<double>(-n.x, -n.y, -n.z);
            for (const auto& light : view.lights) light->shade(q, n, view.ambient, view.diffuse, sprite.light);
        }
        sprite.cameraDepth = zc;
        // For example, a camera distance of 1000 and a depth of 2000 give 0.5.
        sprite.perspectiveRatio = view.distance / zc;
        sprites[kept++] = sprite;
    }
    sprites.resize(kept);
    // These are read by drawApp only after generateSprites returns, so they describe this frame's
    // view.
    project_ = view.projector;
    depthFactor_ = view.depthFactor();
    if (!zSorting) return 0;
    return sortDeepestFirst(sprites, [](const Sprite& s) { return s.cameraDepth; }, in_data_, budget);
}

int TextureApp::drawApp(A_Time compTime, double moleculeTime) {
    std::vector<Sprite> sprites;
    const Orvane::ReleaseInBackground<std::vector<Sprite>> releaseSprites(sprites);
    if (const int err = generateSprites(compTime, moleculeTime, sprites)) return err;
    // The record is made once per frame and owned by staticParameters_; drawSprite rewrites its
    // per-sprite fields in place.
    auto record = std::make_unique<SpriteStaticParameters>();
    record->matrix = matrix_;
    record->project = project_;
    record->depthFactor = depthFactor_;
    record->zColor1 = opaqueColor(valueOf(Molecules::kValueZColor1).color);
    record->zColor2 = opaqueColor(valueOf(Molecules::kValueZColor2).color);
    staticParameters_.spriteStaticParameters = std::move(record);
    // drawSprite takes both records by value, so each sprite starts from the members' unchanged
    // values.
    return drawSpriteList(sprites, [this](const Sprite& sprite) {
        return drawSprite(sprite, transformParameters_, dynamicParameters_, staticParameters_);
    });
}

int TextureApp::drawSprite(const Sprite& sprite, TransformParameters tp, DynamicParameters dp,
                           const StaticParameters& sp) {
    const Molecule* molecule = moleculeAt(sprite.moleculeIndex);
    // A sprite whose index finds no molecule draws nothing, and this is not an error.
    if (!molecule) return 0;

    // T(-c) x R x S x T(c): turned and scaled about the layer centre, staying there.
    const Orvane::Vector2<double> c = sp.downsampledCentre;
    const double angle = sprite.rotation;
    const double cs = std::cos(angle), sn = std::sin(angle);
    const double sx = sprite.scale.x, sy = sprite.scale.y;
    Orvane::Matrix3<double> plane;
    plane[0][0] = cs * sx;
    plane[0][1] = sn * sy;
    plane[1][0] = -sn * sx;
    plane[1][1] = cs * sy;
    // With row vectors, c times this matrix gives c again. For example, c = (100, 50), angle 0 and
    // sx = 2 give x' = 200 − 200 + 100 = 100.
    plane[2][0] = (-c.x * cs + c.y * sn) * sx + c.x;
    plane[2][1] = (-c.x * sn - c.y * cs) * sy + c.y;

    tp.rotation = angle;
    tp.scaleX *= sx;
    tp.scaleY *= sy;
    tp.graphicScale *= sprite.graphicScale;
    tp.opacity *= sprite.opacity;
    applySpriteColor(sprite, zDepth_, dp);

    // This is the object that sp also points to when drawApp calls here.
    SpriteStaticParameters& record = *staticParameters_.spriteStaticParameters;
    record.position = sprite.position;
    record.frame = sprite.frame;
    record.perspectiveRatio = sprite.perspectiveRatio;
    return molecule->draw(sprite.localTime, plane, tp, dp, sp);
}

}  // namespace Common
