// Texture Z: each sprite's molecule is drawn as a flat picture standing in 3-D space at the
// sprite's position and orientation, seen in true perspective through the composition's
// camera. The atoms draw their texture forms, which project every point they need through
// the functions this application hands down in StaticParameters.spriteStaticParameters.
#pragma once

#include <vector>

#include "App/App.h"
#include "Common/SpriteStaticParameters.h"

namespace Common {

class TextureApp : public App {
public:
    using App::App;

protected:
    int renderApp() override;
    int drawApp(A_Time compTime, double moleculeTime) override;

    int generateSprites(A_Time compTime, double moleculeTime, std::vector<Sprite>& sprites);
    // Vanishing, fading, shading by the sprite's facing and camera depths; positions stay in
    // layer pixels. Replaces the projection and depth functions.
    int transformSprites(A_Time compTime, std::vector<Sprite>& sprites);
    // The molecule turned and scaled about the layer centre; where it stands travels in the
    // sprite record of the static parameters.
    int drawSprite(const Sprite& sprite, TransformParameters tp, DynamicParameters dp, const StaticParameters& sp);

    ProjectFunc project_;
    DepthFactorFunc depthFactor_;
};

}  // namespace Common
