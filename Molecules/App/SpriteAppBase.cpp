/*
 * Shared rendering for the sprite modes. renderApp scans the elements of every slot and then
 * draws. For each sample, drawApp builds the sprite list through the generators, the effectors and
 * the mode's transformSprites. It then draws each sprite's molecule through a plane matrix built
 * from that sprite. The list is handed to a background release when drawApp returns, and SpriteApp
 * only reorders it.
 */
#include "App/SpriteAppBase.h"

#include <cmath>

#include "App/SpriteRecords.h"
#include "Common/MoleculesParams.h"
#include "orvane/utility/background_release.h"

namespace Common {

namespace {

// Below this a sprite's rotation leaves the plane matrix unturned.
constexpr double kMinPlaneRotation = 1e-6;

}  // namespace

int SpriteAppBase::renderApp() {
    // -1 asks for every slot, as NormalApp does for "All Molecules".
    const int err = scanEffects(-1, boolValue(Molecules::kValueActiveOnly));
    return err ? err : draw();
}

int SpriteAppBase::transformSprites(A_Time /*compTime*/, std::vector<Sprite>& /*sprites*/) { return 0; }

int SpriteAppBase::generateSprites(A_Time compTime, double moleculeTime, std::vector<Sprite>& sprites) {
    const int err = generateSpriteList(moleculeTime, hostFabs(staticParameters_.scale), sprites);
    return err ? err : transformSprites(compTime, sprites);
}

int SpriteAppBase::drawApp(A_Time compTime, double moleculeTime) {
    std::vector<Sprite> sprites;
    const Orvane::ReleaseInBackground<std::vector<Sprite>> releaseSprites(sprites);
    if (const int err = generateSprites(compTime, moleculeTime, sprites)) return err;
    return drawSpriteList(sprites, [this](const Sprite& sprite) {
        return drawSprite(sprite, matrix_, transformParameters_, dynamicParameters_, staticParameters_);
    });
}

int SpriteAppBase::drawSprite(const Sprite& sprite, const Orvane::Matrix3<double>& matrix, TransformParameters tp,
                              DynamicParameters dp, const StaticParameters& sp) {
    const Molecule* molecule = moleculeAt(sprite.moleculeIndex);
    if (!molecule) return 0;

    // Plane matrix: about the downsampled layer centre, turned, scaled, then moved to the
    // sprite's downsampled position (its depth plays no part).
    Orvane::Matrix3<double> plane = sp.centreMatrix;
    const double angle = sprite.rotation;
    // Angles below the threshold leave the matrix untouched, but the angle is still added to
    // tp.rotation below.
    if (std::fabs(angle) >= kMinPlaneRotation) {
        const double c = std::cos(angle), s = std::sin(angle);
        // Columns 0 and 1 of every row are mixed by the angle's cosine and sine; column 2 is kept.
        for (int row = 0; row < 3; ++row) {
            const double x = plane[row][0], y = plane[row][1];
            plane[row][0] = x * c - y * s;
            plane[row][1] = x * s + y * c;
        }
    }
    const Orvane::Vector2<double> at(sp.downsample.x * sprite.position.x, sp.downsample.y * sprite.position.y);
    for (int row = 0; row < 3; ++row) {
        // Columns 0 and 1 are scaled and gain column 2 times the position. Example: scale 2 and
        // `at` (10,5) turn the row (1,0,1) into (12,5,1).
        plane[row][0] = plane[row][0] * sprite.scale.x + plane[row][2] * at.x;
        plane[row][1] = plane[row][1] * sprite.scale.y + plane[row][2] * at.y;
    }

    tp.rotation += angle;
    tp.scaleX *= sprite.scale.x;
    tp.scaleY *= sprite.scale.y;
    tp.graphicScale *= sprite.graphicScale;
    tp.opacity *= sprite.opacity;
    // dp is this call's own copy, so colour set for one sprite does not carry over to the next.
    applySpriteColor(sprite, zDepth_, dp);
    return molecule->draw(sprite.localTime, plane * matrix, tp, dp, sp);
}

int SpriteApp::transformSprites(A_Time /*compTime*/, std::vector<Sprite>& sprites) {
    Orvane::AbortBudget& budget = staticParameters_.abortBudget;
    if (boolValue(Molecules::kValueZSorting)) {
        // The z position is the key handed to sortDeepestFirst.
        return sortDeepestFirst(sprites, [](const Sprite& s) { return s.position.z; }, in_data_, budget);
    }
    return sortByBirth(sprites, in_data_, budget);
}

}  // namespace Common
