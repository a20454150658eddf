// The sample loop the sprite modes share: generators fill one list, effectors change it,
// and the sorted list is drawn sprite by sprite.
#include <deque>
#include <iterator>

#include "App/App.h"
#include "Sprite/FrameSprites.h"

namespace Common {

namespace {

// Sprites drawn between two questions to the host whether the user cancelled.
constexpr std::size_t kSpritesPerAbortPoll = 64;

}  // namespace

int App::pollAbort() const { return in_data_->inter.abort ? in_data_->inter.abort(in_data_->effect_ref) : 0; }

int App::generateSpriteList(double moleculeTime, double rootGraphicScale, std::vector<Sprite>& sprites) {
    SpriteSeed root;
    root.graphicScale = rootGraphicScale;
    const Orvane::Matrix4<double> identity;
    // A frame over the bound is refused before anything is allocated for it.
    FrameSpriteCount count;
    for (const auto& generator : generators_) {
        if (const int err = generator->countSprites(moleculeTime, identity, staticParameters_, root, count)) return err;
    }
    std::deque<Sprite> generated;
    for (const auto& generator : generators_) {
        if (const int err = generator->generate(moleculeTime, identity, staticParameters_, root, generated)) return err;
        if (const int err = checkFrameSprites(generated.size())) return err;
        if (const int err = pollAbort()) return err;
    }
    sprites.assign(std::make_move_iterator(generated.begin()), std::make_move_iterator(generated.end()));
    for (const auto& effector : spriteEffectors_) {
        if (const int err = effector->effect(moleculeTime, staticParameters_, sprites)) return err;
        if (const int err = pollAbort()) return err;
    }
    return 0;
}

int App::drawSpriteList(const std::vector<Sprite>& sprites, const std::function<int(const Sprite&)>& drawOne) {
    const bool reversed = staticParameters_.order == 1;
    const std::size_t count = sprites.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (const int err = drawOne(sprites[reversed ? count - 1 - i : i])) return err;
        if ((i + 1) % kSpritesPerAbortPoll == 0) {
            if (const int err = pollAbort()) return err;
        }
    }
    return 0;
}

}  // namespace Common
