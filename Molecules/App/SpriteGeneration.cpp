// The sample loop the sprite modes share: generators fill one list, effectors change it,
// and the sorted list is drawn sprite by sprite. Every stage after generation spends the
// command's abort budget per sprite it handles.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "App/App.h"
#include "Sprite/FrameSprites.h"
#include "orvane/utility/background_release.h"
#include "orvane/utility/large_pages.h"

namespace Common {

namespace {

// A sprite drawn is worth this much of the abort budget: the host is asked every 64 sprites drawn when nothing else
// spends.
constexpr std::int64_t kUnitsPerSpriteDrawn = Orvane::AbortBudget::kUnitsPerPoll / 64;

// Moves the generated sprites into the list, the last first. The list is made first, in steps, so that its memory
// is first touched between spends; the generated blocks then go back one by one as they empty.
int moveGenerated(GeneratedSprites& generated, std::vector<Sprite>& sprites, PF_InData* in_data,
                  Orvane::AbortBudget& budget) {
    const std::size_t count = generated.size();
    sprites.clear();
    Orvane::reserveOnLargePages(sprites, count);
    while (sprites.size() < count) {
        const std::size_t step = std::min(count - sprites.size(), std::size_t(Orvane::AbortBudget::kUnitsPerPoll));
        sprites.resize(sprites.size() + step);
        if (const int err = budget.spend(in_data, std::int64_t(step))) return err;
    }
    for (std::size_t i = count; i-- > 0;) {
        sprites[i] = std::move(generated.back());
        generated.pop_back();
        if (const int err = budget.spend(in_data)) return err;
    }
    return 0;
}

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
    GeneratedSprites generated;
    const Orvane::ReleaseInBackground<GeneratedSprites> releaseGenerated(generated);
    for (const auto& generator : generators_) {
        if (const int err = generator->generate(moleculeTime, identity, staticParameters_, root, generated)) return err;
        if (const int err = checkFrameSprites(generated.size())) return err;
        if (const int err = pollAbort()) return err;
    }
    if (const int err = moveGenerated(generated, sprites, in_data_, staticParameters_.abortBudget)) return err;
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
        if (const int err = staticParameters_.abortBudget.spend(in_data_, kUnitsPerSpriteDrawn)) return err;
    }
    return 0;
}

}  // namespace Common
