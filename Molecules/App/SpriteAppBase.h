// The sprite modes that draw molecules as flat images (Sprite, Sprite Z): per sample the
// generators and effectors make the sprite list, the mode's transformSprites projects and
// orders it, and each sprite draws its molecule in the layer's plane.
#pragma once

#include <vector>

#include "App/App.h"

namespace Common {

class SpriteAppBase : public App {
public:
    using App::App;

protected:
    int renderApp() override;
    int drawApp(A_Time compTime, double moleculeTime) override;
    // Projects, shades and orders the sprites of a sample at a composition time; the base
    // leaves them alone.
    virtual int transformSprites(A_Time compTime, std::vector<Sprite>& sprites);

    int generateSprites(A_Time compTime, double moleculeTime, std::vector<Sprite>& sprites);
    // The sprite's molecule in the plane at the sprite's position, turned and scaled; a
    // sprite of an empty slot (or of no slot) draws nothing.
    int drawSprite(const Sprite& sprite, const Orvane::Matrix3<double>& matrix, TransformParameters tp,
                   DynamicParameters dp, const StaticParameters& sp);
};

// Sprite: depth is only a sort key.
class SpriteApp : public SpriteAppBase {
public:
    using SpriteAppBase::SpriteAppBase;

protected:
    // With "Z Sorting" the deepest first, by birth at equal depth; else by birth alone.
    int transformSprites(A_Time compTime, std::vector<Sprite>& sprites) override;
};

// Sprite Z: the sprites stand in the composition's 3-D space, seen through its camera.
class SpriteZApp : public SpriteAppBase {
public:
    using SpriteAppBase::SpriteAppBase;

protected:
    // Projection, vanishing and fading, depth scale, camera roll and mirror, shading or
    // depth colour, then the depth order.
    int transformSprites(A_Time compTime, std::vector<Sprite>& sprites) override;
};

}  // namespace Common
